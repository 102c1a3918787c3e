// A node whose children scroll under a fixed window of the screen. Its menus take touches only
// through it, and it takes a touch only where the window shows the content (and on the extra
// drag areas, a scroll bar beside it), after every ordinary menu: the fixed bars drawn over the
// content's edges are asked first. Inside, a finger that stays within kDragSlop points of where
// it went down presses the button under it; one that goes further becomes a drag, the press is
// cancelled and the drag handler gets the finger from then on. Given a scroll range, the drag
// also slides the view itself up and down (and a knob beside it); without one, how far the
// content moves is the handler's business.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/MenuHost.h"

namespace engine {

class Touch;

class ScrollView : public Node, public MenuHost {
public:
    // After the menus (priority -128): fixed bars over the view are asked first.
    static constexpr int kTouchPriority = -127;
    static constexpr float kDragSlop = 8;
    enum class DragPhase { Began, Moved, Ended };
    // Began gets the finger when it passes the slop (its start location is where the drag
    // began), Moved each move after that, Ended when the finger lifts or is cancelled.
    using DragHandler = std::function<void(DragPhase, Touch*)>;

    static ScrollView* create();

    // The window on the screen, in world points, edges included.
    void setViewRect(const Rect& worldRect) { view_ = worldRect; }
    const Rect& getViewRect() const { return view_; }
    // One more place where a drag may begin (nothing there is pressed).
    void addDragArea(const Rect& worldRect) { dragAreas_.push_back(worldRect); }
    void setDragHandler(DragHandler handler) { onDrag_ = std::move(handler); }
    // Off: touches in the window still press the content's enabled buttons but never drag, and a
    // drag under way stops moving the view.
    void setDragEnabled(bool on) { dragEnabled_ = on; }
    bool isDragEnabled() const { return dragEnabled_; }
    bool isDragging() const { return dragging_; }

    // The view's own scrolling: a drag moves the view along y, between lowestY and highestY (edges
    // included), by as much as the finger moves. A move that would take it past either end is
    // refused whole: the view stays, and the next move counts from the last point that moved it.
    // Lifting the finger flings the view on by `flingFactor` times the finger's last step, eased
    // out over `flingSeconds` and stopped at the ends.
    void setScrollRange(float lowestY, float highestY, float flingFactor, float flingSeconds);
    // A knob the view moves with itself on a straight line: at `atLowest` when the view stands at
    // its lowest y, at `atHighest` at its highest. Only scrolling moves it; until then it stays
    // where its parent put it. The view keeps the knob alive.
    void setKnob(Node* knob, const Vec2& atLowest, const Vec2& atHighest);
    // Where the knob stands with the view at height `y`.
    Vec2 knobPosition(float y) const;

    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    ScrollView() = default;

private:
    bool isShown() const;
    bool canDrag() const { return dragEnabled_ && (onDrag_ || scrolls_); }
    void finish(Touch* touch, bool cancelled);
    void scrollWith(const Touch* touch);
    void fling();

    Rect view_;
    std::vector<Rect> dragAreas_;
    DragHandler onDrag_;
    bool dragEnabled_ = true;
    const Touch* tracked_ = nullptr;
    bool dragging_ = false;

    bool scrolls_ = false;
    float lowestY_ = 0, highestY_ = 0, flingFactor_ = 0, flingSeconds_ = 0;
    Vec2 lastPoint_;      // where the finger last moved the view
    float lastStep_ = 0;  // the finger's last step down (up is negative)
    RefPtr<Node> knob_;
    Vec2 knobAtLowest_, knobAtHighest_;
};

}  // namespace engine
