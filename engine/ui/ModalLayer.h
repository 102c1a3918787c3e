// A veil of one colour over the screen (a modal panel's dimming) that takes every touch it
// covers before any menu: what lies under it cannot be pressed while it shows. The menus on
// the veil (its descendants) get their touches from it.
#pragma once

#include "engine/scene/LayerColor.h"
#include "engine/ui/MenuHost.h"

namespace engine {

class Touch;

class ModalLayer : public LayerColor, public MenuHost {
public:
    // Before the menus (priority -128), so nothing under the veil is asked.
    static constexpr int kTouchPriority = -129;

    // A veil of the window's size.
    static ModalLayer* create(const Color4B& color);

    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override { forwardMoved(touch); }
    void onTouchEnded(Touch* touch) override { forwardEnded(touch); }
    void onTouchCancelled(Touch* touch) override { forwardCancelled(touch); }

protected:
    ModalLayer() = default;
};

}  // namespace engine
