// A sprite lays out its picture's box and texture coordinates at a draw and keeps them for the
// next: every change that moves them (the rectangle, the frame, the texture, a mirror, the content
// size) shows at the next draw, as if the sprite had been made that way.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EngineFixture.h"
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
        {"a larger content box", [](Sprite* s) { s->setContentSize({60, 40}); }},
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

}  // namespace
