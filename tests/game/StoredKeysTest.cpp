// The settings keys under the names the stored file and the Java side know them by, each
// written or read here by its literal name through the screen or battle that uses it.
#include <string>

#include "CombatFixture.h"
#include "engine/text/LabelAtlas.h"
#include "menus/MainMenuScene.h"
#include "menus/SelectLevelScene.h"
#include "menus/TypeScene.h"

using StoredKeysTest = CombatFixture;

TEST_F(StoredKeysTest, TheLevelSelectWritesSelectSceneSelectLevelAndIStage) {
    store().setIntegerForKey("iStage", 12);
    store().setBoolForKey("level_unlock_2_4", true);
    auto* screen = openScene<SelectLevelScene>(SelectLevelScene::scene());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->iCurScene, 2) << "the screen opens on the scene of \"iStage\"";
    tap({866, 455});  // next scene
    EXPECT_EQ(store().getIntegerForKey("SelectScene"), 3);
    tap({101, 455});  // back to scene 2
    EXPECT_EQ(store().getIntegerForKey("SelectScene"), 2);
    tap({480, 157});  // level 4 of the grid
    tap({854, 45});   // OK
    EXPECT_EQ(store().getIntegerForKey("SelectLevel"), 16);
    EXPECT_EQ(store().getIntegerForKey("iStage"), 16);
}

TEST_F(StoredKeysTest, TheDifficultyGoesUnderGameType) {
    openScene<TypeScene>(TypeScene::scene());
    tap({772, 338});  // nightmare
    EXPECT_EQ(store().getIntegerForKey("GameType"), 3);
}

TEST_F(StoredKeysTest, TheMenuWritesMusicIsOpenBool) {
    store().setBoolForKey("MusicIsOpenBool", true);
    store().setBoolForKey("MoreGameIsOpenBool", true);
    openScene<MainMenuScene>(MainMenuScene::scene());
    tap({49, 138});  // the music switch
    EXPECT_FALSE(store().getBoolForKey("MusicIsOpenBool"));
    EXPECT_FALSE(bYinYue);
}

TEST_F(StoredKeysTest, TheBattleReadsItsLevelDifficultyGunsItemsAndCharges) {
    store().setIntegerForKey("SelectLevel", 17);
    store().setIntegerForKey("GameType", 3);
    store().setIntegerForKey("select_gun_0", 2);  // shop id 2 is gun 8
    store().setIntegerForKey("select_gun_1", 0);
    store().setIntegerForKey("select_gun_2", 9);  // shop id 9 is gun 10
    const float values[6] = {21, 33, 4, 150, 7, 12};
    for (int k = 1; k <= 6; ++k) store().setFloatForKey("item_level_" + std::to_string(k) + "_1", values[k - 1]);
    store().setBoolForKey("item_unlock_1", true);
    store().setIntegerForKey("item_count_1", 2);
    store().setIntegerForKey("Teach", 5);
    store().setIntegerForKey("GameTeach", 5);
    engine::Scene* scene = Game::scene();
    engine::Director::getInstance().runWithScene(scene);
    game = dynamic_cast<Game*>(scene->getChildren().front());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(iStage, 17);
    EXPECT_EQ(iType, 3);
    EXPECT_EQ(arrGunID[1], 8);
    EXPECT_EQ(arrGunID[2], 0);
    EXPECT_EQ(arrGunID[3], 10);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(arrMagic[k], static_cast<int>(values[k])) << "item " << k + 1;
    ASSERT_NE(game->pBomb2Count, nullptr);
    EXPECT_EQ(game->pBomb2Count->getString(), "2") << "the fireball's charges";
}

TEST_F(StoredKeysTest, ADroppedGunWritesTryIdAndTryPrice) {
    quietBattle(3);
    Person* victim = make(1);
    srand48(6);  // the drop's chance comes up
    game->getGunFromNpc(victim);
    EXPECT_EQ(store().getIntegerForKey("try_id"), 2);
    EXPECT_EQ(store().getIntegerForKey("try_price"), 4);
}
