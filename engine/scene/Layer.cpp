/*
 * Keeps three flags for touches, keypad and keyboard, and mirrors them in the touch dispatcher
 * while the layer is running. A setter called on a running layer registers or unregisters at once;
 * otherwise it only stores the flag, and onEnter acts on it later. onExit undoes what the flags
 * say is registered.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

Layer* Layer::create() { return createWithInit(new Layer()); }

bool Layer::init() {
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
    // Taken once: a design size set later does not resize the layer.
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

void Layer::registerTouches() {
    // The priority is read at registration, so it should be set before the layer enters or touches
    // are enabled.
    Director::getInstance().getTouchDispatcher().addStandardDelegate(this, touchPriority_);
}

void Layer::unregisterTouches() {
    Director::getInstance().getTouchDispatcher().removeDelegate(static_cast<StandardTouchDelegate*>(this));
}

void Layer::setTouchEnabled(bool on) {
    // Without this check, enabling twice on a running layer would register it twice.
    if (on == touchEnabled_) return;
    touchEnabled_ = on;
    if (!isRunning()) return;
    if (on)
        registerTouches();
    else
        unregisterTouches();
}

void Layer::setKeypadEnabled(bool on) {
    if (on == keypadEnabled_) return;
    keypadEnabled_ = on;
    if (!isRunning()) return;
    auto& d = Director::getInstance().getTouchDispatcher();
    if (on)
        d.addKeypadDelegate(this);
    else
        d.removeKeypadDelegate(this);
}

void Layer::setKeyboardEnabled(bool on) {
    if (on == keyboardEnabled_) return;
    keyboardEnabled_ = on;
    if (!isRunning()) return;
    auto& d = Director::getInstance().getTouchDispatcher();
    if (on)
        d.addKeyboardDelegate(this);
    else
        d.removeKeyboardDelegate(this);
}

void Layer::onEnter() {
    if (touchEnabled_) registerTouches();
    if (keypadEnabled_) Director::getInstance().getTouchDispatcher().addKeypadDelegate(this);
    if (keyboardEnabled_) Director::getInstance().getTouchDispatcher().addKeyboardDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    // The flags stay set, so a layer that enters again is registered again.
    if (touchEnabled_) unregisterTouches();
    if (keypadEnabled_) Director::getInstance().getTouchDispatcher().removeKeypadDelegate(this);
    if (keyboardEnabled_) Director::getInstance().getTouchDispatcher().removeKeyboardDelegate(this);
    Node::onExit();
}

}  // namespace engine
