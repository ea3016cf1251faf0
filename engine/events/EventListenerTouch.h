#pragma once

#include <functional>
#include <vector>

#include "engine/events/EventListener.h"

namespace engine {

class Event;
class Touch;

// One touch at a time: onTouchBegan answers whether the listener claims the
// touch; only a claimed touch is moved, ended or cancelled to it. A swallowing
// listener keeps the touches it claims from later listeners.
class EventListenerTouchOneByOne : public EventListener {
public:
    static const std::string LISTENER_ID;
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    bool checkAvailable() const override { return bool(onTouchBegan); }
    EventListenerTouchOneByOne* clone() override;

    const std::vector<Touch*>& getClaimedTouches() const { return claimed_; }

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE, LISTENER_ID) {}
    bool swallow_ = false;
    std::vector<Touch*> claimed_;
};

// All touches of an event at once (multi-touch), those no one-by-one
// listener swallowed.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    static const std::string LISTENER_ID;
    static EventListenerTouchAllAtOnce* create();

    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

    bool checkAvailable() const override {
        return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
    }
    EventListenerTouchAllAtOnce* clone() override;

private:
    EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE, LISTENER_ID) {}
};

}  // namespace engine
