// A sprite lays out its picture's box, texture coordinates and drawn part at a draw and keeps them
// for the next: every change that moves them (the rectangle, the frame, the texture, a mirror, the
// blend, the content size) shows at the next draw, as if the sprite had been made that way.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/render/AlphaMask.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"

using namespace engine;

namespace {

bool sameQuad(const Vertex* a, const Vertex* b) {
    for (int i = 0; i < 4; ++i)
        if (a[i].position.x != b[i].position.x || a[i].position.y != b[i].position.y || a[i].u != b[i].u ||
            a[i].v != b[i].v || !(a[i].color == b[i].color))
            return false;
    return true;
}

using SpriteQuadTest = EngineFixture;

TEST_F(SpriteQuadTest, EveryChangeAfterADrawShowsAtTheNext) {
    const RefPtr<Texture2D> sheet = Texture2D::create(nullptr, 64, 32);
    const RefPtr<Texture2D> other = Texture2D::create(nullptr, 128, 96);
    // A trimmed frame: 20 x 10 texels of a 30 x 16 picture, moved 3 right and 2 down.
    const RefPtr<SpriteFrame> frame = SpriteFrame::create(sheet.get(), Rect(8, 4, 20, 10), {3, -2}, {30, 16});
    const AffineTransform world{2, 0, 0, 1.5f, 100, 50};
    const VisitState state{0.5f, {200, 100, 50}};
    struct Case {
        std::string name;
        std::function<void(Sprite*)> change;
    };
    const Case cases[] = {
        {"mirrored", [](Sprite* s) { s->setFlipX(true); }},
        {"upside down", [](Sprite* s) { s->setFlipY(true); }},
        {"another rectangle", [](Sprite* s) { s->setTextureRect(Rect(4, 2, 30, 24)); }},
        {"a trimmed frame", [&](Sprite* s) { s->setDisplayFrame(frame.get()); }},
        {"a trimmed frame, then mirrored",
         [&](Sprite* s) {
             s->setDisplayFrame(frame.get());
             s->setFlipX(true);
         }},
        {"another texture", [&](Sprite* s) { s->setTexture(other.get()); }},
        {"a larger content box",
         [](Sprite* s) {
             s->setContentSize({60, 40});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* drawn = Sprite::createWithTexture(sheet.get(), Rect(0, 0, 40, 20));
        Vertex before[4], after[4], want[4];
        drawn->quadVertices(world, state, before);
        // Once more unchanged: the kept box gives the same corners.
        drawn->quadVertices(world, state, after);
        ASSERT_TRUE(sameQuad(before, after));
        c.change(drawn);
        drawn->quadVertices(world, state, after);
        Sprite* made = Sprite::createWithTexture(sheet.get(), Rect(0, 0, 40, 20));
        c.change(made);
        made->quadVertices(world, state, want);
        EXPECT_TRUE(sameQuad(after, want));
        EXPECT_FALSE(sameQuad(after, before));
    }
}

TEST_F(SpriteQuadTest, TheColourIsTheVisitsOwnAtEachDraw) {
    Sprite* s = Sprite::createWithTexture(Texture2D::create(nullptr, 16, 16));
    Vertex first[4], second[4];
    s->quadVertices(AffineTransform::identity(), VisitState{1.0f, Color3B::WHITE}, first);
    s->quadVertices(AffineTransform::identity(), VisitState{0.25f, {10, 20, 30}}, second);
    EXPECT_EQ(first[0].color.a, 255);
    for (const Vertex& v : second) {
        EXPECT_EQ(v.color.r, 10);
        EXPECT_EQ(v.color.g, 20);
        EXPECT_EQ(v.color.b, 30);
        EXPECT_EQ(v.color.a, 64);
    }
}

// A texture backend that keeps which texels show, as the SDL one does for see-through pictures.
class MaskedBackend : public TextureBackend {
public:
    MaskedBackend(int w, int h, const std::vector<uint8_t>& rgba) : mask_(w, h, rgba.data(), w * 4) {}
    const AlphaMask* alphaMask() const override { return &mask_; }

private:
    AlphaMask mask_;
};

// Takes the sprites' draws and keeps the last one's part (none: the whole quad).
class PartSpy : public NullRenderer {
public:
    void drawSprite(const Texture2D*, const AffineTransform&, const SpriteQuad&, const QuadPart* exact,
                    const QuadPart* padded, BlendFunc) override {
        ++draws;
        part.reset();
        if (exact && padded) part = *exact;
    }
    int draws = 0;
    std::optional<QuadPart> part;
};

TEST_F(SpriteQuadTest, ThePartDrawnFollowsTheBlendTheMirrorsAndTheRectangle) {
    // 16 x 8 texels; only the 4 x 2 texels at x 2..5, y 1..2 (from the top) show.
    std::vector<uint8_t> px(16 * 8 * 4, 0);
    for (int y = 1; y < 3; ++y)
        for (int x = 2; x < 6; ++x) px[(y * 16 + x) * 4 + 3] = 255;
    Texture2D* tex = Texture2D::create(std::make_unique<MaskedBackend>(16, 8, px), 16, 8);
    Sprite* s = Sprite::createWithTexture(tex);
    PartSpy spy;
    const auto draw = [&] { s->draw(spy, AffineTransform::identity(), VisitState{}); };
    const auto expectPart = [&](float s0, float t0, float s1, float t1) {
        ASSERT_TRUE(spy.part.has_value());
        EXPECT_FLOAT_EQ(spy.part->s0, s0);
        EXPECT_FLOAT_EQ(spy.part->t0, t0);
        EXPECT_FLOAT_EQ(spy.part->s1, s1);
        EXPECT_FLOAT_EQ(spy.part->t1, t1);
    };
    // The part in the quad's fractions: s from the left, t up from the bottom edge.
    draw();
    expectPart(2 / 16.0f, 5 / 8.0f, 6 / 16.0f, 7 / 8.0f);
    s->setFlipX(true);
    draw();
    expectPart(10 / 16.0f, 5 / 8.0f, 14 / 16.0f, 7 / 8.0f);
    s->setFlipY(true);
    draw();
    expectPart(10 / 16.0f, 1 / 8.0f, 14 / 16.0f, 3 / 8.0f);
    // A blend that shows see-through texels draws the whole quad; back to alpha, the part again.
    s->setBlendFunc(BlendFunc::DISABLE);
    draw();
    EXPECT_FALSE(spy.part.has_value());
    s->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
    draw();
    expectPart(10 / 16.0f, 1 / 8.0f, 14 / 16.0f, 3 / 8.0f);
    // A rectangle with nothing visible is not drawn; one with only visible texels is drawn whole.
    const int before = spy.draws;
    s->setTextureRect(Rect(8, 0, 8, 8));
    draw();
    EXPECT_EQ(spy.draws, before);
    s->setTextureRect(Rect(2, 1, 4, 2));
    draw();
    EXPECT_EQ(spy.draws, before + 1);
    EXPECT_FALSE(spy.part.has_value());
}

}  // namespace
