/*
 * Keeps a tree in which a parent retains its children and draws them by z-order and arrival. Each
 * child sits in two lists: children_ holds them as added, drawOrder_ holds the same pointers for
 * drawing and is sorted only when marked dirty. Transform setters merely drop a cached matrix,
 * which the next visit or space conversion rebuilds. Entering and leaving the running scene flips
 * running_ down the subtree, and that flag decides whether actions and callbacks start paused.
 * They live in the clock that runsWhilePaused_ selects, so the node reaches them only while that
 * flag stays the same.
 */
#include "engine/scene/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Touch.h"

namespace engine {

namespace {
// One count serves all nodes, so a later insertion or reorder gets a larger number than any
// earlier one, and no two nodes tie when z-orders are equal.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}
}  // namespace

// The game's clock, or the UI clock for a node that runs while the director is paused.
Scheduler& Node::scheduler() const {
    Director& d = Director::getInstance();
    return runsWhilePaused_ ? d.getUiScheduler() : d.getScheduler();
}
ActionManager& Node::actions() const {
    Director& d = Director::getInstance();
    return runsWhilePaused_ ? d.getUiActionManager() : d.getActionManager();
}

void Node::setRunsWhilePaused(bool on) {
    if (on == runsWhilePaused_) return;
    // Stopping must come before the flag changes: the calls below pick their clock by it, and
    // afterwards they would search the new clock while the old one kept this node's entries.
    stopAllActions();
    unscheduleAllCallbacks();
    runsWhilePaused_ = on;
    // Pause marks are kept by the clock, so a node outside the running scene needs a fresh one on
    // the clock it has just moved to.
    if (!running_) pause();
}

Node::Node() : arrival_(nextArrival()) {}

Node* Node::create() { return createWithInit(new Node()); }

Node::~Node() {
    // Whatever still points at this node through the scheduler or the action manager goes now.
    scheduler().unscheduleAllForTarget(this);
    actions().removeAllActionsFromTarget(this);
    for (Node* child : children_) {
        // A child that someone else retains outlives this node, so its parent pointer is cleared
        // before the release.
        child->setParent(nullptr);
        child->release();
    }
}

void Node::setPosition(const Vec2& p) {
    position_ = p;
    // Several setters between two frames cost one rebuild. The children's cached matrices stay
    // valid, since they map only to this node's space.
    toParentKnown_ = false;
}
void Node::setAnchorPoint(const Vec2& a) {
    anchor_ = a;
    toParentKnown_ = false;
}
void Node::setContentSize(const Size& s) {
    size_ = s;
    // The anchor is a fraction of the size, so a new size moves the anchor in points and with it
    // the whole matrix.
    toParentKnown_ = false;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
    toParentKnown_ = false;
}
void Node::setScaleX(float s) {
    scaleX_ = s;
    toParentKnown_ = false;
}
void Node::setScaleY(float s) {
    scaleY_ = s;
    toParentKnown_ = false;
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    toParentKnown_ = false;
}

void Node::setUserObject(Ref* object) { userObject_.reset(object); }

std::string Node::getDescription() const {
    if (!name_.empty()) return name_;
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler returns a malloc'ed buffer, hence free as the deleter. When it fails, the
    // mangled name is used as it is.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Eight is the length of "engine::", so "engine::LayerColor" becomes "LayerColor"; a type
    // outside the namespace keeps its full name.
    if (name.rfind("engine::", 0) == 0) name = name.substr(8);
    return name;
}

// ---- tree -----------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : INVALID_TAG); }
void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : INVALID_TAG); }

// The shorter overloads end here. A null child, the node itself, or a child that already has a
// parent is silently ignored, so moving a child means removing it from its old parent first.
void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child->parent_ || child == this) return;
    child->tag_ = tag;
    insertChild(child, zOrder);
    // A parent already on screen has no transition to wait for, so the child gets both calls at
    // once. Otherwise it enters later, with the parent.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->retain();
    child->zOrder_ = zOrder;
    child->arrival_ = nextArrival();
    child->setParent(this);
    children_.push_back(child);
    // Comparing with the last entry is enough: the newcomer has the latest arrival, so an equal or
    // higher z keeps a sorted list sorted. With z 0, 0, 5, adding 5 leaves the list clean and
    // adding 3 marks it. A mark already set stays set.
    if (!drawOrder_.empty() && drawOrder_.back()->zOrder_ > zOrder) drawOrderDirty_ = true;
    drawOrder_.push_back(child);
}

// Searches in order of adding, not of drawing, and the first match wins when several children
// share a tag.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

void Node::setZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        zOrder_ = z;
    }
}

// The arrival is renewed even when z stays the same: with A and B both at 0, reordering A to 0
// draws it after B.
void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    child->arrival_ = nextArrival();
    drawOrderDirty_ = true;
}

void Node::sortDrawOrder() const {
    auto before = [](const Node* a, const Node* b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
    };
    // Each node slides left past those that belong after it. For z 0, 2, 5, 1 the last one passes
    // 5 and 2 and stops behind 0. A list already in order costs one comparison per node.
    for (size_t i = 1; i < drawOrder_.size(); ++i) {
        Node* n = drawOrder_[i];
        size_t j = i;
        for (; j > 0 && before(n, drawOrder_[j - 1]); --j) drawOrder_[j] = drawOrder_[j - 1];
        drawOrder_[j] = n;
    }
    drawOrderDirty_ = false;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// A null pointer or a node that is not a direct child is not found and changes nothing.
void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
}

// Expects `index` to be the child's place in children_. The child leaves the scene while its
// parent is still set, so its onExit can still reach the parent. Erasing from the draw order keeps
// the rest sorted, so no dirty mark is needed.
void Node::detachChild(Node* child, size_t index, bool cleanup) {
    if (running_) {
        child->onExit();
    }
    // Without cleanup the child keeps its actions and callbacks, paused by onExit if it was
    // running, and they go on when it enters a running scene again.
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
    children_.erase(children_.begin() + static_cast<long>(index));
    // From the back: the child going is most often the latest (a scene emptied, a shot spent).
    drawOrder_.erase(std::find(drawOrder_.rbegin(), drawOrder_.rend(), child).base() - 1);
    // Must stay last: this may be the final reference, which destroys the child.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

// Going from the back means that no remaining child has to shift in children_.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), children_.size() - 1, cleanup);
}

size_t Node::countNodes() const {
    size_t n = 1;
    for (const Node* c : children_) n += c->countNodes();
    return n;
}

// ---- life cycle -----------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so that a child added during the loop, which the copy lacks,
    // is entered by addChild itself. An override of onEnter has to call this one, or the node
    // never counts as running.
    running_ = true;
    // Copy: a child's onEnter may add or remove siblings.
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    // The copy keeps a removed sibling alive, and the parent check keeps it from being entered.
    for (auto& c : kids)
        if (c->parent_ == this) c->onEnter();
    resume();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids)
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
}

void Node::onExit() {
    pause();
    // Cleared before the children leave, so a child added from one of their onExit calls is not
    // entered.
    running_ = false;
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids)
        if (c->parent_ == this) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    // There is no parent check here: a child removed during the pass is still stopped.
    for (auto& c : kids) c->cleanup();
}

// ---- actions --------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    actions().addAction(action, this, !running_);
    return action;
}

// `make` is called only when no action with this tag could be restarted. If it returns null,
// nothing runs and the result is null.
Action* Node::restartOrRun(int tag, const std::function<Action*()>& make) {
    if (Action* running = actions().restartActionByTag(tag, this)) return running;
    Action* action = make();
    if (!action) return nullptr;
    // The tag has to be on the action for the next call to find and restart it.
    action->setTag(tag);
    return runAction(action);
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions().removeAction(action); }
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }
size_t Node::numberOfRunningActions() const { return actions().numberOfRunningActionsInTarget(this); }

// ---- scheduling -----------------------------------------------------------------------------

void Node::schedule(Callback fn, const std::string& key, float interval, unsigned repeat, float delay) {
    scheduler().schedule(std::move(fn), this, key, interval, repeat, delay, !running_);
}

// A repeat of 0 means no calls after the first. With a delay of 0 as well, the callback fires at
// the clock's next update, unless the node is paused.
void Node::scheduleOnce(Callback fn, const std::string& key, float delay) { schedule(std::move(fn), key, 0, 0, delay); }

void Node::scheduleUpdate() {
    // "update" is an ordinary key: calling this twice still gives one call per frame, and another
    // callback scheduled under that name takes its place. The captured pointer stays valid because
    // the destructor unschedules it.
    schedule([this](float dt) { update(dt); }, "update", 0);
}

void Node::unscheduleUpdate() { unschedule("update"); }
void Node::unschedule(const std::string& key) { scheduler().unschedule(this, key); }
void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(this, key); }

// Pauses do not nest in the scheduler: one resume undoes any number of them.
void Node::pause() {
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resume() {
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

// ---- spaces ---------------------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    if (!toParentKnown_) {
        toParent_ = layOutToParent();
        toParentKnown_ = true;
    }
    return toParent_;
}

// For size 100x50, anchor (0.5, 0.5), position (200, 100), scale 2 and no rotation, the anchor is
// (50, 25) in points and the translation is (200 - 100, 100 - 50) = (100, 50). The anchor then
// lands on 2 * (50, 25) + (100, 50) = (200, 100), the position.
AffineTransform Node::layOutToParent() const {
    // Translate by -anchor (in points), scale, rotate clockwise, then move to the position.
    const Vec2 ap = getAnchorPointInPoints();
    // Most nodes are not turned: cos 0 and sin 0 are 1 and 0 exactly, without the library calls.
    float c = 1, s = 0;
    if (rotation_ != 0) {
        const float rad = degreesToRadians(rotation_);
        c = std::cos(rad);
        s = std::sin(rad);
    }
    AffineTransform t;
    t.a = c * scaleX_;
    // The minus sign makes the turn clockwise with y pointing up: at 90 degrees and scale 1, (1,
    // 0) maps to (0, -1).
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    // Adding the anchor cancels its subtraction below, which puts the corner on the position at
    // scale 1 without rotation. At scale 2 the corner moves out by one more anchor offset, as the
    // node grows around its anchor.
    const Vec2 pos = ignoreAnchor_ ? position_ + ap : position_;
    t.tx = pos.x - (t.a * ap.x + t.c * ap.y);
    t.ty = pos.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // The parent goes on the left, so the child's matrix is applied first. The walk climbs to the
    // root at each call; only the single steps are cached.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return worldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(const Vec2& local) const { return nodeToWorldTransform().apply(local); }
Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

// Covers the content size alone, not the children. All four corners are needed because rotation or
// a negative scale can make any of them the extreme: a 100x50 node turned by 90 degrees gives a
// 50x100 box.
Rect Node::boundingBox() const {
    const AffineTransform t = nodeToParentTransform();
    const Vec2 p[4] = {t.apply({0, 0}), t.apply({size_.width, 0}), t.apply({0, size_.height}),
                       t.apply({size_.width, size_.height})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// ---- drawing --------------------------------------------------------------------------------

VisitState Node::displayedState(const VisitState& parent) const {
    VisitState s;
    // The byte becomes a fraction of the parent's: 51 under a parent at 0.5 gives 0.2 * 0.5 = 0.1.
    // Colour channels multiply as integers and round down: 200 under 128 gives 25600 / 255 = 100.
    s.opacity = parent.opacity * (opacity_ / 255.0f);
    // White times a colour is that colour exactly: most nodes are white, most parents too.
    if (color_ == Color3B::WHITE)
        s.color = parent.color;
    else if (parent.color == Color3B::WHITE)
        s.color = color_;
    else
        s.color = {static_cast<uint8_t>(color_.r * parent.color.r / 255),
                   static_cast<uint8_t>(color_.g * parent.color.g / 255),
                   static_cast<uint8_t>(color_.b * parent.color.b / 255)};
    return s;
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, const VisitState& parent) {
    // Hides the whole subtree, as the children are reached only from here.
    if (!visible_) return;
    const AffineTransform world = parentToWorld.concat(nodeToParentTransform());
    const VisitState mine = displayedState(parent);
    // Starts opaque and white, so without cascading the children ignore this node's opacity and
    // colour, and those of its ancestors too.
    VisitState forChildren;
    if (cascadeOpacity_) forChildren.opacity = mine.opacity;
    if (cascadeColor_) forChildren.color = mine.color;

    // Drawing changes no tree, so the children are walked in place.
    const std::vector<Node*>& order = sortedChildren();
    const size_t n = order.size();
    // The next child is asked of memory while this one draws: the crowd's nodes lie scattered
    // over the heap, and a visit would otherwise wait for each in turn.
    const auto visitChild = [&](size_t i) {
        if (i + 1 < n) __builtin_prefetch(order[i + 1]);
        order[i]->visit(renderer, world, forChildren);
    };
    // Both loops share the index and rely on the sorted order: with z -1, 0, 2 the first child
    // draws, then the node, then the other two.
    size_t i = 0;
    for (; i < n && order[i]->zOrder_ < 0; ++i) visitChild(i);
    draw(renderer, world, mine);
    for (; i < n; ++i) visitChild(i);
}

}  // namespace engine
