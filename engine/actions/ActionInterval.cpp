/*
 * Drives actions that last for a time: step adds up frame time, turns it into a fraction from 0 to
 * 1 and calls update, where the concrete action sets the node's state. Containers hold retained
 * children and call the children's update with a local fraction instead of stepping them; the
 * endless repeat is the exception and forwards step. Actions read the node's starting state in
 * startWithTarget, so start has to come before update, and containers call stop when a child
 * finishes. User callbacks may cancel an action in the middle of an update, which is why
 * containers test cancelled_ after calling a child.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {

// The first step of an interval action counts as this much time: a zero
// duration ends in that step, anything longer needs another frame.
constexpr float kFirstTick = 1e-6f;

// Hands the new object's first reference to the autorelease pool, so callers must retain what they
// keep.
template <typename T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

float clamp01(float t) { return std::max(0.f, std::min(1.f, t)); }

uint8_t clampByte(float v) { return uint8_t(std::max(0.f, std::min(255.f, std::round(v)))); }

}  // namespace

// --- ActionInterval ---------------------------------------------------------

bool ActionInterval::initWithDuration(float duration) {
    // Never divide by zero; a zero duration ends in the first step.
    duration_ = std::fabs(duration) <= kFirstTick ? kFirstTick : duration;
    elapsed_ = 0.f;
    firstTick_ = true;
    return true;
}

// An action that has not stepped yet is not done, whatever its duration. With zero duration stored
// as kFirstTick, the first step makes elapsed_ equal to duration_ and ends it.
bool ActionInterval::isDone() const { return !firstTick_ && elapsed_ >= duration_; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.f;
    firstTick_ = true;
}

// The first step ignores dt, so a long frame before the start does not make the action jump ahead.
// With duration 1 and frames of 0.25, update gets about 0, then 0.25, then 0.5. elapsed_ may pass
// duration_; only the fraction is clamped, and RepeatForever uses the excess.
void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = kFirstTick;
    } else {
        elapsed_ += dt;
    }
    update(clamp01(elapsed_ / std::max(duration_, kFirstTick)));
}

// --- Sequence ---------------------------------------------------------------

Sequence* Sequence::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    auto* seq = new Sequence();
    if (!seq->initWithList(actions)) {
        // Initialization fails only when no child was taken, so nothing retained is lost here.
        delete seq;
        return nullptr;
    }
    return autoreleased(seq);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    return createWithList({one, two});
}

// Reads the list up to the first null: {a, null, b} keeps only a, and a null in front makes the
// result fail. ends_ holds the running end times, so durations 1, 2 and 0.5 give 1, 3 and 3.5.
bool Sequence::initWithList(const std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* a : actions) {
        if (!a) break;
        a->retain();
        actions_.push_back(a);
    }
    if (actions_.empty()) return false;
    float total = 0.f;
    for (FiniteTimeAction* a : actions_) {
        total += a->getDuration();
        ends_.push_back(total);
    }
    ActionInterval::initWithDuration(total);
    return true;
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : actions_) a->release();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : actions_) copies.push_back(a->clone());
    return createWithList(copies);
}

// Reverses the children and their order. One child without a reverse makes the whole result null.
Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return createWithList(reversed);
}

void Sequence::markCancelled() {
    ActionInterval::markCancelled();
    for (FiniteTimeAction* a : actions_) a->markCancelled();
}

// Starts no child yet. Each one is started when its turn comes, so that a child reading the node's
// state, as MoveTo does, sees what the earlier children left behind.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Finished children were stopped in update and later ones never started, so only the current
    // child may need a stop.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    t = clamp01(t);
    const float time = t * duration_;
    // One call can finish several children. With durations 1 and 2 and t = 0.5, time is 1.5: the
    // first child gets update(1) and stop, then the second starts and gets (1.5 - 1) / 2 = 0.25.
    while (current_ < actions_.size()) {
        if (cancelled_ || !target_) return;
        FiniteTimeAction* a = actions_[current_];
        const float end = ends_[current_];
        const float start = end - a->getDuration();
        if (!currentStarted_) {
            if (time < start) return;
            currentStarted_ = true;
            a->startWithTarget(target_);
            if (cancelled_) return;
        }
        // Testing t as well finishes the remaining children at the end even if rounding leaves
        // time just below the last end. Zero-length children come through here too, since their
        // start and end are the same.
        if (time >= end || t >= 1.f) {
            // This step is over; what is left of the frame goes to the next.
            a->update(1.f);
            if (cancelled_) return;
            a->stop();
            // Cleared before moving on, so the next child is started and a later stop does not
            // stop this one twice.
            currentStarted_ = false;
            ++current_;
            continue;
        }
        float d = a->getDuration();
        a->update(d > 0.f ? clamp01((time - start) / d) : 1.f);
        return;
    }
}

// --- Spawn ------------------------------------------------------------------

Spawn* Spawn::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    if (!spawn->initWithList(actions)) {
        delete spawn;
        return nullptr;
    }
    return autoreleased(spawn);
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    return createWithList({one, two});
}

// Lasts as long as its longest child. A null ends the list, as in Sequence.
bool Spawn::initWithList(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0.f;
    for (FiniteTimeAction* a : actions) {
        if (!a) break;
        a->retain();
        actions_.push_back(a);
        longest = std::max(longest, a->getDuration());
    }
    if (actions_.empty()) return false;
    finished_.assign(actions_.size(), false);
    ActionInterval::initWithDuration(longest);
    return true;
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : actions_) a->release();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : actions_) copies.push_back(a->clone());
    return createWithList(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* a : actions_) {
        FiniteTimeAction* r = a->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return createWithList(reversed);
}

void Spawn::markCancelled() {
    ActionInterval::markCancelled();
    for (FiniteTimeAction* a : actions_) a->markCancelled();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Clears the marks of an earlier run, so the spawn can be started again.
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    // Children that finished early were already stopped in update and must not be stopped again.
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const float time = clamp01(t) * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (cancelled_ || !target_) return;
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i];
        float d = a->getDuration();
        // Turns shared time into the child's own fraction. With durations 1 and 2 and t = 0.25,
        // time is 0.5 and the children get 0.5 and 0.25. Zero-length children, and all that are
        // left at t = 1, get exactly 1.
        float local = (d > 0.f && t < 1.f) ? clamp01(time / d) : 1.f;
        a->update(local);
        if (cancelled_) return;
        if (local >= 1.f) {
            a->stop();
            finished_[i] = true;
        }
    }
}

// --- Repeat -----------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) return nullptr;
    auto* r = new Repeat();
    r->inner_ = action;
    action->retain();
    r->times_ = times;
    r->ActionInterval::initWithDuration(action->getDuration() * float(times));
    return autoreleased(r);
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(r, times_) : nullptr;
}

void Repeat::markCancelled() {
    ActionInterval::markCancelled();
    inner_->markCancelled();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    total_ = 0;
    innerRunning_ = false;
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

// Counting rounds also ends the action as soon as the last one is played; with times_ at 0 it is
// done from the start.
bool Repeat::isDone() const { return total_ >= times_ || ActionInterval::isDone(); }

void Repeat::update(float t) {
    t = clamp01(t);
    // Position measured in rounds: with 2 rounds and t = 0.75 it is 1.5, so one round is complete
    // and the second is half way.
    const float rounds = t * float(times_);
    const bool instant = inner_->getDuration() <= kFirstTick;
    while (total_ < times_) {
        if (cancelled_ || !target_) return;
        // An instant round happens at its start; an interval round at its end.
        float due = instant ? float(total_) : float(total_ + 1);
        if (!(rounds >= due || t >= 1.f)) break;
        // A long frame can skip over whole rounds; each still gets its start, its final update and
        // its stop.
        if (!innerRunning_) inner_->startWithTarget(target_);
        inner_->update(1.f);
        if (cancelled_) return;
        inner_->stop();
        innerRunning_ = false;
        ++total_;
    }
    if (total_ < times_ && !instant) {
        if (!innerRunning_) {
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
        // Shows the unfinished round at its own fraction; the loop above has already counted the
        // complete ones.
        inner_->update(clamp01(rounds - float(total_)));
    }
}

// --- RepeatForever ----------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* r = new RepeatForever();
    r->inner_ = action;
    action->retain();
    // The duration covers a single round. It does not end the action: step never touches this
    // object's own elapsed_ or firstTick_, so isDone stays false.
    r->ActionInterval::initWithDuration(action->getDuration());
    return autoreleased(r);
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? create(r) : nullptr;
}

void RepeatForever::markCancelled() {
    ActionInterval::markCancelled();
    inner_->markCancelled();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

// Steps the inner action rather than updating it, because its elapsed time shows when a round ends
// and by how much it overran.
void RepeatForever::step(float dt) {
    inner_->step(dt);
    // The inner step may have run a callback that cancelled this action, and a new round must not
    // begin then.
    if (cancelled_ || !target_) return;
    if (inner_->isDone()) {
        float d = std::max(inner_->getDuration(), kFirstTick);
        float over = inner_->getElapsed() - inner_->getDuration();
        // Keeps less than one round of excess. With a round of 1 and an excess of 2.5, the next
        // round begins at 0.5 and the two whole rounds are not replayed. d is at least kFirstTick,
        // so the division is valid.
        if (over > d) over = std::fmod(over, d);
        inner_->stop();
        inner_->startWithTarget(target_);
        // The new round's first tick, then the time left over.
        inner_->step(0.f);
        if (cancelled_) return;
        inner_->step(over);
    }
}

// --- TargetedAction ---------------------------------------------------------

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    if (!target || !action) return nullptr;
    auto* t = new TargetedAction();
    t->forced_ = target;
    // Both the node and the action are retained, so the node lives at least as long as this
    // action.
    target->retain();
    t->inner_ = action;
    action->retain();
    t->ActionInterval::initWithDuration(action->getDuration());
    return autoreleased(t);
}

TargetedAction::~TargetedAction() {
    if (inner_) inner_->release();
    if (forced_) forced_->release();
}

// The copy acts on the same node, but has its own inner action.
TargetedAction* TargetedAction::clone() const { return create(forced_, inner_->clone()); }

TargetedAction* TargetedAction::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(forced_, r) : nullptr;
}

void TargetedAction::markCancelled() {
    ActionInterval::markCancelled();
    inner_->markCancelled();
}

void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The node passed in is used only for this wrapper's own bookkeeping; the inner action works
    // on forced_.
    inner_->startWithTarget(forced_);
}

void TargetedAction::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void TargetedAction::update(float t) { inner_->update(clamp01(t)); }

// --- DelayTime --------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    auto* d = new DelayTime();
    d->initWithDuration(duration);
    return autoreleased(d);
}

DelayTime* DelayTime::clone() const { return create(duration_); }
DelayTime* DelayTime::reverse() const { return create(duration_); }

// --- MoveBy / MoveTo ------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* m = new MoveBy();
    m->initWithDuration(duration, delta);
    return autoreleased(m);
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    ActionInterval::initWithDuration(duration);
    delta_ = delta;
    return true;
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // previous_ remembers the last position this action wrote, so that update can tell its own
    // movement from that of others.
    previous_ = start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Other actions moving the node at the same time add up.
    Vec2 current = target_->getPosition();
    // Whatever moved the node since the last update shifts the base. If this action wrote x = 1
    // and another added 5, the base goes from 0 to 5; with a delta of 10 and t = 0.2 the node then
    // goes to 7.
    start_ += current - previous_;
    Vec2 next = start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* m = new MoveTo();
    m->initWithDuration(duration, position);
    m->end_ = position;
    return autoreleased(m);
}

// Copies end_, not delta_, because delta_ depends on where the node stood at the last start.
MoveTo* MoveTo::clone() const { return create(duration_, end_); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Turns the fixed goal into an offset from the current position, after which MoveBy's update
    // does the work. Each start computes it afresh.
    delta_ = end_ - target->getPosition();
}

// --- ScaleTo / ScaleBy ----------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    auto* s = new ScaleTo();
    s->initWithDuration(duration, sx, sy);
    return autoreleased(s);
}

bool ScaleTo::initWithDuration(float duration, float sx, float sy) {
    ActionInterval::initWithDuration(duration);
    endX_ = sx;
    endY_ = sy;
    return true;
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

// The starting scale is read here rather than at creation, so earlier actions can change it first.
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    auto* s = new ScaleBy();
    s->initWithDuration(duration, sx, sy);
    return autoreleased(s);
}

ScaleBy* ScaleBy::clone() const { return create(duration_, endX_, endY_); }

ScaleBy* ScaleBy::reverse() const {
    // The reverse of a factor is its inverse: 4 becomes 0.25. A factor of zero has no inverse and
    // stays 0 to avoid dividing by zero.
    return create(duration_, endX_ != 0.f ? 1.f / endX_ : 0.f, endY_ != 0.f ? 1.f / endY_ : 0.f);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // endX_ and endY_ are factors in this class, so the absolute deltas set by ScaleTo are
    // replaced. A scale of 2 with factor 3 should reach 6, which gives a delta of 4.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

// --- RotateTo / RotateBy --------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* r = new RotateTo();
    r->initWithDuration(duration);
    r->to_ = degrees;
    return autoreleased(r);
}

RotateTo* RotateTo::clone() const { return create(duration_, to_); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Drops whole turns from the start angle, so 450 degrees counts as 90. The correction below
    // then picks the shorter way: from 350 to 10 the difference is -340, which becomes 20.
    start_ = std::fmod(target->getRotation(), 360.f);
    diff_ = to_ - start_;
    if (diff_ > 180.f) diff_ -= 360.f;
    if (diff_ < -180.f) diff_ += 360.f;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + diff_ * t);
}

RotateBy* RotateBy::create(float duration, float delta) {
    auto* r = new RotateBy();
    r->initWithDuration(duration);
    r->delta_ = delta;
    return autoreleased(r);
}

RotateBy* RotateBy::clone() const { return create(duration_, delta_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -delta_); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Keeps the full angle and delta, so a delta of 720 makes two complete turns.
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

// --- fades ----------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* f = new FadeTo();
    f->initWithDuration(duration, opacity);
    return autoreleased(f);
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    ActionInterval::initWithDuration(duration);
    to_ = opacity;
    return true;
}

FadeTo* FadeTo::clone() const { return create(duration_, to_); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Fades from the opacity the node has at this moment. FadeIn and FadeOut inherit this, so
    // FadeIn does not first set the node to 0.
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // An easing can push t past 1; clampByte then holds the result in range. From 0 to 255 at t =
    // 1.1 the sum is 280.5 and the opacity stays 255.
    if (target_) target_->setOpacity(clampByte(float(from_) + (float(to_) - float(from_)) * t));
}

FadeIn* FadeIn::create(float duration) {
    auto* f = new FadeIn();
    f->initWithDuration(duration, 255);
    return autoreleased(f);
}

FadeIn* FadeIn::clone() const { return create(duration_); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) {
    auto* f = new FadeOut();
    f->initWithDuration(duration, 0);
    return autoreleased(f);
}

FadeOut* FadeOut::clone() const { return create(duration_); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

// --- tints ----------------------------------------------------------------

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return create(duration, Color3B(r, g, b));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* a = new TintTo();
    a->initWithDuration(duration);
    a->to_ = color;
    return autoreleased(a);
}

TintTo* TintTo::clone() const { return create(duration_, to_); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    // Works in float, because the difference between two channels can be negative.
    auto mix = [t](uint8_t a, uint8_t b) { return clampByte(float(a) + (float(b) - float(a)) * t); };
    target_->setColor(Color3B(mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)));
}

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    auto* a = new TintBy();
    a->initWithDuration(duration);
    a->dr_ = dr;
    a->dg_ = dg;
    a->db_ = db;
    return autoreleased(a);
}

TintBy* TintBy::clone() const { return create(duration_, dr_, dg_, db_); }
// Negating an int16_t yields an int, hence the casts. The reverse may not restore a colour that
// hit a limit: 200 + 100 stops at 255, and 255 - 100 is 155.
TintBy* TintBy::reverse() const { return create(duration_, int16_t(-dr_), int16_t(-dg_), int16_t(-db_)); }

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    Color3B c = target->getColor();
    fromR_ = c.r;
    fromG_ = c.g;
    fromB_ = c.b;
}

void TintBy::update(float t) {
    if (!target_) return;
    // Each value is computed from the starting colour, not from the last one written, so clamping
    // and rounding errors do not add up over frames.
    target_->setColor(Color3B(clampByte(fromR_ + dr_ * t), clampByte(fromG_ + dg_ * t), clampByte(fromB_ + db_ * t)));
}

// --- Bezier ---------------------------------------------------------------

float BezierBy::bezierAt(float a, float b, float c, float d, float t) {
    float u = 1.f - t;
    return u * u * u * a + 3.f * t * u * u * b + 3.f * t * t * u * c + t * t * t * d;
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* b = new BezierBy();
    b->initWithDuration(duration, config);
    return autoreleased(b);
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
    ActionInterval::initWithDuration(duration);
    config_ = config;
    return true;
}

BezierBy* BezierBy::clone() const { return create(duration_, config_); }

// Walks the same curve from its far end, so the control points swap places and are measured from
// there. On one axis, with points 2 and 7 and end 10, the result has points -3 and -8 and end -10.
BezierBy* BezierBy::reverse() const {
    BezierConfig r;
    r.endPosition = -config_.endPosition;
    r.controlPoint_1 = config_.controlPoint_2 - config_.endPosition;
    r.controlPoint_2 = config_.controlPoint_1 - config_.endPosition;
    return create(duration_, r);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    previousPosition_ = startPosition_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (!target_) return;
    // The configuration is relative to the start, so the first curve point is 0 and the result is
    // an offset.
    float x = bezierAt(0.f, config_.controlPoint_1.x, config_.controlPoint_2.x, config_.endPosition.x, t);
    float y = bezierAt(0.f, config_.controlPoint_1.y, config_.controlPoint_2.y, config_.endPosition.y, t);
    Vec2 current = target_->getPosition();
    // Adds in movement made by others since the last update, as MoveBy does.
    startPosition_ += current - previousPosition_;
    Vec2 next = startPosition_ + Vec2(x, y);
    target_->setPosition(next);
    previousPosition_ = next;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* b = new BezierTo();
    b->initWithDuration(duration, config);
    return autoreleased(b);
}

bool BezierTo::initWithDuration(float duration, const BezierConfig& config) {
    BezierBy::initWithDuration(duration, config);
    // Keeps the absolute points apart, because startWithTarget overwrites config_ with relative
    // ones. Clones and later starts need the unchanged values.
    toConfig_ = config;
    return true;
}

BezierTo* BezierTo::clone() const { return create(duration_, toConfig_); }

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    config_.controlPoint_1 = toConfig_.controlPoint_1 - startPosition_;
    config_.controlPoint_2 = toConfig_.controlPoint_2 - startPosition_;
    config_.endPosition = toConfig_.endPosition - startPosition_;
}

// --- Jump -----------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* j = new JumpBy();
    j->initWithDuration(duration, delta, height, jumps);
    return autoreleased(j);
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps) {
    ActionInterval::initWithDuration(duration);
    delta_ = delta;
    height_ = height;
    // At least one jump, so that a zero or negative count still gives a hop.
    jumps_ = std::max(1, jumps);
    return true;
}

JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
JumpBy* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    previousPosition_ = startPosition_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    float frac = std::fmod(t * float(jumps_), 1.f);
    // Past the end an easing could give t = 1.05, which would begin another hop; zero keeps the
    // node on the line.
    if (t >= 1.f) frac = 0.f;
    // The parabola is 0 at both ends of a hop and reaches height_ in the middle. With 2 jumps and
    // t = 0.25, frac is 0.5 and the hop adds the full height. The vertical part of delta_ is added
    // on top.
    float y = height_ * 4.f * frac * (1.f - frac) + delta_.y * t;
    float x = delta_.x * t;
    Vec2 current = target_->getPosition();
    startPosition_ += current - previousPosition_;
    Vec2 next = startPosition_ + Vec2(x, y);
    target_->setPosition(next);
    previousPosition_ = next;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* j = new JumpTo();
    j->initWithDuration(duration, position, height, jumps);
    j->end_ = position;
    return autoreleased(j);
}

JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Until this point delta_ holds the absolute goal given at creation; here it becomes the
    // offset from the start.
    delta_ = end_ - startPosition_;
}

// --- Blink ----------------------------------------------------------------

Blink* Blink::create(float duration, int times) {
    auto* b = new Blink();
    b->initWithDuration(duration);
    b->times_ = std::max(1, times);
    return autoreleased(b);
}

Blink* Blink::clone() const { return create(duration_, times_); }
Blink* Blink::reverse() const { return create(duration_, times_); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::stop() {
    // Puts back the visibility seen at the start, even when the action is stopped half way through
    // a blink.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

void Blink::update(float t) {
    // Leaves the last state alone at the end, since stop restores the original one.
    if (!target_ || t >= 1.f) return;
    float slice = 1.f / float(times_);
    float m = std::fmod(t, slice);
    // Each slice is hidden in its first half and visible in its second. With 2 blinks a slice is
    // 0.5: t = 0.1 hides the node, 0.3 shows it and 0.6 hides it again.
    target_->setVisible(m > slice / 2.f);
}

}  // namespace engine
