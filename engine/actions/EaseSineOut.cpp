/*
 * Maps t to sin(t * pi / 2): at half time the inner action stands at about 0.71.
 */
#include "engine/actions/EaseSineOut.h"

#include <cmath>
#include <numbers>

namespace engine {

EaseSineOut* EaseSineOut::create(ActionInterval* action) { return createWithInit(new EaseSineOut(), action); }

float EaseSineOut::ease(float t) const { return std::sin(t * std::numbers::pi_v<float> / 2); }

}  // namespace engine
