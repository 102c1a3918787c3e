// Turns the target to an angle (clockwise degrees) over a duration, the shortest way round.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo() = default;

private:
    float start_ = 0;
    float diff_ = 0;
    float end_ = 0;
};

}  // namespace engine
