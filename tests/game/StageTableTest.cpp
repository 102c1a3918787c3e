// Every level's stage as the battle builds it: the decor pictures with their places and depths,
// the obstacle bodies under them, and every cell of every path slot.
#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "engine/render/SpriteFrame.h"

namespace {

// One decor picture of a level. The frame name does two jobs: it is compared with the sprite's
// frame name, and without its ".png" it names the shape an obstacle body must have.
struct Piece {
    const char* frame;
    // In points, as the sprite reports its position; the obstacle check divides by 32 to get Box2D
    // metres.
    float x, y;
    bool obstacle;  // a static body with the frame's shape sits under it
    // Read for levels 30 to 35 alone, where it picks between two z orders; for earlier levels the
    // expected z is 0 whatever stands here.
    bool front;     // drawn in front of the player (the last scene only)
};
// The expected decor of one level. An empty list is a real expectation, as on levels 24, 26, 27
// and 29: the battle must then show no decor picture and hold no static body.
struct LevelDecor {
    int level;
    std::vector<Piece> pieces;  // in the order they are added
};

// clang-format off
const LevelDecor kDecor[] = {
    {0, {{"element0_2.png", 255, 523, true, false}, {"element0_3.png", 130, 360, false, false}}},
    {1, {{"element0_4.png", 531, 294, false, false}}},
    {2, {{"element0_3.png", 130, 360, false, false}, {"element0_4.png", 531, 294, false, false}}},
    {3, {{"element0_3.png", 130, 360, false, false}, {"element0_4.png", 531, 294, false, false}}},
    {4, {{"element0_1.png", 690, 477, true, false}, {"element0_3.png", 130, 360, false, false}}},
    {5, {{"element0_3.png", 130, 360, false, false}, {"element0_4.png", 531, 294, false, false}}},
    {6, {{"element1_1.png", 468, 566, false, false}, {"element1_3.png", 73, 498, false, false}, {"element1_2.png", 884, 498, false, false}}},
    {7, {{"element1_2.png", 884, 498, false, false}}},
    {8, {{"element1_3.png", 73, 498, false, false}, {"element1_2.png", 884, 498, false, false}}},
    {9, {{"element1_3.png", 73, 498, false, false}, {"element1_2.png", 884, 498, false, false}}},
    {10, {{"element1_3.png", 73, 498, false, false}}},
    {11, {{"element1_3.png", 73, 498, false, false}, {"element1_2.png", 884, 498, false, false}}},
    {12, {{"element2_2.png", 471, 536, true, false}, {"element2_3.png", 109, 192, true, false}, {"element2_4.png", 718, 164, false, false}}},
    {13, {{"element2_1.png", 440, 263, false, false}, {"element2_4.png", 718, 164, false, false}}},
    {14, {{"element2_1.png", 440, 263, false, false}, {"element2_3.png", 109, 192, true, false}, {"element2_4.png", 718, 164, false, false}}},
    {15, {{"element2_1.png", 440, 263, false, false}, {"element2_3.png", 109, 192, true, false}, {"element2_4.png", 718, 164, false, false}}},
    {16, {{"element2_1.png", 440, 263, false, false}, {"element2_3.png", 109, 192, true, false}}},
    {17, {{"element2_1.png", 440, 263, false, false}, {"element2_3.png", 109, 192, true, false}, {"element2_4.png", 718, 164, false, false}}},
    {18, {{"element3_3.png", 483, 523, true, false}, {"element3_4.png", 68, 285, true, false}, {"element3_5.png", 886, 277, true, false}}},
    {19, {{"element3_3.png", 483, 523, true, false}, {"element3_4.png", 68, 285, true, false}, {"element3_5.png", 886, 277, true, false}}},
    {20, {{"element3_1.png", 141, 492, true, false}, {"element3_4.png", 68, 285, true, false}, {"element3_5.png", 886, 277, true, false}}},
    {21, {{"element3_2.png", 765, 398, true, false}, {"element3_4.png", 68, 285, true, false}, {"element3_5.png", 886, 277, true, false}}},
    {22, {{"element3_3.png", 483, 523, true, false}, {"element3_4.png", 68, 285, true, false}, {"element3_5.png", 886, 277, true, false}}},
    {23, {{"element3_3.png", 483, 523, true, false}, {"element3_4.png", 68, 285, true, false}, {"element3_5.png", 886, 277, true, false}}},
    {24, {}},
    {25, {{"element4_1.png", 70, 477, false, false}}},
    {26, {}},
    {27, {}},
    {28, {{"element4_2.png", 892, 408, true, false}}},
    {29, {}},
    {30, {{"element5_1.png", 77, 347, false, false}, {"element5_2.png", 880, 349, false, false}, {"element5_51.png", 480, 495, false, true}}},
    {31, {{"element5_1.png", 77, 347, false, false}, {"element5_2.png", 880, 349, false, false}, {"element5_3.png", 155, 390, true, false}, {"element5_52.png", 480, 495, false, true}}},
    {32, {{"element5_1.png", 77, 347, false, false}, {"element5_2.png", 880, 349, false, false}, {"element5_5.png", 306, 610, true, false}, {"element5_53.png", 471, 517, false, true}}},
    {33, {{"element5_1.png", 77, 347, false, false}, {"element5_2.png", 880, 349, false, false}, {"element5_54.png", 706, 527, false, true}}},
    {34, {{"element5_1.png", 77, 347, false, false}, {"element5_2.png", 880, 349, false, false}, {"element5_4.png", 800, 388, true, false}, {"element5_55.png", 470, 531, false, true}}},
    {35, {{"element5_1.png", 77, 347, false, false}, {"element5_2.png", 880, 349, false, false}}},
};

// One path of a scene, looked up by the pair (scene, path), with scenes from 0 to 5 and paths from
// 1 to 5. The path number is not the slot number: kSlots says which path a slot takes on a given
// level.
struct PathTable {
    int scene, path;
    // Order matters, since the test compares index by index. A column may be -1, as in {11, -1},
    // the first cell of path 1 in scene 0.
    std::vector<std::pair<int, int>> cells;  // (row, column) in walking order
};

// Five rows for each of six scenes. Each path starts at row 20, column -1 or column 30 and ends in
// row 2. Scenes 4 and 5 share the cells of paths 1 to 3 but differ in paths 4 and 5: path 4 climbs
// column 25 in scene 4 and column 24 in scene 5. The rows of one scene therefore can't stand in
// for the other's.
const PathTable kPaths[] = {
    {0, 1, {{11, -1}, {11, 0}, {11, 1}, {11, 2}, {11, 3}, {11, 4}, {11, 5}, {11, 6}, {11, 7}, {11, 8}, {10, 8}, {10, 9}, {10, 10}, {9, 10}, {9, 11}, {9, 12}, {8, 12}, {7, 12}, {6, 12}, {5, 12}, {4, 12}, {3, 12}, {2, 12}}},
    {0, 2, {{16, -1}, {16, 0}, {16, 1}, {16, 2}, {16, 3}, {16, 4}, {16, 5}, {16, 6}, {16, 7}, {16, 8}, {16, 9}, {16, 10}, {16, 11}, {16, 12}, {16, 13}, {16, 14}, {15, 14}, {14, 14}, {13, 14}, {12, 14}, {11, 14}, {10, 14}, {9, 14}, {8, 14}, {7, 14}, {6, 14}, {5, 14}, {4, 14}, {3, 14}, {2, 14}}},
    {0, 3, {{20, 16}, {19, 16}, {18, 16}, {17, 16}, {16, 16}, {15, 16}, {14, 16}, {13, 16}, {12, 16}, {11, 16}, {10, 16}, {9, 16}, {8, 16}, {7, 16}, {6, 16}, {5, 16}, {4, 16}, {3, 16}, {2, 16}}},
    {0, 4, {{20, 27}, {19, 27}, {18, 27}, {17, 27}, {17, 26}, {17, 25}, {17, 24}, {17, 23}, {17, 22}, {17, 21}, {17, 20}, {17, 19}, {17, 18}, {16, 18}, {15, 18}, {15, 17}, {15, 16}, {14, 16}, {13, 16}, {12, 16}, {12, 15}, {12, 14}, {12, 13}, {11, 13}, {10, 13}, {9, 13}, {8, 13}, {7, 13}, {6, 13}, {5, 13}, {4, 13}, {3, 13}, {2, 13}}},
    {0, 5, {{20, 8}, {19, 8}, {18, 8}, {17, 8}, {16, 8}, {15, 8}, {14, 8}, {13, 8}, {12, 8}, {11, 8}, {10, 8}, {10, 9}, {10, 10}, {10, 11}, {10, 12}, {10, 13}, {9, 13}, {8, 13}, {7, 13}, {6, 13}, {5, 13}, {4, 13}, {3, 13}, {2, 13}}},
    {1, 1, {{15, -1}, {15, 0}, {15, 1}, {15, 2}, {15, 3}, {15, 4}, {15, 5}, {15, 6}, {15, 7}, {15, 8}, {15, 9}, {15, 10}, {15, 11}, {15, 12}, {15, 13}, {15, 14}, {15, 15}, {15, 16}, {15, 17}, {15, 18}, {14, 18}, {13, 18}, {12, 18}, {11, 18}, {10, 18}, {9, 18}, {8, 18}, {7, 18}, {6, 18}, {5, 18}, {4, 18}, {3, 18}, {2, 18}}},
    {1, 2, {{20, 9}, {19, 9}, {18, 9}, {17, 9}, {16, 9}, {15, 9}, {14, 9}, {13, 9}, {12, 9}, {11, 9}, {10, 9}, {9, 9}, {9, 10}, {9, 11}, {9, 12}, {8, 12}, {7, 12}, {6, 12}, {5, 12}, {5, 13}, {5, 14}, {5, 15}, {5, 16}, {4, 16}, {3, 16}, {2, 16}}},
    {1, 3, {{20, 20}, {19, 20}, {18, 20}, {17, 20}, {16, 20}, {15, 20}, {15, 19}, {15, 18}, {15, 17}, {14, 17}, {13, 17}, {12, 17}, {11, 17}, {10, 17}, {9, 17}, {8, 17}, {7, 17}, {6, 17}, {5, 17}, {5, 16}, {5, 15}, {5, 14}, {5, 13}, {4, 13}, {3, 13}, {2, 13}}},
    {1, 4, {{15, 30}, {15, 29}, {15, 28}, {15, 27}, {15, 26}, {15, 25}, {15, 24}, {15, 23}, {15, 22}, {15, 21}, {15, 20}, {15, 19}, {15, 18}, {15, 17}, {15, 16}, {14, 16}, {13, 16}, {12, 16}, {11, 16}, {10, 16}, {10, 15}, {10, 14}, {10, 13}, {10, 12}, {9, 12}, {9, 11}, {8, 11}, {7, 11}, {6, 11}, {5, 11}, {4, 11}, {3, 11}, {2, 11}}},
    {1, 5, {{20, 14}, {19, 14}, {18, 14}, {17, 14}, {16, 14}, {15, 14}, {14, 14}, {13, 14}, {13, 13}, {13, 12}, {13, 11}, {13, 10}, {13, 9}, {12, 9}, {11, 9}, {10, 9}, {9, 9}, {8, 9}, {7, 9}, {6, 9}, {5, 9}, {5, 10}, {5, 11}, {5, 12}, {4, 12}, {3, 12}, {2, 12}}},
    {2, 1, {{11, -1}, {11, 0}, {11, 1}, {11, 2}, {10, 2}, {9, 2}, {9, 3}, {9, 4}, {9, 5}, {8, 5}, {8, 6}, {8, 7}, {7, 7}, {6, 7}, {5, 7}, {4, 7}, {3, 7}, {3, 8}, {3, 9}, {3, 10}, {3, 11}, {2, 11}}},
    {2, 2, {{20, 5}, {19, 5}, {18, 5}, {17, 5}, {16, 5}, {15, 5}, {14, 5}, {14, 6}, {14, 7}, {14, 8}, {14, 9}, {14, 10}, {14, 11}, {14, 12}, {14, 13}, {14, 14}, {13, 14}, {12, 14}, {11, 14}, {10, 14}, {9, 14}, {8, 14}, {7, 14}, {6, 14}, {5, 14}, {4, 14}, {3, 14}, {2, 14}}},
    {2, 3, {{20, 24}, {19, 24}, {18, 24}, {17, 24}, {16, 24}, {15, 24}, {14, 24}, {14, 23}, {14, 22}, {14, 21}, {14, 20}, {14, 19}, {14, 18}, {14, 17}, {14, 16}, {14, 15}, {13, 15}, {12, 15}, {11, 15}, {10, 15}, {9, 15}, {8, 15}, {7, 15}, {6, 15}, {5, 15}, {4, 15}, {3, 15}, {2, 15}}},
    {2, 4, {{11, 30}, {11, 29}, {11, 28}, {11, 27}, {10, 27}, {10, 26}, {10, 25}, {9, 25}, {9, 24}, {9, 23}, {9, 22}, {9, 21}, {8, 21}, {8, 20}, {8, 19}, {8, 18}, {8, 17}, {8, 16}, {8, 15}, {8, 14}, {8, 13}, {8, 12}, {7, 12}, {6, 12}, {5, 12}, {4, 12}, {3, 12}, {2, 12}}},
    {2, 5, {{20, 15}, {19, 15}, {18, 15}, {17, 15}, {16, 15}, {15, 15}, {14, 15}, {14, 16}, {14, 17}, {14, 18}, {13, 18}, {12, 18}, {11, 18}, {10, 18}, {9, 18}, {8, 18}, {7, 18}, {6, 18}, {5, 18}, {4, 18}, {3, 18}, {2, 18}}},
    {3, 1, {{12, -1}, {12, 0}, {12, 1}, {12, 2}, {12, 3}, {12, 4}, {12, 5}, {12, 6}, {12, 7}, {12, 8}, {12, 9}, {12, 10}, {12, 11}, {12, 12}, {12, 13}, {12, 14}, {11, 14}, {10, 14}, {9, 14}, {8, 14}, {7, 14}, {6, 14}, {5, 14}, {4, 14}, {3, 14}, {2, 14}}},
    {3, 2, {{20, 7}, {19, 7}, {18, 7}, {17, 7}, {16, 7}, {15, 7}, {14, 7}, {13, 7}, {13, 8}, {13, 9}, {13, 10}, {13, 11}, {12, 11}, {11, 11}, {10, 11}, {9, 11}, {8, 11}, {7, 11}, {6, 11}, {5, 11}, {4, 11}, {3, 11}, {2, 11}}},
    {3, 3, {{20, 22}, {19, 22}, {18, 22}, {17, 22}, {16, 22}, {15, 22}, {14, 22}, {13, 22}, {12, 22}, {12, 21}, {12, 20}, {12, 19}, {12, 18}, {11, 18}, {10, 18}, {9, 18}, {8, 18}, {7, 18}, {6, 18}, {5, 18}, {4, 18}, {3, 18}, {2, 18}}},
    {3, 4, {{14, 30}, {14, 29}, {14, 28}, {14, 27}, {14, 26}, {14, 25}, {14, 24}, {14, 23}, {14, 22}, {14, 21}, {14, 20}, {14, 19}, {14, 18}, {13, 18}, {12, 18}, {12, 17}, {12, 16}, {12, 15}, {11, 15}, {10, 15}, {9, 15}, {8, 15}, {7, 15}, {6, 15}, {5, 15}, {4, 15}, {3, 15}, {2, 15}}},
    {3, 5, {{5, -1}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}, {5, 8}, {5, 9}, {5, 10}, {5, 11}, {5, 12}, {4, 12}, {3, 12}, {2, 12}}},
    {4, 1, {{13, -1}, {13, 0}, {12, 0}, {12, 1}, {12, 2}, {11, 2}, {11, 3}, {10, 3}, {10, 4}, {10, 5}, {10, 6}, {10, 7}, {10, 8}, {10, 9}, {9, 9}, {8, 9}, {7, 9}, {7, 10}, {7, 11}, {6, 11}, {6, 12}, {6, 13}, {5, 13}, {4, 13}, {3, 13}, {2, 13}}},
    {4, 2, {{20, 12}, {19, 12}, {18, 12}, {17, 12}, {16, 12}, {15, 12}, {14, 12}, {13, 12}, {12, 12}, {12, 11}, {12, 10}, {12, 9}, {11, 9}, {10, 9}, {9, 9}, {8, 9}, {7, 9}, {6, 9}, {6, 10}, {6, 11}, {5, 11}, {4, 11}, {3, 11}, {2, 11}}},
    {4, 3, {{20, 17}, {19, 17}, {18, 17}, {17, 17}, {16, 17}, {15, 17}, {14, 17}, {13, 17}, {13, 18}, {12, 18}, {12, 19}, {12, 20}, {12, 21}, {12, 22}, {11, 22}, {10, 22}, {9, 22}, {8, 22}, {7, 22}, {7, 21}, {7, 20}, {6, 20}, {5, 20}, {5, 19}, {5, 18}, {4, 18}, {3, 18}, {2, 18}}},
    {4, 4, {{13, 30}, {13, 29}, {13, 28}, {12, 28}, {11, 28}, {11, 27}, {11, 26}, {11, 25}, {10, 25}, {9, 25}, {8, 25}, {7, 25}, {6, 25}, {5, 25}, {5, 24}, {5, 23}, {5, 22}, {5, 21}, {5, 20}, {5, 19}, {5, 18}, {5, 17}, {5, 16}, {4, 16}, {3, 16}, {2, 16}}},
    {4, 5, {{6, 30}, {6, 29}, {6, 28}, {6, 27}, {6, 26}, {6, 25}, {6, 24}, {6, 23}, {6, 22}, {6, 21}, {6, 20}, {6, 19}, {6, 18}, {6, 17}, {5, 17}, {4, 17}, {3, 17}, {2, 17}}},
    {5, 1, {{13, -1}, {13, 0}, {12, 0}, {12, 1}, {12, 2}, {11, 2}, {11, 3}, {10, 3}, {10, 4}, {10, 5}, {10, 6}, {10, 7}, {10, 8}, {10, 9}, {9, 9}, {8, 9}, {7, 9}, {7, 10}, {7, 11}, {6, 11}, {6, 12}, {6, 13}, {5, 13}, {4, 13}, {3, 13}, {2, 13}}},
    {5, 2, {{20, 12}, {19, 12}, {18, 12}, {17, 12}, {16, 12}, {15, 12}, {14, 12}, {13, 12}, {12, 12}, {12, 11}, {12, 10}, {12, 9}, {11, 9}, {10, 9}, {9, 9}, {8, 9}, {7, 9}, {6, 9}, {6, 10}, {6, 11}, {5, 11}, {4, 11}, {3, 11}, {2, 11}}},
    {5, 3, {{20, 17}, {19, 17}, {18, 17}, {17, 17}, {16, 17}, {15, 17}, {14, 17}, {13, 17}, {13, 18}, {12, 18}, {12, 19}, {12, 20}, {12, 21}, {12, 22}, {11, 22}, {10, 22}, {9, 22}, {8, 22}, {7, 22}, {7, 21}, {7, 20}, {6, 20}, {5, 20}, {5, 19}, {5, 18}, {4, 18}, {3, 18}, {2, 18}}},
    {5, 4, {{13, 30}, {13, 29}, {13, 28}, {12, 28}, {11, 28}, {11, 27}, {11, 26}, {11, 25}, {11, 24}, {10, 24}, {9, 24}, {8, 24}, {7, 24}, {6, 24}, {5, 24}, {5, 23}, {5, 22}, {5, 21}, {5, 20}, {5, 19}, {5, 18}, {5, 17}, {5, 16}, {4, 16}, {3, 16}, {2, 16}}},
    {5, 5, {{16, 30}, {16, 29}, {16, 28}, {16, 27}, {16, 26}, {16, 25}, {16, 24}, {16, 23}, {16, 22}, {16, 21}, {16, 20}, {15, 20}, {14, 20}, {13, 20}, {12, 20}, {11, 20}, {10, 20}, {9, 20}, {8, 20}, {8, 19}, {8, 18}, {8, 17}, {8, 16}, {7, 16}, {6, 16}, {5, 16}, {4, 16}, {3, 16}, {2, 16}}},
};

// Path table of each slot 1..5 by the level's place in its scene (0 = slot unused).
const int kSlots[6][5] = {
    {1, 2, 3, 4, 0},
    {5, 2, 3, 4, 0},
    {1, 5, 3, 4, 0},
    {1, 2, 5, 4, 0},
    {1, 2, 3, 5, 0},
    {1, 2, 3, 4, 5},
};
// clang-format on

const PathTable& table(int scene, int path) {
    // A plain scan is enough for thirty rows. The reference returned points into the constant
    // table, so it stays valid for the whole run.
    for (const PathTable& t : kPaths)
        if (t.scene == scene && t.path == path) return t;
    // Static, because the function returns a reference and a local object would be gone by then.
    // Its empty cell list makes a pair with no row show up in the caller as a wrong cell count
    // against a filled slot.
    static const PathTable none{-1, -1, {}};
    return none;
}

// Builds the exact text the battle keeps for a cell, with braces and no spaces: cell(11, -1) gives
// "{11,-1}". The comparison is between strings, so a change of spacing here would fail every cell.
std::string cell(int row, int col) { return "{" + std::to_string(row) + "," + std::to_string(col) + "}"; }

// The lower-left and upper-right corners, in metres, of every fixture of a body.
b2AABB bounds(const b2Body* body) {
    b2AABB box;
    // The box starts inside out, so the first Combine, which takes the smaller lower corner and
    // the larger upper one, replaces both corners. With a first box from (7, 15) to (9, 18),
    // min(1e9, 7) gives 7 and max(-1e9, 9) gives 9. A body without fixtures keeps the inverted
    // box.
    box.lowerBound = {1e9f, 1e9f};
    box.upperBound = {-1e9f, -1e9f};
    // Box2D keeps a body's fixtures in a linked list, and one shape may have several children, as
    // a chain has one for each edge. Both loops are needed to cover the whole body.
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        for (int c = 0; c < f->GetShape()->GetChildCount(); ++c) {
            b2AABB one;
            // The body's transform puts the box in world coordinates, so two bodies can be
            // compared through their bounds only if they stand at the same place and angle.
            f->GetShape()->ComputeAABB(&one, body->GetTransform(), c);
            box.Combine(one);
        }
    return box;
}

}  // namespace

using StageTableTest = BattleFixture;

// Builds each level in turn and checks it in two passes: first the sprites against the table by
// index, then the static bodies by position. Each obstacle is compared with a reference body made
// from the named shape in a separate world. An ASSERT ends the whole test, so later levels are not
// checked after one fails; an EXPECT lets the run go on.
TEST_F(StageTableTest, EveryLevelPlacesItsDecorAndItsObstacles) {
    // Six scenes of six levels. The loop visits what the table holds, so without this count a
    // deleted row would quietly leave its level untested.
    ASSERT_EQ(sizeof kDecor / sizeof kDecor[0], 36u);
    for (const LevelDecor& want : kDecor) {
        SCOPED_TRACE(testing::Message() << "level " << want.level);
        // Comes before every build, so that a level isn't set up on the director state left by the
        // previous one.
        engine::Director::getInstance().reset();
        build(want.level);
        // Confirms that the battle took the requested level; otherwise every mismatch below would
        // be reported against the wrong row.
        ASSERT_EQ(iStage, want.level);

        // The pictures of the level: every child showing a decor frame, in drawing order.
        std::vector<const engine::Sprite*> shown;
        // Looks at direct children of the battle and keeps sprites whose frame name begins with
        // "element". rfind with position 0 can match at the start alone, which makes it a prefix
        // test. The null check on the frame must come first, as the name is read through it.
        for (engine::Node* c : game->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(c))
                if (engine::SpriteFrame* f = s->displayFrame(); f && f->getName().rfind("element", 0) == 0)
                    shown.push_back(s);
        // Must be an ASSERT: the loop below reads shown[i] for each expected piece and would run
        // past the end if fewer pictures were found.
        ASSERT_EQ(shown.size(), want.pieces.size()) << "column pictures: how many";
        // Integer division gives the scene, so this holds for levels 30 to 35: 30 / 6 and 35 / 6
        // are both 5, while 29 / 6 is 4.
        const bool lastScene = want.level / 6 == 5;
        for (size_t i = 0; i < want.pieces.size(); ++i) {
            const Piece& p = want.pieces[i];
            SCOPED_TRACE(testing::Message() << "picture " << i + 1 << " (" << p.frame << ")");
            EXPECT_EQ(shown[i]->displayFrame()->getName(), p.frame) << "column picture";
            EXPECT_FLOAT_EQ(shown[i]->getPosition().x, p.x) << "column x";
            EXPECT_FLOAT_EQ(shown[i]->getPosition().y, p.y) << "column y";
            // On level 30, "element5_1.png" must have z 99900 and "element5_51.png" 100100, while
            // each picture of level 0 must have z 0.
            const int z = !lastScene ? 0 : p.front ? 100100 : 99900;
            EXPECT_EQ(shown[i]->getZOrder(), z) << "column front / side";
        }

        // The obstacles: static bodies without user data, each where its picture is and
        // shaped as the shape of the picture's name.
        std::vector<const b2Body*> statics;
        // Takes every static body in the world, not just those near a picture, so an extra one
        // anywhere shows up in the count below. Bodies of other types are passed over.
        for (const b2Body* b = game->pWorld->world()->GetBodyList(); b; b = b->GetNext())
            if (b->GetType() == b2_staticBody) statics.push_back(b);
        std::vector<const Piece*> obstacles;
        for (const Piece& p : want.pieces)
            if (p.obstacle) obstacles.push_back(&p);
        // Equal counts complete the search by position below. The obstacles of a level stand at
        // different places, so each one finds its own body, and with equal numbers no static body
        // is left unexplained.
        ASSERT_EQ(statics.size(), obstacles.size()) << "column obstacle: how many static bodies";

        // Holds the reference bodies apart from the battle's world, so that adding them can't
        // change what is being checked. It is never stepped, and it frees its bodies when the
        // level's pass ends.
        b2World scratch(b2Vec2(0, 0));
        for (const Piece* p : obstacles) {
            SCOPED_TRACE(testing::Message() << "obstacle " << p->frame);
            // 32 points make a metre: the obstacle at (255, 523) on level 0 is looked for at
            // (7.96875, 16.34375).
            const b2Vec2 at(p->x / 32, p->y / 32);
            const b2Body* found = nullptr;
            // Bodies are matched by place because the world's list need not follow the table's
            // order. The tolerance of 1e-4 metres, about 0.003 points, absorbs float rounding and
            // is far smaller than the gap between two obstacles.
            for (const b2Body* b : statics)
                if (b2Distance(b->GetPosition(), at) < 1e-4f) found = b;
            ASSERT_NE(found, nullptr) << "column obstacle: no static body at the picture";
            // The cast drops const just to reach the accessor; the body is read and not changed.
            EXPECT_EQ(const_cast<b2Body*>(found)->GetUserData().pointer, 0u);
            EXPECT_FLOAT_EQ(found->GetAngle(), 0);
            std::string shape = p->frame;
            // Cuts the four characters of ".png", so "element0_2.png" becomes "element0_2", the
            // name used in the shape cache. Every frame name in the table must keep an ending of
            // that length.
            shape.erase(shape.size() - 4);
            // A default definition is a static body at angle 0. With the same position as the
            // obstacle, the world boxes of the two bodies can be compared directly.
            b2BodyDef def;
            def.position = at;
            b2Body* reference = scratch.CreateBody(&def);
            engine::ShapeCache::getInstance().addFixturesToBody(reference, shape);
            // Stops an unknown shape name here. Otherwise a reference without fixtures would agree
            // with an obstacle without fixtures: zero on both sides, and the same inverted box.
            ASSERT_NE(reference->GetFixtureList(), nullptr) << "no shape " << shape;
            int mine = 0, theirs = 0;
            for (const b2Fixture* f = found->GetFixtureList(); f; f = f->GetNext()) ++mine;
            for (const b2Fixture* f = reference->GetFixtureList(); f; f = f->GetNext()) ++theirs;
            EXPECT_EQ(mine, theirs) << "column obstacle: not the shape " << shape;
            // The shapes are compared by fixture count and by these outer boxes, with a tolerance
            // in metres; single vertices are not looked at.
            const b2AABB a = bounds(found), b = bounds(reference);
            EXPECT_NEAR(a.lowerBound.x, b.lowerBound.x, 1e-4f) << "column obstacle: not the shape " << shape;
            EXPECT_NEAR(a.lowerBound.y, b.lowerBound.y, 1e-4f) << "column obstacle: not the shape " << shape;
            EXPECT_NEAR(a.upperBound.x, b.upperBound.x, 1e-4f) << "column obstacle: not the shape " << shape;
            EXPECT_NEAR(a.upperBound.y, b.upperBound.y, 1e-4f) << "column obstacle: not the shape " << shape;
        }
    }
}

// For each level, kSlots turns the place in the scene into a path number for each slot, and
// table() gives that path's cells. Level 14 is scene 2, place 2, with the row {1, 5, 3, 4, 0}:
// slot 2 must hold path 5 of scene 2, and slot 5 must be empty.
TEST_F(StageTableTest, EveryLevelFillsItsPathSlotsCellByCell) {
    // Six scenes with five paths each.
    ASSERT_EQ(sizeof kPaths / sizeof kPaths[0], 30u);
    for (int level = 0; level < 36; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        engine::Director::getInstance().reset();
        build(level);
        const int scene = level / 6, place = level % 6;
        // Taken anew after each build, since the pointers lead into the current battle object.
        // Their order sets the slot numbers, and the spawner check below compares these same
        // addresses.
        std::vector<std::string>* slots[5] = {&game->arrPath1, &game->arrPath2, &game->arrPath3, &game->arrPath4,
                                              &game->arrPath5};
        size_t used = 0;
        for (int k = 0; k < 5; ++k) {
            const int path = kSlots[place][k];
            const std::vector<std::string>& got = *slots[k];
            // An unused slot must be empty, not merely ignored, and it adds nothing to the spawner
            // count.
            if (path == 0) {
                EXPECT_TRUE(got.empty()) << "slot " << k + 1 << ": filled on a level without it";
                continue;
            }
            ++used;
            const PathTable& t = table(scene, path);
            SCOPED_TRACE(testing::Message() << "slot " << k + 1 << " (stage" << scene << "_path" << path << ")");
            // Must stop the test on a mismatch, because the loop below reads got by the table's
            // indices.
            ASSERT_EQ(got.size(), t.cells.size()) << "column cells: how many";
            for (size_t i = 0; i < t.cells.size(); ++i)
                EXPECT_EQ(got[i], cell(t.cells[i].first, t.cells[i].second)) << "cell " << i + 1;
            // Guards the read of arrSpawnPaths[k] on the next line.
            ASSERT_GT(game->arrSpawnPaths.size(), static_cast<size_t>(k));
            // Compares addresses, not contents: spawner k must point at the slot itself, so a
            // different vector with equal cells would fail. Using k for both works because an
            // unused slot stands last in its kSlots row; a 0 in the middle would call for a
            // separate index.
            EXPECT_EQ(game->arrSpawnPaths[k], slots[k]) << "spawner " << k + 1 << " takes another slot";
        }
        // Catches spawners beyond the used slots, which the loop never looks at. The count is 4
        // for places 0 to 4 and 5 for place 5.
        EXPECT_EQ(game->arrSpawnPaths.size(), used) << "column spawners";
    }
}
