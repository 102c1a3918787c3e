#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createWithInit(new MoveBy(), duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    placed_ = start_;
}

// Adds this frame's share of the offset to wherever the node stands, so moves running together
// add up. Alone, the node lands exactly on start + delta.
void MoveBy::update(float t) {
    if (!target_) return;
    const Vec2 want = start_ + delta_ * t;
    const Vec2 now = target_->getPosition();
    target_->setPosition(now == placed_ ? want : now + (want - placed_));
    placed_ = want;
}

}  // namespace engine
