// Runs every action of every node, once per frame, in the order the actions were started.
// A running action holds a reference to its target for as long as it runs. Pausing a target
// stops its actions where they stand; resuming continues them.
//
// Entries are found through an index by target, so stopping one node's actions (every node
// does it when it goes) costs what that node runs, not what the whole game runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    // Stops the target's action tagged `tag` and starts it again from its beginning, in its place
    // in the frame's order; returns it, or nullptr when no such action runs.
    Action* restartActionByTag(int tag, Node* target);
    size_t numberOfRunningActionsInTarget(const Node* target) const;
    size_t numberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry {
        Action* action;       // retained
        Node* target;         // retained while the action runs
        uint64_t serial;      // start order; entries_ is sorted by it
        bool paused = false;  // the target's pause, copied here so the frame loop needs no look-up
        bool removed = false;
        double quiet = 0;  // the action's quiet time after its last step (see Action.h)
        double owed = 0;   // frames' time added up while it was quiet, not yet handed over
    };
    void finish(Entry& e);
    // Where an entry stands in entries_, or entries_.size() when it is not there.
    size_t indexOfSerial(uint64_t serial) const;
    Entry* entryWithSerial(uint64_t serial);
    // The target's running action tagged `tag` (the first started), as for indexOfSerial.
    size_t indexWithTag(int tag, const Node* target) const;
    void setTargetPaused(const Node* target, bool paused);
    // Erases finished entries when they are most of the list (and always after an update).
    void compactIfWorthIt();
    void compact();

    std::vector<Entry> entries_;
    std::unordered_map<const Node*, std::vector<uint64_t>> byTarget_;  // running serials per target
    uint64_t nextSerial_ = 0;
    size_t removedCount_ = 0;
    std::unordered_set<const Node*> paused_;
    bool updating_ = false;
};

}  // namespace engine
