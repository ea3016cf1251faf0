#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager calls step(dt)
// every frame while the action runs and stops it once isDone() answers true.
class Action : public Ref {
public:
    static const int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    // The opposite action, or null when there is none.
    virtual Action* reverse() const { return nullptr; }
    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt);
    // t in [0, 1].
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    unsigned int getFlags() const { return flags_; }
    void setFlags(unsigned int flags) { flags_ = flags; }

    // Set when the action manager drops the action (its node was stopped or
    // removed) so composite actions run no further step in the same frame.
    virtual void markCancelled() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
    unsigned int flags_ = 0;
    bool cancelled_ = false;
};

// An action with a duration (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    float duration_ = 0.f;
};

}  // namespace engine
