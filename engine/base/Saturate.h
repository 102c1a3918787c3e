// Conversions between number types that hold at the nearest end of the target's range instead
// of wrapping or being undefined: a stored 1e300 read as an int is the int maximum, NaN is 0.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

template <typename Int>
Int saturatingCast(double v) {
    if (std::isnan(v)) return 0;
    // The bounds as doubles: the maximum of a 64-bit type rounds up to 2^63, so >= is the test.
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
    if (v <= lo) return std::numeric_limits<Int>::min();
    if (v >= hi) return std::numeric_limits<Int>::max();
    return static_cast<Int>(v);
}

inline int saturatingInt(int64_t v) {
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

// A double as a float: finite values past the float range hold at its largest finite value.
inline float saturatingFloat(double v) {
    if (std::isnan(v) || std::isinf(v)) return static_cast<float>(v);
    if (v > std::numeric_limits<float>::max()) return std::numeric_limits<float>::max();
    if (v < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::max();
    return static_cast<float>(v);
}

}  // namespace engine
