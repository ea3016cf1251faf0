#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

class Player;

namespace engine {
namespace ui {
class Button;
}
}  // namespace engine

// "Do you like this game?" with a thumbs-up and a thumbs-down button, each
// counting one "feedback" event. Nothing opens it.
class LayerFeedback : public engine::Layer {
public:
    static constexpr int kThumbsUpTag = 0;
    static constexpr int kThumbsDownTag = 1;

    static LayerFeedback* create();
    ~LayerFeedback() override;
    void onEnter() override;
    void onExit() override;
    bool init() override;
    void buttonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::ui::Button* getThumb(bool up) const { return up ? up_ : down_; }

private:
    LayerFeedback() = default;
    Player* player_ = nullptr;
    engine::ui::Button* up_ = nullptr;
    engine::ui::Button* down_ = nullptr;
    bool answered_ = false;
};
