// A layer of menu items that takes touches before any layer. While in the running scene it is a
// targeted touch delegate of priority -128 that swallows what it claims.
//
// A finger going down claims the touch when the menu and its ancestors are visible, the menu is
// enabled and the touch falls inside the box of a visible, enabled item (edges included; the
// topmost item wins). That item shows its selected image while the finger stays in its box;
// moving out unselects it (moving onto another item selects that one); lifting inside an item
// activates it. One finger at a time: other touches pass on while one is tracked.
// Opacity and colour cascade to the items.
//
// Inside a MenuHost (a scroll view, a modal veil) the menu registers with the nearest host
// instead, which then decides which touches reach it.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/TouchDelegate.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class MenuHost;

class Menu : public Layer, public TargetedTouchDelegate {
public:
    static constexpr int kTouchPriority = -128;

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init(const std::vector<MenuItem*>& items);

    // Turns the whole menu on or off; a disabled menu lets every touch pass.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item now selected by a finger, or nullptr.
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    // The visible, enabled item whose box holds the design point, topmost first; nullptr if none.
    MenuItem* itemAt(const Vec2& worldPoint) const;
    // The host this menu registered with, or nullptr when it takes touches from the dispatcher.
    MenuHost* getHost() const { return host_; }
    // Called by a host that goes away while the menu is still registered with it.
    void forgetHost(MenuHost* host) {
        if (host_ == host) host_ = nullptr;
    }

protected:
    Menu() = default;

private:
    // Visible along the whole chain of parents.
    bool isShown() const;

    bool enabled_ = true;
    RefPtr<MenuItem> selectedItem_;  // kept alive even if the game removes it mid-touch
    const Touch* tracked_ = nullptr;
    MenuHost* host_ = nullptr;
};

}  // namespace engine
