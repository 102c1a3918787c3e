#include "engine/render/SpriteOutline.h"

#include <algorithm>

#include "engine/render/AlphaMask.h"

namespace engine {

SpriteOutline SpriteOutline::of(const AlphaMask& mask, int x, int y, int w, int h) {
    SpriteOutline o;
    if (w <= 0 || h <= 0) return o;
    // The visible texels' box, counted from the rectangle's top left corner.
    int left = w, right = -1, top = h, bottom = -1;
    for (int row = 0; row < h; ++row) {
        int first = 0, last = 0;
        if (!mask.rowSpan(y + row, x, x + w, first, last)) continue;
        left = std::min(left, first - x);
        right = std::max(right, last - x);
        top = std::min(top, row);
        bottom = row;
    }
    if (right < 0) {
        o.empty_ = true;
        return o;
    }
    // Edges in half texels: the padded box reaches half a texel further, inside the rectangle.
    const auto box = [&](int margin) {
        const auto fraction = [](int halfTexels, int side) {
            return std::clamp(static_cast<float>(halfTexels) / (2.0f * static_cast<float>(side)), 0.0f, 1.0f);
        };
        return Box{fraction(2 * left - margin, w), fraction(2 * top - margin, h), fraction(2 * (right + 1) + margin, w),
                   fraction(2 * (bottom + 1) + margin, h)};
    };
    o.exact_ = box(0);
    o.padded_ = box(1);
    return o;
}

}  // namespace engine
