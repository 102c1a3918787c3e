// The item shop, the second tab of the shop: six items bought and upgraded with gold. Each
// upgrade raises the item's level, stores its new value for the battle, the value after the next
// upgrade and the next price, and may unlock the next item of the chain 1 -> 2 -> 3, 4 -> 5 -> 6.
// It also carries two steps of the shop tutorial ("Teach" 3 and 4).
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "shops/ShopTopBar.h"

namespace engine {
class Scene;
}

class ShopScene1 : public engine::Layer {
public:
    // ---- tags and z-orders --------------------------------------------------------------------
    static constexpr int kTopMenuTag = ShopTopBar::kTopMenuTag;  // the top bar's four buttons
    static constexpr int kGunTabTag = ShopTopBar::kGunTabTag;
    static constexpr int kItemTabTag = ShopTopBar::kItemTabTag;  // this shop
    static constexpr int kBackTag = ShopTopBar::kBackTag;
    static constexpr int kStartTag = ShopTopBar::kStartTag;
    static constexpr int kGoldTag = ShopTopBar::kGoldTag;
    static constexpr int kItemMenuTag = 1000;  // + item k: the menu of item k's button (tagged k)
    // The labels on an item button.
    static constexpr int kValueTag = 100, kNextTag = 101, kPriceTag = 102, kLevelTag = 103;
    static constexpr int kLockPanelTag = 100;              // the veil of the locked-item panel
    static constexpr int kLockOkTag = 1, kLockBuyTag = 2;  // its two buttons (buy stays hidden)
    static constexpr int kHandTag = 6000;                  // the tutorial's pointing hand
    static constexpr int kItemsZ = 23;
    static constexpr int kSparksZ = 4456465;  // the purchase sparkle
    static constexpr int kMessageZ = ShopTopBar::kMessageZ;
    static constexpr int kLockPanelZ = 32423424;
    static constexpr int kHandZ = 1000000;

    static engine::Scene* scene();

    ShopScene1();
    ~ShopScene1() override;

    // Item k's value at level n as the shop shows it ("20.5", "3/"); the stored float is read
    // back from this text.
    static std::string itemValueText(int item, int level);
    // Gold price of the upgrade that reaches level n.
    static int upgradePrice(int level) { return level * 2000; }
    // The item that reaching `level` with `item` unlocks, or 0.
    static int unlockedBy(int item, int level);

    // The six item buttons (tags 1..6): upgrade, or the lock message.
    void callBackWithItem(engine::Ref* sender);
    // The top bar: gun tab, this tab, back, start.
    void callBackWithTop(engine::Ref* sender);
    // Shows item k with its unlocked pictures.
    void unlockItem(int item);
    // "Buy2" for a second, the items disabled meanwhile.
    void showMsg();
    // The locked-item panel of item k; callBackWithBuy closes it.
    void showMsgMagic(int item);
    void callBackWithBuy(engine::Ref* sender);
    void ShowTeach();
    void onSetSprite(const std::string& frame, const engine::Vec2& point);
    // A keyboard's Esc: closes the locked-item panel, else what the back button does (nothing
    // while a tutorial step has disabled it).
    bool keyEscapeClicked() override;

    int iGold = 0;

private:
    ShopTopBar topBar_{*this, ShopTopBar::Tab::Items};
};
