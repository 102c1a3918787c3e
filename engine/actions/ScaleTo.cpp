/*
 * Takes the node's scales at the start and blends each axis on its own towards the end scales,
 * setting absolute values on every update.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createWithInit(new ScaleTo(), duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read here and not in init, because the node may be scaled between creation and start.
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

// Blends the scales so that t = 1 lands exactly on the requested ones.
void ScaleTo::update(float t) {
    if (!target_) return;
    // From 1 to 3, t = 0.25 gives 0.75 + 0.75 = 1.5.
    target_->setScaleX(startX_ * (1 - t) + endX_ * t);
    target_->setScaleY(startY_ * (1 - t) + endY_ * t);
}

}  // namespace engine
