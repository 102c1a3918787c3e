// The game's tutorial shade, drawn offscreen and read back pixel by pixel: a veil of black at
// 0.8 over the whole screen, clear exactly where the window's frame is opaque.
#include <gtest/gtest.h>

#include "../engine/RenderTestFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "hud/TutorialShade.h"

using namespace engine;
using namespace rendertest;

namespace {

// Sky blue under the shade: the window's frame is white where opaque, so a window painted
// instead of cut clear shows as white, and a lighter or darker veil moves the shaded colour.
constexpr Rgba kSky{0, 128, 255, 255};
constexpr Rgba kShaded{0, 26, 51, 255};  // 0.2 x (0, 128, 255)

class TutorialShadeTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // "render_window.png": a 16 x 16 frame, opaque only in its middle 8 x 8.
        ASSERT_EQ(SpriteFrameCache::getInstance().addSpriteFramesWithFile("render_sheet.plist"), 3u);
        scene = Scene::create();
        scene->addChild(LayerColor::create({0, 128, 255, 255}));
        layer = Layer::create();
        scene->addChild(layer);
    }
    void TearDown() override {
        scene.reset();
        RenderTest::TearDown();
    }
    RefPtr<Scene> scene;  // held: the reference pictures below run other scenes first
    Layer* layer = nullptr;
};

struct Probe {
    float x, y;
    bool clear;
};

TEST_F(TutorialShadeTest, VeilsTheScreenAndCutsTheFramesOpaquePixelsClear) {
    // The frame centred at (373, 45): its opaque square covers 369..377 x 41..49.
    drawTutorialShade(layer, "render_window.png", {373, 45});
    const Frame f = drawFrame(scene.get());
    const Probe probes[] = {
        {373, 45, true},     {369.5f, 41.5f, true}, {376.5f, 48.5f, true}, {369.5f, 48.5f, true}, {376.5f, 41.5f, true},
        {368.5f, 45, false}, {377.5f, 45, false},   {373, 40.5f, false},   {373, 49.5f, false},   {366, 38, false},
        {10, 10, false},     {950, 630, false},     {480, 320, false},     {0.5f, 639.5f, false}, {959.5f, 0.5f, false},
    };
    for (const Probe& p : probes) EXPECT_TRUE(near(f.at(p.x, p.y), p.clear ? kSky : kShaded, 2)) << p.x << "," << p.y;
}

TEST_F(TutorialShadeTest, IsOneChildTagged9999AboveTheLayersOthers) {
    drawTutorialShade(layer, "render_window.png", {373, 45});
    drawTutorialShade(layer, "render_window.png", {600, 300});
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    Node* shade = layer->getChildByTag(kTutorialShadeTag);
    ASSERT_NE(dynamic_cast<RenderTexture*>(shade), nullptr);
    EXPECT_EQ(shade->getZOrder(), kTutorialShadeZ);
    EXPECT_EQ(shade->getPosition().x, 480);
    EXPECT_EQ(shade->getPosition().y, 320);
}

TEST_F(TutorialShadeTest, ASecondCallMovesTheWindow) {
    drawTutorialShade(layer, "render_window.png", {373, 45});
    drawTutorialShade(layer, "render_window.png", {600, 300});
    const Frame f = drawFrame(scene.get());
    EXPECT_TRUE(near(f.at(373, 45), kShaded, 2));  // the old window is veiled again
    EXPECT_TRUE(near(f.at(600, 300), kSky, 2));
    EXPECT_TRUE(near(f.at(596.5f, 296.5f), kSky, 2));
    EXPECT_TRUE(near(f.at(595.5f, 300), kShaded, 2));
    EXPECT_TRUE(near(f.at(604.5f, 300), kShaded, 2));
}

// The start button's window of the gun shop's first tutorial step, with the game's own frame.
// The frame's alpha is read from two pictures of the frame alone, over black and over white:
// where they agree it is opaque, where they show the two backgrounds it is clear.
TEST_F(TutorialShadeTest, TheWindowOfOkPngIsClearWhereTheFrameIsOpaqueAndVeiledWhereItIsClear) {
    FileUtils::getInstance().setResourceRoot(HOLDLINE_ASSETS);
    ASSERT_GT(SpriteFrameCache::getInstance().addSpriteFramesWithFile("GamePhoto_en2.plist"), 0u);
    auto alone = [&](const Color4B& background) {
        Scene* s = Scene::create();
        s->addChild(LayerColor::create(background));
        Sprite* ok = Sprite::createWithSpriteFrameName("ok.png");
        ok->getTexture()->setAliasTexParameters();
        ok->setPosition(854, 45);
        s->addChild(ok);
        return drawFrame(s);
    };
    const Frame overBlack = alone({0, 0, 0, 255});
    const Frame overWhite = alone({255, 255, 255, 255});

    drawTutorialShade(layer, "ok.png", {854, 45});
    const Frame shaded = drawFrame(scene.get());
    // The frame is 180 x 70 points at (854, 45): 764..944 x 10..80; look two points around it too.
    int opaque = 0, clear = 0;
    for (int y = 8; y < 82; ++y)
        for (int x = 762; x < 946; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const Rgba b = overBlack.at(px, py), w = overWhite.at(px, py);
            if (near(b, w, 1)) {
                ++opaque;
                EXPECT_TRUE(near(shaded.at(px, py), kSky, 2)) << "opaque at " << x << "," << y;
            } else if (near(b, {0, 0, 0, 255}, 1) && near(w, {255, 255, 255, 255}, 1)) {
                ++clear;
                EXPECT_TRUE(near(shaded.at(px, py), kShaded, 2)) << "clear at " << x << "," << y;
            }
        }
    // Most of the button is opaque; its rounded corners and the margin are clear.
    EXPECT_GT(opaque, 180 * 70 / 2);
    EXPECT_GT(clear, 2 * (184 + 74));
}

}  // namespace
