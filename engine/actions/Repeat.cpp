#include "engine/actions/Repeat.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return createWithInit(new Repeat(), action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    inner_ = action;
    times_ = action ? times : 0;
    return initWithDuration(action ? action->getDuration() * static_cast<float>(times_) : 0);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_ = 0;
    innerRunning_ = false;
    if (times_ > 0) {
        inner_->startWithTarget(target);
        innerRunning_ = true;
    }
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

// Steps the inner action and restarts it, in the same frame, for every run it completes; a
// callback inside may stop this action (target_ is then gone), which ends the loop.
void Repeat::step(float dt) {
    if (done_ || !target_) return;
    elapsed_ += dt;
    if (!innerRunning_) {
        done_ = true;
        return;
    }
    inner_->step(dt);
    while (target_ && innerRunning_ && inner_->isDone()) {
        inner_->stop();
        innerRunning_ = false;
        if (++finished_ >= times_) {
            done_ = true;
            return;
        }
        inner_->startWithTarget(target_);
        innerRunning_ = true;
        inner_->step(0);
    }
}

}  // namespace engine
