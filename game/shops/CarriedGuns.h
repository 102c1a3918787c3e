// The carried-guns panel along the gun shop's bottom: the three guns the player takes into
// battle beside the free basic gun, kept in "select_gun_0..2" as shop ids (0: an empty slot).
// Each slot is a button that puts its gun back.
#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {
class Layer;
}

class GunList;

class CarriedGuns {
public:
    CarriedGuns(engine::Layer& shop, GunList& list) : shop_(shop), list_(list) {}
    CarriedGuns(const CarriedGuns&) = delete;
    CarriedGuns& operator=(const CarriedGuns&) = delete;

    // Whether shop id `id` is in one of the three slots.
    static bool carries(int id);
    // Whether no slot is empty.
    static bool full();

    // The panel; a slot's press goes to `onSlot` with the slot's button (tagged 0..2).
    void addPanel(engine::MenuItem::Handler onSlot);
    // Redraws the three slots from the keys.
    void update();
    // Carries `id` in the first empty slot (none empty: nothing).
    void take(int id);
    // Empties the slot that carries `id`.
    void putBack(int id);
    // Empties slot `slot` and shows its gun as owned again in the list; saved at once.
    void freeSlot(int slot);

private:
    engine::Layer& shop_;
    GunList& list_;
    engine::MenuItem::Handler onSlot_;
};
