/*
 * Claims touches for a full-window veil while it is in the scene. onEnter registers it with the
 * dispatcher and onExit takes it off. onTouchBegan decides whether the veil covers the touch and
 * offers it to the menus on it.
 */
#include "engine/ui/ModalLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

ModalLayer* ModalLayer::create(const Color4B& color) {
    auto* l = new ModalLayer();
    const Size s = Director::getInstance().getWinSize();
    l->initWithColor(color, s.width, s.height);
    l->autorelease();
    return l;
}

void ModalLayer::onEnter() {
    LayerColor::onEnter();
    Director::getInstance().getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
}

void ModalLayer::onExit() {
    Director::getInstance().getTouchDispatcher().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    LayerColor::onExit();
}

bool ModalLayer::onTouchBegan(Touch* touch) {
    // A hidden ancestor hides the veil too, so the whole parent chain must be visible before it
    // may block anything.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!Rect({0, 0}, getContentSize()).containsPoint(local)) return false;
    offerBegan(touch);
    return true;  // pressed on the panel or not, the touch stops here
}

}  // namespace engine
