// A sprite standing upright and blended goes from its box to output pixels in one step (the
// crowd's case). Its pixels are the ones its four corners give when they are drawn as a quad (the
// way every other renderer takes), in every pose: on whole pixels, mirrored by a flag or by a
// negative scale, half a pixel off, scaled, under a moved and scaled parent, tinted, half
// see-through, added, trimmed to the box of its visible texels or not, and inside a render
// target. A turned sprite and an opaque one keep the corners' way in the SDL renderer too.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RenderTestFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"

using namespace engine;
using namespace rendertest;

namespace {

// The SDL renderer with the renderers' common drawSprite: a sprite's corners laid out in design
// points and handed to drawQuad or drawQuadPart.
class CornersWay : public Renderer {
public:
    explicit CornersWay(SdlRenderer& real) : real_(real) {}
    std::unique_ptr<TextureBackend> loadImage(const std::string& p, int& w, int& h) override {
        return real_.loadImage(p, w, h);
    }
    std::unique_ptr<TextureBackend> createTexture(int w, int h, const uint8_t* rgba) override {
        return real_.createTexture(w, h, rgba);
    }
    std::unique_ptr<TextureBackend> createTarget(int w, int h) override { return real_.createTarget(w, h); }
    void beginFrame(const Color4B& c) override { real_.beginFrame(c); }
    void drawTriangles(const Texture2D* t, const Vertex* v, size_t n, BlendFunc b) override {
        real_.drawTriangles(t, v, n, b);
    }
    void drawQuad(const Texture2D* t, const Vertex* q, BlendFunc b) override {
        ++quads;
        real_.drawQuad(t, q, b);
    }
    void drawQuadPart(const Texture2D* t, const Vertex* q, const QuadPart& exact, const QuadPart& padded,
                      BlendFunc b) override {
        ++parts;
        real_.drawQuadPart(t, q, exact, padded, b);
    }
    void endFrame() override { real_.endFrame(); }
    void beginTarget(Texture2D* t) override { real_.beginTarget(t); }
    void clearTarget(const Color4B& c) override { real_.clearTarget(c); }
    void endTarget() override { real_.endTarget(); }
    std::string name() const override { return real_.name(); }
    int quads = 0, parts = 0;

private:
    SdlRenderer& real_;
};

class RenderSpriteQuadTest : public RenderTest {
protected:
    static constexpr int kW = 40, kH = 36;

    // A soft disc with see-through corners (their texels in a colour that must never show) and
    // colours that change across it.
    std::vector<uint8_t> disc() const {
        std::vector<uint8_t> px;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const float dx = x + 0.5f - 21, dy = y + 0.5f - 17;
                const float a = std::clamp((14.0f - std::sqrt(dx * dx + dy * dy)) / 3.0f, 0.0f, 1.0f);
                const auto alpha = static_cast<uint8_t>(std::lround(a * 255));
                if (alpha == 0)
                    px.insert(px.end(), {255, 0, 255, 0});
                else
                    px.insert(px.end(), {static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 7), 70, alpha});
            }
        return px;
    }

    Texture2D* patterned(int w, int h, uint8_t alpha) {
        std::vector<uint8_t> px;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px.insert(px.end(), {static_cast<uint8_t>(x * 9), static_cast<uint8_t>(200 - y * 5),
                                     static_cast<uint8_t>((x ^ y) * 11), alpha});
        return Texture2D::create(renderer().createTexture(w, h, px.data()), w, h);
    }

    struct Pose {
        float x, y, scaleX, scaleY, rotation;
        bool flipX, flipY;
        uint8_t opacity;
        Color3B color;
        bool additive;
    };

    // The poses, each with `trimmed` (the disc, drawn as its visible box), `plain` (a picture
    // half see-through everywhere, so nothing trims it) and `opaque`, over an opaque
    // background; a group of them under a moved and scaled parent; and the disc drawn into a
    // render target that is then shown.
    Scene* scene(Texture2D* trimmed, Texture2D* plain, Texture2D* opaque, Texture2D* background) {
        auto* scene = Scene::create();
        Sprite* bg = Sprite::createWithTexture(background);
        bg->setAnchorPoint({0, 0});
        bg->setScaleX(960.0f / 32);
        bg->setScaleY(640.0f / 32);
        scene->addChild(bg);
        // clang-format off
        const Pose poses[] = {
            {60, 60, 1, 1, 0, false, false, 255, Color3B::WHITE, false},            // whole pixels: nearest
            {140, 60, 1, 1, 0, true, false, 255, Color3B::WHITE, false},            // mirrored by the flag
            {220, 60, -1, 1, 0, false, false, 255, Color3B::WHITE, false},          // mirrored by the scale
            {300, 60, 1, -1, 0, false, true, 255, Color3B::WHITE, false},           // upside down twice
            {380, 60.5f, 1, 1, 0, false, false, 255, Color3B::WHITE, false},        // half a pixel up: linear
            {460.25f, 60, 1, 1, 0, true, true, 255, Color3B::WHITE, false},         // a quarter off, mirrored
            {60, 200, 1.7f, 1.7f, 0, false, false, 255, Color3B::WHITE, false},     // scaled
            {180, 200, 0.6f, 2.3f, 0, true, false, 255, Color3B::WHITE, false},     // stretched
            {300, 200, 1, 1, 0, false, false, 120, {255, 180, 90}, false},          // tinted, half see-through
            {420, 200, 1.4f, 1.4f, 0, false, false, 255, Color3B::WHITE, true},     // added
            {540, 200, 1.2f, 1.2f, 30, false, true, 255, Color3B::WHITE, false},    // turned
            {70, 70, 1, 1, 0, false, false, 255, Color3B::WHITE, false},            // over the first one
        };
        // clang-format on
        auto place = [](Node* parent, Texture2D* t, const Pose& p, float dy) {
            Sprite* s = Sprite::createWithTexture(t);
            s->setPosition(p.x, p.y + dy);
            s->setScaleX(p.scaleX);
            s->setScaleY(p.scaleY);
            s->setRotation(p.rotation);
            s->setFlipX(p.flipX);
            s->setFlipY(p.flipY);
            s->setOpacity(p.opacity);
            s->setColor(p.color);
            if (p.additive) s->setBlendFunc(BlendFunc::ADDITIVE);
            parent->addChild(s);
        };
        for (const Pose& p : poses) {
            place(scene, trimmed, p, 0);
            place(scene, plain, p, 300);
            place(
                scene, opaque,
                {p.x + 620 - 60, p.y, p.scaleX, p.scaleY, p.rotation, p.flipX, p.flipY, p.opacity, p.color, p.additive},
                0);
        }
        Node* parent = Node::create();
        parent->setPosition(610.5f, 330);
        parent->setScale(1.5f);
        scene->addChild(parent);
        for (int i = 0; i < 4; ++i) place(parent, i % 2 ? plain : trimmed, poses[i], static_cast<float>(i * 12));
        RenderTexture* rt = RenderTexture::create(128, 96);
        rt->setPosition(860, 560);
        scene->addChild(rt);
        rt->beginWithClear(0, 0, 0, 0);
        Sprite* inside = Sprite::createWithTexture(trimmed);
        inside->setPosition(41.5f, 47);
        inside->setScale(1.25f);
        rt->visitInto(inside);
        Sprite* whole = Sprite::createWithTexture(trimmed);
        whole->setPosition(90, 40);
        rt->visitInto(whole);
        rt->end();
        return scene;
    }
};

TEST_F(RenderSpriteQuadTest, TheBoxStraightToPixelsGivesThePixelsOfTheCorners) {
    const std::vector<uint8_t> px = disc();
    // Held here: the first frame's end releases what no node holds yet.
    const RefPtr<Texture2D> trimmed = Texture2D::create(renderer().createTexture(kW, kH, px.data()), kW, kH);
    const RefPtr<Texture2D> plain = patterned(24, 20, 200);
    const RefPtr<Texture2D> opaque = patterned(20, 16, 255);
    const RefPtr<Texture2D> bg = patterned(32, 32, 255);
    ASSERT_TRUE(trimmed->outlineOf(Rect(0, 0, kW, kH))->trims());

    const Frame straight = drawFrame(scene(trimmed.get(), plain.get(), opaque.get(), bg.get()));
    CornersWay corners(renderer());
    Director::getInstance().setRenderer(&corners);
    const Frame cornered = drawFrame(scene(trimmed.get(), plain.get(), opaque.get(), bg.get()));
    Director::getInstance().setRenderer(&renderer());
    // Every sprite went the corners' way in the second frame: each disc as a part (twelve poses,
    // two under the parent, two in the target), the rest as whole quads.
    EXPECT_EQ(corners.parts, 16);
    EXPECT_GT(corners.quads, 24);

    ASSERT_EQ(straight.rgba.size(), cornered.rgba.size());
    size_t differ = 0, firstAt = 0;
    for (size_t i = 0; i < straight.rgba.size(); ++i)
        if (straight.rgba[i] != cornered.rgba[i] && differ++ == 0) firstAt = i / 4;
    EXPECT_EQ(differ, 0u) << "first at pixel " << firstAt % straight.width << "," << firstAt / straight.width;
    // The sprites were drawn: the first disc's middle, the stretched picture, the parent's group
    // and the target's disc are not the background.
    auto* bare = Scene::create();
    Sprite* bgOnly = Sprite::createWithTexture(bg.get());
    bgOnly->setAnchorPoint({0, 0});
    bgOnly->setScaleX(960.0f / 32);
    bgOnly->setScaleY(640.0f / 32);
    bare->addChild(bgOnly);
    const Frame under = drawFrame(bare);
    for (const Vec2 p : {Vec2{60, 60}, Vec2{180, 500}, Vec2{700, 420}, Vec2{838, 561}})
        EXPECT_FALSE(near(straight.at(p.x, p.y), under.at(p.x, p.y), 0)) << "at " << p.x << "," << p.y;
}

}  // namespace
