// The shop tutorial when the gold is short of what a step asks for (revives can spend the first
// battle's prize): the step waits, every exit of the shop works, the player reaches the battle,
// and the step comes back once the gold is there. And the step reached by the item tab survives
// a kill.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "GameFixture.h"
#include "battle/Game.h"
#include "battle/Loading.h"
#include "hud/TutorialShade.h"
#include "menus/SelectLevelScene.h"
#include "shops/ShopScene1.h"
#include "shops/ShopScene2.h"

using engine::Vec2;

namespace {

constexpr Vec2 kGo{854, 45}, kBack{106, 45}, kItemTab{393, 578};

struct ShortCase {
    const char* name;
    int teach;
    int gold;
    int rifleDiscount;  // discount number on the rifle today, -1 none
    int itemLevel;      // item 1's level
    int enough;         // the gold at which the step shows again
};

void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.name; }

class ShopTutorialTest : public GameFixture, public ::testing::WithParamInterface<ShortCase> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        const ShortCase& c = GetParam();
        store().setBoolForKey("gun_unlock_1", true);
        store().setBoolForKey("item_unlock_1", true);
        store().setIntegerForKey("item_level_1", c.itemLevel);
        store().setIntegerForKey("Teach", c.teach);
        store().setIntegerForKey("MyGold", c.gold);
        if (c.rifleDiscount >= 0) {
            store().setIntegerForKey("zheID_1", 3);
            store().setIntegerForKey("zheNumb_1", c.rifleDiscount);
        }
    }
    // The shop of the case's step, as the player meets it.
    engine::Node* open() {
        const bool gunShop = GetParam().teach == 1;
        engine::Director::getInstance().runWithScene(gunShop ? ShopScene2::scene() : ShopScene1::scene());
        frames(1);
        return running<engine::Layer>();
    }
    // Runs frames until the battle stands, at most `limit`.
    bool reachesBattle(int limit = 900) {
        for (int i = 0; i < limit; ++i) {
            if (running<Game>()) return true;
            frames(1);
        }
        return running<Game>() != nullptr;
    }
};

TEST_P(ShopTutorialTest, ShortOfGoldThePlayerStillReachesTheBattle) {
    const ShortCase& c = GetParam();
    engine::Node* shop = open();
    EXPECT_EQ(shop->getChildByTag(kTutorialShadeTag), nullptr) << "no shade that only 'Not enough gold!' could answer";
    EXPECT_EQ(shop->getChildByTag(6000), nullptr);
    tap(kGo);
    EXPECT_TRUE(reachesBattle());
    EXPECT_EQ(store().getIntegerForKey("Teach"), c.teach) << "the step waits";
}

TEST_P(ShopTutorialTest, ShortOfGoldBackLeavesTheShop) {
    open();
    tap(kBack);
    frames(1);
    EXPECT_NE(running<SelectLevelScene>(), nullptr);
}

TEST_P(ShopTutorialTest, TheStepComesBackOnceTheGoldIsThere) {
    store().setIntegerForKey("MyGold", GetParam().enough);
    engine::Node* shop = open();
    EXPECT_NE(shop->getChildByTag(kTutorialShadeTag), nullptr);
    EXPECT_NE(shop->getChildByTag(6000), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Players, ShopTutorialTest,
                         ::testing::Values(ShortCase{"rifle step, 7999 gold", 1, 7999, -1, 0, 8000},
                                           ShortCase{"rifle step, no gold", 1, 0, -1, 0, 8000},
                                           ShortCase{"rifle step on sale at 70 %, 5599 gold", 1, 5599, 0, 0, 5600},
                                           ShortCase{"item step, 1305 gold", 3, 1305, -1, 0, 2000},
                                           ShortCase{"item step, 1999 gold", 3, 1999, -1, 0, 2000},
                                           ShortCase{"item step at level 2, 5999 gold", 3, 5999, -1, 2, 6000}),
                         [](const ::testing::TestParamInfo<ShortCase>& i) { return "case" + std::to_string(i.index); });

class ShopTutorialFlushTest : public GameFixture {};

// "Teach" 3, written by the item tab, reaches the file at once: a kill right after the tab
// does not send the player back to the gun shop's step.
TEST_F(ShopTutorialFlushTest, TheItemTabsStepIsOnDiskAtOnce) {
    const std::string dir = engine::FileUtils::getInstance().makeTemporaryDataDirectory();
    ASSERT_TRUE(store().open(dir));
    store().setBoolForKey("gun_unlock_1", true);
    store().setIntegerForKey("Teach", 2);
    ASSERT_TRUE(store().flush());
    engine::Director::getInstance().runWithScene(ShopScene2::scene());
    frames(1);
    tap(kItemTab);
    frames(1);
    ASSERT_NE(running<ShopScene1>(), nullptr);
    // What a kill leaves: only what was flushed.
    store().resetForTests();
    ASSERT_TRUE(store().open(dir));
    EXPECT_EQ(store().getIntegerForKey("Teach"), 3);
    store().resetForTests();
    std::filesystem::remove_all(dir);
}

}  // namespace
