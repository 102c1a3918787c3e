#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) { return createWithInit(new RotateTo(), duration, degrees); }

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

// Picks the turn of at most half a circle, whichever way that is.
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    float diff = std::fmod(end_ - start_, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    diff_ = diff;
}

// The last step sets the requested angle itself, so the node reads back what was asked for
// rather than start + turn (the same direction, possibly a whole turn apart).
void RotateTo::update(float t) {
    if (!target_) return;
    target_->setRotation(t >= 1 ? end_ : start_ + diff_ * t);
}

}  // namespace engine
