#include "engine/actions/JumpBy.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, unsigned jumps) {
    return createWithInit(new JumpBy(), duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, unsigned jumps) {
    delta_ = delta;
    height_ = height;
    jumps_ = jumps;
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

// The linear share of the offset plus the height of the current hop (0 at both ends of a hop).
void JumpBy::update(float t) {
    if (!target_) return;
    float hop = 0;
    if (jumps_ > 0 && t < 1) {
        const float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
        hop = height_ * 4 * frac * (1 - frac);
    }
    target_->setPosition(start_.x + delta_.x * t, start_.y + delta_.y * t + hop);
}

}  // namespace engine
