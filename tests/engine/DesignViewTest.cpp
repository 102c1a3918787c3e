// The design view's fit: exact fit (the phone) stretches the 960 x 640 design over any frame;
// a letterboxed view (the desktop window) keeps 3:2 with centred bars, and window pixels map to
// design points through the same area in both directions.
#include <gtest/gtest.h>

#include "engine/scene/DesignView.h"

using engine::DesignView;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

struct FitCase {
    float frameW, frameH;
    bool letterboxed;
    Rect area;          // where the design lies, window pixels from the top left
    Vec2 pixel, point;  // one window pixel and the design point it shows
};

const FitCase kCases[] = {
    {960, 640, true, {0, 0, 960, 640}, {480, 320}, {480, 320}},
    {1200, 600, true, {150, 0, 900, 600}, {150, 600}, {0, 0}},  // bars left and right
    {1200, 600, true, {150, 0, 900, 600}, {1050, 0}, {960, 640}},
    {960, 960, true, {0, 160, 960, 640}, {480, 160}, {480, 640}},   // bars above and below
    {1280, 800, true, {40, 0, 1200, 800}, {640, 400}, {480, 320}},  // F11 on a 16:10 screen
    {1280, 800, true, {40, 0, 1200, 800}, {20, 400}, {-16, 320}},   // in a bar: off the picture
    {1200, 600, false, {0, 0, 1200, 600}, {1200, 600}, {960, 0}},   // the phone's exact fit
    {960, 320, false, {0, 0, 960, 320}, {960, 320}, {960, 0}},
};

}  // namespace

TEST(DesignViewTest, LetterboxKeepsTheShapeAndMapsBothWaysExactFitStretches) {
    for (const FitCase& c : kCases) {
        SCOPED_TRACE(std::to_string(c.frameW) + " x " + std::to_string(c.frameH) +
                     (c.letterboxed ? " letterboxed" : " exact"));
        DesignView view;
        view.setDesignResolutionSize(960, 640, engine::ResolutionPolicy::ExactFit);
        view.setFrameSize(c.frameW, c.frameH);
        view.setLetterboxed(c.letterboxed);
        const Rect a = view.viewport();
        EXPECT_FLOAT_EQ(a.origin.x, c.area.origin.x);
        EXPECT_FLOAT_EQ(a.origin.y, c.area.origin.y);
        EXPECT_FLOAT_EQ(a.size.width, c.area.size.width);
        EXPECT_FLOAT_EQ(a.size.height, c.area.size.height);
        const Vec2 point = view.pixelToDesign(c.pixel);
        EXPECT_FLOAT_EQ(point.x, c.point.x);
        EXPECT_FLOAT_EQ(point.y, c.point.y);
        const Vec2 back = view.designToPixel(c.point);
        EXPECT_FLOAT_EQ(back.x, c.pixel.x);
        EXPECT_FLOAT_EQ(back.y, c.pixel.y);
    }
}
