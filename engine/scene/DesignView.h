// The design view: the window (or offscreen target) size in pixels and the design
// resolution the game is laid out in. Exact fit stretches the design area over the whole view,
// separately in width and height, without borders or cropping.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

enum class ResolutionPolicy { ExactFit };

class DesignView {
public:
    void setFrameSize(float widthPixels, float heightPixels) { frame_ = {widthPixels, heightPixels}; }
    const Size& getFrameSize() const { return frame_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return design_; }
    // Window pixels (origin top left) to design points (origin bottom left).
    Vec2 pixelToDesign(const Vec2& pixel) const;
    // Design points to window pixels.
    Vec2 designToPixel(const Vec2& point) const;
    float scaleX() const { return frame_.width / design_.width; }
    float scaleY() const { return frame_.height / design_.height; }

private:
    Size frame_{960, 640};
    Size design_{960, 640};
};

}  // namespace engine
