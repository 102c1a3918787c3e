// The gun shop's list: a row per shop id 1..10 in an engine scroll view that slides under its
// window, and the track beside it whose knob the view moves. A row shows the gun's picture (a
// button: look at the gun), today's offer badge, its price or "Owned", and its state button:
// BUY, carry or put back. A button's state rides in its user data as text ("1" carried, "0"
// owned, "-1" not owned).
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/ui/MenuItem.h"

namespace engine {
class Layer;
class MenuItemSprite;
class Node;
class ScrollView;
}  // namespace engine

class GunList {
public:
    explicit GunList(engine::Layer& shop) : shop_(shop) {}
    GunList(const GunList&) = delete;
    GunList& operator=(const GunList&) = delete;

    // The track and its knob, which stand under the chosen gun's pictures.
    void addTrack();
    // The list and its rows. A press on a gun's picture goes to `onGun`, on a state button to
    // `onState`; `onDrag` hears whether a finger is scrolling the list.
    void addRows(engine::MenuItem::Handler onGun, engine::MenuItem::Handler onState, std::function<void(bool)> onDrag);

    engine::ScrollView* view() const;
    // Row `id`, or nullptr.
    engine::Node* row(int id) const;
    // The state button of row `id` (1..10), or nullptr.
    engine::MenuItemSprite* stateButton(int id) const;
    // The state a button holds: 1 carried, 0 owned, -1 not owned.
    static int buttonState(const engine::Node* button);
    // Gives the button the pictures and the state `state`.
    void setState(engine::MenuItemSprite* button, int state);
    // Row `id`'s price field: "Owned" for a gun the player has, else today's price with the coin,
    // and on a sale the full price struck out beside it.
    void showPrice(int id);
    // A gun just bought: its badges go, its price reads "Owned", its button carries it.
    void showBought(int id);
    // A lesson: no gun picture takes presses, and only row `liveRow`'s state button (0: none).
    void leaveLive(int liveRow);

private:
    static void setFrames(engine::MenuItemSprite* button, int state);

    engine::Layer& shop_;
    std::array<std::string, 11> stateTexts_;  // what the state buttons' user data point at
};
