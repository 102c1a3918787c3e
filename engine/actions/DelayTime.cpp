#include "engine/actions/DelayTime.h"

#include <algorithm>

namespace engine {

DelayTime* DelayTime::create(float duration) { return createWithInit(new DelayTime(), duration); }

double DelayTime::quietFor() const {
    if (done_) return 0;
    // The margin keeps the sum of the frames' time from reaching the end unseen by rounding.
    const double margin = 1e-6 * std::max(1.0, static_cast<double>(duration_));
    return std::max(0.0, duration_ - kTolerance - margin - elapsed_);
}

}  // namespace engine
