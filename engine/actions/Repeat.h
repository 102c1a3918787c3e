// Runs an action a number of times. Each run after the first restarts the action in the frame
// the previous run finished, with a step of 0 (no time carries over).
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

protected:
    Repeat() = default;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned finished_ = 0;      // runs completed so far
    bool innerRunning_ = false;  // started and not yet stopped
};

}  // namespace engine
