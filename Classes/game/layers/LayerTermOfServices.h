#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

// A "Terms Of Services!" pop-up with an "Ok" button; the settings open the
// terms link instead, so nothing opens it.
class LayerTermOfServices : public engine::Layer {
public:
    static LayerTermOfServices* create();
    ~LayerTermOfServices() override;
    void onEnter() override;
    void onExit() override;
    bool init() override;
    void buttonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

private:
    LayerTermOfServices() = default;
    bool closing_ = false;
};
