// Hides the target, at once.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;

protected:
    Hide() = default;
};

}  // namespace engine
