// Utilities: action sequences and delays.
#include "game/utils/Utilities.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Node.h"

// Gives null for a null or empty list and for one whose first entry is null. A single usable
// action comes back as itself, without a Sequence around it: {a, null, b} returns a, and b is
// dropped.
engine::FiniteTimeAction* Utilities::makeSequence(const ActionArray* actions) {
    if (actions == nullptr || actions->empty()) return nullptr;
    ActionArray chain;
    for (engine::FiniteTimeAction* action : *actions) {
        if (action == nullptr) break;  // the chain ends at the first null entry
        chain.push_back(action);
    }
    if (chain.empty()) return nullptr;
    if (chain.size() == 1) return chain.front();
    return engine::Sequence::createWithList(chain);
}

// The node runs its own removal as the second step of a sequence, after the delay.
void Utilities::killAfterDelay(engine::Node* node, float seconds) {
    if (node == nullptr) return;
    node->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                             engine::RemoveSelf::create(true)));
}

// Does nothing unless both node and call are given.
void Utilities::runAfterDelay(engine::Node* node, engine::CallFunc* call, float seconds) {
    if (node == nullptr || call == nullptr) return;
    node->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), call));
}
