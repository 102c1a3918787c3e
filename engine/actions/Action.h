// The base of every action: something a node runs over time, stepped once per frame by the
// action manager.
//
// Timing rules (tested in tests/engine/ActionTimingTest.cpp):
// - An action's first step comes in the first action-manager update that begins after it was
//   started, and that step already carries the frame's dt. An action started by a callback or
//   another action during an update first steps in the next frame.
// - An interval action of duration d accumulates the dt of its steps; update(t) gets
//   t = min(1, elapsed / d), and the action is done on the first step at which the elapsed time
//   reaches d (with a tolerance far below one frame). Its last step always calls update(1).
// - An instant action does its work on its first step and is done.
// - Containers (sequence, repeat) start the next action in the same frame the previous one
//   finished, with a step of 0: no time carries over, so instant actions after an interval
//   action run in the frame it completed, and the next interval action starts at t = 0.
// - An action may say how long it stays quiet (quietFor): for that much more time its steps
//   would change nothing it acts on and would not end it. The action manager then only adds up
//   the frames' time, and hands the sum over (catchUp) before the first step that may act, so
//   every change and every end still comes on its frame.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Called by the action manager when the action starts running on `target`.
    virtual void startWithTarget(Node* target);
    // Called when the action finishes or is stopped; the target is forgotten.
    virtual void stop();
    virtual bool isDone() const { return true; }
    // One frame of `dt` seconds.
    virtual void step(float /*dt*/) {}
    // Applies progress t in 0..1 (interval actions) or does the work (instant actions).
    virtual void update(float /*t*/) {}
    // Seconds of steps from now that would change nothing and not end the action (0: the next
    // step may act).
    virtual double quietFor() const { return 0; }
    // False for the actions that are never quiet (a move acts on every step): the manager then
    // does not ask.
    bool canBeQuiet() const { return canBeQuiet_; }
    // Takes `seconds` of quiet time at once, as that many seconds of quiet steps would.
    virtual void catchUp(double /*seconds*/) {}

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTarget(Node* target) { target_ = target; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
    bool canBeQuiet_ = false;  // set by the actions that override quietFor
};

// An action with a known duration (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

protected:
    float duration_ = 0;
};

// Runs over `duration` seconds, calling update(t) with t growing from 0 to 1.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    void catchUp(double seconds) override { elapsed_ += seconds; }
    float getElapsed() const { return static_cast<float>(elapsed_); }

    // Tolerance on "elapsed reaches duration": far below one frame.
    static constexpr double kTolerance = 1e-4;

protected:
    bool initWithDuration(float d);
    double elapsed_ = 0;
    bool done_ = false;
};

// Does its work at once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;

protected:
    bool done_ = false;
};

}  // namespace engine
