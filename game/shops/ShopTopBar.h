// What both shops show around their wares: the wall and the plates, the GUNS and ITEMS tabs,
// BACK and GO, the gold with its coin, and the message plate over the shop. The bar builds onto
// the shop's own layer, not into a node of its own: the shop, its lessons and whoever looks into
// it find these pieces by tag among the shop's children.
#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {
class Layer;
class Ref;
}  // namespace engine

class ShopTopBar {
public:
    enum class Tab { Guns, Items };  // the shop the bar stands in

    static constexpr int kTopMenuTag = 222;  // the menu of the four buttons below
    static constexpr int kGunTabTag = 1;
    static constexpr int kItemTabTag = 2;
    static constexpr int kBackTag = 3;
    static constexpr int kStartTag = 4;
    static constexpr int kGoldTag = 2423423;   // the gold label
    static constexpr int kMessageZ = 1111111;  // the message plate

    // Builds nothing yet: the shop adds the pieces in its own order, as they stack.
    ShopTopBar(engine::Layer& shop, Tab tab) : shop_(shop), tab_(tab) {}
    ~ShopTopBar();
    ShopTopBar(const ShopTopBar&) = delete;
    ShopTopBar& operator=(const ShopTopBar&) = delete;

    // The wall and the top plate, under everything else.
    void addWall();
    // The bottom plate, the coin and the label of `purse`, the shop's gold. From then on every
    // change of the gold ("UpDataGold") reloads the purse from the store and redraws the label.
    void addGold(int& purse);
    // The two tabs (this shop's lit), BACK and GO; a press goes to `onPress` with the button.
    void addButtons(engine::MenuItem::Handler onPress);

    // What a press of the button does: the other tab opens the other shop, BACK the level
    // select, GO the battle's loading screen; this shop's own tab nothing.
    void go(engine::Ref* button);
    // Reloads the purse from the store and redraws the label.
    void updateGold();
    // The text of `key` for a second on a yellow plate over the shop.
    void showMessage(const char* key);
    // Esc: BACK as a tap would press it, so not while a lesson has disabled it.
    void pressBack();
    // A lesson: only the button tagged `tag` stays live (0: none of the four).
    void leaveLive(int tag);

private:
    engine::Layer& shop_;
    Tab tab_;
    int* purse_ = nullptr;
};
