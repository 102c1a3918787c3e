/*
 * Keeps the adopted menus and a list pairing each claimed touch with its menu. offerBegan makes
 * the pair, claimOf finds it for the later events, and an end or cancel removes it. The menu
 * pointers own nothing, so a menu has to be dropped before it is destroyed, which Menu::onExit
 * does.
 */
#include "engine/ui/MenuHost.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/ui/Menu.h"

namespace engine {

MenuHost::~MenuHost() {
    // Clears the menus' pointers back here, so that none of them calls a destroyed host when it
    // exits.
    for (Menu* m : menus_) m->forgetHost(this);
}

void MenuHost::adoptMenu(Menu* menu) {
    if (std::find(menus_.begin(), menus_.end(), menu) == menus_.end()) menus_.push_back(menu);
}

void MenuHost::dropMenu(Menu* menu) {
    menus_.erase(std::remove(menus_.begin(), menus_.end(), menu), menus_.end());
    // Claims go with the menu, or a later move would be sent to it after it has left.
    claims_.erase(std::remove_if(claims_.begin(), claims_.end(), [&](const auto& c) { return c.second == menu; }),
                  claims_.end());
}

Menu* MenuHost::claimOf(const Touch* touch, bool erase) {
    auto it = std::find_if(claims_.begin(), claims_.end(), [&](const auto& c) { return c.first == touch; });
    if (it == claims_.end()) return nullptr;
    Menu* m = it->second;
    if (erase) claims_.erase(it);
    return m;
}

bool MenuHost::offerBegan(Touch* touch) {
    // A copy: a menu's answer may add or remove menus.
    const std::vector<Menu*> menus = menus_;
    for (auto it = menus.rbegin(); it != menus.rend(); ++it) {
        // A menu dropped since the copy may be gone; its pointer is only compared, not followed.
        if (std::find(menus_.begin(), menus_.end(), *it) == menus_.end()) continue;
        if ((*it)->onTouchBegan(touch)) {
            claims_.emplace_back(touch, *it);
            return true;
        }
    }
    return false;
}

void MenuHost::forwardMoved(Touch* touch) {
    if (Menu* m = claimOf(touch, false)) m->onTouchMoved(touch);
}

void MenuHost::forwardEnded(Touch* touch) {
    // The claim is erased before the menu is called, so a handler that drops the menu finds no
    // claim left.
    if (Menu* m = claimOf(touch, true)) {
        RefPtr<Menu> keep(m);  // the item's handler may remove the menu
        m->onTouchEnded(touch);
    }
}

void MenuHost::forwardCancelled(Touch* touch) {
    if (Menu* m = claimOf(touch, true)) m->onTouchCancelled(touch);
}

bool MenuHost::isForwarded(const Touch* touch) const {
    return std::any_of(claims_.begin(), claims_.end(), [&](const auto& c) { return c.first == touch; });
}

}  // namespace engine
