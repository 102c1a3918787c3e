// A node whose children scroll under a fixed window of the screen. Its menus take touches only
// through it, and it takes a touch only where the window shows the content (and on the extra
// drag areas, a scroll bar beside it), after every ordinary menu: the fixed bars drawn over the
// content's edges are asked first. Inside, a finger that stays within kDragSlop points of where
// it went down presses the button under it; one that goes further becomes a drag, the press is
// cancelled and the drag handler gets the finger from then on. How far the content moves is the
// handler's business.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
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
    // Off: touches in the window still press the content's enabled buttons but never drag.
    void setDragEnabled(bool on) { dragEnabled_ = on; }
    bool isDragging() const { return dragging_; }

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
    void finish(Touch* touch, bool cancelled);

    Rect view_;
    std::vector<Rect> dragAreas_;
    DragHandler onDrag_;
    bool dragEnabled_ = true;
    const Touch* tracked_ = nullptr;
    bool dragging_ = false;
};

}  // namespace engine
