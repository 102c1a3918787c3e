// A level's number split into its scene and its place in the scene, at the edges of the first
// scene, of the second and of the last.
#include <gtest/gtest.h>

#include "battle/StageNumber.h"

TEST(StageNumber, SplitsALevelIntoItsSceneAndItsPlaceInTheScene) {
    struct Case {
        int level, scene, inScene;
    };
    const Case cases[] = {{0, 0, 0}, {5, 0, 5}, {6, 1, 0}, {11, 1, 5}, {14, 2, 2}, {30, 5, 0}, {35, 5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(stageScene(c.level), c.scene);
        EXPECT_EQ(stageLevel(c.level), c.inScene);
    }
}
