// Render textures, blend functions and the tutorial shade, drawn offscreen.
#include <gtest/gtest.h>

#include "RenderTestFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"

using namespace engine;
using namespace rendertest;

namespace {

class RenderTextureTest : public RenderTest {
protected:
    // The tutorial shade over a sky-blue screen (not the frame's white, so a window painted
    // white instead of cut clear shows): a 960 x 640 texture of black at 0.8, with a window
    // cut by the frame "render_window.png" (an opaque 8 x 8 square in a clear 16 x 16) drawn at
    // `point` scaled by `scale`.
    Frame shadeOverSky(Vec2 point, float scale, RenderTexture** out = nullptr) {
        EXPECT_EQ(SpriteFrameCache::getInstance().addSpriteFramesWithFile("render_sheet.plist"), 3u);
        auto* scene = Scene::create();
        scene->addChild(LayerColor::create({0, 128, 255, 255}));
        RenderTexture* rt = RenderTexture::create(960, 640);
        rt->setPosition(480, 320);
        scene->addChild(rt, 9999, 9999);
        rt->beginWithClear(0, 0, 0, 0.8f);
        Sprite* cut = Sprite::createWithSpriteFrameName("render_window.png");
        cut->getTexture()->setAliasTexParameters();
        cut->setBlendFunc({BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha});
        cut->setPosition(point);
        cut->setScale(scale);
        rt->visitInto(cut);
        rt->end();
        rt->getSprite()->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
        if (out) *out = rt;
        return drawFrame(scene);
    }
};

TEST_F(RenderTextureTest, CustomBlendingIsAvailableOffscreen) {
    // The shade needs it; the software renderer would not have it.
    EXPECT_EQ(renderer().name(), "opengl");
    EXPECT_TRUE(renderer().supportsCustomBlend());
}

TEST_F(RenderTextureTest, ShadeIsClearExactlyWhereTheFrameIsOpaque) {
    // Scaled 4 times at (373, 45): the opaque square covers 357..389 x 29..61.
    RenderTexture* rt = nullptr;
    const Frame f = shadeOverSky({373, 45}, 4, &rt);
    const Rgba sky{0, 128, 255, 255};
    const Rgba shaded{0, 26, 51, 255};  // sky under black at 0.8
    struct Case {
        Vec2 at;
        Rgba want;
    };
    const Case cases[] = {
        {{373, 45}, sky},       {{357.5f, 29.5f}, sky}, {{388.5f, 60.5f}, sky}, {{357.5f, 60.5f}, sky},
        {{356.5f, 45}, shaded}, {{389.5f, 45}, shaded}, {{373, 28.5f}, shaded}, {{373, 61.5f}, shaded},
        {{350, 45}, shaded},    {{10, 10}, shaded},     {{950, 630}, shaded},   {{480, 320}, shaded},
    };
    for (const Case& c : cases) EXPECT_TRUE(near(f.at(c.at.x, c.at.y), c.want, 2)) << c.at.x << "," << c.at.y;

    // The texture itself: alpha 0 in the window, 0.8 elsewhere.
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(rt->readPixels(px, w, h));
    ASSERT_EQ(w, 960);
    ASSERT_EQ(h, 640);
    auto alphaAt = [&](int x, int y) { return px[(static_cast<size_t>(640 - 1 - y) * 960 + x) * 4 + 3]; };
    EXPECT_EQ(alphaAt(373, 45), 0);
    EXPECT_NEAR(alphaAt(373, 100), 204, 1);
}

TEST_F(RenderTextureTest, DrawsWhatWasRenderedIntoItWhereItStands) {
    auto* scene = Scene::create();
    RenderTexture* rt = RenderTexture::create(64, 32);
    rt->setPosition(200, 100);  // centred: covers 168..232 x 84..116
    scene->addChild(rt);
    rt->beginWithClear(0, 0, 1, 1);
    Sprite* s = Sprite::create("render_quadrants.png");
    s->setAnchorPoint({0, 0});
    s->setPosition(0, 0);  // bottom-left corner of the texture
    rt->visitInto(s);
    rt->end();
    Frame f = drawFrame(scene);
    EXPECT_TRUE(near(f.at(172, 88), BLUE));  // the picture's blue quadrant, upright
    EXPECT_TRUE(near(f.at(172, 96), RED));
    EXPECT_TRUE(near(f.at(180, 96), GREEN));
    EXPECT_TRUE(near(f.at(180, 88), WHITE));
    EXPECT_TRUE(near(f.at(220, 110), BLUE));   // the clear colour
    EXPECT_TRUE(near(f.at(240, 100), BLACK));  // outside

    // clear() refills it at once.
    rt->clear(0, 1, 0, 1);
    Director::getInstance().mainLoopStep(Director::kFixedStep);
    ASSERT_TRUE(renderer().readFrame(f.rgba, f.width, f.height));
    EXPECT_TRUE(near(f.at(172, 88), GREEN));
}

TEST_F(RenderTextureTest, TargetsNest) {
    // While drawing into the outer texture, an inner one is filled and then drawn into it.
    auto* scene = Scene::create();
    RenderTexture* outer = RenderTexture::create(100, 100);
    outer->setPosition(150, 150);  // covers 100..200
    scene->addChild(outer);
    RenderTexture* inner = RenderTexture::create(20, 20);
    inner->setPosition(10, 10);  // its bottom-left 20 x 20 of the outer texture
    outer->beginWithClear(1, 0, 0, 1);
    inner->beginWithClear(0, 1, 0, 1);
    inner->end();
    outer->visitInto(inner);
    outer->end();
    const Frame f = drawFrame(scene);
    EXPECT_TRUE(near(f.at(105, 105), GREEN));
    EXPECT_TRUE(near(f.at(125, 105), RED));
    EXPECT_TRUE(near(f.at(190, 190), RED));
    EXPECT_TRUE(near(f.at(205, 150), BLACK));
}

TEST_F(RenderTextureTest, AdditiveAndDisabledBlending) {
    auto* scene = Scene::create();
    scene->addChild(LayerColor::create({100, 0, 0, 255}));
    Sprite* add = Sprite::createWithTexture(solid({0, 200, 0, 128}));
    add->setPosition(100, 100);
    add->setBlendFunc(BlendFunc::ADDITIVE);
    Sprite* opaque = Sprite::createWithTexture(solid({0, 200, 0, 128}));
    opaque->setPosition(200, 100);
    opaque->setBlendFunc(BlendFunc::DISABLE);
    scene->addChild(add);
    scene->addChild(opaque);
    const Frame f = drawFrame(scene);
    EXPECT_TRUE(near(f.at(100, 100), {100, 100, 0, 255}));
    EXPECT_TRUE(near(f.at(200, 100), {0, 200, 0, 255}));
}

}  // namespace
