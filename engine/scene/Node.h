// The scene-tree node: a transform (position, anchor, size, rotation, scale), colour and
// opacity, z-order and tag, children it owns, and the actions and scheduled callbacks that
// run on it.
//
// Children are drawn and hit-tested in (z-order, arrival) order: equal z keeps the order in
// which the children were added or last reordered. Children with negative z are drawn before
// their parent, the rest after it.
//
// A node that is not part of the running scene keeps its actions and callbacks paused; they
// start when it enters the running scene (onEnter) and pause again when it leaves (onExit).
//
// A node marked setRunsWhilePaused(true) runs its own actions and callbacks on the director's
// UI clock, which goes on while the director is paused: a message or an overlay shown over a
// paused screen still fades and goes in its time. The mark covers the node alone, not its
// children.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class ActionManager;
class Renderer;
class Scheduler;
class Touch;

// What a parent passes down while drawing: its displayed opacity (0..1) and colour, when it
// cascades them.
struct VisitState {
    float opacity = 1.0f;
    Color3B color = Color3B::WHITE;
};

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    static constexpr unsigned REPEAT_FOREVER = std::numeric_limits<unsigned>::max();

    static Node* create();
    ~Node() override;
    virtual bool init() { return true; }

    // ---- transform --------------------------------------------------------------------------
    void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(x, position_.y); }
    void setPositionY(float y) { setPosition(position_.x, y); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(const Vec2& a);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return size_; }
    // Clockwise degrees, 0 pointing right.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    void setScale(float s) {
        setScaleX(s);
        setScaleY(s);
    }
    void setScaleX(float s);
    void setScaleY(float s);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // When set, the position places the node's bottom-left corner whatever its anchor (layers and
    // scenes); rotation and scale still turn around the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    // ---- colour -----------------------------------------------------------------------------
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }
    // When on, children multiply their own opacity / colour by this node's displayed one.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // ---- identity ---------------------------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // A retained object carried by the node (released with it).
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_.get(); }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // Class name for logs and state dumps (the demangled dynamic type unless a name was set).
    std::string getDescription() const;

    // ---- tree -------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Children in drawing order (z-order, then arrival). The order is kept between frames and
    // sorted again only after a child came with a lower z or changed its z.
    const std::vector<Node*>& sortedChildren() const {
        if (drawOrderDirty_) sortDrawOrder();
        return drawOrder_;
    }
    int getZOrder() const { return zOrder_; }
    // Sets the z-order within the parent (and makes this the latest arrival among equals).
    void setZOrder(int z);
    virtual void reorderChild(Node* child, int zOrder);
    // cleanup=true stops the node's and its descendants' actions and scheduled callbacks.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Number of nodes in this subtree, this one included.
    size_t countNodes() const;

    // ---- life cycle -------------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops this node's and its descendants' actions and scheduled callbacks.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // ---- actions ----------------------------------------------------------------------------
    Action* runAction(Action* action);
    // Starts the running action tagged `tag` over from its beginning, or, when none runs, runs
    // `make()` under that tag: an effect started again while it runs (a flash on every hit)
    // restarts instead of piling up, and costs no new action.
    Action* restartOrRun(int tag, const std::function<Action*()>& make);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // ---- scheduled callbacks (keyed by name on this node) -----------------------------------
    using Callback = std::function<void(float dt)>;
    // Calls `fn` every `interval` seconds (0: every frame), `repeat` more times after the first
    // (REPEAT_FOREVER: until unscheduled), the first time after `delay` seconds (or after one
    // interval when delay is 0). Scheduling a key again changes its timing in place.
    void schedule(Callback fn, const std::string& key, float interval = 0, unsigned repeat = REPEAT_FOREVER,
                  float delay = 0);
    void scheduleOnce(Callback fn, const std::string& key, float delay);
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Pause and resume this node's actions and callbacks (not its children's).
    void pause();
    void resume();
    void pauseSchedulerAndActions() { pause(); }
    void resumeSchedulerAndActions() { resume(); }
    // Moves this node's actions and callbacks to the UI clock (on) or back to the game's clock.
    // Set it before running any: what already runs is stopped by a change.
    void setRunsWhilePaused(bool on);
    bool runsWhilePaused() const { return runsWhilePaused_; }

    // ---- spaces -----------------------------------------------------------------------------
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    // The same relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The node's box in its parent's space.
    Rect boundingBox() const;

    // ---- drawing ----------------------------------------------------------------------------
    // Draws this subtree: negative-z children, then the node itself, then the other children.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, const VisitState& parent);
    // Draws the node alone; `world` maps node space to design points.
    virtual void draw(Renderer& /*renderer*/, const AffineTransform& /*world*/, const VisitState& /*state*/) {}

protected:
    Node();
    void setParent(Node* parent) { parent_ = parent; }
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, size_t index, bool cleanup);
    // Restores drawOrder_ after changes: an insertion sort, as the order is nearly right.
    void sortDrawOrder() const;
    // Displayed opacity and colour this node draws with, from its parent's visit state.
    VisitState displayedState(const VisitState& parent) const;

private:
    Scheduler& scheduler() const;
    ActionManager& actions() const;

    // What a frame's visit reads comes first, together, so that a node's drawing touches as few
    // cache lines as it can (the crowd's nodes lie scattered over the heap).
    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float rotation_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    uint8_t opacity_ = 255;
    Color3B color_ = Color3B::WHITE;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    mutable bool drawOrderDirty_ = false;
    // The transform to the parent's space, worked out at the first ask after a setter changed it
    // (most nodes of a frame, a walker's body under its moving root among them, have not moved
    // within their parent since the last).
    mutable bool toParentKnown_ = false;
    int zOrder_ = 0;
    mutable AffineTransform toParent_;
    AffineTransform layOutToParent() const;
    mutable std::vector<Node*> drawOrder_;  // the same children by (z-order, arrival)
    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // retained
    uint64_t arrival_ = 0;
    int tag_ = INVALID_TAG;
    bool running_ = false;
    bool runsWhilePaused_ = false;
    void* userData_ = nullptr;
    RefPtr<Ref> userObject_;
    std::string name_;
};

}  // namespace engine
