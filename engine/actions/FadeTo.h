// Changes the target's opacity to a value over a duration.
#pragma once

#include <cstdint>

#include "engine/actions/Action.h"

namespace engine {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;

private:
    uint8_t start_ = 255;
    uint8_t end_ = 255;
};

}  // namespace engine
