// Moves the target by an offset from where it stands when the action starts. Moves running
// together on one node add up (each adds its own share every frame).
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy() = default;

private:
    Vec2 start_;
    Vec2 delta_;
    Vec2 placed_;  // where this action alone would have put the node last
};

}  // namespace engine
