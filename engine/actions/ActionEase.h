/*
 * Declares actions that wrap another interval action and change its pace without changing its
 * length. The base class owns the inner action and does the forwarding; a concrete easing supplies
 * a pure function from t to eased t, plus create and clone. Families that share a parameter keep
 * it in an intermediate class, and macros stamp out the classes that differ only in their curve.
 * The curve is evaluated on each update, so a parameter changed while running takes effect at the
 * next one.
 */
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Wraps an interval action and reshapes its time curve; every easing maps 0
// to 0 and 1 to 1.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    // Retains the action and takes over its duration. Returns false for null and leaves inner_
    // unset, in which case the wrapper must not be started.
    bool initWithAction(ActionInterval* action);
    // The pointer is borrowed: the wrapper keeps its own reference, so the caller must not release
    // it.
    ActionInterval* getInnerAction() const { return inner_; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionEase* clone() const override = 0;
    void markCancelled() override;
    // The eased time for t.
    virtual float ease(float t) const = 0;
    // Whether 0 and 1 map to themselves exactly.
    virtual bool pinsEndpoints() const { return true; }

protected:
    // Holds one reference, taken in initWithAction and dropped in the destructor.
    ActionInterval* inner_ = nullptr;
};

// Easing with a rate (power curves).
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return rate_; }
    void setRate(float rate) { rate_ = rate; }

protected:
    // Exponent of the power curve; create overwrites this default with its argument.
    float rate_ = 2.f;
};

// clone returns the concrete type, so a copy needs no cast.
#define ENGINE_EASE_RATE(NAME)                                        \
    class NAME : public EaseRateAction {                              \
    public:                                                           \
        static NAME* create(ActionInterval* action, float rate);      \
        NAME* clone() const override;                                 \
        float ease(float t) const override;                           \
    };

ENGINE_EASE_RATE(EaseIn)
ENGINE_EASE_RATE(EaseOut)
ENGINE_EASE_RATE(EaseInOut)
#undef ENGINE_EASE_RATE

class EaseElastic : public ActionEase {
public:
    float getPeriod() const { return period_; }
    void setPeriod(float period) { period_ = period; }

protected:
    // Length of one oscillation as a fraction of the whole duration: 0.3 fits a little over three
    // swings into the action.
    float period_ = 0.3f;
};

// The default argument has to match the initial value of period_, since create writes it in any
// case.
#define ENGINE_EASE_ELASTIC(NAME)                                              \
    class NAME : public EaseElastic {                                          \
    public:                                                                    \
        static NAME* create(ActionInterval* action, float period = 0.3f);      \
        NAME* clone() const override;                                          \
        float ease(float t) const override;                                    \
    };

ENGINE_EASE_ELASTIC(EaseElasticIn)
ENGINE_EASE_ELASTIC(EaseElasticOut)
ENGINE_EASE_ELASTIC(EaseElasticInOut)
#undef ENGINE_EASE_ELASTIC

#define ENGINE_EASE_PLAIN(NAME)                              \
    class NAME : public ActionEase {                         \
    public:                                                  \
        static NAME* create(ActionInterval* action);         \
        NAME* clone() const override;                        \
        float ease(float t) const override;                  \
    };

ENGINE_EASE_PLAIN(EaseBackIn)
ENGINE_EASE_PLAIN(EaseBackOut)
ENGINE_EASE_PLAIN(EaseBackInOut)
ENGINE_EASE_PLAIN(EaseSineIn)
ENGINE_EASE_PLAIN(EaseSineOut)
ENGINE_EASE_PLAIN(EaseSineInOut)
ENGINE_EASE_PLAIN(EaseBounceIn)
ENGINE_EASE_PLAIN(EaseBounceOut)
ENGINE_EASE_PLAIN(EaseBounceInOut)
ENGINE_EASE_PLAIN(EaseExponentialIn)
ENGINE_EASE_PLAIN(EaseExponentialOut)
ENGINE_EASE_PLAIN(EaseQuadraticActionIn)
ENGINE_EASE_PLAIN(EaseQuadraticActionOut)
#undef ENGINE_EASE_PLAIN

// Time curve given by a one-dimensional cubic Bezier through p0..p3 (p0 = 0
// and p3 = 1 keep the endpoints).
class EaseCubicBezier : public ActionEase {
public:
    static EaseCubicBezier* create(ActionInterval* action, float p0, float p1, float p2, float p3);
    EaseCubicBezier* clone() const override;
    float ease(float t) const override;
    // Sends 0 and 1 through the curve too, so p0 and p3 decide the real start and end values. With
    // p0 = 0.2 the inner action begins at 0.2.
    bool pinsEndpoints() const override { return false; }
    // Stores the four values unchecked; they may lie outside 0..1.
    void setBezierParamer(float p0, float p1, float p2, float p3) {
        p0_ = p0; p1_ = p1; p2_ = p2; p3_ = p3;
    }

protected:
    // These defaults give a smooth start and end: t = 0.25 maps to 0.15625.
    float p0_ = 0.f, p1_ = 0.f, p2_ = 1.f, p3_ = 1.f;
};

}  // namespace engine
