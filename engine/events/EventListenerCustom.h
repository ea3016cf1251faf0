/*
 * Ties one callback to an event name, which is handed to the base class as the listener ID.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/events/EventCustom.h"
#include "engine/events/EventListener.h"

namespace engine {

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       const std::function<void(EventCustom*)>& callback);
    // An empty callback makes the listener unavailable, and invoke() then does nothing.
    bool checkAvailable() const override { return bool(callback_); }
    EventListenerCustom* clone() override;
    void invoke(EventCustom* event) { if (callback_) callback_(event); }

private:
    // Private, so instances come from create() or clone().
    EventListenerCustom(const std::string& name, const std::function<void(EventCustom*)>& cb)
        : EventListener(Type::CUSTOM, name), callback_(cb) {}
    std::function<void(EventCustom*)> callback_;
};

}  // namespace engine
