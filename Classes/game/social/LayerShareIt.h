#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

// The share-the-game pop-up: shares the app with a friend nearby and shows
// the rewards earned so far.
class LayerShareIt : public engine::Layer {
public:
    // Counts the view; the opener calls init().
    static LayerShareIt* create();
    bool init() override;
    void onExit() override;

    void buttonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void shareApp();

    // The title bar every share-it screen carries.
    static void addCommonTitle(engine::Node* content);
    // A framed 900 x 1200 content layer of a share-it screen.
    static engine::Layer* addFramedContent(engine::Layer* owner, float width, float height);

private:
    bool m_pressed = false;
};
