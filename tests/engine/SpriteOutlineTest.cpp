// The outline of a sprite's rectangle: the box that holds every visible texel (and, padded, the
// half texel around each that linear sampling reads), inside the rectangle; the whole rectangle
// when every edge shows, nothing when nothing does.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/AlphaMask.h"
#include "engine/render/SpriteOutline.h"

using namespace engine;

namespace {

// A mask drawn in text: '#' visible, '.' see-through; every row as long as the first.
AlphaMask maskOf(const std::vector<std::string>& rows) {
    const int w = static_cast<int>(rows.at(0).size()), h = static_cast<int>(rows.size());
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (rows[y][x] == '#') rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] = 1;
    return AlphaMask(w, h, rgba.data(), w * 4);
}

// A w x h mask with a filled disc of radius r around (cx, cy).
AlphaMask disc(int w, int h, float cx, float cy, float r) {
    std::vector<std::string> rows(h, std::string(w, '.'));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy) <= r * r) rows[y][x] = '#';
    return maskOf(rows);
}

// The box in texels of the rectangle: left, top, right, bottom.
struct Texels {
    float x0, y0, x1, y1;
};

void expectBox(const SpriteOutline::Box& box, Texels t, int w, int h, const char* what) {
    EXPECT_FLOAT_EQ(box.x0 * w, t.x0) << what;
    EXPECT_FLOAT_EQ(box.y0 * h, t.y0) << what;
    EXPECT_FLOAT_EQ(box.x1 * w, t.x1) << what;
    EXPECT_FLOAT_EQ(box.y1 * h, t.y1) << what;
}

TEST(SpriteOutlineTest, TheBoxHoldsEveryVisibleTexelAndThePaddedOneHalfATexelMore) {
    const AlphaMask round = disc(48, 48, 24, 24, 18);
    const AlphaMask figure = maskOf({
        "................................",
        "............######..............",
        "...........########.............",
        "............######..............",
        "..........##########............",
        "......##################........",
        "......###.##########.#######....",
        "..........####..####............",
        "..........###....###............",
        ".........####....####...........",
        "................................",
        "................................",
    });
    // A sheet: a frame beside a full one, whose texels must not count for it.
    const AlphaMask sheet = maskOf({
        "................########",
        "....##..........########",
        "...####.........########",
        "..######........########",
        "...####.........########",
        "................########",
    });
    // Visible texels on the rectangle's edges: the padded box stops at them.
    const AlphaMask edges = maskOf({
        "#.........",
        "..........",
        "......#...",
        "..........",
    });
    struct Case {
        const char* what;
        const AlphaMask* mask;
        int x, y, w, h;
        Texels exact, padded;
    };
    const Case cases[] = {
        {"a disc", &round, 0, 0, 48, 48, {6, 6, 42, 42}, {5.5f, 5.5f, 42.5f, 42.5f}},
        {"a standing figure", &figure, 0, 0, 32, 12, {6, 1, 28, 10}, {5.5f, 0.5f, 28.5f, 10.5f}},
        {"a frame of a sheet beside a full one", &sheet, 0, 0, 16, 6, {2, 1, 8, 5}, {1.5f, 0.5f, 8.5f, 5.5f}},
        {"texels on the edges", &edges, 0, 0, 10, 4, {0, 0, 7, 3}, {0, 0, 7.5f, 3.5f}},
        {"part of a disc", &round, 20, 4, 28, 30, {0, 2, 22, 30}, {0, 1.5f, 22.5f, 30}},
        // Reaching past the picture: the texels outside count as see-through.
        {"past the picture", &round, 24, 24, 64, 64, {0, 0, 18, 18}, {0, 0, 18.5f, 18.5f}},
    };
    for (const Case& c : cases) {
        const SpriteOutline o = SpriteOutline::of(*c.mask, c.x, c.y, c.w, c.h);
        ASSERT_FALSE(o.isEmpty()) << c.what;
        EXPECT_TRUE(o.trims()) << c.what;
        expectBox(o.exact(), c.exact, c.w, c.h, c.what);
        expectBox(o.padded(), c.padded, c.w, c.h, c.what);
    }
}

TEST(SpriteOutlineTest, KeepsTheWholeRectangleWhenEveryEdgeShowsAndKnowsAnEmptyOne) {
    // Visible texels on all four edges: nothing to leave out, though the middle is clear.
    std::vector<std::string> ring(8, "#......#");
    ring[0] = ring[7] = "########";
    const SpriteOutline full = SpriteOutline::of(maskOf(ring), 0, 0, 8, 8);
    EXPECT_FALSE(full.isEmpty());
    EXPECT_FALSE(full.trims());
    EXPECT_TRUE(full.exact().isWhole());
    EXPECT_TRUE(full.padded().isWhole());
    // Nothing visible in the rectangle, though its neighbour is full.
    const AlphaMask sheet = maskOf({"....####", "....####"});
    const SpriteOutline empty = SpriteOutline::of(sheet, 0, 0, 4, 2);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.trims());
}

TEST(SpriteOutlineTest, AMaskReadsEachRowsFirstAndLastVisibleTexelAcrossWords) {
    // 150 texels wide: rows cross three 64-bit words.
    std::vector<std::string> rows(3, std::string(150, '.'));
    rows[0][63] = rows[0][64] = '#';
    rows[1][5] = rows[1][149] = '#';
    const AlphaMask m = maskOf(rows);
    int first = -1, last = -1;
    ASSERT_TRUE(m.rowSpan(0, 0, 150, first, last));
    EXPECT_EQ(first, 63);
    EXPECT_EQ(last, 64);
    ASSERT_TRUE(m.rowSpan(1, 0, 150, first, last));
    EXPECT_EQ(first, 5);
    EXPECT_EQ(last, 149);
    ASSERT_TRUE(m.rowSpan(1, 6, 150, first, last));
    EXPECT_EQ(first, 149);
    EXPECT_FALSE(m.rowSpan(1, 6, 149, first, last));
    EXPECT_FALSE(m.rowSpan(2, 0, 150, first, last));
    EXPECT_FALSE(m.rowSpan(3, 0, 150, first, last));
    EXPECT_TRUE(m.visible(64, 0));
    EXPECT_FALSE(m.visible(65, 0));
}

}  // namespace
