/*
 * Reads the node's rotation once at the start and sets start plus a share of the angle on each
 * update, so rounding errors do not build up from frame to frame.
 */
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    return createWithInit(new RotateBy(), duration, deltaDegrees);
}

bool RotateBy::init(float duration, float deltaDegrees) {
    delta_ = deltaDegrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

// Turns a share t of the angle.
void RotateBy::update(float t) {
    // From 30 degrees with a delta of 90, t = 0.5 sets 75.
    if (target_) target_->setRotation(start_ + delta_ * t);
}

}  // namespace engine
