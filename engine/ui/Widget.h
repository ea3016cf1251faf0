#pragma once

#include <functional>
#include <string>

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
class Event;
}  // namespace engine

namespace engine {
namespace ui {

// Where a widget's picture comes from: an image file, or a frame of a loaded
// sprite sheet.
enum class TextureResType { LOCAL = 0, PLIST = 1 };

// Base of the UI widgets: a node that takes touches through its own one-by-one
// touch listener (registered with the event dispatcher at scene-graph priority
// while touch is enabled) and reports them to touch-event and click
// callbacks. A widget is hit when the touch lies inside its content rectangle,
// it and its ancestors are visible and enabled, and every enclosing scroll view
// contains the point. Touches on a child are also passed to the enclosing
// widgets (a scroll view takes over a drag that starts on one of its buttons).
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ccWidgetClickCallback = std::function<void(Ref*)>;

    static Widget* create();
    ~Widget() override;
    bool init() override;

    // A disabled widget takes no touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // A widget that is not bright shows its disabled look.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    // Highlighted: shows its pressed look.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }

    void setActionTag(int tag) { actionTag_ = tag; }
    int getActionTag() const { return actionTag_; }

    // When true (the default for image widgets) the content size follows the
    // picture; when false the size set by the caller stays.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }

    void addTouchEventListener(ccWidgetTouchCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ccWidgetClickCallback callback) { clickCallback_ = std::move(callback); }

    // True when the world point lies in the content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // True when every enclosing scroll view's view rectangle holds the point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    bool isAncestorsVisibleAndEnabled() const;

    const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition_; }

    EventListenerTouchOneByOne* getTouchListener() const { return touchListener_; }

    // Touch entry points (the listener calls them; tools may too).
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // A child widget's touch, passed up; scroll views use it to take over drags.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

protected:
    Widget() = default;

    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    // Called once the size of the picture is known, to size the widget.
    void adaptSizeTo(const Size& pictureSize);
    // A picture from a file or a sprite frame; null for an empty name or a
    // picture that cannot be found (logged by the sprite loader).
    static Sprite* makePicture(const std::string& name, TextureResType type);

    void pushDownEvent();
    void moveEvent();
    virtual void releaseUpEvent();
    void cancelUpEvent();
    void propagateTouchEvent(TouchEventType type, Touch* touch);
    void refreshLook();

    bool hitted_ = false;

private:
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool propagateTouchEvents_ = true;
    bool ignoreSize_ = true;
    int actionTag_ = 0;
    Vec2 touchBeganPosition_;
    Vec2 touchMovePosition_;
    Vec2 touchEndPosition_;
    EventListenerTouchOneByOne* touchListener_ = nullptr;
    ccWidgetTouchCallback touchCallback_;
    ccWidgetClickCallback clickCallback_;
};

}  // namespace ui
}  // namespace engine
