// Waits for a duration and does nothing else: the pause between the steps of a sequence.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) {
        canBeQuiet_ = true;
        return initWithDuration(duration);
    }
    // Quiet until a hair before its end: the wait does nothing else.
    double quietFor() const override;

protected:
    DelayTime() = default;
};

}  // namespace engine
