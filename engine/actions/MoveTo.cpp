#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createWithInit(new MoveTo(), duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    end_ = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

// Blends start and end so that t = 1 lands exactly on the end point.
void MoveTo::update(float t) {
    if (target_) target_->setPosition(start_ * (1 - t) + end_ * t);
}

}  // namespace engine
