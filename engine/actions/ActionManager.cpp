#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->retain();
    target->retain();
    entries_.push_back({action, target});
    if (paused) paused_.insert(target);
    action->startWithTarget(target);
}

// Stops the action and drops both references. Entries are erased later, outside the loop.
void ActionManager::finish(Entry& e) {
    if (e.removed) return;
    e.removed = true;
    Action* a = e.action;
    Node* t = e.target;
    a->stop();
    a->release();
    t->release();
}

void ActionManager::removeAction(Action* action) {
    for (auto& e : entries_)
        if (!e.removed && e.action == action) {
            finish(e);
            break;
        }
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (auto& e : entries_)
        if (!e.removed && e.target == target && e.action->getTag() == tag) {
            finish(e);
            break;
        }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    // Indexes, not iterators: stopping an action may release the last reference to a node
    // whose destructor removes more actions.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].removed && entries_[i].target == target) finish(entries_[i]);
    paused_.erase(target);
    if (!updating_) compact();
}

void ActionManager::removeAllActions() {
    for (size_t i = 0; i < entries_.size(); ++i) finish(entries_[i]);
    paused_.clear();
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& e : entries_)
        if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action;
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return !e.removed && e.target == target; }));
}

size_t ActionManager::numberOfRunningActions() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

void ActionManager::pauseTarget(const Node* target) { paused_.insert(target); }
void ActionManager::resumeTarget(const Node* target) { paused_.erase(target); }
bool ActionManager::isTargetPaused(const Node* target) const { return paused_.count(target) != 0; }

void ActionManager::compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                   entries_.end());
}

void ActionManager::update(float dt) {
    const bool outer = !updating_;
    updating_ = true;
    // Actions started during this update take their first step in the next frame.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || paused_.count(entries_[i].target)) continue;
        Action* a = entries_[i].action;
        a->retain();  // the step may stop the action through its own target
        a->step(dt);
        if (!entries_[i].removed && a->isDone()) finish(entries_[i]);
        a->release();
    }
    if (outer) {
        updating_ = false;
        compact();
    }
}

}  // namespace engine
