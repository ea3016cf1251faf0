#include "engine/scene/Layer.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"

namespace engine {

Layer::Layer() {
    ignoreAnchor_ = true;
    anchorPoint_ = Vec2(0.5f, 0.5f);
}

Layer::~Layer() { setTouchEnabled(false); }

Layer* Layer::create() {
    auto* l = new Layer();
    if (l->init()) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == isTouchEnabled()) return;
    EventDispatcher* dispatcher = getEventDispatcher();
    if (!enabled) {
        if (dispatcher) dispatcher->removeEventListener(touchListener_);
        touchListener_->release();
        touchListener_ = nullptr;
        return;
    }
    if (!dispatcher) return;
    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->retain();
    touchListener_->setSwallowTouches(swallowsTouches_);
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void Layer::setSwallowsTouches(bool swallow) {
    swallowsTouches_ = swallow;
    if (touchListener_) touchListener_->setSwallowTouches(swallow);
}

bool Layer::onTouchBegan(Touch*, Event*) { return true; }
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}

}  // namespace engine
