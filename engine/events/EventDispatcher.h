#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Event;
class EventCustom;
class EventListener;
class EventListenerCustom;
class EventListenerTouchOneByOne;
class EventTouch;
class Node;
class Touch;

// Delivers events to listeners. Order for one event: fixed priorities below
// 0 (lowest first), then scene-graph listeners whose node is in the running
// scene (topmost first: higher global Z, then later drawn), then fixed
// priorities above 0. Listeners added or removed during a dispatch take
// effect for the next event; removing a listener twice is harmless.
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority must not be 0.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& customEventName);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Touches and keys are held back while off (scene transitions); custom
    // events still go through.
    void setInputEnabled(bool enabled) { inputEnabled_ = enabled; }
    bool isInputEnabled() const { return inputEnabled_; }

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Registered listeners (tests).
    size_t getListenerCount() const;
    size_t getListenerCount(const std::string& listenerID) const;
    bool hasEventListener(const std::string& listenerID) const;
    // The one-by-one listeners holding this touch, in delivery order (tests
    // ask who took a finger).
    std::vector<EventListenerTouchOneByOne*> claimantsOf(const Touch* touch);

private:
    std::vector<EventListener*> registeredListeners() const;
    void dispatchTouchEvent(EventTouch* event);
    // Live listeners with this id, in delivery order.
    std::vector<EventListener*> sortedListeners(const std::string& listenerID);
    bool isDeliverable(const EventListener* listener) const;
    void commitChanges();
    // Calls fn for each deliverable listener in order until it answers false
    // or the event is stopped.
    void forEachListener(const std::string& id, Event* event, const std::function<bool(EventListener*)>& fn);

    void registerListener(EventListener* listener);
    std::vector<EventListener*> listeners_;  // retained; registration order
    std::unordered_map<const Node*, std::vector<EventListener*>> byNode_;
    bool inputEnabled_ = true;
    std::vector<EventListener*> pendingAdd_;
    int dispatching_ = 0;
    bool dirty_ = false;
    size_t dead_ = 0;  // unregistered listeners not yet dropped
    bool enabled_ = true;
    uint64_t nextOrder_ = 0;
};

}  // namespace engine
