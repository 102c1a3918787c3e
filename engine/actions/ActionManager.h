// Runs every action of every node, once per frame, in the order the actions were started.
// A running action holds a reference to its target for as long as it runs. Pausing a target
// stops its actions where they stand; resuming continues them.
#pragma once

#include <cstddef>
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
    size_t numberOfRunningActionsInTarget(const Node* target) const;
    size_t numberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry {
        Action* action;  // retained
        Node* target;    // retained while the action runs
        bool removed = false;
    };
    void finish(Entry& e);
    void compact();

    std::vector<Entry> entries_;
    std::unordered_set<const Node*> paused_;
    bool updating_ = false;
};

}  // namespace engine
