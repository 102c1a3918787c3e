/*
 * Fixes the end at 255; the start is the target's current opacity.
 */
#include "engine/actions/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration) { return createWithInit(new FadeIn(), duration, uint8_t{255}); }

}  // namespace engine
