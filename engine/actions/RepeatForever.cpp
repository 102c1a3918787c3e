#include "engine/actions/RepeatForever.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) { return createWithInit(new RepeatForever(), action); }

bool RepeatForever::init(ActionInterval* action) {
    inner_ = action;
    canBeQuiet_ = action && action->canBeQuiet();
    return initWithDuration(action ? action->getDuration() : 0);
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    innerRunning_ = false;
    if (inner_) {
        inner_->startWithTarget(target);
        innerRunning_ = true;
    }
}

void RepeatForever::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void RepeatForever::catchUp(double seconds) {
    elapsed_ += seconds;
    if (innerRunning_) inner_->catchUp(seconds);
}

// Steps the inner action and restarts it when it finishes. The restart takes its step of 0 only
// when the action lasts some time: one of no duration would otherwise loop within one frame.
void RepeatForever::step(float dt) {
    if (!target_ || !innerRunning_) return;
    elapsed_ += dt;
    inner_->step(dt);
    if (!target_ || !innerRunning_ || !inner_->isDone()) return;
    inner_->stop();
    inner_->startWithTarget(target_);
    if (inner_->getDuration() > 0) inner_->step(0);
}

}  // namespace engine
