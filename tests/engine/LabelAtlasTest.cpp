/*
 * Checks that a label built from a grid of equal picture cells finds the right cell for each
 * character, sizes itself by character count and hands matching triangles to the renderer. The
 * fixture points file lookup at the atlas pictures and gives the director a renderer that records
 * what it receives. Sizes and cells are read straight from the label, while the drawing tests pass
 * it to drawOnce and examine the recorded batches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LabelTestRenderer.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/LabelAtlas.h"
#include "support/ProcessReset.h"

namespace engine {
namespace {

// digits.png: 16 x 18 pixels, 4 columns x 3 rows of 4 x 6 cells: ". / 0 1", "2 3 4 5", "6 7 8 9".
constexpr int kCellW = 4, kCellH = 6;
constexpr float kTexW = 16, kTexH = 18;

// The resource root, the director's renderer and the log sink are process-wide and outlive a test,
// so TearDown has to put each one back or the next test inherits it.
class LabelAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        support::resetProcess(support::kScenes);
        previousRoot_ = FileUtils::getInstance().resourceRoot();
        FileUtils::getInstance().setResourceRoot(HOLDLINE_FIXTURES "/ui_atlas");
        Director::getInstance().setRenderer(&renderer_);
    }
    void TearDown() override {
        // Comes first because a sink may write to a vector local to the test body, which is gone
        // by now; a line logged during the reset must not reach it.
        setLogSink(nullptr);
        support::resetProcess(support::kScenes);
        Director::getInstance().setRenderer(nullptr);
        FileUtils::getInstance().setResourceRoot(previousRoot_);
    }
    // Runs `node` in a scene for one frame and returns what it drew.
    std::vector<test::CapturingRenderer::Batch> drawOnce(Node* node) {
        auto* scene = Scene::create();
        scene->addChild(node);
        Director::getInstance().runWithScene(scene);
        // Drops whatever starting the scene may have drawn, so the returned batches belong to the
        // one step below.
        renderer_.batches.clear();
        Director::getInstance().mainLoopStep();
        return renderer_.batches;
    }

    test::CapturingRenderer renderer_;
    std::string previousRoot_;
};

TEST_F(LabelAtlasTest, EachCharacterMapsToItsCellFromTheFirstCharacter) {
    LabelAtlas* label = LabelAtlas::create("0", "digits.png", kCellW, kCellH, '.');
    ASSERT_NE(label->getTexture(), nullptr);
    struct Case {
        char c;
        bool shown;
        Rect cell;
    };
    // The cell number is the character's distance from '.', counted along rows of 4: '5' is 53 -
    // 46 = 7, so column 3 of row 1, at pixel (12, 6). ':' gives 12, one past the last of the 12
    // cells, and '-' gives -1, so neither has a cell.
    const Case cases[] = {
        {'.', true, {0, 0, 4, 6}}, {'/', true, {4, 0, 4, 6}},  {'0', true, {8, 0, 4, 6}},   {'1', true, {12, 0, 4, 6}},
        {'2', true, {0, 6, 4, 6}}, {'5', true, {12, 6, 4, 6}}, {'9', true, {12, 12, 4, 6}}, {':', false, {}},
        {'-', false, {}},          {'A', false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.c));
        Rect cell;
        ASSERT_EQ(label->cellFor(c.c, cell), c.shown);
        if (c.shown) {
            EXPECT_EQ(cell, c.cell);
        }
    }
}

TEST_F(LabelAtlasTest, ContentSizeIsOneCellPerCharacter) {
    // A 32 x 40 cell is larger than the whole 16 x 18 picture, so the size can only come from the
    // character count and the cell size, not from cells found in the picture.
    LabelAtlas* label = LabelAtlas::create("111000", "digits.png", 32, 40, '.');
    EXPECT_EQ(label->getContentSize(), Size(6 * 32, 40));
    label->setString("8");
    EXPECT_EQ(label->getString(), "8");
    EXPECT_EQ(label->getContentSize(), Size(32, 40));
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 40));
}

TEST_F(LabelAtlasTest, DrawsOneQuadPerCharacterWithThatCharactersCell) {
    LabelAtlas* label = LabelAtlas::create("0/9", "digits.png", kCellW, kCellH, '.');
    label->setPosition(100, 50);
    const auto batches = drawOnce(label);
    ASSERT_EQ(batches.size(), 1u);
    const auto& b = batches[0];
    EXPECT_EQ(b.texture, label->getTexture());
    ASSERT_EQ(b.vertices.size(), 18u);
    // For each character: the expected left x and the cell's texture rectangle.
    struct Quad {
        float x;
        float u0, v0, u1, v1;
    };
    const Quad expected[] = {
        {100, 8 / kTexW, 0, 12 / kTexW, 6 / kTexH},  // '0'
        {104, 4 / kTexW, 0, 8 / kTexW, 6 / kTexH},   // '/'
        {108, 12 / kTexW, 12 / kTexH, 1, 1},         // '9'
    };
    for (size_t q = 0; q < 3; ++q) {
        SCOPED_TRACE(q);
        // The extent is taken over all six vertices of a quad, so the check holds whatever order
        // they come in. The start values lie outside every coordinate expected here.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, minU = 9, maxU = -9, minV = 9, maxV = -9;
        for (size_t k = q * 6; k < q * 6 + 6; ++k) {
            const Vertex& v = b.vertices[k];
            minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
            minU = std::min(minU, v.u), maxU = std::max(maxU, v.u);
            minV = std::min(minV, v.v), maxV = std::max(maxV, v.v);
            // The bottom of the quad shows the bottom of the cell (v grows downwards in the picture).
            if (v.position.y == 50) {
                EXPECT_FLOAT_EQ(v.v, expected[q].v1);
            }
        }
        EXPECT_FLOAT_EQ(minX, expected[q].x);
        EXPECT_FLOAT_EQ(maxX, expected[q].x + kCellW);
        EXPECT_FLOAT_EQ(minY, 50);
        EXPECT_FLOAT_EQ(maxY, 50 + kCellH);
        EXPECT_FLOAT_EQ(minU, expected[q].u0);
        EXPECT_FLOAT_EQ(maxU, expected[q].u1);
        EXPECT_FLOAT_EQ(minV, expected[q].v0);
        EXPECT_FLOAT_EQ(maxV, expected[q].v1);
    }
}

TEST_F(LabelAtlasTest, ACharacterWithoutACellLeavesItsCellBlank) {
    LabelAtlas* label = LabelAtlas::create("1:2", "digits.png", kCellW, kCellH, '.');
    const auto batches = drawOnce(label);
    ASSERT_EQ(batches.size(), 1u);
    // Only '1' and '2' give quads, 2 x 6 vertices. The second must start at x = 8 rather than 4,
    // which shows that ':' still takes up its width.
    ASSERT_EQ(batches[0].vertices.size(), 12u);
    float secondMinX = 1e9f;
    for (size_t k = 6; k < 12; ++k) secondMinX = std::min(secondMinX, batches[0].vertices[k].position.x);
    EXPECT_FLOAT_EQ(secondMinX, 2 * kCellW);
    EXPECT_EQ(label->getContentSize(), Size(3 * kCellW, kCellH));
}

TEST_F(LabelAtlasTest, ColourOpacityScaleAndAnchorApply) {
    LabelAtlas* label = LabelAtlas::create("00", "digits.png", kCellW, kCellH, '.');
    label->setAnchorPoint({0.5f, 0.5f});
    label->setScale(2);
    label->setPosition(200, 100);
    label->setColor({255, 0, 0});
    label->setOpacity(128);
    const auto batches = drawOnce(label);
    ASSERT_EQ(batches.size(), 1u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Vertex& v : batches[0].vertices) {
        EXPECT_EQ(v.color, (Color4B{255, 0, 0, 128}));
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    }
    // Two 4 x 6 cells make 8 x 6, doubled to 16 x 12; the centred anchor puts half of that, 8 and
    // 6, on each side of (200, 100).
    EXPECT_FLOAT_EQ(minX, 200 - 8);
    EXPECT_FLOAT_EQ(maxX, 200 + 8);
    EXPECT_FLOAT_EQ(minY, 100 - 6);
    EXPECT_FLOAT_EQ(maxY, 100 + 6);
}

TEST_F(LabelAtlasTest, AMissingImageLogsAndDrawsNothingButKeepsTheSize) {
    std::vector<std::string> logged;
    setLogSink([&](const std::string& line) { logged.push_back(line); });
    LabelAtlas* label = LabelAtlas::create("42", "no-such-atlas.png", 32, 40, '.');
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), Size(64, 40));
    EXPECT_TRUE(drawOnce(label).empty());
}

}  // namespace
}  // namespace engine
