/*
 * A scene that fills itself on first entry and leaves for the map through its exit button.
 */
#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

// A developer's list of the stored neighbours.
class SceneNeighbors : public engine::Scene {
public:
    static constexpr int kExitTag = 6;
    static SceneNeighbors* create();
    void onEnter() override;
    void buttonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

private:
    bool m_built = false;
};
