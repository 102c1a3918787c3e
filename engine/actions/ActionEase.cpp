#include "engine/actions/ActionEase.h"

namespace engine {

bool ActionEase::init(ActionInterval* inner) {
    inner_ = inner;
    return initWithDuration(inner ? inner->getDuration() : 0);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    innerRunning_ = false;
    if (inner_) {
        inner_->startWithTarget(target);
        innerRunning_ = true;
    }
}

void ActionEase::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

// The last step hands exactly 1 on, so the inner action ends where it would without the ease.
void ActionEase::update(float t) {
    if (innerRunning_) inner_->update(t >= 1 ? 1.0f : ease(t));
}

}  // namespace engine
