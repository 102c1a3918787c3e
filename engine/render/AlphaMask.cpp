/*
 * Packs the picture into bits, 64 columns to a word with every row starting on a new word, so that
 * rowSpan can pass over empty stretches a word at a time and count zero bits to find the exact
 * column.
 */
#include "engine/render/AlphaMask.h"

#include <algorithm>
#include <bit>

namespace engine {

AlphaMask::AlphaMask(int width, int height, const uint8_t* rgba, int pitch)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      words_((static_cast<size_t>(width_) + 63) / 64),
      bits_(words_ * static_cast<size_t>(height_), 0) {
    for (int y = 0; y < height_; ++y) {
        const uint8_t* row = rgba + static_cast<size_t>(y) * static_cast<size_t>(pitch);
        uint64_t* out = bits_.data() + static_cast<size_t>(y) * words_;
        for (int x = 0; x < width_; ++x)
            if (row[static_cast<size_t>(x) * 4 + 3] != 0) out[x / 64] |= uint64_t{1} << (x % 64);
    }
}

bool AlphaMask::rowSpan(int y, int x0, int x1, int& first, int& last) const {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width_);
    if (y < 0 || y >= height_ || x0 >= x1) return false;
    const uint64_t* row = bits_.data() + static_cast<size_t>(y) * words_;
    // The bits of word w that lie in [x0, x1).
    const auto inRange = [&](int w) {
        uint64_t bits = row[w];
        const int lo = w * 64, hi = lo + 64;
        // For [70, 100), word 1 holds columns 64 to 127: the first mask clears bits 0 to 5, the
        // second keeps bits 0 to 35, leaving columns 70 to 99.
        if (x0 > lo) bits &= ~uint64_t{0} << (x0 - lo);
        if (x1 < hi) bits &= ~uint64_t{0} >> (hi - x1);
        return bits;
    };
    const int w0 = x0 / 64, w1 = (x1 - 1) / 64;
    int w = w0;
    while (w <= w1 && inRange(w) == 0) ++w;
    if (w > w1) return false;
    first = w * 64 + std::countr_zero(inRange(w));
    // The backward scan needs no lower bound: it stops at the latest on the non-empty word found
    // above.
    w = w1;
    while (inRange(w) == 0) --w;
    last = w * 64 + 63 - std::countl_zero(inRange(w));
    return true;
}

}  // namespace engine
