#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

// A full-screen grouping node (as large as the design area); its position is
// its lower-left corner whatever the anchor. With touch enabled it takes
// touches through its own one-by-one listener (scene-graph priority), which
// keeps the touches it claims from what lies below while swallowing is on.
class Layer : public Node {
public:
    static Layer* create();
    ~Layer() override;
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchListener_ != nullptr; }
    // Only matters while touch is enabled.
    void setSwallowsTouches(bool swallow);
    bool isSwallowsTouches() const { return swallowsTouches_; }

    // Claims every touch unless overridden.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

protected:
    Layer();

private:
    EventListenerTouchOneByOne* touchListener_ = nullptr;
    bool swallowsTouches_ = true;
};

}  // namespace engine
