// Headless screenshots show what the window shows: the same scene drawn by a window's renderer
// and by the offscreen renderer gives the same pixels.
#include <gtest/gtest.h>

#include "RenderTestFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"

using namespace engine;
using namespace rendertest;

namespace {

// A window of SDL's current video driver (the offscreen one in the test run) with its renderer.
class WindowRenderer {
public:
    WindowRenderer() {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window_ = SDL_CreateWindow("holdline test", 0, 0, 960, 640, SDL_WINDOW_HIDDEN);
        if (window_) renderer_ = SdlRenderer::createForWindow(window_, false);
    }
    ~WindowRenderer() {
        renderer_.reset();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SdlRenderer* get() const { return renderer_.get(); }

private:
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

class RenderWindowPictureTest : public RenderTest {
protected:
    SdlRenderer& renderer() override { return *current_; }

    // A bit of everything: a layer, turned and tinted sprites, a shade with a window.
    Frame drawWith(SdlRenderer& r) {
        current_ = &r;
        RenderTest::SetUp();
        EXPECT_EQ(SpriteFrameCache::getInstance().addSpriteFramesWithFile("render_sheet.plist"), 3u);
        auto* scene = Scene::create();
        scene->addChild(LayerColor::create({30, 60, 90, 255}));
        for (int i = 0; i < 12; ++i) {
            Sprite* s = Sprite::create("render_quadrants.png");
            s->setPosition(60.0f + i * 70, 300);
            s->setRotation(i * 30.0f);
            s->setScale(1.0f + i * 0.25f);
            s->setColor({255, static_cast<uint8_t>(255 - i * 20), 200});
            s->setOpacity(static_cast<uint8_t>(255 - i * 10));
            scene->addChild(s);
        }
        RenderTexture* rt = RenderTexture::create(960, 640);
        rt->setPosition(480, 320);
        scene->addChild(rt, 9999);
        rt->beginWithClear(0, 0, 0, 0.8f);
        Sprite* cut = Sprite::createWithSpriteFrameName("render_window.png");
        cut->getTexture()->setAliasTexParameters();
        cut->setBlendFunc({BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha});
        cut->setPosition(300, 300);
        cut->setScale(8);
        rt->visitInto(cut);
        rt->end();
        Frame f = drawFrame(scene);
        RenderTest::TearDown();
        return f;
    }
    void SetUp() override {}
    void TearDown() override {}

    SdlRenderer* current_ = nullptr;
};

TEST_F(RenderWindowPictureTest, WindowAndOffscreenDrawTheSamePixels) {
    WindowRenderer window;
    ASSERT_NE(window.get(), nullptr);
    const Frame inWindow = drawWith(*window.get());
    const Frame offscreen = drawWith(offscreenRenderer());
    ASSERT_EQ(inWindow.width, offscreen.width);
    ASSERT_EQ(inWindow.height, offscreen.height);
    size_t differing = 0;
    for (size_t i = 0; i < offscreen.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(inWindow.rgba[i + c] - offscreen.rgba[i + c]) > 2) {
                ++differing;
                break;
            }
    EXPECT_EQ(differing, 0u);
    // And the picture is not trivially empty: the window in the shade shows the sprites' ground.
    EXPECT_TRUE(near(offscreen.at(300, 280), {30, 60, 90, 255}));
    EXPECT_TRUE(near(offscreen.at(300, 400), {6, 12, 18, 255}));
}

}  // namespace
