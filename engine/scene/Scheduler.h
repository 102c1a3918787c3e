// Per-target timed callbacks, run once per frame by the director.
//
// Order within one scheduler update (the game's timing rules depend on it):
//   1. the action manager steps every running action, in the order the actions were started;
//   2. the timers run in the order they were first scheduled.
// A timer scheduled during an update first counts time in the next update. A timer removed
// during an update does not fire again, not even later in the same update.
//
// Timing: a timer of interval i fires when its accumulated time reaches i (with a tolerance far
// below one frame, so 1/60 s accumulated 60 times reaches 1.0) and passes the accumulated time
// as dt; the remainder carries into the next interval. With a delay d the first firing comes
// when the accumulated time reaches d. An interval of 0 fires every update. A timer with
// repeat r fires r + 1 times and is then removed.
//
// Pausing a target stops its timers where they stand; resuming continues them.
//
// Timers are found through an index by target, so a node that goes unschedules its own timers
// without a walk over everyone's.
#pragma once

#include <functional>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class ActionManager;

class Scheduler {
public:
    static constexpr unsigned REPEAT_FOREVER = std::numeric_limits<unsigned>::max();
    using Callback = std::function<void(float dt)>;

    Scheduler();
    ~Scheduler();

    void setActionManager(ActionManager* manager) { actionManager_ = manager; }

    // Adds a timer for (target, key), or changes the timing of the existing one in place.
    void schedule(Callback fn, const void* target, const std::string& key, float interval, unsigned repeat, float delay,
                  bool paused);
    void unschedule(const void* target, const std::string& key);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const void* target, const std::string& key) const;

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // One frame: actions first, then timers.
    void update(float dt);

    // Stretches every dt handed to actions and timers (1 = real time).
    void setTimeScale(float s) { timeScale_ = s; }
    float getTimeScale() const { return timeScale_; }

    size_t timerCount() const;

private:
    struct Timer {
        const void* target;
        std::string key;
        Callback fn;
        double interval;
        unsigned repeat;
        double delay;
        double elapsed = 0;
        unsigned timesFired = 0;
        bool delayDone = false;
        bool removed = false;
    };
    Timer* find(const void* target, const std::string& key) const;
    // Marks the timer removed and takes it out of the index; compact() deletes it later.
    void retire(Timer* t);
    void compact();

    std::vector<Timer*> timers_;                                     // in scheduling order
    std::unordered_map<const void*, std::vector<Timer*>> byTarget_;  // live timers per target
    size_t removedCount_ = 0;
    std::unordered_set<const void*> pausedTargets_;
    ActionManager* actionManager_ = nullptr;
    float timeScale_ = 1.0f;
    bool updating_ = false;
};

}  // namespace engine
