// What the shops save, read from the settings file itself right after the tap that writes it:
// the carried-gun slots as guns are taken, put back and replaced, a bought gun with its gold,
// and an item upgrade with its gold, level, values, next price and the item it opens.
#include <optional>
#include <string>

#include "GameFixture.h"
#include "SettingsFile.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemSprite.h"
#include "shops/ShopScene1.h"
#include "shops/ShopScene2.h"

class ShopSavesTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(file.open());
        store().setIntegerForKey("Teach", 5);  // the tutorial is over
        store().setBoolForKey("gun_unlock_1", true);
    }
    void TearDown() override {
        GameFixture::TearDown();
        file.remove();
    }
    std::optional<double> onDisk(const std::string& key) const { return file.value(key); }
    // The three carried slots as the file holds them.
    std::vector<std::optional<double>> carriedOnDisk() const {
        return {onDisk("select_gun_0"), onDisk("select_gun_1"), onDisk("select_gun_2")};
    }
    static std::vector<std::optional<double>> slots(double a, double b, double c) { return {a, b, c}; }
    SettingsFile file;
};

TEST_F(ShopSavesTest, TheGunShopSavesTheCarriedSlotsAtEveryTap) {
    for (int id : {3, 4, 5, 6}) store().setBoolForKey("gun_unlock_" + std::to_string(id), true);
    for (int s = 0; s < 3; ++s) store().setIntegerForKey("select_gun_" + std::to_string(s), 0);  // as installed
    store().flush();
    auto* shop = openScene<ShopScene2>(ShopScene2::scene());
    ASSERT_NE(shop, nullptr);
    auto press = [&](int id) { shop->callBackWithMenu(shop->stateButton(id)); };
    press(3);
    EXPECT_EQ(carriedOnDisk(), slots(3, 0, 0)) << "take the rifle";
    press(4);
    press(5);
    EXPECT_EQ(carriedOnDisk(), slots(3, 4, 5)) << "take two more";
    press(6);
    EXPECT_EQ(carriedOnDisk(), slots(6, 4, 5)) << "a fourth gun takes the first slot";
    press(4);
    EXPECT_EQ(carriedOnDisk(), slots(6, 0, 5)) << "put one back";
    auto* slot = engine::MenuItem::create();
    slot->setTag(2);
    shop->callBackFromSelectList(slot);
    EXPECT_EQ(carriedOnDisk(), slots(6, 0, 0)) << "a slot of the bottom panel puts its gun back";
}

TEST_F(ShopSavesTest, AGunBoughtInTheGunShopIsSavedWithItsGold) {
    store().setIntegerForKey("MyGold", 80000);  // the shotgun's full price
    auto* shop = openScene<ShopScene2>(ShopScene2::scene());
    ASSERT_NE(shop, nullptr);
    shop->callBackWithMenu(shop->stateButton(4));
    frames(12);  // the purchase completes a tenth of a second after the tap
    EXPECT_EQ(onDisk("MyGold"), std::optional<double>(0));
    EXPECT_EQ(onDisk("gun_unlock_4"), std::optional<double>(1));
}

TEST_F(ShopSavesTest, AnItemUpgradeIsSavedWithEveryValueItWrites) {
    // Item 1 at level 6 with its values as the shop left them: this upgrade reaches level 7,
    // costs 14000 and opens item 2.
    store().setIntegerForKey("item_level_1", 6);
    store().setFloatForKey("item_level_1_1", 26);
    store().setFloatForKey("item_level_1_2", 27);
    store().setIntegerForKey("item_level_1_3", 14000);
    store().setBoolForKey("item_unlock_1", true);
    store().setBoolForKey("item_unlock_2", false);
    store().setIntegerForKey("MyGold", 15000);
    auto* shop = openScene<ShopScene1>(ShopScene1::scene());
    ASSERT_NE(shop, nullptr);
    auto* menu = shop->getChildByTag(ShopScene1::kItemMenuTag + 1);
    ASSERT_NE(menu, nullptr);
    shop->callBackWithItem(dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(1)));
    EXPECT_EQ(onDisk("MyGold"), std::optional<double>(1000));
    EXPECT_EQ(onDisk("item_level_1"), std::optional<double>(7));
    EXPECT_EQ(onDisk("item_level_1_1"), std::optional<double>(27));
    EXPECT_EQ(onDisk("item_level_1_2"), std::optional<double>(28));
    EXPECT_EQ(onDisk("item_level_1_3"), std::optional<double>(16000));
    EXPECT_EQ(onDisk("item_unlock_2"), std::optional<double>(1));
}
