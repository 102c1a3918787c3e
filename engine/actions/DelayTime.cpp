/*
 * Builds an interval without its own update, so only elapsed time matters.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) { return createWithInit(new DelayTime(), duration); }

}  // namespace engine
