#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace engine {

// An action spread over a duration. The first step after the action starts
// counts as (almost) no time: a zero duration ends in it, while any real
// duration, even 0.001 s, ends no earlier than the next frame. Later steps
// add the frame time, and update() gets elapsed / duration clamped to [0, 1].
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    bool isDone() const override;
    void step(float dt) override;
    void startWithTarget(Node* target) override;
    float getElapsed() const { return elapsed_; }
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

protected:
    float elapsed_ = 0.f;
    bool firstTick_ = true;
};

// Runs its actions one after the other on one time line: time left over when
// one ends goes to the next, so several short steps (and any run of instant
// ones) can finish within one frame.
class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c, nullptr); stops at the first null.
    template <typename... A>
    static Sequence* create(A... actions) {
        return createWithList({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions) { return createWithList(actions); }
    // Up to the first null of the list; null when the list starts with null.
    static Sequence* createWithList(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    ~Sequence() override;

    Sequence* clone() const override;
    void markCancelled() override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Done once every step has finished (a run of instant steps: at once).
    bool isDone() const override { return current_ >= actions_.size() || ActionInterval::isDone(); }
    size_t getActionCount() const { return actions_.size(); }

protected:
    bool initWithList(const std::vector<FiniteTimeAction*>& actions);
    std::vector<FiniteTimeAction*> actions_;
    std::vector<float> ends_;  // end time of each step
    size_t current_ = 0;       // first step not yet finished
    bool currentStarted_ = false;
};

// Runs its actions at the same time; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    template <typename... A>
    static Spawn* create(A... actions) {
        return createWithList({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions) { return createWithList(actions); }
    static Spawn* createWithList(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    ~Spawn() override;

    Spawn* clone() const override;
    void markCancelled() override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    bool initWithList(const std::vector<FiniteTimeAction*>& actions);
    std::vector<FiniteTimeAction*> actions_;
    std::vector<bool> finished_;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;
    Repeat* clone() const override;
    void markCancelled() override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    bool isDone() const override;
    FiniteTimeAction* getInnerAction() const { return inner_; }

protected:
    FiniteTimeAction* inner_ = nullptr;
    unsigned int times_ = 0;
    unsigned int total_ = 0;  // repetitions finished
    bool innerRunning_ = false;
};

// Repeats an interval action until stopped; time left over at the end of one
// round goes to the next.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    RepeatForever* clone() const override;
    void markCancelled() override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    ActionInterval* inner_ = nullptr;
};

// Runs an action on another node than the one it is run on (a container
// fading one of its children in a sequence of its own). The other node is
// retained while the action lives.
class TargetedAction : public ActionInterval {
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    ~TargetedAction() override;
    TargetedAction* clone() const override;
    void markCancelled() override;
    TargetedAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Node* getForcedTarget() const { return forced_; }

protected:
    Node* forced_ = nullptr;
    FiniteTimeAction* inner_ = nullptr;
};

// Waits; DelayTime::create(0) ends in its first step.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float) override {}
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    bool initWithDuration(float duration, const Vec2& delta);
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    bool initWithDuration(float duration, float sx, float sy);
    float startX_ = 1.f, startY_ = 1.f, endX_ = 1.f, endY_ = 1.f, deltaX_ = 0.f, deltaY_ = 0.f;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
};

class RotateTo : public ActionInterval {
public:
    // Turns the shorter way round to the given angle (degrees, clockwise).
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float to_ = 0.f, start_ = 0.f, diff_ = 0.f;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float delta_ = 0.f, start_ = 0.f;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    bool initWithDuration(float duration, uint8_t opacity);
    uint8_t to_ = 255, from_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    static TintTo* create(float duration, const Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Color3B to_, from_;
};

class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    int16_t dr_ = 0, dg_ = 0, db_ = 0;
    int16_t fromR_ = 0, fromG_ = 0, fromB_ = 0;
};

// Cubic Bezier: from the start through the two control points to the end.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

// Follows a cubic Bezier relative to the start position. Subclasses may
// override update(t) and read the protected state.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    const BezierConfig& getConfig() const { return config_; }

    // Point of the cubic Bezier a, b, c, d at t (one axis).
    static float bezierAt(float a, float b, float c, float d, float t);

protected:
    BezierConfig config_;  // relative to the start
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

// Follows a cubic Bezier through absolute points.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    BezierTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    BezierConfig toConfig_;
};

class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    bool initWithDuration(float duration, const Vec2& delta, float height, int jumps);
    Vec2 delta_;
    float height_ = 0.f;
    int jumps_ = 1;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    Vec2 end_;
};

// Toggles visibility `times` times over the duration; restores it on stop.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    int times_ = 1;
    bool originalVisible_ = true;
};

}  // namespace engine
