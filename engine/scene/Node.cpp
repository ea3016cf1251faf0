#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ShaderProgram.h"

namespace engine {

namespace {

uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

}  // namespace

Node::Node() = default;

Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    if (userObject_) userObject_->release();
    if (shaderProgram_) shaderProgram_->release();
    Director* director = Director::getInstance();
    if (mayHaveListeners_) {
        if (auto* dispatcher = director->getEventDispatcher()) dispatcher->removeEventListenersForTarget(this);
    }
    if (mayBeScheduled_) {
        if (auto* scheduler = director->getScheduler()) scheduler->unscheduleAllForTarget(this);
    }
}

Node* Node::create() {
    auto* node = new Node();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool Node::init() { return true; }

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }
ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }
EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

// --- children -------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0, child ? child->tag_ : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->tag_ : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        log("Node: addChild with a null child ignored");
        return;
    }
    if (child->parent_) {
        log("Node: child already has a parent; addChild ignored");
        return;
    }
    if (child == this || child->isAncestorOf(this)) {
        log("Node: a node cannot be its own descendant; addChild ignored");
        return;
    }
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) {
        log("Node: addChild with a null child ignored");
        return;
    }
    child->name_ = name;
    addChild(child, localZOrder, child->tag_);
}

void Node::insertChild(Node* child, int z) {
    child->retain();
    child->indexHint_ = children_.size();
    // Most nodes get a few children (a tile its picture and effects): one
    // allocation for them instead of growing 1, 2, 4.
    if (children_.capacity() == 0) children_.reserve(4);
    children_.push_back(child);
    child->localZOrder_ = z;
    child->orderOfArrival_ = nextArrival();
    child->setParent(this);
    reorderDirty_ = true;
    if (child->usingNormalized_) child->applyNormalizedPosition();
    if (running_) {
        child->onEnter();
        if (transitionFinished_) child->onEnterTransitionDidFinish();
    }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    size_t index = indexOfChild(child);
    if (index == children_.size()) return;
    detachChild(child, index, cleanup);
}

size_t Node::indexOfChild(const Node* child) const {
    const size_t n = children_.size();
    if (n == 0) return n;
    // A child sits at its hint or below it (earlier siblings left since it
    // was placed); a child is in the list at most once, so the first match
    // either way is the one a search from the front finds.
    const size_t start = std::min(child->indexHint_, n - 1);
    for (size_t i = start + 1; i-- > 0;)
        if (children_[i] == child) return i;
    for (size_t i = start + 1; i < n; ++i)
        if (children_[i] == child) return i;
    return n;
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // Keep the child alive through its exit callbacks.
    child->retain();
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // Exit callbacks may have changed the children; look the child up again.
    if (index >= children_.size() || children_[index] != child) {
        index = indexOfChild(child);
        if (index == children_.size()) {
            child->release();
            return;
        }
    }
    children_.erase(children_.begin() + long(index));
    child->setParent(nullptr);
    child->release();  // the parent's reference
    child->release();  // ours
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> leaving;
    leaving.swap(children_);
    for (Node* child : leaving) {
        if (running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->setParent(nullptr);
        child->release();
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextArrival();
    reorderDirty_ = true;
}

void Node::sortAllChildren() {
    if (!reorderDirty_) return;
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->indexHint_ = i;
    reorderDirty_ = false;
}

void Node::setLocalZOrder(int z) {
    if (localZOrder_ == z) return;
    localZOrder_ = z;
    if (parent_) parent_->reorderDirty_ = true;
}

Node* Node::getChildByTag(int tag) const {
    if (tag == INVALID_TAG) return nullptr;
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

bool Node::isAncestorOf(const Node* other) const {
    for (const Node* n = other ? other->parent_ : nullptr; n; n = n->parent_)
        if (n == this) return true;
    return false;
}

// --- geometry -------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
    usingNormalized_ = false;
}

void Node::setPositionNormalized(const Vec2& normalized) {
    normalizedPosition_ = normalized;
    usingNormalized_ = true;
    applyNormalizedPosition();
}

void Node::applyNormalizedPosition() {
    if (!parent_) return;
    const Size& s = parent_->getContentSize();
    position_ = Vec2(normalizedPosition_.x * s.width, normalizedPosition_.y * s.height);
}

Vec2 Node::getPositionNormalized() const {
    if (usingNormalized_) return normalizedPosition_;
    if (!parent_) return Vec2();
    const Size& s = parent_->getContentSize();
    return Vec2(s.width != 0.f ? position_.x / s.width : 0.f, s.height != 0.f ? position_.y / s.height : 0.f);
}

void Node::setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    for (Node* child : children_)
        if (child->usingNormalized_) child->applyNormalizedPosition();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

void Node::setScale(float scale) { scaleX_ = scaleY_ = scale; }
void Node::setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
void Node::setScaleX(float sx) { scaleX_ = sx; }
void Node::setScaleY(float sy) { scaleY_ = sy; }
void Node::setRotation(float degrees) { rotation_ = degrees; }
void Node::setSkewX(float degrees) { skewX_ = degrees; }
void Node::setSkewY(float degrees) { skewY_ = degrees; }

AffineTransform Node::getNodeToParentTransform() const {
    AffineTransform t;
    t.tx = position_.x;
    t.ty = position_.y;
    if (rotation_ != 0.f) {
        // Clockwise degrees.
        float rad = -rotation_ * kDegToRad;
        AffineTransform r;
        r.a = std::cos(rad);
        r.b = std::sin(rad);
        r.c = -r.b;
        r.d = r.a;
        t = t.concat(r);
    }
    if (skewX_ != 0.f || skewY_ != 0.f) {
        AffineTransform k;
        k.c = std::tan(skewX_ * kDegToRad);
        k.b = std::tan(skewY_ * kDegToRad);
        t = t.concat(k);
    }
    if (scaleX_ != 1.f || scaleY_ != 1.f) {
        AffineTransform s;
        s.a = scaleX_;
        s.d = scaleY_;
        t = t.concat(s);
    }
    if (!ignoreAnchor_) {
        Vec2 ap = getAnchorPointInPoints();
        if (ap.x != 0.f || ap.y != 0.f) {
            AffineTransform a;
            a.tx = -ap.x;
            a.ty = -ap.y;
            t = t.concat(a);
        }
    }
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    Vec2 p = convertToNodeSpace(worldPoint);
    return ignoreAnchor_ ? p : p - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(ignoreAnchor_ ? nodePoint : nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2();
}

// --- look -----------------------------------------------------------------

void Node::setVisible(bool visible) { visible_ = visible; }
void Node::setOpacity(uint8_t opacity) { realOpacity_ = opacity; }
void Node::setColor(const Color3B& color) { realColor_ = color; }

uint8_t Node::getDisplayedOpacity() const {
    if (parent_ && parent_->cascadeOpacity_) {
        return uint8_t(unsigned(realOpacity_) * parent_->getDisplayedOpacity() / 255u);
    }
    return realOpacity_;
}

Color3B Node::getDisplayedColor() const {
    if (parent_ && parent_->cascadeColor_) {
        Color3B p = parent_->getDisplayedColor();
        return Color3B(uint8_t(unsigned(realColor_.r) * p.r / 255u), uint8_t(unsigned(realColor_.g) * p.g / 255u),
                       uint8_t(unsigned(realColor_.b) * p.b / 255u));
    }
    return realColor_;
}

void Node::setUserObject(Ref* object) {
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

void Node::setShaderProgram(ShaderProgram* program) {
    if (program) program->retain();
    if (shaderProgram_) shaderProgram_->release();
    shaderProgram_ = program;
}

// --- life cycle -----------------------------------------------------------

namespace {

// Calls fn on each child as the list stood at the start, keeping each alive:
// a callback that removes a sibling must not make the loop skip one.
template <typename Fn>
void forEachChild(const std::vector<Node*>& children, Fn fn) {
    if (children.empty()) return;
    if (children.size() == 1) {
        Node* only = children[0];
        only->retain();
        fn(only);
        only->release();
        return;
    }
    // A few children (the usual case) are copied to the stack, not the heap.
    constexpr size_t kOnStack = 16;
    Node* local[kOnStack];
    std::vector<Node*> spilled;
    Node* const* snapshot = local;
    const size_t n = children.size();
    if (n <= kOnStack) {
        std::copy(children.begin(), children.end(), local);
    } else {
        spilled = children;
        snapshot = spilled.data();
    }
    for (size_t i = 0; i < n; ++i) snapshot[i]->retain();
    for (size_t i = 0; i < n; ++i) fn(snapshot[i]);
    for (size_t i = 0; i < n; ++i) snapshot[i]->release();
}

}  // namespace

void Node::onEnter() {
    transitionFinished_ = false;
    forEachChild(children_, [](Node* c) { c->onEnter(); });
    resume();
    running_ = true;
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    forEachChild(children_, [](Node* c) { c->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChild(children_, [](Node* c) { c->onExitTransitionDidStart(); });
}

void Node::onExit() {
    pause();
    running_ = false;
    forEachChild(children_, [](Node* c) { c->onExit(); });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    forEachChild(children_, [](Node* c) { c->cleanup(); });
}

void Node::pause() {
    Director* d = Director::getInstance();
    if (mayBeScheduled_ && d->getScheduler()) d->getScheduler()->pauseTarget(this);
    if (mayHaveActions_ && d->getActionManager()) d->getActionManager()->pauseTarget(this);
    if (mayHaveListeners_ && d->getEventDispatcher()) d->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    Director* d = Director::getInstance();
    if (mayBeScheduled_ && d->getScheduler()) d->getScheduler()->resumeTarget(this);
    if (mayHaveActions_ && d->getActionManager()) d->getActionManager()->resumeTarget(this);
    if (mayHaveListeners_ && d->getEventDispatcher()) d->getEventDispatcher()->resumeEventListenersForTarget(this);
}

void Node::visit() {
    if (!visible_) return;
    sortAllChildren();
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit();
    draw();
    for (; i < children_.size(); ++i) children_[i]->visit();
}

// --- scheduling -----------------------------------------------------------

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    mayBeScheduled_ = true;
    getScheduler()->scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
    updateScheduled_ = true;
}

void Node::unscheduleUpdate() {
    if (mayBeScheduled_) getScheduler()->unscheduleUpdate(this);
    updateScheduled_ = false;
}

void Node::update(float) {}

void Node::schedule(const SchedulerFunc& callback, float interval, unsigned int repeat, float delay,
                    std::string_view key) {
    mayBeScheduled_ = true;
    getScheduler()->schedule(callback, this, interval, repeat, delay, !running_, key);
}

void Node::schedule(const SchedulerFunc& callback, float interval, std::string_view key) {
    schedule(callback, interval, REPEAT_FOREVER, 0.f, key);
}

void Node::schedule(const SchedulerFunc& callback, std::string_view key) {
    schedule(callback, 0.f, REPEAT_FOREVER, 0.f, key);
}

void Node::scheduleOnce(const SchedulerFunc& callback, float delay, std::string_view key) {
    schedule(callback, 0.f, 0, delay, key);
}

void Node::unschedule(std::string_view key) {
    if (mayBeScheduled_) getScheduler()->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    if (auto* s = mayBeScheduled_ ? getScheduler() : nullptr) s->unscheduleAllForTarget(this);
    updateScheduled_ = false;
}

bool Node::isScheduled(std::string_view key) const {
    return mayBeScheduled_ && getScheduler()->isScheduled(key, this);
}

// --- actions --------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAction(Action* action) {
    if (action) getActionManager()->removeAction(action);
}

// A node that never ran an action has none to stop, find or count.
void Node::stopActionByTag(int tag) {
    if (mayHaveActions_) getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    if (mayHaveActions_) getActionManager()->removeAllActionsByTag(tag, this);
}

void Node::stopAllActions() {
    if (!mayHaveActions_) return;
    if (auto* m = getActionManager()) m->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return mayHaveActions_ ? getActionManager()->getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    return mayHaveActions_ ? getActionManager()->getNumberOfRunningActionsInTarget(this) : 0;
}

size_t Node::getNumberOfRunningActionsByTag(int tag) const {
    return mayHaveActions_ ? getActionManager()->getNumberOfRunningActionsByTag(this, tag) : 0;
}

}  // namespace engine
