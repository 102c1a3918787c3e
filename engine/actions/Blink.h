// Makes the target blink a number of times over a duration; its visibility from before is put
// back when the action ends or is stopped.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned blinks);
    bool init(float duration, unsigned blinks);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Blink() = default;

private:
    unsigned blinks_ = 0;
    bool originalVisible_ = true;
};

}  // namespace engine
