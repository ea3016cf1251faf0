/*
 * Builds and copies the listener kinds. Each create() autoreleases the new object, so a caller
 * that wants to keep it must retain it. Each clone() goes through create() and carries the
 * callbacks over, while registration, priority, pause and enabled state start at their defaults.
 */
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouch.h"

namespace engine {

// These IDs are fixed per kind; a custom listener has none here because its event name takes that
// place.
const std::string EventListenerTouchOneByOne::LISTENER_ID = "__touch_one_by_one";
const std::string EventListenerTouchAllAtOnce::LISTENER_ID = "__touch_all_at_once";
const std::string EventListenerKeyboard::LISTENER_ID = "__keyboard";

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() {
    auto* l = create();
    l->onTouchBegan = onTouchBegan;
    l->onTouchMoved = onTouchMoved;
    l->onTouchEnded = onTouchEnded;
    l->onTouchCancelled = onTouchCancelled;
    // The swallow setting is copied but the claimed touches are not, so the copy starts holding no
    // finger.
    l->swallow_ = swallow_;
    return l;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* l = new EventListenerTouchAllAtOnce();
    l->autorelease();
    return l;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() {
    auto* l = create();
    l->onTouchesBegan = onTouchesBegan;
    l->onTouchesMoved = onTouchesMoved;
    l->onTouchesEnded = onTouchesEnded;
    l->onTouchesCancelled = onTouchesCancelled;
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::clone() {
    auto* l = create();
    l->onKeyPressed = onKeyPressed;
    l->onKeyReleased = onKeyReleased;
    return l;
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback) {
    auto* l = new EventListenerCustom(eventName, callback);
    l->autorelease();
    return l;
}

// The listener ID is the event name, so the copy answers to the same event.
EventListenerCustom* EventListenerCustom::clone() { return create(getListenerID(), callback_); }

}  // namespace engine
