// Pictures without transparency drawn at full opacity go out without blending, and a frame that
// such a picture covers whole is not cleared first: the pixels are those blending and clearing
// would give, with less to fill.
#include <gtest/gtest.h>

#include "RenderTestFixture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/DesignView.h"
#include "engine/scene/LayerColor.h"

using namespace engine;
using namespace rendertest;

namespace {

class RenderOpaqueTest : public RenderTest {
protected:
    // A quad over the whole design screen, as two triangles, at vertex alpha `alpha`.
    static std::vector<Vertex> screenQuad(uint8_t alpha) {
        const Vec2 bl{0, 0}, br{960, 0}, tl{0, 640}, tr{960, 640};
        std::vector<Vertex> v;
        for (Vec2 p : {bl, br, tl, tl, br, tr}) v.push_back({p, {255, 255, 255, alpha}, 0, 0});
        return v;
    }

    // A sprite of one colour at (x, y) of w x h points, bottom-left anchored.
    Sprite* block(Rgba c, float x, float y, int w, int h, uint8_t opacity = 255) {
        Sprite* s = Sprite::createWithTexture(solid(c, w, h));
        s->setAnchorPoint({0, 0});
        s->setPosition(x, y);
        s->setOpacity(opacity);
        return s;
    }
};

TEST_F(RenderOpaqueTest, APictureWithoutTransparencyAtFullOpacityGoesOutWithoutBlending) {
    Texture2D* made = solid(RED);
    Texture2D* oneStepFromOpaque = solid({255, 0, 0, 254});
    Texture2D* loaded = TextureCache::getInstance().addImage("render_quadrants.png");   // every pixel opaque
    Texture2D* loadedSheet = TextureCache::getInstance().addImage("render_sheet.png");  // transparent between frames
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loadedSheet, nullptr);
    struct Case {
        const char* what;
        Texture2D* texture;
        uint8_t alpha;
        BlendFunc blend;
        SDL_BlendMode expected;
    };
    const Case cases[] = {
        {"made opaque", made, 255, BlendFunc::ALPHA_NON_PREMULTIPLIED, SDL_BLENDMODE_NONE},
        {"loaded opaque", loaded, 255, BlendFunc::ALPHA_NON_PREMULTIPLIED, SDL_BLENDMODE_NONE},
        {"made with alpha 254", oneStepFromOpaque, 255, BlendFunc::ALPHA_NON_PREMULTIPLIED, SDL_BLENDMODE_BLEND},
        {"loaded with transparent pixels", loadedSheet, 255, BlendFunc::ALPHA_NON_PREMULTIPLIED, SDL_BLENDMODE_BLEND},
        {"opaque at opacity 254", made, 254, BlendFunc::ALPHA_NON_PREMULTIPLIED, SDL_BLENDMODE_BLEND},
        {"opaque, added", made, 255, BlendFunc::ADDITIVE, SDL_BLENDMODE_ADD},
        {"no texture", nullptr, 255, BlendFunc::ALPHA_NON_PREMULTIPLIED, SDL_BLENDMODE_BLEND},
    };
    for (const Case& c : cases) {
        const std::vector<Vertex> v = screenQuad(c.alpha);
        EXPECT_EQ(renderer().blendModeFor(c.texture, v.data(), v.size(), c.blend), c.expected) << c.what;
    }
}

TEST_F(RenderOpaqueTest, AFrameIsClearedUnlessAnOpaquePictureCoversItFirst) {
    struct Case {
        const char* what;
        float x, y;
        int w, h;
        uint8_t opacity;
        bool drawnSecond;  // after a small picture
        bool cleared;
        Rgba topRight;  // the pixel at (950, 630)
    };
    const Case cases[] = {
        {"covering, opaque", 0, 0, 960, 640, 255, false, false, BLUE},
        {"larger than the screen", -10, -10, 980, 660, 255, false, false, BLUE},
        {"covering, half transparent", 0, 0, 960, 640, 128, false, true, {0, 0, 128, 255}},
        {"half the screen", 0, 0, 480, 640, 255, false, true, BLACK},
        {"covering, after another picture", 0, 0, 960, 640, 255, true, true, BLUE},
    };
    for (const Case& c : cases) {
        // A frame of red first: a clear left out where it was needed would leave it showing.
        auto* red = Scene::create();
        red->addChild(LayerColor::create({255, 0, 0, 255}));
        drawFrame(red);
        auto* scene = Scene::create();
        if (c.drawnSecond) scene->addChild(block(GREEN, 100, 100, 16, 16));
        scene->addChild(block(BLUE, c.x, c.y, c.w, c.h, c.opacity));
        const size_t clearsBefore = renderer().clearsSent();
        const Frame f = drawFrame(scene);
        EXPECT_EQ(renderer().clearsSent() - clearsBefore, c.cleared ? 1u : 0u) << c.what;
        EXPECT_TRUE(near(f.at(950, 630), c.topRight)) << c.what;
        EXPECT_TRUE(near(f.at(5, 5), c.opacity == 255 ? BLUE : c.topRight)) << c.what;
        if (c.drawnSecond) {
            EXPECT_TRUE(near(f.at(108, 108), BLUE)) << c.what;
        }
    }
}

// An output twice as wide as high: a letterboxed 3:2 picture leaves a bar on each side.
class RenderOpaqueLetterboxTest : public RenderOpaqueTest {
protected:
    SdlRenderer& renderer() override {
        static std::unique_ptr<SdlRenderer> wide = SdlRenderer::createOffscreen(600, 300);
        if (!wide) {
            ADD_FAILURE() << "no 600 x 300 offscreen renderer";
            std::abort();
        }
        return *wide;
    }
    void SetUp() override {
        RenderOpaqueTest::SetUp();
        view_.setFrameSize(600, 300);
        view_.setDesignResolutionSize(960, 640, ResolutionPolicy::ExactFit);
        Director::getInstance().setDesignView(&view_);
    }
    void TearDown() override {
        Director::getInstance().setDesignView(nullptr);
        RenderOpaqueTest::TearDown();
    }
    // The pixel at column x, row y of the output (origin top left).
    static Rgba pixel(const Frame& f, int x, int y) {
        const uint8_t* p = &f.rgba[(static_cast<size_t>(y) * f.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    DesignView view_;
};

TEST_F(RenderOpaqueLetterboxTest, AnOpaquePictureOverTheDesignAreaStillLeavesTheBarsCleared) {
    // Stretched over the whole output first, so the bars' pixels hold red.
    view_.setLetterboxed(false);
    auto* red = Scene::create();
    red->addChild(LayerColor::create({255, 0, 0, 255}));
    const Frame stretched = drawFrame(red);
    ASSERT_EQ(stretched.width, 600);
    ASSERT_TRUE(near(pixel(stretched, 10, 150), RED));

    // Letterboxed, the design area is 450 x 300 in the middle, bars of 75 columns each side.
    view_.setLetterboxed(true);
    auto* scene = Scene::create();
    scene->addChild(block(BLUE, 0, 0, 960, 640));
    const size_t clearsBefore = renderer().clearsSent();
    const Frame f = drawFrame(scene);
    EXPECT_EQ(renderer().clearsSent() - clearsBefore, 1u);
    for (int x : {0, 40, 74, 525, 560, 599})
        for (int y : {0, 150, 299}) EXPECT_TRUE(near(pixel(f, x, y), BLACK)) << "bar pixel " << x << ", " << y;
    for (int x : {76, 300, 523}) EXPECT_TRUE(near(pixel(f, x, 150), BLUE)) << "picture pixel " << x;
}

}  // namespace
