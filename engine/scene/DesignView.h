// The design view: the window (or offscreen target) size in pixels and the design
// resolution the game is laid out in. Exact fit stretches the design area over the whole view,
// separately in width and height, without borders or cropping (the phone's rule). A letterboxed
// view (the desktop window) keeps the design's shape instead: the largest area of that shape,
// centred, with bars on the two sides or above and below.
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
    // Set by a backend whose players expect the picture's shape kept (the desktop window).
    void setLetterboxed(bool on) { letterboxed_ = on; }
    bool isLetterboxed() const { return letterboxed_; }
    // Where the design area lies in a frame of `frame` pixels (origin top left).
    static Rect fit(const Size& frame, const Size& design, bool letterboxed);
    Rect viewport() const { return fit(frame_, design_, letterboxed_); }
    // Window pixels (origin top left) to design points (origin bottom left).
    Vec2 pixelToDesign(const Vec2& pixel) const;
    // Design points to window pixels.
    Vec2 designToPixel(const Vec2& point) const;

private:
    Size frame_{960, 640};
    Size design_{960, 640};
    bool letterboxed_ = false;
};

}  // namespace engine
