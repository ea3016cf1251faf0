#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

// Runs the actions of every node, once per frame, in the order the nodes
// first got an action and, per node, in the order the actions were added.
// Actions and targets are retained while running. Removing an action (even
// the one being stepped, even from its own callback) is safe.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActionsByTag(const Node* target, int tag) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;
        std::vector<Action*> actions;  // null slots are removed actions
        size_t live = 0;
        bool paused = false;
        bool holes = false;
    };
    using List = std::list<Element>;

    Element* find(const Node* target) const;
    void removeSlot(Element& e, size_t index);
    // Drops the holes of one element, and the element once it has no action
    // (deferred while the manager is stepping).
    void settle(Element& e);
    void compact();

    // A list keeps the order targets arrived in and removes in O(1).
    List elements_;
    std::unordered_map<const Node*, List::iterator> index_;
    bool updating_ = false;
    bool dirty_ = false;
};

}  // namespace engine
