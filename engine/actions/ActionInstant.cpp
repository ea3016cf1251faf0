/*
 * Runs actions whose whole effect happens in one update call. A step marks the action done and
 * calls update(1), while containers such as sequences call update directly, so each update sets
 * done_ itself. Starting clears the flag, which lets a repeat run the same object again. The
 * create functions return autoreleased objects.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {
template <typename T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}
}  // namespace

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    // Set before the virtual call, so the action counts as done even if an override leaves the
    // flag alone.
    done_ = true;
    update(1.f);
}

void ActionInstant::update(float) { done_ = true; }

CallFunc* CallFunc::create(const std::function<void()>& func) {
    auto* a = new CallFunc();
    a->func_ = func;
    return autoreleased(a);
}

CallFunc* CallFunc::clone() const { return create(func_); }
// clone is virtual, so a CallFuncN that inherits this reverses to another CallFuncN.
CallFunc* CallFunc::reverse() const { return clone(); }

void CallFunc::update(float) {
    // Set first, so the callback already sees the action as done.
    done_ = true;
    execute();
}

void CallFunc::execute() {
    // Calling an empty std::function throws, so an empty one is skipped and the action simply
    // completes.
    if (func_) func_();
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& func) {
    auto* a = new CallFuncN();
    a->funcN_ = func;
    return autoreleased(a);
}

CallFuncN* CallFuncN::clone() const { return create(funcN_); }

void CallFuncN::execute() {
    if (funcN_) funcN_(target_);
}

Place* Place::create(const Vec2& position) {
    auto* a = new Place();
    a->position_ = position;
    return autoreleased(a);
}

Place* Place::clone() const { return create(position_); }

void Place::update(float) {
    done_ = true;
    if (target_) target_->setPosition(position_);
}

Show* Show::create() { return autoreleased(new Show()); }
Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }

void Show::update(float) {
    done_ = true;
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

void Hide::update(float) {
    done_ = true;
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new ToggleVisibility()); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }

void ToggleVisibility::update(float) {
    done_ = true;
    if (target_) target_->setVisible(!target_->isVisible());
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->cleanup_ = cleanup;
    return autoreleased(a);
}

RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }

void RemoveSelf::update(float) {
    done_ = true;
    // The removal comes last, so no member is used after a call that may change the node's ties to
    // its actions.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace engine
