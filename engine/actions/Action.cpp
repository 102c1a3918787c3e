/*
 * Turns frame time into progress: each step of an interval adds dt and passes a fraction to the
 * virtual update(), while an instant action goes straight to 1.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

// originalTarget_ stays set, because ActionManager::removeAction finds the action's entry through
// it.
void Action::stop() { target_ = nullptr; }

bool ActionInterval::initWithDuration(float d) {
    duration_ = std::max(0.0f, d);
    elapsed_ = 0;
    done_ = false;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

bool ActionInterval::isDone() const { return done_; }

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    if (elapsed_ + kTolerance >= duration_) {
        done_ = true;
        update(1.0f);
        return;
    }
    // Reached only while duration_ exceeds elapsed_, so never with a zero divisor; 0.5 s of 2 s
    // gives 0.25.
    update(std::clamp(static_cast<float>(elapsed_ / duration_), 0.0f, 1.0f));
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1.0f);
}

}  // namespace engine
