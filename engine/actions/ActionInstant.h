/*
 * Declares actions that take effect at once rather than over time. They differ in what update does
 * and in whether they can be reversed; calls and visibility switches to shown or hidden have a
 * reverse, the others keep the null default. The done flag reports completion but does not block a
 * second update, so whoever drives the action must call update once per start.
 */
#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace engine {

// An action that does its work in its first step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    ActionInstant* clone() const override = 0;
    // Null means that no reverse exists; a sequence or spawn holding such an action then returns
    // null from its own reverse.
    ActionInstant* reverse() const override { return nullptr; }

protected:
    bool done_ = false;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& func);
    CallFunc* clone() const override;
    CallFunc* reverse() const override;
    void update(float t) override;
    // The hook that subclasses replace to change what is called; update handles the done flag
    // around it.
    virtual void execute();

protected:
    std::function<void()> func_;
};

// A call that gets the action's target.
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(const std::function<void(Node*)>& func);
    CallFuncN* clone() const override;
    void execute() override;

protected:
    // Separate from the inherited func_, which stays empty in objects made by this class's create.
    std::function<void(Node*)> funcN_;
};

// Has no reverse, because the position the node had before is not recorded.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;
    void update(float t) override;

protected:
    Vec2 position_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
};

// Flips whatever state the node has when the action runs, so running it twice restores the first
// state.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    void update(float t) override;
};

// Removes the target from its parent (with cleanup unless asked otherwise).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    void update(float t) override;

protected:
    bool cleanup_ = true;
};

}  // namespace engine
