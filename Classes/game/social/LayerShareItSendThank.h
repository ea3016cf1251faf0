#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

// Asks a referred player to thank the friend who shared the game. Kept for a
// screen that opens it.
class LayerShareItSendThank : public engine::Layer {
public:
    static LayerShareItSendThank* create();
    bool init() override;
    void buttonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void sendGift();
};
