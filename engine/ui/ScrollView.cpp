#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/events/Touch.h"

namespace engine {
namespace ui {

namespace {
constexpr float kBounceBackSeconds = 0.3f;
}

ScrollView* ScrollView::create() {
    auto* v = new ScrollView();
    v->init();
    v->autorelease();
    return v;
}

bool ScrollView::init() {
    if (!Widget::init()) return false;
    inner_ = Node::create();
    inner_->setAnchorPoint(Vec2::ZERO);
    Widget::addChild(inner_, 1, -1);
    setTouchEnabled(true);
    return true;
}

void ScrollView::addChild(Node* child) { inner_->addChild(child); }
void ScrollView::addChild(Node* child, int localZOrder) { inner_->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    inner_->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}
void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == inner_)
        inner_->removeChild(child, cleanup);
    else
        Widget::removeChild(child, cleanup);
}
void ScrollView::removeChildByTag(int tag, bool cleanup) { inner_->removeChildByTag(tag, cleanup); }
void ScrollView::removeChildByName(const std::string& name, bool cleanup) {
    inner_->removeChildByName(name, cleanup);
}
void ScrollView::removeAllChildren() { inner_->removeAllChildren(); }
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    inner_->removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    if (!inner_) return;
    // Keep the container at least as large as the view, top edge in place.
    setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size view = getContentSize();
    Size s(std::max(size.width, view.width), std::max(size.height, view.height));
    // Keep the distance of the container's top edge to the view's top.
    Size old = inner_->getContentSize();
    Vec2 pos = inner_->getPosition();
    float topOffset = old.height > 0 ? pos.y + old.height : view.height;
    inner_->setContentSize(s);
    inner_->setPosition(clampPosition(Vec2(pos.x, topOffset - s.height)));
}

Size ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    inner_->setPosition(position);
    fire(EventType::CONTAINER_MOVED);
}

Vec2 ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

Vec2 ScrollView::minPosition() const {
    const Size view = getContentSize();
    const Size in = inner_->getContentSize();
    return Vec2(std::min(0.f, view.width - in.width), std::min(0.f, view.height - in.height));
}

Vec2 ScrollView::clampPosition(const Vec2& p) const {
    Vec2 lo = minPosition();
    return Vec2(std::clamp(p.x, lo.x, 0.f), std::clamp(p.y, lo.y, 0.f));
}

float ScrollView::getScrolledPercentVertical() const {
    float minY = minPosition().y;
    if (minY >= 0.f) return 0.f;
    return (1.f - inner_->getPosition().y / minY) * 100.f;
}

float ScrollView::getScrolledPercentHorizontal() const {
    float minX = minPosition().x;
    if (minX >= 0.f) return 0.f;
    return inner_->getPosition().x / minX * 100.f;
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    percent = std::clamp(percent, 0.f, 100.f);
    Vec2 target(inner_->getPosition().x, minPosition().y * (1.f - percent / 100.f));
    startAutoScroll(target, seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    percent = std::clamp(percent, 0.f, 100.f);
    Vec2 target(minPosition().x * percent / 100.f, inner_->getPosition().y);
    startAutoScroll(target, seconds, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated) {
    Vec2 lo = minPosition();
    float px = std::clamp(percent.x, 0.f, 100.f), py = std::clamp(percent.y, 0.f, 100.f);
    startAutoScroll(Vec2(lo.x * px / 100.f, lo.y * (1.f - py / 100.f)), seconds, attenuated);
}

void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated) {
    if (seconds <= 0.f) {
        autoScrolling_ = false;
        setInnerContainerPosition(target);
        fire(EventType::AUTOSCROLL_ENDED);
        return;
    }
    autoScrolling_ = true;
    autoAttenuated_ = attenuated;
    autoElapsed_ = 0.f;
    autoDuration_ = seconds;
    autoStart_ = inner_->getPosition();
    autoTarget_ = target;
}

void ScrollView::stopAutoScroll() { autoScrolling_ = false; }

void ScrollView::onEnter() {
    Widget::onEnter();
    scheduleUpdate();
}

void ScrollView::onExit() {
    unscheduleUpdate();
    Widget::onExit();
}

void ScrollView::update(float dt) {
    if (!autoScrolling_) return;
    autoElapsed_ += dt;
    float t = std::min(1.f, autoElapsed_ / autoDuration_);
    float eased = autoAttenuated_ ? 1.f - std::pow(1.f - t, 3.f) : t;
    setInnerContainerPosition(autoStart_.lerp(autoTarget_, eased));
    fire(EventType::SCROLLING);
    if (t >= 1.f) {
        autoScrolling_ = false;
        fire(EventType::AUTOSCROLL_ENDED);
    }
}

void ScrollView::moveInner(const Vec2& delta) {
    Vec2 d = delta;
    if (direction_ == Direction::VERTICAL) d.x = 0;
    if (direction_ == Direction::HORIZONTAL) d.y = 0;
    if (direction_ == Direction::NONE) return;
    Vec2 next = inner_->getPosition() + d;
    if (bounceEnabled_) {
        // Past the edge the container follows the finger at half speed, and
        // never further than the view's size.
        Vec2 clamped = clampPosition(next);
        Vec2 over = next - clamped;
        const Size view = getContentSize();
        over.x = std::clamp(over.x * 0.5f, -view.width, view.width);
        over.y = std::clamp(over.y * 0.5f, -view.height, view.height);
        next = clamped + over;
    } else {
        next = clampPosition(next);
    }
    setInnerContainerPosition(next);
    fire(EventType::SCROLLING);
}

void ScrollView::handlePress(const Vec2& location) {
    stopAutoScroll();
    pressLocation_ = location;
    scrolling_ = false;
    childDragTakenOver_ = false;
}

void ScrollView::handleMove(const Vec2& location, const Vec2& previous) {
    if (!scrolling_) {
        scrolling_ = true;
        fire(EventType::SCROLLING_BEGAN);
    }
    moveInner(location - previous);
}

void ScrollView::handleRelease() {
    if (scrolling_) fire(EventType::SCROLLING_ENDED);
    scrolling_ = false;
    Vec2 pos = inner_->getPosition();
    Vec2 clamped = clampPosition(pos);
    if (!pos.equals(clamped)) startAutoScroll(clamped, kBounceBackSeconds, true);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    bool claimed = Widget::onTouchBegan(touch, event);
    if (hitted_) handlePress(touch->getLocation());
    return claimed;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Widget::onTouchMoved(touch, event);
    handleMove(touch->getLocation(), touch->getPreviousLocation());
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Widget::onTouchEnded(touch, event);
    handleRelease();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Widget::onTouchCancelled(touch, event);
    handleRelease();
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!isTouchEnabled()) {
        Widget::interceptTouchEvent(type, sender, touch);
        return;
    }
    switch (type) {
        case TouchEventType::BEGAN: handlePress(touch->getLocation()); break;
        case TouchEventType::MOVED:
            if (!childDragTakenOver_ &&
                touch->getLocation().distance(pressLocation_) > kChildFocusCancelOffset)
                childDragTakenOver_ = true;
            if (childDragTakenOver_) {
                // The drag is ours: the child's press turns into a cancel.
                sender->setHighlighted(false);
                handleMove(touch->getLocation(), touch->getPreviousLocation());
            }
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED: handleRelease(); break;
    }
}

void ScrollView::fire(EventType type) {
    if (callback_) callback_(this, type);
}

}  // namespace ui
}  // namespace engine
