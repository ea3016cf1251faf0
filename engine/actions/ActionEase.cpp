/*
 * Reshapes the time of a wrapped interval action: the wrapper is timed like any interval action,
 * sends its progress t through a curve and hands the result to the inner action's update. The
 * inner action's own step is not used, so the elapsed time is kept by the wrapper alone. Creation
 * goes through one helper that refuses null, retains the inner action and autoreleases the
 * wrapper; curve parameters are set after that. Start, stop and cancel are passed on to the inner
 * action.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Gives null for a null inner action, and each create below passes that null on to its caller. The
// result is autoreleased, so a caller that keeps it must retain it.
template <typename T>
T* makeEase(ActionInterval* inner) {
    if (!inner) return nullptr;
    auto* e = new T();
    e->initWithAction(inner);
    e->autorelease();
    return e;
}

// Four parabolas that meet at height 1, at t = 1/2.75, 2/2.75 and 2.5/2.75. Each later one is
// shifted to its own centre and dips less: to 0.75, 0.9375 and 0.984375. For t = 0.5 the second
// applies: t becomes about -0.04545, giving 0.015625 + 0.75 = 0.765625.
float bounceOut(float t) {
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    ActionInterval::initWithDuration(action->getDuration());
    action->retain();
    inner_ = action;
    return true;
}

void ActionEase::markCancelled() {
    ActionInterval::markCancelled();
    // Containers test their own cancelled_ flag while updating, so the mark has to reach the inner
    // action as well.
    if (inner_) inner_->markCancelled();
}

// Needs a successful initWithAction first, because inner_ is used here without a null check.
void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // Some curves only come close to their ends: the exponential ease-in gives 2^-10, about 0.001,
    // at t = 0. Passing exact 0 and 1 through lets the inner action start and finish precisely.
    // Values in between are not clamped and may leave 0..1.
    float e = ((t == 0.f || t == 1.f) && pinsEndpoints()) ? t : ease(t);
    inner_->update(e);
}

// --- rate easings ---------------------------------------------------------

#define ENGINE_EASE_RATE_IMPL(NAME)                                      \
    NAME* NAME::create(ActionInterval* action, float rate) {            \
        NAME* e = makeEase<NAME>(action);                               \
        if (e) e->rate_ = rate;                                         \
        return e;                                                       \
    }                                                                   \
    NAME* NAME::clone() const { return create(inner_->clone(), rate_); }

// The inner action is cloned along with the wrapper, because it holds the progress state and two
// wrappers sharing it would disturb each other.
ENGINE_EASE_RATE_IMPL(EaseIn)
ENGINE_EASE_RATE_IMPL(EaseOut)
ENGINE_EASE_RATE_IMPL(EaseInOut)

float EaseIn::ease(float t) const { return std::pow(t, rate_); }
// The rate is a divisor here, so it must not be zero. With rate 2, t = 0.25 gives 0.5.
float EaseOut::ease(float t) const { return std::pow(t, 1.f / rate_); }
float EaseInOut::ease(float t) const {
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, rate_);
    return 1.f - 0.5f * std::pow(2.f - t, rate_);
}

// --- elastic --------------------------------------------------------------

#define ENGINE_EASE_ELASTIC_IMPL(NAME)                                   \
    NAME* NAME::create(ActionInterval* action, float period) {          \
        NAME* e = makeEase<NAME>(action);                               \
        if (e) e->period_ = period;                                     \
        return e;                                                       \
    }                                                                   \
    NAME* NAME::clone() const { return create(inner_->clone(), period_); }

ENGINE_EASE_ELASTIC_IMPL(EaseElasticIn)
ENGINE_EASE_ELASTIC_IMPL(EaseElasticOut)
ENGINE_EASE_ELASTIC_IMPL(EaseElasticInOut)

float EaseElasticIn::ease(float t) const {
    // A shift of a quarter period puts the sine at -1 when the shifted t is 0, so the curve ends
    // at exactly 1 in theory. period_ must not be zero.
    float s = period_ / 4.f;
    t -= 1.f;
    return -std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / period_);
}

float EaseElasticOut::ease(float t) const {
    float s = period_ / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period_) + 1.f;
}

float EaseElasticInOut::ease(float t) const {
    // A period of zero or less falls back to 0.45, which keeps the divisions below valid.
    float period = period_ > 0.f ? period_ : 0.3f * 1.5f;
    float s = period / 4.f;
    t = t * 2.f - 1.f;
    if (t < 0.f) return -0.5f * std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / period);
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) * 0.5f + 1.f;
}

// --- plain easings --------------------------------------------------------

#define ENGINE_EASE_PLAIN_IMPL(NAME)                                        \
    NAME* NAME::create(ActionInterval* action) { return makeEase<NAME>(action); } \
    NAME* NAME::clone() const { return create(inner_->clone()); }

ENGINE_EASE_PLAIN_IMPL(EaseBackIn)
ENGINE_EASE_PLAIN_IMPL(EaseBackOut)
ENGINE_EASE_PLAIN_IMPL(EaseBackInOut)
ENGINE_EASE_PLAIN_IMPL(EaseSineIn)
ENGINE_EASE_PLAIN_IMPL(EaseSineOut)
ENGINE_EASE_PLAIN_IMPL(EaseSineInOut)
ENGINE_EASE_PLAIN_IMPL(EaseBounceIn)
ENGINE_EASE_PLAIN_IMPL(EaseBounceOut)
ENGINE_EASE_PLAIN_IMPL(EaseBounceInOut)
ENGINE_EASE_PLAIN_IMPL(EaseExponentialIn)
ENGINE_EASE_PLAIN_IMPL(EaseExponentialOut)
ENGINE_EASE_PLAIN_IMPL(EaseQuadraticActionIn)
ENGINE_EASE_PLAIN_IMPL(EaseQuadraticActionOut)

namespace {
// Sets how far the back curves swing past their ends; with this value the ease-in dips to about
// -0.1 near t = 0.42.
constexpr float kOvershoot = 1.70158f;
}

float EaseBackIn::ease(float t) const { return t * t * ((kOvershoot + 1.f) * t - kOvershoot); }

// The ease-in turned around both axes: t = 0.5 gives about 1.088 here and -0.088 there.
float EaseBackOut::ease(float t) const {
    t -= 1.f;
    return t * t * ((kOvershoot + 1.f) * t + kOvershoot) + 1.f;
}

float EaseBackInOut::ease(float t) const {
    const float s = kOvershoot * 1.525f;
    t *= 2.f;
    if (t < 1.f) return (t * t * ((s + 1.f) * t - s)) / 2.f;
    t -= 2.f;
    return (t * t * ((s + 1.f) * t + s)) / 2.f + 1.f;
}

float EaseSineIn::ease(float t) const { return 1.f - std::cos(t * kPi / 2.f); }
float EaseSineOut::ease(float t) const { return std::sin(t * kPi / 2.f); }
float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(kPi * t) - 1.f); }

float EaseBounceOut::ease(float t) const { return bounceOut(t); }
// Plays the bounce backwards and upside down, so the small bounces come first.
float EaseBounceIn::ease(float t) const { return 1.f - bounceOut(1.f - t); }
// Each half runs a full bounce at half height: t = 0.25 gives (1 - 0.765625) * 0.5, about 0.117.
float EaseBounceInOut::ease(float t) const {
    if (t < 0.5f) return (1.f - bounceOut(1.f - 2.f * t)) * 0.5f;
    return bounceOut(2.f * t - 1.f) * 0.5f + 0.5f;
}

float EaseExponentialIn::ease(float t) const { return std::pow(2.f, 10.f * (t - 1.f)); }
float EaseExponentialOut::ease(float t) const { return 1.f - std::pow(2.f, -10.f * t); }
float EaseQuadraticActionIn::ease(float t) const { return t * t; }
float EaseQuadraticActionOut::ease(float t) const { return -t * (t - 2.f); }

// --- cubic Bezier ---------------------------------------------------------

EaseCubicBezier* EaseCubicBezier::create(ActionInterval* action, float p0, float p1, float p2, float p3) {
    EaseCubicBezier* e = makeEase<EaseCubicBezier>(action);
    if (e) e->setBezierParamer(p0, p1, p2, p3);
    return e;
}

EaseCubicBezier* EaseCubicBezier::clone() const { return create(inner_->clone(), p0_, p1_, p2_, p3_); }

// Evaluates the curve directly at t; t is the curve parameter, not an x coordinate to solve for.
float EaseCubicBezier::ease(float t) const { return BezierBy::bezierAt(p0_, p1_, p2_, p3_, t); }

}  // namespace engine
