// Exact-fit scaling to a smaller output and the sprite batch node.
#include <gtest/gtest.h>

#include "RenderTestFixture.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"

using namespace engine;
using namespace rendertest;

namespace {

// Runs the shared drawing fixture on a 480 by 320 output, so one pixel covers two design points
// each way.
class RenderExactFitTest : public RenderTest {
protected:
    SdlRenderer& renderer() override {
        // Static, so the offscreen renderer is made once, on first use, and shared by later calls.
        static std::unique_ptr<SdlRenderer> small = SdlRenderer::createOffscreen(480, 320);
        // The function returns a reference, so there is nothing it could return without a
        // renderer.
        if (!small) std::abort();
        return *small;
    }
};

TEST_F(RenderExactFitTest, DesignAreaIsStretchedOverAHalfSizeOutput) {
    auto* scene = Scene::create();
    scene->addChild(LayerColor::create({0, 0, 255, 255}));
    Sprite* s = Sprite::create("render_quadrants.png");
    s->setAnchorPoint({0, 0});
    // Design y runs up and rows run down: y 100 is pixel 50 from the bottom, which is row 320 - 50
    // = 270.
    s->setPosition(100, 100);  // design 100..116 -> pixels 50..58, rows 262..270
    scene->addChild(s);
    const Frame f = drawFrame(scene);
    ASSERT_EQ(f.width, 480);
    ASSERT_EQ(f.height, 320);
    // Reads a pixel directly by output column and row, four bytes each. px(52, 264) starts at byte
    // (264 * 480 + 52) * 4 = 507088.
    auto px = [&](int x, int row) {
        const uint8_t* p = &f.rgba[(static_cast<size_t>(row) * 480 + x) * 4];
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    // Each quadrant covers 4 by 4 pixels, split at column 54 and row 266. The four samples lie in
    // the middle of theirs, away from blended edges.
    EXPECT_TRUE(near(px(52, 264), RED));
    EXPECT_TRUE(near(px(56, 264), GREEN));
    EXPECT_TRUE(near(px(52, 268), BLUE));
    EXPECT_TRUE(near(px(56, 268), WHITE));
    EXPECT_TRUE(near(px(48, 264), BLUE));  // the layer beside it
    EXPECT_TRUE(near(px(60, 264), BLUE));
    // The full-screen layer reaches every corner.
    for (auto [x, row] : {std::pair{0, 0}, {479, 0}, {0, 319}, {479, 319}})
        EXPECT_TRUE(near(px(x, row), BLUE)) << x << "," << row;
}

class RenderBatchTest : public RenderTest {};

TEST_F(RenderBatchTest, DrawsItsSpritesWithTheirOwnRectanglesTransformsAndZ) {
    ASSERT_EQ(SpriteFrameCache::getInstance().addSpriteFramesWithFile("render_sheet.plist"), 3u);
    SpriteFrame* red = SpriteFrameCache::getInstance().spriteFrameByName("render_red.png");
    auto* scene = Scene::create();
    // The batch draws with one texture, so it takes the sheet's texture from a frame, and its
    // sprites must come from the same sheet.
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(red->getTexture());
    batch->setPosition(100, 0);
    scene->addChild(batch);
    Sprite* a = Sprite::createWithSpriteFrameName("render_red.png");
    a->setPosition(100, 100);  // at 200, 100 with the batch's offset
    Sprite* b = Sprite::createWithSpriteFrameName("render_green.png");
    b->setPosition(108, 100);  // overlaps a; drawn first because of its z
    // At 300 with the batch's offset and anchored at its lower left corner. Cut to 4 points wide
    // it ends at 304, so 302 is green and 306 is black, where the full 16 points would have
    // covered both.
    Sprite* bar = Sprite::createWithSpriteFrameName("render_green.png");
    bar->setAnchorPoint({0, 0});
    bar->setPosition(200, 100);
    bar->setTextureRect({16, 0, 4, 16});  // a rating bar shrunk to a quarter
    Sprite* hidden = Sprite::createWithSpriteFrameName("render_red.png");
    hidden->setPosition(100, 200);
    hidden->setVisible(false);
    // Added first but with the higher z, so drawing in the order of adding would put b on top and
    // fail the check at 204.
    batch->addChild(a, 1);
    batch->addChild(b, 0);
    batch->addChild(bar);
    batch->addChild(hidden);
    const Frame f = drawFrame(scene);
    EXPECT_TRUE(near(f.at(204, 100), RED));    // a on top of b where they overlap
    // b is centred at 208 and reaches from 200 to 216, so 214 shows b alone.
    EXPECT_TRUE(near(f.at(214, 100), GREEN));  // b beyond a
    EXPECT_TRUE(near(f.at(302, 108), GREEN));
    EXPECT_TRUE(near(f.at(306, 108), BLACK));
    EXPECT_TRUE(near(f.at(200, 200), BLACK));
}

// The first child has another texture and the second isn't a sprite. Each is left out with one log
// line and no failure, and the third, from the batch's own sheet, is still accepted afterwards.
TEST_F(RenderBatchTest, RefusesOtherTexturesAndNonSprites) {
    ASSERT_EQ(SpriteFrameCache::getInstance().addSpriteFramesWithFile("render_sheet.plist"), 3u);
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(
        SpriteFrameCache::getInstance().spriteFrameByName("render_red.png")->getTexture());
    batch->addChild(Sprite::create("render_quadrants.png"));
    batch->addChild(Node::create());
    batch->addChild(Sprite::createWithSpriteFrameName("render_window.png"));
    EXPECT_EQ(batch->getChildrenCount(), 1u);
    EXPECT_EQ(logged_.size(), 2u);
}

// Counts what reaches the backend.
class CountingRenderer : public NullRenderer {
public:
    // Presents itself as a real backend, so code that skips drawing for a null renderer still
    // draws here.
    bool isNull() const override { return false; }
    void drawTriangles(const Texture2D*, const Vertex*, size_t count, BlendFunc) override {
        ++calls;
        vertices += count;
    }
    int calls = 0;
    size_t vertices = 0;
};

TEST(RenderBatchCountTest, OneDrawForAllItsSprites) {
    Director& d = Director::getInstance();
    d.reset();
    // A local object that the director only points to, so the director must let go of it before
    // the test returns.
    CountingRenderer counting;
    d.setRenderer(&counting);
    {
        // No pixel data is given, because only the number of calls and vertices matters.
        Texture2D* tex = Texture2D::create(counting.createTexture(48, 16, nullptr), 48, 16);
        auto* scene = Scene::create();
        SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(tex);
        for (int i = 0; i < 50; ++i) {
            Sprite* s = Sprite::createWithTexture(tex, {0, 0, 16, 16});
            s->setPosition(i * 10.0f, 100);
            // each with a child sprite: batched too
            s->addChild(Sprite::createWithTexture(tex, {16, 0, 16, 16}));
            batch->addChild(s);
        }
        scene->addChild(batch);
        d.runWithScene(scene);
        // Exactly one step, so the counts below are those of a single frame.
        d.mainLoopStep(Director::kFixedStep);
    }
    EXPECT_EQ(counting.calls, 1);
    // 50 sprites with one child each make 100 quads of six vertices, 600 in all. A child drawn
    // outside the batch would raise the call count above one.
    EXPECT_EQ(counting.vertices, 100u * 6);
    // The scene is dropped while the renderer still exists, and only then is the pointer cleared.
    d.reset();
    d.setRenderer(nullptr);
}

}  // namespace
