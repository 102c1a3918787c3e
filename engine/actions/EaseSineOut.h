// Eases an action out along a quarter sine: fast at first, slowing to a stop at the end.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);

protected:
    EaseSineOut() = default;
    float ease(float t) const override;
};

}  // namespace engine
