/*
 * Turns touches into drags and zooms of the layer. Between onEnter and onExit a listener feeds
 * three handlers that share one list of remembered touches: began adds to it, moved reads its
 * first one or two entries, and ended empties it. The length of that list alone decides whether a
 * move drags or pinches. Scale changes made here go through the clamping setScale, so the limits
 * hold for pinches and resets alike, and the per-frame update derives the zoomed flag from the
 * resulting scale.
 */
#include "game/utils/PanZoomLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/Touch.h"

namespace {

float distance(const engine::Vec2& a, const engine::Vec2& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

PanZoomLayer* PanZoomLayer::create() {
    auto* layer = new PanZoomLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

PanZoomLayer::~PanZoomLayer() { releaseTouches(); }

bool PanZoomLayer::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(255, 0, 0, 0))) return false;
    setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    // The limits return to their defaults here, so custom ones must be set after create has run
    // init.
    maxScale_ = kDefaultMaxScale;
    minScale_ = kDefaultMinScale;
    productFactor_ = kDefaultProductFactor;
    return true;
}

// The upper limit is applied last and wins if the two ever cross. With the defaults, 3.0 becomes
// 2.5 and 0.4 becomes 1.0.
void PanZoomLayer::setScale(float scale) {
    engine::LayerColor::setScale(std::min(std::max(scale, minScale_), maxScale_));
}

void PanZoomLayer::setPosition(const engine::Vec2& position) {
    engine::LayerColor::setPosition(position);
}

void PanZoomLayer::setDefaultPos(float x, float y) { defaultPos_ = engine::Vec2(x, y); }

// The scale of 1 is clamped too, so a minimum above 1 takes its place. The default position is a
// normalized one, not a point in pixels.
void PanZoomLayer::reset() {
    setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    setScale(1.0f);
    setPositionNormalized(defaultPos_);
}

void PanZoomLayer::onEnter() {
    engine::LayerColor::onEnter();
    scheduleUpdate();
    auto* listener = engine::EventListenerTouchAllAtOnce::create();
    // The three lambdas capture this, so the listener must not outlive the layer; onExit removes
    // it.
    listener->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
        onTouchesBegan(t, e);
    };
    listener->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
        onTouchesMoved(t, e);
    };
    listener->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
        onTouchesEnded(t, e);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void PanZoomLayer::onExit() {
    unscheduleUpdate();
    unscheduleAllCallbacks();
    // A later onEnter registers afresh; keeping this one would deliver every
    // touch twice.
    getEventDispatcher()->removeEventListenersForTarget(this);
    engine::LayerColor::onExit();
    // With the listener gone no ended event can arrive, so the touches still held are given back
    // here.
    releaseTouches();
}

void PanZoomLayer::update(float /*dt*/) { zoomed_ = getScale() > kZoomedAbove; }

void PanZoomLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    for (engine::Touch* touch : touches) {
        if (touch == nullptr) continue;
        // The touch is read again in later move events, so it is retained here; releaseTouches
        // gives the reference back.
        touch->retain();
        touches_.push_back(touch);
    }

    if (touches_.size() == 1) {
        tapTimeMs_ = engine::Clock::monotonicMillis();
        int64_t sincePrevious = tapTimeMs_ - previousTapTimeMs_;
        // Starts at 1000 and 1060 ms are 60 ms apart and reset the view; 1000 and 1070 do not.
        // hadTap_ keeps the very first touch from being measured against the initial time of 0.
        if (hadTap_ && sincePrevious >= 0 && sincePrevious < kDoubleTapLimitMs) {
            reset();
        } else {
            previousTapTimeMs_ = tapTimeMs_;
        }
        hadTap_ = true;
    } else if (touches_.size() >= 2) {
        // The point between the first two fingers becomes the anchor as a fraction of the layer's
        // size, so the pinch scales around it. An empty size is skipped to avoid dividing by zero.
        engine::Vec2 first = convertToNodeSpace(touches_[0]->getLocation());
        engine::Vec2 second = convertToNodeSpace(touches_[1]->getLocation());
        engine::Vec2 mid((first.x + second.x) / 2.0f, (first.y + second.y) / 2.0f);
        const engine::Size& size = getContentSize();
        if (size.width > 0.0f && size.height > 0.0f) {
            setAnchorPoint(engine::Vec2(mid.x / size.width, mid.y / size.height));
        }
    }
}

void PanZoomLayer::onTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {
    // Once a finger lifts, the list is empty, and the fingers still down move nothing until a new
    // touch begins.
    if (touches_.empty()) return;
    if (touches_.size() == 1) {
        engine::Touch* touch = touches_[0];
        engine::Vec2 step = touch->getLocation() - touch->getPreviousLocation();
        setPosition(getPosition() + step);
        return;
    }
    engine::Touch* a = touches_[0];
    engine::Touch* b = touches_[1];
    float before = distance(a->getPreviousLocation(), b->getPreviousLocation());
    float now = distance(a->getLocation(), b->getLocation());
    if (before <= 0.0f) return;  // fingers on one point: no ratio to apply
    // Fingers going from 100 to 200 apart double the scale: 1.0 becomes 2.0, while 2.0 would give
    // 4.0 and is clamped to the maximum.
    setScale(getScale() * now / before);
    engine::Vec2 midNow = (a->getLocation() + b->getLocation()) * 0.5f;
    engine::Vec2 midBefore = (a->getPreviousLocation() + b->getPreviousLocation()) * 0.5f;
    engine::log("PanZoom: touches (%.1f, %.1f) (%.1f, %.1f), mid (%.1f, %.1f) from (%.1f, %.1f), scale %.3f",
                a->getLocation().x, a->getLocation().y, b->getLocation().x, b->getLocation().y,
                midNow.x, midNow.y, midBefore.x, midBefore.y, getScale());
}

void PanZoomLayer::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {
    // Every remembered touch is forgotten, even with other fingers still down.
    releaseTouches();
}

void PanZoomLayer::releaseTouches() {
    for (engine::Touch* touch : touches_) touch->release();
    touches_.clear();
}
