/*
 * Builds single levels through the battle fixture and checks what each one sets up: its round
 * time, enemy paths, target cells and static Box2D bodies. The tests read the fixture's and the
 * game's own state straight after the build and run no frames themselves. Where a test builds
 * several levels, it resets the director before the next one.
 */
#include <string>
#include <vector>

#include "BattleFixture.h"

using StageTest = BattleFixture;

TEST_F(StageTest, RoundLengthFollowsThePlaceOfTheLevelInItsScene) {
    for (int level = 0; level < 36; ++level) {
        engine::Director::getInstance().reset();
        build(level);
        // The place repeats every six levels: level 13 gives 13 % 6 = 1, so 33.
        const int expected = level % 6 == 0 ? 25 : level % 6 == 1 ? 33 : 50;
        EXPECT_EQ(iRoundTime, expected) << "level " << level;
        EXPECT_EQ(iStage, level);
    }
}

TEST_F(StageTest, PathSlotsPerLevel) {
    // Calling front() on an empty vector is undefined, so an empty path yields "" and fails the
    // comparison instead.
    auto first = [](const std::vector<std::string>& p) { return p.empty() ? std::string() : p.front(); };
    build(0);
    ASSERT_EQ(game->arrSpawnPaths.size(), 4u);
    EXPECT_EQ(game->arrPath1.size(), 23u);  // stage0_path1
    EXPECT_EQ(first(game->arrPath1), "{11,-1}");
    EXPECT_EQ(game->arrPath4.size(), 33u);  // stage0_path4
    EXPECT_TRUE(game->arrPath5.empty());

    engine::Director::getInstance().reset();
    build(7);  // second level of scene 1: path 5 in slot 1
    EXPECT_EQ(game->arrPath1.size(), 27u);
    EXPECT_EQ(first(game->arrPath1), "{20,14}");
    EXPECT_EQ(game->arrPath2.size(), 26u);
    EXPECT_TRUE(game->arrPath5.empty());
    EXPECT_EQ(game->arrSpawnPaths.size(), 4u);

    engine::Director::getInstance().reset();
    build(35);  // sixth level: all five, and a fifth spawner
    // Must be an ASSERT: with fewer than five entries the next line would index past the end.
    ASSERT_EQ(game->arrSpawnPaths.size(), 5u);
    // Compares addresses: the spawner's entry points at the game's own path, not at a copy.
    EXPECT_EQ(game->arrSpawnPaths[4], &game->arrPath5);
    EXPECT_EQ(game->arrPath5.size(), 29u);
    EXPECT_EQ(game->arrPath5.back(), "{2,16}");
}

TEST_F(StageTest, TargetsHoldTheSideCellsTwice) {
    build(3);
    const std::vector<std::string> expected = {"{1,11}", "{1,11}", "{2,12}", "{2,13}", "{2,14}",
                                               "{2,15}", "{2,16}", "{2,17}", "{1,18}", "{1,18}"};
    // Vector equality also checks order and repeats: ten entries for eight distinct cells.
    EXPECT_EQ(game->arrTargets, expected);
}

TEST_F(StageTest, ObstaclesAreStaticBodiesWithoutUserData) {
    // Level 0 has one obstacle (element0_2), level 24 none, level 18 three.
    const std::vector<std::pair<int, int>> cases = {{0, 1}, {24, 0}, {18, 3}, {1, 0}, {34, 1}};
    for (auto [level, obstacles] : cases) {
        engine::Director::getInstance().reset();
        build(level);
        int statics = 0;
        // Counts the static bodies of the whole world, so one added for another purpose would
        // break these numbers.
        for (b2Body* b = game->pWorld->world()->GetBodyList(); b; b = b->GetNext())
            if (b->GetType() == b2_staticBody) {
                ++statics;
                EXPECT_EQ(b->GetUserData().pointer, 0u);
                EXPECT_NE(b->GetFixtureList(), nullptr) << "level " << level << ": obstacle without fixtures";
            }
        EXPECT_EQ(statics, obstacles) << "level " << level;
    }
}
