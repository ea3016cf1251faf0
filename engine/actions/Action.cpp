/*
 * Default behaviour for actions: stop clears target_ but leaves originalTarget_ readable, and step
 * and update do nothing.
 */
#include "engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    originalTarget_ = target_ = target;
    // Lets an action that was cancelled earlier run again.
    cancelled_ = false;
}

void Action::stop() { target_ = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

}  // namespace engine
