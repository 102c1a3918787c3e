/*
 * Runs one finger at a time through a small state machine: tracked after it goes down, then either
 * a press forwarded to the adopted menus or a drag. Crossing the slop turns the press into a drag
 * for good. From then on each move shifts the view and its knob before the drag handler hears of
 * it, and the end starts a fling.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/actions/EaseSineOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

ScrollView* ScrollView::create() {
    auto* v = new ScrollView();
    v->init();
    v->autorelease();
    return v;
}

// Setting a range also makes drags possible without a drag handler. Keep lowestY at or below
// highestY, because fling() clamps between them.
void ScrollView::setScrollRange(float lowestY, float highestY, float flingFactor, float flingSeconds) {
    scrolls_ = true;
    lowestY_ = lowestY;
    highestY_ = highestY;
    flingFactor_ = flingFactor;
    flingSeconds_ = flingSeconds;
}

void ScrollView::setKnob(Node* knob, const Vec2& atLowest, const Vec2& atHighest) {
    knob_ = knob;
    knobAtLowest_ = atLowest;
    knobAtHighest_ = atHighest;
}

// With a range of 0 to 100 and knob ends at y 200 and 0, a view at 25 gives 200 - 25 * 200 / 100 +
// 0 = 150.
Vec2 ScrollView::knobPosition(float y) const {
    // The whole span less the part of it already run, then the far end: one rounding order for
    // every point, so a fling's end and a drag to the same height put the knob on the same point.
    const float range = highestY_ - lowestY_;
    const Vec2 span = knobAtLowest_ - knobAtHighest_;
    // An empty range would divide by zero below.
    if (range <= 0) return knobAtLowest_;
    return {span.x - (y - lowestY_) * span.x / range + knobAtHighest_.x,
            span.y - (y - lowestY_) * span.y / range + knobAtHighest_.y};
}

void ScrollView::onEnter() {
    Node::onEnter();
    Director::getInstance().getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
}

void ScrollView::onExit() {
    Director::getInstance().getTouchDispatcher().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    // A finger still recorded here would make onTouchBegan refuse every touch after the view
    // enters again.
    tracked_ = nullptr;
    dragging_ = false;
    Node::onExit();
}

bool ScrollView::isShown() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (tracked_ || !isShown()) return false;
    const Vec2 at = touch->getLocation();
    bool onDragArea = false;
    for (const Rect& r : dragAreas_) onDragArea = onDragArea || r.containsPoint(at);
    if (!view_.containsPoint(at) && !onDragArea) return false;
    // Menus are asked only for points inside the window, so a touch on an outside drag area can
    // only become a drag.
    const bool pressed = view_.containsPoint(at) && offerBegan(touch);
    // Nothing to press and nothing to drag: let the touch go on to the layers.
    if (!pressed && !canDrag()) return false;
    tracked_ = touch;
    dragging_ = false;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (touch != tracked_) return;
    RefPtr<Node> self(this);  // a handler may remove the view
    if (!dragging_ && canDrag() && touch->getLocation().distance(touch->getStartLocation()) > kDragSlop) {
        dragging_ = true;
        lastPoint_ = touch->getStartLocation();  // the slop counts: the first move takes it all
        // Releases the pressed item before the handler runs; finish() then sends the menus nothing
        // more for this finger.
        forwardCancelled(touch);
        if (onDrag_) onDrag_(DragPhase::Began, touch);
    }
    if (dragging_) {
        scrollWith(touch);
        if (onDrag_) onDrag_(DragPhase::Moved, touch);
    } else {
        forwardMoved(touch);
    }
}

void ScrollView::finish(Touch* touch, bool cancelled) {
    if (touch != tracked_) return;
    RefPtr<Node> self(this);  // a handler may remove the view
    // Cleared first, so handlers called below find the view ready for a new touch.
    tracked_ = nullptr;
    if (dragging_) {
        dragging_ = false;
        // A cancelled drag flings too.
        fling();
        if (onDrag_) onDrag_(DragPhase::Ended, touch);
    } else if (cancelled) {
        forwardCancelled(touch);
    } else {
        forwardEnded(touch);
    }
}

void ScrollView::scrollWith(const Touch* touch) {
    const Vec2 at = touch->getLocation();
    // Recorded even when the move is refused, so the fling follows the finger's latest step.
    lastStep_ = touch->getPreviousLocation().y - at.y;
    if (!scrolls_ || !dragEnabled_) return;
    const float y = getPositionY() + (at.y - lastPoint_.y);
    if (y > highestY_ || y < lowestY_) return;
    setPositionY(y);
    if (knob_) knob_->setPosition(knobPosition(y));
    lastPoint_ = at;
}

void ScrollView::fling() {
    if (!scrolls_ || !dragEnabled_) return;
    // With the view at 100, a last step of -6 (upwards) and a factor of 10, the target is 160, if
    // the range allows it.
    const float y = std::clamp(getPositionY() - lastStep_ * flingFactor_, lowestY_, highestY_);
    runAction(EaseSineOut::create(MoveTo::create(flingSeconds_, {getPositionX(), y})));
    if (knob_) knob_->runAction(EaseSineOut::create(MoveTo::create(flingSeconds_, knobPosition(y))));
}

void ScrollView::onTouchEnded(Touch* touch) { finish(touch, false); }
void ScrollView::onTouchCancelled(Touch* touch) { finish(touch, true); }

}  // namespace engine
