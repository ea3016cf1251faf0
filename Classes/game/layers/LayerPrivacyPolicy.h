#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

// A titled panel with an Ok button. No screen opens it yet; it is kept so
// that one can.
class LayerPrivacyPolicy : public engine::Layer {
public:
    static constexpr int kOkTag = 2;

    // Allocates and hands it to the autorelease pool; the caller runs init().
    static LayerPrivacyPolicy* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void buttonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

protected:
    LayerPrivacyPolicy() = default;

private:
    bool m_closed = false;
};
