// Calls a function, at once (the usual last step of a sequence).
#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    bool init(std::function<void()> fn);
    void update(float t) override;

protected:
    CallFunc() = default;

private:
    std::function<void()> fn_;
};

}  // namespace engine
