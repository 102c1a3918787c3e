// An opaque picture drawn one to one onto whole pixels of a texture at full colour goes as a
// copy of its texels, and the frame is the one drawing it would give: the clear before it where
// it does not cover the frame, the draws before and after it in their order. Any other draw
// (mirrored, scaled, turned, off the pixels, tinted, see-through, partly off the target) is
// drawn.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "RenderTestFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"

using namespace engine;
using namespace rendertest;

namespace {

class RenderCopyTest : public RenderTest {
protected:
    void TearDown() override {
        renderer().setCopiesOpaqueDraws(true);
        RenderTest::TearDown();
    }

    // An opaque picture whose every texel differs from its neighbours.
    RefPtr<Texture2D> pattern(int w, int h) {
        std::vector<uint8_t> px;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px.insert(px.end(), {static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 5 + x * 3),
                                     static_cast<uint8_t>((x ^ y) * 11), 255});
        return Texture2D::create(renderer().createTexture(w, h, px.data()), w, h);
    }

    // The frame `build` makes, with copies on or off, after a frame of another picture (so that
    // a lost clear shows), and how many copies it sent.
    Frame frameOf(const std::function<Scene*()>& build, bool copies, size_t& copiesSent) {
        renderer().setCopiesOpaqueDraws(true);
        auto* filler = Scene::create();
        Sprite* white = Sprite::createWithTexture(solid(WHITE, 960, 640));
        white->setAnchorPoint({0, 0});
        filler->addChild(white);
        drawFrame(filler);
        renderer().setCopiesOpaqueDraws(copies);
        const size_t before = renderer().copiesSent();
        Frame f = drawFrame(build());
        copiesSent = renderer().copiesSent() - before;
        return f;
    }

    static void expectSame(const Frame& a, const Frame& b, const char* what) {
        ASSERT_EQ(a.rgba.size(), b.rgba.size()) << what;
        size_t differing = 0, firstAt = 0;
        for (size_t i = 0; i < a.rgba.size(); ++i)
            if (a.rgba[i] != b.rgba[i] && differing++ == 0) firstAt = i / 4;
        EXPECT_EQ(differing, 0u) << what << ": first at pixel " << firstAt % a.width << "," << firstAt / a.width;
    }
};

TEST_F(RenderCopyTest, OnlyAnOpaqueDrawOneToOneOnWholePixelsIsCopiedAndTheFrameStaysTheSame) {
    // A frame in the middle of a sheet: a mirrored draw's corners still fall on texels of it.
    const RefPtr<Texture2D> picture = pattern(300, 60);
    const RefPtr<Texture2D> cover = solid({0, 0, 255, 128}, 40, 40);
    struct Case {
        const char* what;
        std::function<void(Sprite*)> pose;
        bool copied;
    };
    const Case cases[] = {
        {"on whole pixels", [](Sprite*) {}, true},
        {"half a pixel right", [](Sprite* s) { s->setPositionX(300.5f); }, false},
        {"mirrored", [](Sprite* s) { s->setFlipX(true); }, false},
        {"upside down", [](Sprite* s) { s->setFlipY(true); }, false},
        {"twice the size", [](Sprite* s) { s->setScale(2); }, false},
        {"a quarter turn", [](Sprite* s) { s->setRotation(90); }, false},
        {"tinted",
         [](Sprite* s) {
             s->setColor({255, 200, 200});
         },
         false},
        {"half see-through", [](Sprite* s) { s->setOpacity(128); }, false},
        {"partly off the frame", [](Sprite* s) { s->setPosition(900, 600); }, false},
    };
    for (const Case& c : cases) {
        // Not covering the frame: the clear goes first. A see-through square over it: after it.
        const auto build = [&] {
            auto* scene = Scene::create();
            Sprite* s = Sprite::createWithTexture(picture.get(), Rect(100, 0, 100, 60));
            s->setAnchorPoint({0, 0});
            s->setPosition(300, 200);
            c.pose(s);
            scene->addChild(s);
            Sprite* over = Sprite::createWithTexture(cover.get());
            over->setPosition(310, 210);
            scene->addChild(over);
            return scene;
        };
        size_t copiedOn = 0, copiedOff = 0;
        const Frame on = frameOf(build, true, copiedOn);
        const Frame off = frameOf(build, false, copiedOff);
        EXPECT_EQ(copiedOn, c.copied ? 1u : 0u) << c.what;
        EXPECT_EQ(copiedOff, 0u) << c.what;
        expectSame(on, off, c.what);
        // The picture is there: most of its 6 000 texels show somewhere on the black frame.
        size_t shown = 0;
        for (size_t i = 0; i + 3 < on.rgba.size(); i += 4)
            if (on.rgba[i] || on.rgba[i + 1] || on.rgba[i + 2]) ++shown;
        EXPECT_GT(shown, 2000u) << c.what;
    }
}

TEST_F(RenderCopyTest, ACopyOverTheWholeFrameOrIntoARenderTargetGivesTheDrawnPixels) {
    const RefPtr<Texture2D> background = pattern(960, 640);
    const RefPtr<Texture2D> picture = pattern(50, 30);
    const auto build = [&] {
        auto* scene = Scene::create();
        Sprite* bg = Sprite::createWithTexture(background.get());
        bg->setAnchorPoint({0, 0});
        scene->addChild(bg);
        // Into a render target: the picture copied, then a see-through square over it.
        RenderTexture* rt = RenderTexture::create(120, 80);
        rt->setPosition(600, 300);
        scene->addChild(rt);
        rt->beginWithClear(0, 1, 0, 1);
        Sprite* s = Sprite::createWithTexture(picture.get());
        s->setAnchorPoint({0, 0});
        s->setPosition(10, 20);
        rt->visitInto(s);
        Sprite* over = Sprite::createWithTexture(solid({255, 0, 0, 100}, 20, 20));
        over->setPosition(20, 30);
        rt->visitInto(over);
        rt->end();
        return scene;
    };
    size_t copiedOn = 0, copiedOff = 0;
    const Frame on = frameOf(build, true, copiedOn);
    const Frame off = frameOf(build, false, copiedOff);
    EXPECT_EQ(copiedOn, 2u);  // the background, and the picture in the target
    EXPECT_EQ(copiedOff, 0u);
    expectSame(on, off, "background and render target");
}

}  // namespace
