/*
 * Converts between window pixels and design points by scaling each axis and flipping y: with a
 * 1920 x 1280 frame over 960 x 640, pixel (0, 0) is point (0, 640).
 */
#include "engine/scene/DesignView.h"

namespace engine {

void DesignView::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    if (width > 0 && height > 0) design_ = {width, height};
}

Vec2 DesignView::pixelToDesign(const Vec2& pixel) const {
    return {pixel.x / scaleX(), design_.height - pixel.y / scaleY()};
}

Vec2 DesignView::designToPixel(const Vec2& point) const {
    return {point.x * scaleX(), (design_.height - point.y) * scaleY()};
}

}  // namespace engine
