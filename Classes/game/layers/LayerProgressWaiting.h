#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// The wait screen shown over the title scene while a login request runs:
// "Registering User" with pulsing dots. The back key takes it away.
class LayerProgressWaiting : public engine::Layer {
public:
    // Allocates and hands it to the autorelease pool; the caller runs init().
    static LayerProgressWaiting* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    engine::Label* getLabel() const { return m_label; }

protected:
    LayerProgressWaiting() = default;

private:
    engine::Sprite* m_frame = nullptr;
    engine::Label* m_label = nullptr;
    engine::Node* m_container = nullptr;
};
