/*
 * Keeps a list of elements, one per node with actions, and steps their actions in order each
 * frame; a map from node to list position makes lookup quick. Adding retains both the action and,
 * for a new element, the node. Removal only nulls a slot and lowers the live count, so indices and
 * list iterators stay valid while update() walks them. The real erasing happens at once outside a
 * pass, or in compact() when the pass ends.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &*it->second;
}

// The paused argument counts only when the node gets a new element; an existing one keeps its own
// state. During a pass, an element whose live count fell to 0 is still found and reused, so
// compact() then keeps it.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* e = find(target);
    if (!e) {
        elements_.emplace_back();
        auto it = std::prev(elements_.end());
        e = &*it;
        e->target = target;
        e->paused = paused;
        target->retain();
        target->mayHaveActions_ = true;
        index_[target] = it;
    }
    action->retain();
    e->actions.push_back(action);
    ++e->live;
    // Runs last, when the action is already listed and counted, so code reached from here can find
    // or remove it.
    action->startWithTarget(target);
}

// The bookkeeping is finished before release(), which may destroy the action. stop() is not called
// here; update() calls it itself for actions that finish. An empty slot is ignored, so the live
// count drops once per action.
void ActionManager::removeSlot(Element& e, size_t i) {
    Action* a = e.actions[i];
    if (!a) return;
    e.actions[i] = nullptr;
    --e.live;
    e.holes = true;
    a->markCancelled();
    a->release();
}

// May erase the element, so callers must not use the reference afterwards.
void ActionManager::settle(Element& e) {
    if (updating_) {
        dirty_ = true;
        return;
    }
    if (e.live == 0) {
        Node* target = e.target;
        auto it = index_.find(target);
        if (it != index_.end()) {
            elements_.erase(it->second);
            index_.erase(it);
        }
        // Releasing may destroy the target (and re-enter the manager): last.
        target->release();
        return;
    }
    if (e.holes) {
        e.actions.erase(std::remove(e.actions.begin(), e.actions.end(), nullptr), e.actions.end());
        e.holes = false;
    }
}

void ActionManager::compact() {
    if (updating_ || !dirty_) return;
    dirty_ = false;
    std::vector<Node*> released;
    for (auto it = elements_.begin(); it != elements_.end();) {
        Element& e = *it;
        if (e.live == 0) {
            index_.erase(e.target);
            released.push_back(e.target);
            it = elements_.erase(it);
            continue;
        }
        if (e.holes) {
            e.actions.erase(std::remove(e.actions.begin(), e.actions.end(), nullptr), e.actions.end());
            e.holes = false;
        }
        ++it;
    }
    // Released after the walk, because destroying a node may re-enter the manager and change the
    // list being iterated.
    for (Node* n : released) n->release();
}

void ActionManager::removeAllActions() {
    // Targets are copied first, since removing a node's actions can erase its element from the
    // list.
    std::vector<Node*> targets;
    for (Element& e : elements_) targets.push_back(e.target);
    for (Node* t : targets) removeAllActionsFromTarget(t);
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) removeSlot(*e, i);
    settle(*e);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* e = find(action->getOriginalTarget());
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] == action) {
            removeSlot(*e, i);
            settle(*e);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            removeSlot(*e, i);
            settle(*e);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    bool any = false;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            removeSlot(*e, i);
            any = true;
        }
    }
    if (any) settle(*e);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    return e ? e->live : 0;
}

size_t ActionManager::getNumberOfRunningActionsByTag(const Node* target, int tag) const {
    Element* e = find(target);
    if (!e) return 0;
    size_t n = 0;
    for (Action* a : e->actions)
        if (a && a->getTag() == tag) ++n;
    return n;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (const Element& e : elements_) n += e.live;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* e = find(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Elements added meanwhile are appended and run in this frame too; none is
    // erased until the pass ends.
    for (auto it = elements_.begin(); it != elements_.end(); ++it) {
        Element* e = &*it;
        if (e->paused || e->live == 0) continue;
        // The size is read again each round, so actions added to this node during the pass are
        // stepped too. Example: with A, B, C, if A's step removes B, slot 1 becomes null and is
        // skipped, C still runs, and compact() leaves A, C.
        for (size_t i = 0; i < e->actions.size(); ++i) {
            Action* a = e->actions[i];
            if (!a) continue;
            // The step may remove this action (or every action of the node).
            a->retain();
            a->step(dt);
            if (e->actions.size() > i && e->actions[i] == a && a->isDone()) {
                a->stop();
                // stop() may itself have removed the action, so the slot is compared again.
                if (e->actions.size() > i && e->actions[i] == a) {
                    removeSlot(*e, i);
                    dirty_ = true;
                }
            }
            a->release();
            // A pause made during a step holds back the node's remaining actions in this same
            // frame.
            if (e->paused) break;
        }
    }
    updating_ = false;
    compact();
}

}  // namespace engine
