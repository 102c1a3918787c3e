// A node that routes the touches of the menus inside it, in place of the touch dispatcher: a
// menu whose ancestor is a MenuHost registers with the nearest one when it enters, so the host
// decides which touches its menus may see (a scrolled list only inside its visible area, a modal
// veil everything it covers). The host itself is a targeted delegate of the dispatcher.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/scene/TouchDelegate.h"

namespace engine {

class Menu;
class Touch;

class MenuHost : public TargetedTouchDelegate {
public:
    ~MenuHost() override;
    void adoptMenu(Menu* menu);
    void dropMenu(Menu* menu);
    size_t menuCount() const { return menus_.size(); }

protected:
    // Offers a touch that begins to the adopted menus, the last adopted first (the one drawn on
    // top); the menu that claims it gets its moves and its end. True if one claimed it.
    bool offerBegan(Touch* touch);
    void forwardMoved(Touch* touch);
    void forwardEnded(Touch* touch);
    void forwardCancelled(Touch* touch);
    bool isForwarded(const Touch* touch) const;

private:
    Menu* claimOf(const Touch* touch, bool erase);
    std::vector<Menu*> menus_;
    std::vector<std::pair<const Touch*, Menu*>> claims_;
};

}  // namespace engine
