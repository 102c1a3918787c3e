// Moves the target by an offset in a number of parabolic hops of a given height.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, unsigned jumps);
    bool init(float duration, const Vec2& delta, float height, unsigned jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy() = default;

private:
    Vec2 start_;
    Vec2 delta_;
    float height_ = 0;
    unsigned jumps_ = 1;
};

}  // namespace engine
