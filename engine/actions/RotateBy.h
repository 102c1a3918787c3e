// Turns the target by an angle (clockwise degrees) from where it stands when the action starts.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    bool init(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy() = default;

private:
    float start_ = 0;
    float delta_ = 0;
};

}  // namespace engine
