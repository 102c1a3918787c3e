/*
 * Converts between window pixels and design points through one viewport rectangle, which fit works
 * out from the frame size, the design size and the letterbox flag.
 */
#include "engine/scene/DesignView.h"

#include <algorithm>

namespace engine {

void DesignView::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    if (width > 0 && height > 0) design_ = {width, height};
}

Rect DesignView::fit(const Size& frame, const Size& design, bool letterboxed) {
    if (!letterboxed || design.width <= 0 || design.height <= 0) return {0, 0, frame.width, frame.height};
    // The smaller ratio makes both sides fit. Frame 1920x1080 with design 960x640: min(2, 1.6875)
    // gives an area of 1620x1080 at x = 150, y = 0.
    const float scale = std::min(frame.width / design.width, frame.height / design.height);
    const float w = design.width * scale, h = design.height * scale;
    return {(frame.width - w) / 2, (frame.height - h) / 2, w, h};
}

Vec2 DesignView::pixelToDesign(const Vec2& pixel) const {
    const Rect v = viewport();
    // Only y is flipped: the viewport's top edge becomes design_.height and its bottom edge 0.
    return {(pixel.x - v.origin.x) * design_.width / v.size.width,
            design_.height - (pixel.y - v.origin.y) * design_.height / v.size.height};
}

Vec2 DesignView::designToPixel(const Vec2& point) const {
    const Rect v = viewport();
    return {v.origin.x + point.x * v.size.width / design_.width,
            v.origin.y + (design_.height - point.y) * v.size.height / design_.height};
}

}  // namespace engine
