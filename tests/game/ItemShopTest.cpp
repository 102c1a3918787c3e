// The item shop on the headless game: upgrade prices and values over several levels, what a
// fresh install shows, the unlock chain, the lock and not-enough-gold messages, the tutorial
// steps by "Teach", and what reaches the settings file after an upgrade.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "GameFixture.h"
#include "battle/Loading.h"
#include "bridge/EncodeUtil.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/Label.h"
#include "engine/text/LabelAtlas.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "hud/TutorialShade.h"
#include "shops/ShopScene1.h"
#include "shops/ShopScene2.h"

using engine::Node;
using engine::Vec2;

namespace {

// Two overloads, so that one call style builds both the per-item keys, such as "item_level_3", and
// the per-item, per-slot keys, such as "item_level_3_2".
std::string key(const char* format, int a) { return formatKey(format, a); }
std::string key(const char* format, int a, int b) { return formatKey(format, a, b); }

// Each test starts from the keys that SetUp writes, changes the ones it needs, then calls open().
// The helpers below read the scene through `shop`, so they may only be used after open().
class ItemShopTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The item keys as the first launch writes them.
        const float first[6][2] = {{20, 21}, {30, 31.5f}, {2, 2.2f}, {100, 105}, {0, 1}, {8, 9}};
        // Items count from 1 while the table rows count from 0, hence k - 1. Slot 1 holds the
        // current value, slot 2 the value after the next upgrade and slot 3 the price of that
        // upgrade. Only items 1 and 4 start unlocked, since they head the two unlock chains 1-2-3
        // and 4-5-6.
        for (int k = 1; k <= 6; ++k) {
            store().setIntegerForKey(key("item_level_%d", k), 0);
            store().setBoolForKey(key("item_unlock_%d", k), k == 1 || k == 4);
            store().setFloatForKey(key("item_level_%d_%d", k, 1), first[k - 1][0]);
            store().setFloatForKey(key("item_level_%d_%d", k, 2), first[k - 1][1]);
            store().setIntegerForKey(key("item_level_%d_%d", k, 3), 2000);
        }
        // With 5 no tutorial step is shown, so the menus stay usable; tests of the steps overwrite
        // this before open().
        store().setIntegerForKey("Teach", 5);
    }
    // Builds a new scene and points `shop` at it. Calling it again within a test gives a shop that
    // has to rebuild its labels from the store, which the reopening tests rely on.
    ShopScene1* open() {
        shop = openScene<ShopScene1>(ShopScene1::scene());
        return shop;
    }
    // Each item has its own menu, tagged kItemMenuTag + k, and the button inside that menu is
    // tagged with plain k.
    engine::Menu* menu(int k) { return dynamic_cast<engine::Menu*>(shop->getChildByTag(ShopScene1::kItemMenuTag + k)); }
    engine::MenuItemSprite* item(int k) { return dynamic_cast<engine::MenuItemSprite*>(menu(k)->getChildByTag(k)); }
    // Calls the handler directly, so it works even while the item's menu is disabled. Use tap()
    // where touch routing or the enabled state is what the test is about.
    void press(int k) { shop->callBackWithItem(item(k)); }
    std::string label(int k, int tag) {
        auto* l = dynamic_cast<engine::LabelAtlas*>(item(k)->getChildByTag(tag));
        return l ? l->getString() : "<none>";
    }
    // An unlocked item shows "item<k>.png" as its normal picture, a locked one "item<k>_0.png".
    bool unlockedLook(int k) { return shows(item(k)->getNormalImage(), key("item%d.png", k)); }
    ShopScene1* shop = nullptr;
};

TEST_F(ItemShopTest, FreshInstallShowsTwoOpenItemsAtLevelZero) {
    open();
    // Entry 0 is padding so that the arrays can be indexed by item number. Items 5 and 6 are whole
    // numbers followed by a slash, the others have one decimal.
    const char* value[7] = {"", "20.0", "30.0", "2.0", "100.0", "0/", "8/"};
    const char* next[7] = {"", "21.0", "31.5", "2.2", "105.0", "1/", "9/"};
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(label(k, 100), value[k]);
        EXPECT_EQ(label(k, 101), next[k]);
        EXPECT_EQ(label(k, 102), "2000");
        EXPECT_EQ(label(k, 103), "0");
        EXPECT_EQ(unlockedLook(k), k == 1 || k == 4);
        EXPECT_EQ(shows(item(k)->getNormalImage(), key("item%d_0.png", k)), k != 1 && k != 4);
        EXPECT_TRUE(item(k)->isEnabled()) << "a locked item still answers";
        EXPECT_EQ(menu(k)->getZOrder(), 23);
    }
}

// ---- upgrades over several levels -----------------------------------------------------------

struct UpgradeCase {
    // Item number from 1 to 6. The arrays start at level 1, so the entry for level n is at index n
    // - 1.
    int item;
    const char* shown[4];  // value at levels 1..4 as the button shows it
    float stored[4];       // the float the battle reads at levels 1..4
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of
// UpgradeCase. It names the item when a parameterised case fails.
void PrintTo(const UpgradeCase& c, std::ostream* os) { *os << "item " << c.item; }

// Combines the shop fixture with GetParam(), so SetUp runs afresh for every case.
class ItemUpgradeTest : public ItemShopTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(ItemUpgradeTest, EachLevelCostsMoreAndStoresTheShownValue) {
    const UpgradeCase& c = GetParam();
    // Items 2, 3, 5 and 6 start locked, and a press on a locked item opens its lock panel instead
    // of upgrading.
    store().setBoolForKey(key("item_unlock_%d", c.item), true);
    // The sum of the first four prices plus 1, so the fourth upgrade is still affordable and
    // exactly 1 gold is left.
    store().setIntegerForKey("MyGold", 2000 + 4000 + 6000 + 8000 + 1);
    open();
    int gold = 20001;
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        press(c.item);
        // Going from level n - 1 to n costs n * 2000, so the gold runs 20001, 18001, 14001, 8001,
        // 1.
        gold -= n * 2000;
        EXPECT_EQ(store().getIntegerForKey("MyGold"), gold);
        EXPECT_EQ(store().getIntegerForKey(key("item_level_%d", c.item)), n);
        EXPECT_FLOAT_EQ(store().getFloatForKey(key("item_level_%d_%d", c.item, 1)), c.stored[n - 1]);
        // Slot 3 already holds the price of the following upgrade: after reaching level 1 it is
        // 4000.
        EXPECT_EQ(store().getIntegerForKey(key("item_level_%d_%d", c.item, 3)), (n + 1) * 2000);
        EXPECT_EQ(label(c.item, 100), c.shown[n - 1]);
        EXPECT_EQ(label(c.item, 102), std::to_string((n + 1) * 2000));
        EXPECT_EQ(label(c.item, 103), std::to_string(n));
        // The next value at level 4 would be that of level 5, which is past the end of the
        // four-entry array.
        if (n < 4) {
            EXPECT_EQ(label(c.item, 101), c.shown[n]);
        }
    }
    // The scene's own gold count and the label on screen must both agree with the stored "MyGold".
    EXPECT_EQ(shop->iGold, 1);
    EXPECT_EQ(dynamic_cast<engine::LabelAtlas*>(shop->getChildByTag(ShopScene1::kGoldTag))->getString(), "1");
}

INSTANTIATE_TEST_SUITE_P(Items, ItemUpgradeTest,
                         ::testing::Values(UpgradeCase{1, {"21.0", "22.0", "23.0", "24.0"}, {21, 22, 23, 24}},
                                           UpgradeCase{2, {"31.5", "33.0", "34.5", "36.0"}, {31.5f, 33, 34.5f, 36}},
                                           UpgradeCase{3, {"2.2", "2.4", "2.6", "2.8"}, {2.2f, 2.4f, 2.6f, 2.8f}},
                                           UpgradeCase{4, {"105.0", "110.0", "115.0", "120.0"}, {105, 110, 115, 120}},
                                           UpgradeCase{5, {"1/", "2/", "3/", "4/"}, {1, 2, 3, 4}},
                                           UpgradeCase{6, {"9/", "10/", "11/", "12/"}, {9, 10, 11, 12}}));

// Needs no fixture, because itemValueText is static and works from the item number and level
// alone.
TEST(ItemShopValues, HighLevelsRoundToTheShownDecimal) {
    // The double sums are not exact (13 x 0.1 + 13 x 0.1 + 2 is 4.6000000000000005): the one
    // decimal of the text is what the button shows and what the battle reads.
    EXPECT_EQ(ShopScene1::itemValueText(1, 3), "23.0");
    // Base value plus level times step: 20 + 15 x 1 is 35 here, 30 + 7 x 1.5 is 40.5 for item 2,
    // and 100 + 41 x 5 is 305 for item 4.
    EXPECT_EQ(ShopScene1::itemValueText(1, 15), "35.0");
    EXPECT_EQ(ShopScene1::itemValueText(2, 7), "40.5");
    EXPECT_EQ(ShopScene1::itemValueText(3, 13), "4.6");
    EXPECT_EQ(ShopScene1::itemValueText(3, 100), "22.0");
    EXPECT_EQ(ShopScene1::itemValueText(4, 41), "305.0");
    EXPECT_EQ(ShopScene1::itemValueText(5, 120), "120/");
}

TEST_F(ItemShopTest, ExactlyEnoughGoldUpgradesThenTheNextPriceShowsBuy2) {
    // A real directory is needed because this test later reopens the store from disk.
    std::string dir = engine::FileUtils::getInstance().makeTemporaryDataDirectory();
    ASSERT_TRUE(store().open(dir));
    // Exactly the first price, which checks that gold equal to the price is enough.
    store().setIntegerForKey("MyGold", 2000);
    open();
    press(1);
    EXPECT_EQ(store().getIntegerForKey("MyGold"), 0);
    EXPECT_EQ(store().getIntegerForKey("item_level_1"), 1);
    bool sparks = false;
    // The sparks are direct children of the shop, so they are recognised by type, z-order and the
    // position of item 1's button.
    for (Node* c : shop->getChildren())
        sparks = sparks || (dynamic_cast<engine::ParticleSystem*>(c) && c->getZOrder() == ShopScene1::kSparksZ &&
                            c->getPosition() == Vec2(166, 409));
    EXPECT_TRUE(sparks);

    // The gold is 0 now, so the press must only show the message and leave the level as it is.
    press(1);  // 4000 needed
    EXPECT_EQ(plateText(shop), tableText("Buy2"));
    EXPECT_EQ(store().getIntegerForKey("item_level_1"), 1);
    EXPECT_EQ(label(1, 103), "1");
    // All six menus are off while the message is up; 61 frames later the plate is empty and they
    // are on again.
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(menu(k)->isEnabled()) << k;
    frames(61);
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(menu(k)->isEnabled()) << k;
    EXPECT_EQ(plateText(shop), "");

    // The upgrade reached the file; a reopened shop shows the same numbers.
    store().resetForTests();
    // The store was reset just before, so the values checked from here on come from the file and
    // not from memory.
    ASSERT_TRUE(store().open(dir));
    EXPECT_EQ(store().getIntegerForKey("item_level_1"), 1);
    EXPECT_EQ(store().getIntegerForKey("MyGold"), 0);
    EXPECT_FLOAT_EQ(store().getFloatForKey("item_level_1_1"), 21);
    open();
    EXPECT_EQ(label(1, 100), "21.0");
    EXPECT_EQ(label(1, 101), "22.0");
    EXPECT_EQ(label(1, 102), "4000");
    store().resetForTests();
    std::filesystem::remove_all(dir);
}

TEST_F(ItemShopTest, WholeNumberItemsReopenWithTheSameNumbers) {
    store().setBoolForKey("item_unlock_5", true);
    store().setBoolForKey("item_unlock_6", true);
    // Pays for one first-level upgrade of each of the two items, 2000 apiece.
    store().setIntegerForKey("MyGold", 4000);
    open();
    press(5);
    press(6);
    // The labels now come from the stored floats, so this checks that 1 and 9 are again written as
    // "1/" and "9/" without a decimal.
    open();
    EXPECT_EQ(label(5, 100), "1/");
    EXPECT_EQ(label(5, 101), "2/");
    EXPECT_EQ(label(6, 100), "9/");
    EXPECT_EQ(label(6, 101), "10/");
}

// ---- unlock chain ---------------------------------------------------------------------------

struct ChainCase {
    // Reaching level `threshold` with `item` opens the item numbered `unlocks`.
    int item, threshold, unlocks;
};

void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << "item " << c.item << " at level " << c.threshold << " unlocks " << c.unlocks;
}

class ItemChainTest : public ItemShopTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ItemChainTest, ReachingTheThresholdUnlocksTheNextItemInPlace) {
    const ChainCase& c = GetParam();
    store().setBoolForKey(key("item_unlock_%d", c.item), true);
    // Two below the threshold, so the three presses land just below it, on it and just above it.
    // For item 1 with threshold 7 the levels are 5, then 6, 7 and 8.
    store().setIntegerForKey(key("item_level_%d", c.item), c.threshold - 2);
    // Ample for every case: the dearest, item 5 from level 23, pays 48000 + 50000 + 52000, plus
    // 2000 for the first upgrade of item 6.
    store().setIntegerForKey("MyGold", 1000000);
    open();
    press(c.item);  // one below the threshold
    EXPECT_FALSE(store().getBoolForKey(key("item_unlock_%d", c.unlocks)));
    EXPECT_FALSE(unlockedLook(c.unlocks));
    press(c.item);  // the threshold
    EXPECT_TRUE(store().getBoolForKey(key("item_unlock_%d", c.unlocks)));
    EXPECT_TRUE(unlockedLook(c.unlocks)) << "the pictures change without leaving the shop";
    EXPECT_TRUE(shows(item(c.unlocks)->getSelectedImage(), key("item%d_1.png", c.unlocks)));
    press(c.item);  // above it: nothing more
    EXPECT_TRUE(unlockedLook(c.unlocks));
    // The unlocked item now upgrades instead of showing its lock.
    press(c.unlocks);
    // No lock panel together with level 1 proves that the handler, and not just the picture, sees
    // the item as unlocked.
    EXPECT_EQ(shop->getChildByTag(ShopScene1::kLockPanelTag), nullptr);
    EXPECT_EQ(store().getIntegerForKey(key("item_level_%d", c.unlocks)), 1);
}

INSTANTIATE_TEST_SUITE_P(Chain, ItemChainTest,
                         ::testing::Values(ChainCase{1, 7, 2}, ChainCase{2, 20, 3}, ChainCase{4, 10, 5},
                                           ChainCase{5, 25, 6}));

TEST_F(ItemShopTest, ItemsThreeAndSixUnlockNothing) {
    for (int k : {3, 6}) {
        store().setBoolForKey(key("item_unlock_%d", k), true);
        // Level 40 lies above every threshold in the chain, so any unlock rule attached to these
        // items would show up here.
        store().setIntegerForKey(key("item_level_%d", k), 40);
    }
    store().setIntegerForKey("MyGold", 1000000);
    open();
    press(3);
    press(6);
    EXPECT_FALSE(store().getBoolForKey("item_unlock_2"));
    EXPECT_FALSE(store().getBoolForKey("item_unlock_5"));
    // The price follows the level and not the 2000 that SetUp left in slot 3: at level 40 each
    // upgrade costs 41 x 2000 = 82000, leaving 836000.
    EXPECT_EQ(store().getIntegerForKey("MyGold"), 1000000 - 2 * 41 * 2000);
}

TEST_F(ItemShopTest, LockedItemShowsItsLockPanelAndChangesNothing) {
    // Far more than the price of 2000, so the refusal can only come from the lock and not from
    // lack of gold.
    store().setIntegerForKey("MyGold", 100000);
    open();
    press(3);
    Node* veil = shop->getChildByTag(ShopScene1::kLockPanelTag);
    ASSERT_NE(veil, nullptr);
    EXPECT_EQ(veil->getZOrder(), ShopScene1::kLockPanelZ);
    ASSERT_FALSE(veil->getChildren().empty());
    // The veil's first child is the panel, and the panel's first child is the picture naming the
    // item.
    Node* panel = veil->getChildren().front();
    EXPECT_TRUE(shows(panel->getChildren().front(), "jinbubuzu3.png"));
    EXPECT_EQ(store().getIntegerForKey("MyGold"), 100000);
    EXPECT_EQ(store().getIntegerForKey("item_level_3"), 0);
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(menu(k)->isEnabled()) << k;
    // Closes the panel, which must also enable the item menus again.
    shop->callBackWithBuy(nullptr);
    EXPECT_EQ(shop->getChildByTag(ShopScene1::kLockPanelTag), nullptr);
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(menu(k)->isEnabled()) << k;
}

// The veil of the lock panel takes every touch it covers: the bars under it stay dead, its OK
// button works, and after it the bars work again.
TEST_F(ItemShopTest, TheLockPanelsVeilTakesTheTouchesItCovers) {
    store().setIntegerForKey("MyGold", 100000);
    open();
    // tap() goes through touch handling, unlike press(), which is what this test needs to see
    // whether the veil swallows touches.
    tap({483, 409});  // item 2, locked
    ASSERT_NE(shop->getChildByTag(ShopScene1::kLockPanelTag), nullptr);
    // The points include the gun tab at (172, 578) and item 1 at (166, 409), both of which would
    // react without the veil. Item 1 is unlocked and affordable, so a touch that got through would
    // change its level and the gold.
    for (Vec2 under : {Vec2(172, 578), Vec2(106, 45), Vec2(854, 45), Vec2(166, 409)}) {
        tap(under);
        // Gives a scene change time to take effect, so that a touch leaking through to a tab would
        // be noticed.
        frames(2);
        ASSERT_EQ(running<ShopScene1>(), shop) << under.x << "," << under.y;
    }
    EXPECT_EQ(store().getIntegerForKey("item_level_1"), 0);
    EXPECT_EQ(store().getIntegerForKey("MyGold"), 100000);
    tap({480, 252});  // the panel's OK
    EXPECT_EQ(shop->getChildByTag(ShopScene1::kLockPanelTag), nullptr);
    tap({172, 578});
    frames(1);
    EXPECT_NE(running<ShopScene2>(), nullptr) << "the gun tab works again";
}

TEST_F(ItemShopTest, UpgradeSparklesGoWhenTheyBurnOut) {
    store().setIntegerForKey("MyGold", 2000);
    open();
    press(1);
    // Counts the particle systems among the shop's direct children; each matching child adds 1.
    auto sparkles = [&] {
        int n = 0;
        for (Node* c : shop->getChildren()) n += dynamic_cast<engine::ParticleSystem*>(c) != nullptr;
        return n;
    };
    ASSERT_EQ(sparkles(), 1);
    // Long enough for the effect to finish, after which its node must have left the shop as well.
    frames(600);
    EXPECT_EQ(sparkles(), 0);
}

// ---- tutorial and tabs ----------------------------------------------------------------------

TEST_F(ItemShopTest, TutorialPointsAtItemOneThenAtTheStartButton) {
    store().setIntegerForKey("Teach", 3);
    // Just enough for the upgrade of item 1 that the tutorial step asks for.
    store().setIntegerForKey("MyGold", 2000);
    open();
    ASSERT_NE(shop->getChildByTag(ShopScene1::kHandTag), nullptr);
    // The hand sits 40 above the centre of item 1's button at (166, 409).
    EXPECT_EQ(shop->getChildByTag(ShopScene1::kHandTag)->getPosition(), Vec2(166, 449));
    EXPECT_NE(shop->getChildByTag(kTutorialShadeTag), nullptr);
    // During this step item 1 is the only item menu that answers, and all four top buttons are
    // off.
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(menu(k)->isEnabled(), k == 1) << k;
    Node* top = shop->getChildByTag(ShopScene1::kTopMenuTag);
    for (int t = 1; t <= 4; ++t) EXPECT_FALSE(dynamic_cast<engine::MenuItem*>(top->getChildByTag(t))->isEnabled()) << t;

    // The upgrade moves "Teach" from 3 to 4 and, in the same scene, shifts the hand and leaves
    // only top button 4 enabled.
    press(1);
    EXPECT_EQ(store().getIntegerForKey("Teach"), 4);
    EXPECT_EQ(shop->getChildByTag(ShopScene1::kHandTag)->getPosition(), Vec2(854, 117));
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(menu(k)->isEnabled()) << k;
    for (int t = 1; t <= 4; ++t)
        EXPECT_EQ(dynamic_cast<engine::MenuItem*>(top->getChildByTag(t))->isEnabled(), t == 4) << t;

    shop->callBackWithTop(top->getChildByTag(ShopScene1::kStartTag));
    // The new scene takes over on a following frame, so the running scene is read only after this.
    frames(1);
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    EXPECT_NE(dynamic_cast<Loading*>(running->getChildren().front()), nullptr);
}

TEST_F(ItemShopTest, UpgradingAnotherItemDoesNotMoveTheTutorial) {
    store().setIntegerForKey("Teach", 3);
    // Item 4 is unlocked and costs 2000, so the press can really upgrade it; "Teach" must stay at
    // 3 even so.
    store().setIntegerForKey("MyGold", 2000);
    open();
    press(4);  // its menu is off during the step, but the handler itself must not advance "Teach"
    EXPECT_EQ(store().getIntegerForKey("Teach"), 3);
}

TEST_F(ItemShopTest, OtherTeachValuesShowNoStep) {
    // The shop is opened anew for each value, as the step is set up along with the scene.
    for (int teach : {0, 2, 5}) {
        store().setIntegerForKey("Teach", teach);
        open();
        EXPECT_EQ(shop->getChildByTag(ShopScene1::kHandTag), nullptr) << teach;
        EXPECT_EQ(shop->getChildByTag(kTutorialShadeTag), nullptr) << teach;
    }
}

TEST_F(ItemShopTest, GunTabOpensTheGunShop) {
    open();
    // The handler tells the buttons apart by the sender, so the real tab node is passed in.
    shop->callBackWithTop(shop->getChildByTag(ShopScene1::kTopMenuTag)->getChildByTag(ShopScene1::kGunTabTag));
    frames(1);
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    // The shop layer is the first child of its scene, so its type shows which shop was opened.
    EXPECT_NE(dynamic_cast<ShopScene2*>(running->getChildren().front()), nullptr);
}

}  // namespace
