// The gun shop's three lesson steps ("Teach"): 0 sends the player from the first visit straight
// to battle with GO; 1 has them buy the rifle and carry it; 2 points at the item tab, which hands
// over to the item shop's steps. A step points a blinking hand at its one control, shades the
// rest, leaves only that control live and holds the list still.
#pragma once

namespace engine {
class Layer;
}

class GunList;
class ShopTopBar;

class GunShopLesson {
public:
    GunShopLesson(engine::Layer& shop, ShopTopBar& topBar, GunList& list, const int& purse)
        : shop_(shop), topBar_(topBar), list_(list), purse_(purse) {}
    GunShopLesson(const GunShopLesson&) = delete;
    GunShopLesson& operator=(const GunShopLesson&) = delete;

    // Shows the step "Teach" stands at, if it is one of these three and can be done now.
    void show();
    // Gun `id` was just carried: the rifle moves step 1 on.
    void carried(int id);
    // The item tab was pressed: step 2 is done, and saved before the item shop opens.
    void leavingForItems();

private:
    engine::Layer& shop_;
    ShopTopBar& topBar_;
    GunList& list_;
    const int& purse_;
};
