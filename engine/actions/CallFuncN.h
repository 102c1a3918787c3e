// Calls a function with the action's target, at once.
#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace engine {

class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    bool init(std::function<void(Node*)> fn);
    void update(float t) override;

protected:
    CallFuncN() = default;

private:
    std::function<void(Node*)> fn_;
};

}  // namespace engine
