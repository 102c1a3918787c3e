/*
 * Blends linearly from the opacity read at the start to the requested one, setting it on every
 * update.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createWithInit(new FadeTo(), duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so a restarted fade begins from the opacity the target has by then.
    start_ = target->getOpacity();
}

// Rounds to the nearest opacity step; t = 1 gives the requested value.
void FadeTo::update(float t) {
    if (!target_) return;
    const float o = static_cast<float>(start_) + (static_cast<float>(end_) - static_cast<float>(start_)) * t;
    // From 0 to 255, t = 0.5 gives 127.5, which lround takes to 128.
    target_->setOpacity(static_cast<uint8_t>(std::lround(o)));
}

}  // namespace engine
