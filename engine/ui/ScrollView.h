#pragma once

#include <functional>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A view onto a larger inner container that a drag scrolls. Children added to
// the scroll view go into the inner container. Without bounce the container
// never leaves its bounds; with bounce a drag may pull it past them and it
// snaps back on release. Children are touchable only inside the view.
//
// Percent positions: vertical 0 shows the top of the container, 100 its
// bottom; horizontal 0 shows its left edge, 100 its right edge.
class ScrollView : public Widget {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        CONTAINER_MOVED,
        SCROLLING_BEGAN,
        SCROLLING_ENDED,
        AUTOSCROLL_ENDED
    };
    using ccScrollViewCallback = std::function<void(Ref*, EventType)>;

    // A drag longer than this (in points) scrolls and cancels a child's press.
    static constexpr float kChildFocusCancelOffset = 8.f;

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    Node* getInnerContainer() const { return inner_; }
    void setInnerContainerSize(const Size& size);
    Size getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    Vec2 getInnerContainerPosition() const;

    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
    bool isBounceEnabled() const { return bounceEnabled_; }
    void setInertiaScrollEnabled(bool enabled) { inertiaEnabled_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertiaEnabled_; }
    void setScrollBarEnabled(bool enabled) { scrollBarEnabled_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }
    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

    // Moves there over `seconds` (at once for 0); attenuated scrolls slow
    // down towards the end.
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated);
    void scrollToTop(float seconds, bool attenuated) { scrollToPercentVertical(0, seconds, attenuated); }
    void scrollToBottom(float seconds, bool attenuated) { scrollToPercentVertical(100, seconds, attenuated); }
    void jumpToPercentVertical(float percent) { scrollToPercentVertical(percent, 0, false); }
    void jumpToPercentHorizontal(float percent) { scrollToPercentHorizontal(percent, 0, false); }
    void jumpToTop() { jumpToPercentVertical(0); }
    void jumpToBottom() { jumpToPercentVertical(100); }
    void stopAutoScroll();
    bool isAutoScrolling() const { return autoScrolling_; }
    bool isScrolling() const { return scrolling_; }

    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;

    void addEventListener(ccScrollViewCallback callback) { callback_ = std::move(callback); }

    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeChildByTag(int tag, bool cleanup = true) override;
    void removeChildByName(const std::string& name, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void setContentSize(const Size& size) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    ScrollView() = default;

private:
    Vec2 minPosition() const;  // lowest allowed inner container position
    Vec2 clampPosition(const Vec2& p) const;
    void moveInner(const Vec2& delta);
    void startAutoScroll(const Vec2& target, float seconds, bool attenuated);
    void handlePress(const Vec2& location);
    void handleMove(const Vec2& location, const Vec2& previous);
    void handleRelease();
    void fire(EventType type);

    Direction direction_ = Direction::VERTICAL;
    Node* inner_ = nullptr;
    bool bounceEnabled_ = false;
    bool inertiaEnabled_ = true;
    bool scrollBarEnabled_ = true;
    bool clippingEnabled_ = true;
    bool scrolling_ = false;
    bool autoScrolling_ = false;
    bool autoAttenuated_ = false;
    float autoElapsed_ = 0.f;
    float autoDuration_ = 0.f;
    Vec2 autoStart_;
    Vec2 autoTarget_;
    Vec2 pressLocation_;
    bool childDragTakenOver_ = false;
    ccScrollViewCallback callback_;
};

}  // namespace ui
}  // namespace engine
