// A full-screen node that can take touches (as sets, multi-touch), the Android back key and a
// keyboard's keys (Esc, play keys, the wheel). The flags register the layer with the touch
// dispatcher while it is in the running scene.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/TouchDelegate.h"

namespace engine {

class Layer : public Node, public StandardTouchDelegate, public KeypadDelegate, public KeyboardDelegate {
public:
    static Layer* create();
    bool init() override;

    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setKeypadEnabled(bool on);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    void setKeyboardEnabled(bool on);
    bool isKeyboardEnabled() const { return keyboardEnabled_; }
    // Priority among layers (lower first); layers always come after menus.
    void setTouchPriority(int p) { touchPriority_ = p; }

    void onEnter() override;
    void onExit() override;

protected:
    Layer() = default;

private:
    void registerTouches();
    void unregisterTouches();
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool keyboardEnabled_ = false;
    int touchPriority_ = 0;
};

}  // namespace engine
