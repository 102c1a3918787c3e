// A full-screen node that can take touches (as sets, multi-touch) and the back key. The flags
// register the layer with the touch dispatcher while it is in the running scene.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/TouchDelegate.h"

namespace engine {

class Layer : public Node, public StandardTouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;

    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setKeypadEnabled(bool on);
    bool isKeypadEnabled() const { return keypadEnabled_; }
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
    int touchPriority_ = 0;
};

}  // namespace engine
