// The item shop, the second tab of the shop: six items bought and upgraded with gold. Each
// upgrade raises the item's level, stores its new value for the battle, the value after the next
// upgrade and the next price, and may unlock the next item of the chain 1 -> 2 -> 3, 4 -> 5 -> 6.
// It also carries two steps of the shop tutorial ("Teach" 3 and 4).
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class ShopScene1 : public engine::Layer {
public:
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
    // Observer of "UpDataGold": reloads the gold and redraws its label.
    void UpDataGold(engine::Ref* sender);
    void ShowTeach();
    void onSetSprite(const std::string& frame, const engine::Vec2& point);

    int iGold = 0;
};
