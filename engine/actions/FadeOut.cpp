/*
 * Fixes the end at 0; the start is the target's current opacity.
 */
#include "engine/actions/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) { return createWithInit(new FadeOut(), duration, uint8_t{0}); }

}  // namespace engine
