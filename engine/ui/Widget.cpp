#include "engine/ui/Widget.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace ui {

Widget* Widget::create() {
    auto* w = new Widget();
    w->init();
    w->autorelease();
    return w;
}

Widget::~Widget() {
    if (touchListener_) {
        if (auto* dispatcher = getEventDispatcher()) dispatcher->removeEventListener(touchListener_);
        touchListener_->release();
        touchListener_ = nullptr;
    }
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    refreshLook();
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    refreshLook();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    refreshLook();
}

void Widget::refreshLook() {
    if (!bright_ || !enabled_)
        onPressStateChangedToDisabled();
    else if (highlighted_)
        onPressStateChangedToPressed();
    else
        onPressStateChangedToNormal();
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    auto* dispatcher = getEventDispatcher();
    if (!dispatcher) return;
    if (enabled) {
        touchListener_ = EventListenerTouchOneByOne::create();
        touchListener_->retain();
        touchListener_->setSwallowTouches(swallowTouches_);
        touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        dispatcher->addEventListenerWithSceneGraphPriority(touchListener_, this);
    } else if (touchListener_) {
        dispatcher->removeEventListener(touchListener_);
        touchListener_->release();
        touchListener_ = nullptr;
    }
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (touchListener_) touchListener_->setSwallowTouches(swallow);
}

void Widget::ignoreContentAdaptWithSize(bool ignore) { ignoreSize_ = ignore; }

void Widget::adaptSizeTo(const Size& pictureSize) {
    if (ignoreSize_) setContentSize(pictureSize);
}

Sprite* Widget::makePicture(const std::string& name, TextureResType type) {
    if (name.empty()) return nullptr;
    return type == TextureResType::PLIST ? Sprite::createWithSpriteFrameName(name)
                                         : Sprite::create(name);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (Node* p = getParent(); p; p = p->getParent()) {
        auto* view = dynamic_cast<ScrollView*>(p);
        if (view && view->isClippingEnabled() && !view->hitTest(worldPoint)) return false;
    }
    return true;
}

bool Widget::isAncestorsVisibleAndEnabled() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        auto* w = dynamic_cast<const Widget*>(n);
        if (w && !w->isEnabled()) return false;
    }
    return true;
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    hitted_ = false;
    if (!isRunning() || !isAncestorsVisibleAndEnabled()) return false;
    touchBeganPosition_ = touch->getLocation();
    if (!hitTest(touchBeganPosition_) || !isClippingParentContainsPoint(touchBeganPosition_))
        return false;
    hitted_ = true;
    RefPtr<Widget> keepAlive(this);
    setHighlighted(true);
    if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::BEGAN, touch);
    pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    RefPtr<Widget> keepAlive(this);
    touchMovePosition_ = touch->getLocation();
    setHighlighted(hitTest(touchMovePosition_));
    if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::MOVED, touch);
    moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    RefPtr<Widget> keepAlive(this);
    touchEndPosition_ = touch->getLocation();
    if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::ENDED, touch);
    bool inside = highlighted_;
    setHighlighted(false);
    if (inside)
        releaseUpEvent();
    else
        cancelUpEvent();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    RefPtr<Widget> keepAlive(this);
    if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::CANCELED, touch);
    setHighlighted(false);
    cancelUpEvent();
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    auto* parent = dynamic_cast<Widget*>(getParent());
    if (parent) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    for (Node* p = getParent(); p; p = p->getParent()) {
        if (auto* w = dynamic_cast<Widget*>(p)) {
            w->interceptTouchEvent(type, this, touch);
            return;
        }
    }
}

void Widget::pushDownEvent() {
    if (touchCallback_) touchCallback_(this, TouchEventType::BEGAN);
}

void Widget::moveEvent() {
    if (touchCallback_) touchCallback_(this, TouchEventType::MOVED);
}

void Widget::releaseUpEvent() {
    if (touchCallback_) touchCallback_(this, TouchEventType::ENDED);
    if (clickCallback_) clickCallback_(this);
}

void Widget::cancelUpEvent() {
    if (touchCallback_) touchCallback_(this, TouchEventType::CANCELED);
}

}  // namespace ui
}  // namespace engine
