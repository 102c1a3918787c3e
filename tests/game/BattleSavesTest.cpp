// What a battle saves, read from the settings file itself after the step that flushes it: the
// gold of a defeat, of a revive and of the timed reward, a spent skill charge, the win's stars,
// unlocks, gold and gift, the gun bought after a trial, and the level the win screen moves to.
#include <optional>
#include <string>

#include "CombatFixture.h"
#include "SettingsFile.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

using engine::Director;
using engine::MenuItem;
using engine::Node;

namespace {

MenuItem* button(Node* panel, int tag) {
    if (!panel) return nullptr;
    for (Node* c : panel->getChildren())
        if (auto* menu = dynamic_cast<engine::Menu*>(c))
            if (auto* item = dynamic_cast<MenuItem*>(menu->getChildByTag(tag))) return item;
    return nullptr;
}
}  // namespace

class BattleSavesTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        ASSERT_TRUE(file.open());
        store().setIntegerForKey("GameTeach", 5);
    }
    void TearDown() override {
        CombatFixture::TearDown();
        file.remove();
    }
    std::optional<double> onDisk(const std::string& key) const { return file.value(key); }
    // Puts `gold` on disk, so that what a test reads later is the battle's own write.
    void startWith(int gold) {
        store().setIntegerForKey("MyGold", gold);
        store().flush();
        ASSERT_EQ(onDisk("MyGold"), std::optional<double>(gold));
    }
    void centreTap(Node* node) {
        ASSERT_NE(node, nullptr);
        const auto size = node->getContentSize();
        tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    SettingsFile file;
};

TEST_F(BattleSavesTest, ADefeatSavesTheGoldSpentOnMagazines) {
    startWith(500);
    quietBattle(3);
    iGunID = 2;  // 3 gold a magazine
    game->ChangeGun();
    press({480, 400});
    frames(3);
    lift({480, 400});
    frames(1);
    ASSERT_EQ(store().getIntegerForKey("MyGold"), 497);
    EXPECT_EQ(onDisk("MyGold"), std::optional<double>(500)) << "a magazine flushes nothing";
    HP_Player = 0;
    post(kNoteFail);
    EXPECT_EQ(onDisk("MyGold"), std::optional<double>(497)) << "the defeat flushes the gold";
}

TEST_F(BattleSavesTest, AReviveIsSavedByTheNextDefeat) {
    startWith(1500);
    quietBattle(3);
    HP_Player = 0;
    post(kNoteFail);
    centreTap(button(game->pInfoBar->getChildByTag(InfoBar::kEndPanelTag), InfoBar::kReviveTag));
    ASSERT_EQ(store().getIntegerForKey("MyGold"), 500);
    ASSERT_FALSE(bGameEnd);
    HP_Player = 0;
    post(kNoteFail);
    EXPECT_EQ(onDisk("MyGold"), std::optional<double>(500));
}

TEST_F(BattleSavesTest, TheTimedRewardIsSavedByTheEndOfTheBattle) {
    startWith(50);
    iCurTime = 1;
    quietBattle(3);
    frames(150);  // the count-down runs out and the button opens
    Node* menu = game->pInfoBar->getChildByTag(InfoBar::kRewardMenuTag);
    ASSERT_NE(menu, nullptr);
    game->pInfoBar->Enter_reward(menu->getChildByTag(InfoBar::kRewardButtonTag));
    ASSERT_EQ(store().getIntegerForKey("MyGold"), 150);
    HP_Player = 0;
    post(kNoteFail);
    EXPECT_EQ(onDisk("MyGold"), std::optional<double>(150));
}

TEST_F(BattleSavesTest, ASpentSkillChargeIsSavedAtOnce) {
    store().setBoolForKey("item_unlock_2", true);
    store().setIntegerForKey("item_count_2", 2);
    store().flush();
    quietBattle(3);
    ASSERT_TRUE(game->bBomb1Ready);
    press({164, 57});  // the screen bomb's slot
    frames(1);
    lift({164, 57});
    frames(1);
    EXPECT_EQ(onDisk("item_count_2"), std::optional<double>(1));
}

TEST_F(BattleSavesTest, AWinSavesStarsUnlocksGoldAndTheFirstWinGift) {
    startWith(40);
    store().setIntegerForKey("Teach", 0);
    store().setIntegerForKey("level_star_1_1", 3);  // an earlier, better win
    store().flush();
    quietBattle(7);
    HP_Player = 60;  // 2 stars and 132 gold on level 7
    post(kNoteWin);
    frames(31);  // the bookkeeping runs half a second later and flushes
    ASSERT_EQ(iStar, 2);
    EXPECT_EQ(onDisk("MyGold"), std::optional<double>(40 + 132 + 10000));
    EXPECT_EQ(onDisk("level_star_1_1"), std::optional<double>(2));
    EXPECT_EQ(onDisk("level_unlock_1_2"), std::optional<double>(1));
    EXPECT_EQ(onDisk("scene_unlock_1"), std::optional<double>(1));
    EXPECT_EQ(onDisk("Teach"), std::optional<double>(1));

    // Going on to the level select saves the next level as the one last reached.
    centreTap(button(game->pInfoBar->getChildByTag(InfoBar::kEndPanelTag), 5));
    EXPECT_EQ(onDisk("iStage"), std::optional<double>(8));
}

TEST_F(BattleSavesTest, AGunBoughtAfterItsTrialIsSavedWhenTheBattleTakesIt) {
    startWith(800);
    for (int s = 0; s < 3; ++s) store().setIntegerForKey("select_gun_" + std::to_string(s), s == 0 ? 3 : 0);
    store().setIntegerForKey("try_id", 4);
    store().setIntegerForKey("try_price", 500);
    for (int i = 1; i <= 3; ++i) store().setIntegerForKey("zheID_" + std::to_string(i), 0);
    store().flush();
    quietBattle(3);
    game->pInfoBar->Enter_stop4(nullptr);
    centreTap(button(game->pInfoBar->getChildByTag(InfoBar::kTrialPanelTag), InfoBar::kTrialBuyTag));
    ASSERT_EQ(store().getIntegerForKey("MyGold"), 300);
    EXPECT_EQ(onDisk("MyGold"), std::optional<double>(300));
    EXPECT_EQ(onDisk("gun_unlock_4"), std::optional<double>(1));
    EXPECT_EQ(onDisk("select_gun_1"), std::optional<double>(4));
    EXPECT_EQ(onDisk("try_curprice"), std::optional<double>(500));
}
