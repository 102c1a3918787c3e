// Makes the target visible, at once.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    void update(float t) override;

protected:
    Show() = default;
};

}  // namespace engine
