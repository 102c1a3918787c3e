// A sprite drawn as the box of its visible texels gives the pixels of the whole rectangle: the
// same ones sampled nearest on whole pixels, the same within rounding sampled linearly when
// scaled, turned or half a pixel off, mirrored, tinted or added. Only see-through texels are
// left out.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RenderTestFixture.h"
#include "engine/platform/sdl/SdlTexture.h"
#include "engine/render/Sprite.h"

using namespace engine;
using namespace rendertest;

namespace {

class RenderOutlineTest : public RenderTest {
protected:
    static constexpr int kW = 48, kH = 40;

    // A soft-edged blob with an arm to one side, in colours that change across it; the
    // see-through texels carry a bright colour of their own, which a draw must never show.
    std::vector<uint8_t> picture() const {
        std::vector<uint8_t> px;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const float dx = x + 0.5f - 20, dy = y + 0.5f - 22;
                const float d = std::sqrt(dx * dx + dy * dy);
                float a = std::clamp((13.0f - d) / 3.0f, 0.0f, 1.0f);
                if (y >= 12 && y < 15 && x >= 28 && x < 44) a = std::max(a, (44 - x) / 16.0f);
                const uint8_t alpha = static_cast<uint8_t>(std::lround(a * 255));
                if (alpha == 0)
                    px.insert(px.end(), {255, 0, 255, 0});
                else
                    px.insert(px.end(), {static_cast<uint8_t>(x * 5), static_cast<uint8_t>(y * 6), 90, alpha});
            }
        return px;
    }

    // Sprites of `texture` in every pose, over an opaque background with a pattern.
    Scene* poses(Texture2D* texture, Texture2D* background) {
        auto* scene = Scene::create();
        Sprite* bg = Sprite::createWithTexture(background);
        bg->setAnchorPoint({0, 0});
        bg->setScaleX(960.0f / 64);
        bg->setScaleY(640.0f / 64);
        scene->addChild(bg);
        struct Pose {
            float x, y, scale, rotation;
            bool flipX, flipY;
            uint8_t opacity;
            bool additive;
        };
        const Pose poses[] = {
            {100, 100, 1, 0, false, false, 255, false},     // texels on whole pixels: nearest
            {200, 100, 1, 0, true, false, 255, false},      // mirrored
            {300, 100, 1, 0, true, true, 255, false},       // upside down and mirrored
            {400, 100.5f, 1, 0, false, false, 255, false},  // half a pixel up: linear
            {100, 300, 1.7f, 0, false, false, 255, false},  // scaled
            {300, 300, 1.3f, 30, false, true, 255, false},  // turned
            {500, 300, 1, 0, false, false, 128, false},     // half see-through
            {700, 300, 2.2f, 75, true, false, 255, true},   // added
            {110, 110, 1, 0, false, false, 255, false},     // over the first one
        };
        for (const Pose& p : poses) {
            Sprite* s = Sprite::createWithTexture(texture);
            s->setPosition(p.x, p.y);
            s->setScale(p.scale);
            s->setRotation(p.rotation);
            s->setFlipX(p.flipX);
            s->setFlipY(p.flipY);
            s->setOpacity(p.opacity);
            s->setColor({255, 220, 200});
            if (p.additive) s->setBlendFunc(BlendFunc::ADDITIVE);
            scene->addChild(s);
        }
        return scene;
    }

    Texture2D* background() {
        std::vector<uint8_t> px;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                px.insert(px.end(), {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(255 - y * 4),
                                     static_cast<uint8_t>((x ^ y) * 4), 255});
        return Texture2D::create(renderer().createTexture(64, 64, px.data()), 64, 64);
    }
};

TEST_F(RenderOutlineTest, TheBoxDrawsThePixelsOfTheWholeRectangle) {
    const std::vector<uint8_t> px = picture();
    // Held here: the first frame's end releases what no node holds yet.
    const RefPtr<Texture2D> outlined = Texture2D::create(renderer().createTexture(kW, kH, px.data()), kW, kH);
    const RefPtr<Texture2D> whole = Texture2D::create(renderer().createTexture(kW, kH, px.data()), kW, kH);
    // The same picture without its mask: drawn as the whole rectangle.
    const_cast<SdlTexture*>(SdlTexture::of(whole->backend()))->setAlphaMask(nullptr);
    const RefPtr<Texture2D> bg = background();
    const SpriteOutline* o = outlined->outlineOf(Rect(0, 0, kW, kH));
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(o->trims());
    ASSERT_FALSE(o->exact().isWhole());
    ASSERT_FALSE(o->padded().isWhole());
    ASSERT_EQ(whole->outlineOf(Rect(0, 0, kW, kH)), nullptr);

    const Frame cut = drawFrame(poses(outlined.get(), bg.get()));
    const Frame full = drawFrame(poses(whole.get(), bg.get()));
    ASSERT_EQ(cut.rgba.size(), full.rgba.size());
    // Linear sampling interpolates over other triangles: the last bit may round the other way.
    size_t offByMore = 0, firstAt = 0;
    for (size_t i = 0; i < cut.rgba.size(); ++i)
        if (std::abs(cut.rgba[i] - full.rgba[i]) > 1 && offByMore++ == 0) firstAt = i / 4;
    EXPECT_EQ(offByMore, 0u) << "first at pixel " << firstAt % cut.width << "," << firstAt / cut.width;
    // Sampled nearest (the poses on whole pixels, mirrored or not, one over another): the same.
    for (float y = 70; y < 140; y += 1)
        for (float x = 70; x < 340; x += 1) {
            const Rgba a = cut.at(x + 0.5f, y + 0.5f), b = full.at(x + 0.5f, y + 0.5f);
            ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) << "at " << x << "," << y;
        }
    // The sprites were drawn at all: the first one's middle is not the background.
    const Rgba middle = cut.at(100, 98);
    const Rgba under = full.at(60, 60);
    EXPECT_FALSE(near(middle, under, 0));
}

TEST_F(RenderOutlineTest, ASpriteWithNothingVisibleDrawsNothing) {
    // Only see-through texels, in a colour that would show if drawn.
    std::vector<uint8_t> px;
    for (int i = 0; i < 16 * 16; ++i) px.insert(px.end(), {255, 255, 255, 0});
    Texture2D* clear = Texture2D::create(renderer().createTexture(16, 16, px.data()), 16, 16);
    const SpriteOutline* o = clear->outlineOf(Rect(0, 0, 16, 16));
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->isEmpty());
    auto* scene = Scene::create();
    Sprite* s = Sprite::createWithTexture(clear);
    s->setPosition(100, 100);
    scene->addChild(s);
    const size_t callsBefore = renderer().drawCallsSent();
    const Frame f = drawFrame(scene);
    EXPECT_EQ(renderer().drawCallsSent(), callsBefore);
    EXPECT_TRUE(near(f.at(100, 100), {0, 0, 0, 255}, 0));
}

}  // namespace
