#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of the listeners. A listener is registered either with a node
// (scene-graph priority: only while the node is in the running scene, topmost
// drawn first) or with a fixed priority (negative before the scene graph,
// positive after). One listener object can be registered once.
class EventListener : public Ref {
public:
    enum class Type { UNKNOWN, TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, MOUSE, ACCELERATION, FOCUS, GAME_CONTROLLER, CUSTOM };

    Type getType() const { return type_; }
    // The event kind this listener takes ("__touch_one_by_one", or the custom name).
    const std::string& getListenerID() const { return listenerID_; }
    virtual bool checkAvailable() const { return true; }
    virtual EventListener* clone() = 0;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return registered_; }
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isPaused() const { return paused_; }

protected:
    EventListener(Type type, const std::string& id) : type_(type), listenerID_(id) {}

private:
    friend class EventDispatcher;
    Type type_;
    std::string listenerID_;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    uint64_t order_ = 0;
};

}  // namespace engine
