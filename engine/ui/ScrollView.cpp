/*
 * Splits one finger at a time between the menus inside the view and its drag handler. onTouchBegan
 * picks the finger and stores it in tracked_, onTouchMoved may turn its press into a drag, and
 * finish closes whichever of the two is under way. Later events of other touches are ignored.
 */
#include "engine/ui/ScrollView.h"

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

void ScrollView::onEnter() {
    Node::onEnter();
    Director::getInstance().getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
}

void ScrollView::onExit() {
    Director::getInstance().getTouchDispatcher().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    // Forgetting the finger lets the view accept a new touch when it enters a scene again; no
    // Ended is sent to the handler here.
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
    // Menus are asked only inside the window; a touch on a drag area outside it can become a drag
    // but not a press.
    const bool pressed = view_.containsPoint(at) && offerBegan(touch);
    // Nothing to press and nothing to drag: let the touch go on to the layers.
    if (!pressed && !(dragEnabled_ && onDrag_)) return false;
    tracked_ = touch;
    dragging_ = false;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (touch != tracked_) return;
    // Measured from the start point, not the last move: 6 right and 5 up is about 7.8 and stays a
    // press, 6 and 6 is about 8.5 and becomes a drag.
    if (!dragging_ && dragEnabled_ && onDrag_ && touch->getLocation().distance(touch->getStartLocation()) > kDragSlop) {
        dragging_ = true;
        forwardCancelled(touch);
        RefPtr<Node> self(this);
        onDrag_(DragPhase::Began, touch);
    }
    if (dragging_) {
        if (onDrag_) onDrag_(DragPhase::Moved, touch);
    } else {
        forwardMoved(touch);
    }
}

void ScrollView::finish(Touch* touch, bool cancelled) {
    if (touch != tracked_) return;
    RefPtr<Node> self(this);  // a handler may remove the view
    // Both fields are reset before any handler runs, so isDragging() is already false when Ended
    // arrives.
    tracked_ = nullptr;
    if (dragging_) {
        dragging_ = false;
        if (onDrag_) onDrag_(DragPhase::Ended, touch);
    } else if (cancelled) {
        forwardCancelled(touch);
    } else {
        forwardEnded(touch);
    }
}

void ScrollView::onTouchEnded(Touch* touch) { finish(touch, false); }
void ScrollView::onTouchCancelled(Touch* touch) { finish(touch, true); }

}  // namespace engine
