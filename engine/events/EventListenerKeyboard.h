/*
 * Listens for keys through two optional callbacks, one for presses and one for releases, under one
 * ID common to the keyboard listeners.
 */
#pragma once

#include <functional>

#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListener.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
public:
    static const std::string LISTENER_ID;
    static EventListenerKeyboard* create();

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

    // Either callback is enough; with neither set the listener is unavailable.
    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }
    EventListenerKeyboard* clone() override;

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD, LISTENER_ID) {}
};

}  // namespace engine
