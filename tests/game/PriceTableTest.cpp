// Every item of the item shop over its first forty levels: the price of each upgrade, the value
// the button shows and the battle reads, the next value, and the level at which the next item
// of the chain opens.
#include <cstdio>
#include <string>

#include "BattleFixture.h"
#include "engine/text/LabelAtlas.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "hud/InfoBar.h"
#include "shops/ShopScene1.h"

namespace {

struct ItemRow {
    int item;
    // The value at level n in tenths: base + step * n (whole-number items count in units).
    int base, step;
    bool whole;   // shown as "%d/" instead of one decimal
    int opens;    // the item this one opens, 0 none
    int opensAt;  // the level that opens it
};

// clang-format off
const ItemRow kItems[] = {
    {1, 200,  10, false, 2, 7},
    {2, 300,  15, false, 3, 20},
    {3, 20,   2,  false, 0, 0},
    {4, 1000, 50, false, 5, 10},
    {5, 0,    1,  true,  6, 25},
    {6, 8,    1,  true,  0, 0},
};
// clang-format on
constexpr int kLevels = 40;

std::string str(const char* format, int a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, a);
    return buf;
}

// The value at level n as the button shows it.
std::string shown(const ItemRow& row, int n) {
    const int v = row.base + row.step * n;
    if (row.whole) return std::to_string(v) + "/";
    return std::to_string(v / 10) + "." + std::to_string(v % 10);
}
float stored(const ItemRow& row, int n) {
    const int v = row.base + row.step * n;
    return row.whole ? static_cast<float>(v) : static_cast<float>(v) / 10.0f;
}

}  // namespace

class PriceTableTest : public BattleFixture {
protected:
    ShopScene1* open() { return shop = openScene<ShopScene1>(ShopScene1::scene()); }
    engine::MenuItemSprite* button(int k) {
        engine::Node* menu = shop->getChildByTag(ShopScene1::kItemMenuTag + k);
        return menu ? dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(k)) : nullptr;
    }
    std::string label(int k, int tag) {
        auto* l = dynamic_cast<engine::LabelAtlas*>(button(k)->getChildByTag(tag));
        return l ? l->getString() : "<none>";
    }
    ShopScene1* shop = nullptr;
};

TEST_F(PriceTableTest, EveryItemAtEveryLevelCostsShowsAndStoresItsRow) {
    // The item keys as the first launch writes them.
    const float first[6][2] = {{20, 21}, {30, 31.5f}, {2, 2.2f}, {100, 105}, {0, 1}, {8, 9}};
    for (int k = 1; k <= 6; ++k) {
        store().setIntegerForKey(str("item_level_%d", k), 0);
        store().setBoolForKey(str("item_unlock_%d", k), true);  // open, so every item can be bought
        store().setFloatForKey(str("item_level_%d", k) + "_1", first[k - 1][0]);
        store().setFloatForKey(str("item_level_%d", k) + "_2", first[k - 1][1]);
        store().setIntegerForKey(str("item_level_%d", k) + "_3", 2000);
    }
    store().setIntegerForKey("Teach", 5);
    for (const ItemRow& row : kItems) {
        SCOPED_TRACE(testing::Message() << "item " << row.item);
        const std::string k = std::to_string(row.item);
        engine::Director::getInstance().reset();
        if (row.opens) store().setBoolForKey("item_unlock_" + std::to_string(row.opens), false);
        int gold = 0;
        for (int n = 1; n <= kLevels; ++n) gold += n * 2000;
        store().setIntegerForKey("MyGold", gold + 7);
        open();
        EXPECT_EQ(label(row.item, 100), shown(row, 0)) << "level 0, column value";
        EXPECT_EQ(label(row.item, 101), shown(row, 1)) << "level 0, column next value";
        for (int n = 1; n <= kLevels; ++n) {
            SCOPED_TRACE(testing::Message() << "level " << n);
            shop->callBackWithItem(button(row.item));
            gold -= n * 2000;
            EXPECT_EQ(store().getIntegerForKey("MyGold"), gold + 7) << "column price";
            EXPECT_EQ(store().getIntegerForKey("item_level_" + k), n) << "column level";
            EXPECT_EQ(label(row.item, 103), std::to_string(n)) << "column level";
            EXPECT_FLOAT_EQ(store().getFloatForKey("item_level_" + k + "_1"), stored(row, n)) << "column value";
            EXPECT_EQ(label(row.item, 100), shown(row, n)) << "column value";
            EXPECT_FLOAT_EQ(store().getFloatForKey("item_level_" + k + "_2"), stored(row, n + 1))
                << "column next value";
            EXPECT_EQ(label(row.item, 101), shown(row, n + 1)) << "column next value";
            EXPECT_EQ(store().getIntegerForKey("item_level_" + k + "_3"), (n + 1) * 2000) << "column next price";
            EXPECT_EQ(label(row.item, 102), std::to_string((n + 1) * 2000)) << "column next price";
            if (row.opens) {
                EXPECT_EQ(store().getBoolForKey("item_unlock_" + std::to_string(row.opens)), n >= row.opensAt)
                    << "column opens item " << row.opens;
            }
        }
    }
}

TEST_F(PriceTableTest, TheTrialOfferAsksEveryGunsPriceAtEveryDiscountNumber) {
    struct GunRow {
        int shopId;
        int full;
        int onSale[4];  // at discount numbers 0..3: 70, 75, 80 and 85 percent, truncated
    };
    // clang-format off
    const GunRow guns[] = {
        {1, 0, {0, 0, 0, 0}},
        {2, 478125, {334687, 358593, 382500, 406406}},
        {3, 8000, {5600, 6000, 6400, 6800}},
        {4, 80000, {56000, 60000, 64000, 68000}},
        {5, 187500, {131250, 140625, 150000, 159375}},
        {6, 262500, {183750, 196875, 210000, 223125}},
        {7, 337500, {236250, 253125, 270000, 286875}},
        {8, 337500, {236250, 253125, 270000, 286875}},
        {9, 487500, {341250, 365625, 390000, 414375}},
        {10, 562500, {393750, 421875, 450000, 478125}},
    };
    // clang-format on
    store().setIntegerForKey("Teach", 5);
    store().setIntegerForKey("GameTeach", 5);
    build(3);
    frames(1);
    InfoBar* bar = game->pInfoBar;
    for (const GunRow& g : guns) {
        SCOPED_TRACE(testing::Message() << "shop id " << g.shopId);
        store().setIntegerForKey("try_id", g.shopId);
        store().setIntegerForKey("try_price", g.full);
        for (int numb = -1; numb < 4; ++numb) {
            // -1: not on sale today (another gun is)
            store().setIntegerForKey("zheID_1", numb < 0 ? g.shopId % 10 + 1 : 0);
            store().setIntegerForKey("zheID_2", numb < 0 ? 0 : g.shopId);
            store().setIntegerForKey("zheNumb_2", numb < 0 ? 0 : numb);
            bar->Enter_stop4(nullptr);
            EXPECT_EQ(store().getIntegerForKey("try_curprice"), numb < 0 ? g.full : g.onSale[numb])
                << "discount number " << numb;
            bar->removeChildByTag(InfoBar::kTrialPanelTag, true);
            engine::Director::getInstance().resume();
        }
    }
}
