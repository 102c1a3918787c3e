// Runs an action again and again; never done (stop it, or remove its node). Each run restarts
// the action in the frame the previous run finished, with a step of 0. An action of no
// duration runs once per frame.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    // As quiet as the run under way.
    double quietFor() const override { return innerRunning_ && target_ ? inner_->quietFor() : 0; }
    void catchUp(double seconds) override;

protected:
    RepeatForever() = default;

private:
    RefPtr<ActionInterval> inner_;
    bool innerRunning_ = false;  // started and not yet stopped
};

}  // namespace engine
