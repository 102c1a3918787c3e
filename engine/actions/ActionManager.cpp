/*
 * Drives started actions from one list sorted by serial, with a second index giving each target's
 * running serials. Adding an action puts it in both; finishing takes it out of the index at once
 * but only marks the list entry, which a later compaction erases. While update() runs nothing is
 * erased, so list positions hold even when a step starts or stops actions. Pauses live in a set of
 * targets and are mirrored into the entries, and both must change together.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

// Passing false for paused does not resume a target that is already paused: the new entry takes
// its state from the set.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->retain();
    target->retain();
    const uint64_t serial = ++nextSerial_;
    if (paused) paused_.insert(target);
    entries_.push_back({action, target, serial, paused_.count(target) != 0});
    byTarget_[target].push_back(serial);
    // Started last, when the entry is already listed and indexed, so code run by the start can
    // find or remove this action.
    action->startWithTarget(target);
}

// Stops the action and drops both references. Entries are erased later, outside the loop.
void ActionManager::finish(Entry& e) {
    if (e.removed) return;
    // Marked before stop() runs, so a nested removal of the same entry returns early and the
    // references are dropped once.
    e.removed = true;
    ++removedCount_;
    // Copied out because stop() can lead to new actions, which may move the list's storage and
    // leave e dangling.
    Action* a = e.action;
    Node* t = e.target;
    auto found = byTarget_.find(t);
    if (found != byTarget_.end()) {
        auto& serials = found->second;
        serials.erase(std::remove(serials.begin(), serials.end(), e.serial), serials.end());
        if (serials.empty()) byTarget_.erase(found);
    }
    a->stop();
    a->release();
    t->release();
}

size_t ActionManager::indexOfSerial(uint64_t serial) const {
    // The binary search relies on serials only growing and on compaction keeping order. A finished
    // entry is still found until it is erased.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), serial,
                               [](const Entry& e, uint64_t s) { return e.serial < s; });
    return it != entries_.end() && it->serial == serial ? static_cast<size_t>(it - entries_.begin()) : entries_.size();
}

ActionManager::Entry* ActionManager::entryWithSerial(uint64_t serial) {
    const size_t i = indexOfSerial(serial);
    return i < entries_.size() ? &entries_[i] : nullptr;
}

size_t ActionManager::indexWithTag(int tag, const Node* target) const {
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return entries_.size();
    for (uint64_t serial : found->second) {
        const size_t i = indexOfSerial(serial);
        if (i < entries_.size() && entries_[i].action->getTag() == tag) return i;
    }
    return entries_.size();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getOriginalTarget();
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return;
    for (uint64_t serial : found->second) {
        Entry* e = entryWithSerial(serial);
        if (e && e->action == action) {
            finish(*e);
            // Leaving the loop here is required: finish() has just changed, or even erased, the
            // serial list being walked.
            break;
        }
    }
    if (!updating_) compactIfWorthIt();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    const size_t i = indexWithTag(tag, target);
    if (i == entries_.size()) return;
    finish(entries_[i]);
    if (!updating_) compactIfWorthIt();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    // The serials are taken out first: stopping an action may release the last reference to a
    // node whose destructor removes more actions, or start new ones on this target.
    for (auto found = byTarget_.find(target); found != byTarget_.end(); found = byTarget_.find(target)) {
        std::vector<uint64_t> serials = std::move(found->second);
        byTarget_.erase(found);
        // Each serial is looked up afresh, since finishing one action may move or erase entries.
        for (uint64_t serial : serials)
            if (Entry* e = entryWithSerial(serial)) finish(*e);
    }
    paused_.erase(target);
    if (!updating_) compactIfWorthIt();
}

void ActionManager::removeAllActions() {
    for (size_t i = 0; i < entries_.size(); ++i) finish(entries_[i]);
    paused_.clear();
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const size_t i = indexWithTag(tag, target);
    return i < entries_.size() ? entries_[i].action : nullptr;
}

Action* ActionManager::restartActionByTag(int tag, Node* target) {
    const size_t i = indexWithTag(tag, target);
    if (i == entries_.size()) return nullptr;
    Action* a = entries_[i].action;
    // Only the action is stopped and started; the entry keeps its serial, its references and its
    // pause state.
    a->stop();
    a->startWithTarget(target);
    entries_[i].quiet = entries_[i].owed = 0;  // the time owed was the old run's
    return a;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    auto found = byTarget_.find(target);
    return found == byTarget_.end() ? 0 : found->second.size();
}

size_t ActionManager::numberOfRunningActions() const { return entries_.size() - removedCount_; }

void ActionManager::setTargetPaused(const Node* target, bool paused) {
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return;
    for (uint64_t serial : found->second)
        if (Entry* e = entryWithSerial(serial)) e->paused = paused;
}

void ActionManager::pauseTarget(const Node* target) {
    // Recorded even when the target runs nothing, so actions added later start paused.
    paused_.insert(target);
    setTargetPaused(target, true);
}

void ActionManager::resumeTarget(const Node* target) {
    paused_.erase(target);
    setTargetPaused(target, false);
}
bool ActionManager::isTargetPaused(const Node* target) const { return paused_.count(target) != 0; }

void ActionManager::compactIfWorthIt() {
    // With 10 entries, 5 finished ones stay and a sixth triggers the erase, which spreads its cost
    // over many removals.
    if (removedCount_ * 2 > entries_.size()) compact();
}

void ActionManager::compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                   entries_.end());
    removedCount_ = 0;
}

void ActionManager::update(float dt) {
    // A nested call leaves the flag and the compaction to the outermost one, whose loop still
    // depends on its positions.
    const bool outer = !updating_;
    updating_ = true;
    // Actions started during this update take their first step in the next frame.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.removed || e.paused) continue;
        // A quiet action only has the time added up; it gets the sum before its next real step.
        if (e.owed + dt < e.quiet) {
            // With quiet 0.05 and frames of 0.016, three frames are only added up (0.048); the
            // fourth would reach 0.064, so the action gets catchUp(0.048) and then step(0.016).
            e.owed += dt;
            continue;
        }
        Action* a = e.action;
        a->retain();  // the step may stop the action through its own target
        if (e.owed > 0) a->catchUp(e.owed);
        a->step(dt);
        // entries_ may have grown in the step: index again.
        Entry& after = entries_[i];
        after.owed = 0;
        // A quiet time of 0 means a real step every frame, as for actions that cannot be quiet.
        after.quiet = after.removed || !a->canBeQuiet() ? 0 : a->quietFor();
        // The step may already have removed this action, in which case it must not be finished
        // again.
        if (!after.removed && a->isDone()) finish(after);
        a->release();
    }
    if (outer) {
        updating_ = false;
        compact();
    }
}

}  // namespace engine
