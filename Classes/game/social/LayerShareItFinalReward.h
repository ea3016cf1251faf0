#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

// Tells the player the life cap is now six. Kept for a screen that opens it.
class LayerShareItFinalReward : public engine::Layer {
public:
    static LayerShareItFinalReward* create();
    bool init() override;
    void buttonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
};
