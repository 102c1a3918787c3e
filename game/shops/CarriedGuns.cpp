/*
 * Keeps the player's choice of guns in three store keys and draws the panel from them. The keys
 * are the only record: take, putBack and freeSlot change a key and then call update, which
 * rebuilds every slot. addPanel must come first, since update does nothing without the panel. Only
 * freeSlot flushes the store and changes the gun's button in the list.
 */
#include "shops/CarriedGuns.h"

#include <string>

#include "app/GameGlobals.h"
#include "app/GameServices.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "shops/GunList.h"
#include "shops/ShopLayout.h"
#include "shops/ShopScene2.h"
#include "ui/Builders.h"

using namespace engine;
namespace layout = shop_layout;

bool CarriedGuns::carries(int id) {
    for (int s = 0; s < 3; ++s)
        if (store().getIntegerForKey(formatKey(kKeySelectGun, s)) == id) return true;
    return false;
}

bool CarriedGuns::full() {
    bool full = true;
    for (int s = 0; s < 3; ++s) full = full && store().getIntegerForKey(formatKey(kKeySelectGun, s)) > 0;
    return full;
}

void CarriedGuns::addPanel(MenuItem::Handler onSlot) {
    // Kept because each update throws the slot buttons away and makes new ones that need the
    // handler again.
    onSlot_ = std::move(onSlot);
    shop_.addChild(frameAt("xiabanzi.png", layout::kCarriedPanel), 1, ShopScene2::kCarriedTag);
}

void CarriedGuns::update() {
    Node* panel = shop_.getChildByTag(ShopScene2::kCarriedTag);
    if (!panel) return;
    panel->removeAllChildren();
    for (int k = 0; k < 3; ++k) {
        Vec2 at(layout::kFirstSlot.x + layout::kSlotPitch * k, layout::kFirstSlot.y);
        panel->addChild(frameAt("gunkuangzi.png", at), 0, 0);
        panel->addChild(menuAtOrigin({frameButton("gunkuangzi.png", "gunkuangzi1.png", at, k, onSlot_)}));
        int id = store().getIntegerForKey(formatKey(kKeySelectGun, k));
        // An empty slot has id 0, so it shows the frame logo_gun_0.png.
        panel->addChild(frameAt(formatKey("logo_gun_%d.png", id), at), 0, k);
    }
}

void CarriedGuns::take(int id) {
    // The first empty slot wins: taking gun 4 with 7, 0, 0 carried gives 7, 4, 0.
    for (int s = 0; s < 3; ++s) {
        std::string key = formatKey(kKeySelectGun, s);
        if (store().getIntegerForKey(key) != 0) continue;
        store().setIntegerForKey(key, id);
        break;
    }
    update();
}

void CarriedGuns::putBack(int id) {
    for (int s = 0; s < 3; ++s) {
        std::string key = formatKey(kKeySelectGun, s);
        if (store().getIntegerForKey(key) != id) continue;
        store().setIntegerForKey(key, 0);
        break;
    }
    update();
}

void CarriedGuns::freeSlot(int slot) {
    std::string key = formatKey(kKeySelectGun, slot);
    int carried = store().getIntegerForKey(key);
    store().setIntegerForKey(key, 0);
    update();
    // A slot that was already empty has no gun to show as owned, so the list and the flush are
    // skipped.
    if (carried == 0) return;
    if (MenuItemSprite* button = list_.stateButton(carried)) list_.setState(button, 0);
    store().flush();
}
