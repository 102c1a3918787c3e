/*
 * Follows one finger across the items and turns it into selected, unselected and activate calls.
 * onEnter registers with the nearest host or else the touch dispatcher, and onExit undoes that
 * registration; the touch callbacks work alike on both routes. tracked_ is the claimed touch and
 * selectedItem_ the item under it, which may be null while the finger is between items. Moves,
 * ends and cancels of a touch other than tracked_ are ignored.
 */
#include "engine/ui/Menu.h"

#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/MenuHost.h"
#include "engine/ui/MenuItem.h"

namespace engine {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithArray(std::vector<MenuItem*>(items)); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) { return createWithInit(new Menu(), items); }

bool Menu::init(const std::vector<MenuItem*>& items) {
    Layer::init();
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    for (MenuItem* item : items) {
        // Null entries are skipped, so a caller may pass items that were not made.
        if (item) addChild(item);
    }
    return true;
}

void Menu::onEnter() {
    Layer::onEnter();
    // Searched on each entry, since the menu may have a new parent; the innermost host wins.
    for (Node* n = getParent(); n; n = n->getParent()) {
        if (auto* host = dynamic_cast<MenuHost*>(n)) {
            host_ = host;
            host->adoptMenu(this);
            // Returning here keeps the menu out of the dispatcher, which would otherwise deliver
            // touches past the host.
            return;
        }
    }
    Director::getInstance().getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
}

void Menu::onExit() {
    if (host_)
        host_->dropMenu(this);
    else
        Director::getInstance().getTouchDispatcher().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    host_ = nullptr;
    // Leaving in mid-touch releases the pressed item, so it does not look pressed on return. With
    // tracked_ null, later events of that touch do nothing.
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_.reset();
    tracked_ = nullptr;
    Layer::onExit();
}

bool Menu::isShown() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const {
    const std::vector<Node*> sorted = sortedChildren();
    // Walks the sorted children backwards to meet the topmost first. A hidden or disabled item on
    // top does not shield the one beneath it.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (tracked_ || !enabled_ || !isShown()) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    tracked_ = touch;
    selectedItem_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (touch != tracked_) return;
    // If the menu is disabled during a touch, the next move finds no item and releases the
    // selected one; the touch itself stays tracked.
    MenuItem* item = enabled_ ? itemAt(touch->getLocation()) : nullptr;
    // Moving within one item does not call selected again.
    if (selectedItem_ == item) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (touch != tracked_) return;
    // The touch and the selection are both cleared before the handler runs, so an onExit caused by
    // it finds nothing left to release.
    tracked_ = nullptr;
    // The handler may remove the item or this menu; both stay alive until the touch is done.
    RefPtr<Menu> self(this);
    RefPtr<MenuItem> item = selectedItem_;
    selectedItem_.reset();
    if (!item) return;
    item->unselected();
    // Lifting counts only inside the box the finger is in now.
    if (enabled_ && item->isEnabled() && item->containsWorldPoint(touch->getLocation())) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    if (touch != tracked_) return;
    tracked_ = nullptr;
    // Releases the item without activating it.
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_.reset();
}

}  // namespace engine
