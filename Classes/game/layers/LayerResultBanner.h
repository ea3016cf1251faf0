#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "game/core/SoundManager.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// The short banner slid in at a level's end: the mascot over a frame with
// one line, flying in from the left, holding, flying out and emptying itself
// (its emptied layer and cover stay in the scene). LayerWinOverlay and
// LayerLoseOverlay give it their pictures, text and timing.
class LayerResultBanner : public engine::Layer {
public:
    void onEnter() override;
    void onExit() override;
    void update(float) override {}
    // Removes the banner's children and runs its exit handler.
    void killSelf(engine::Node* sender);

    engine::Sprite* getFrame() const { return frame; }
    engine::Label* getText() const { return text; }
    bool isKilled() const { return killed; }

protected:
    struct Look {
        engine::Vec2 frameScale;
        engine::Vec2 mascotAt;
        engine::Vec2 mascotScale;
        std::string json, atlas, animation;
        std::string line;
        engine::Color3B lineColour;
        int lineSize;
        engine::Vec2 lineScale;
        EffectsList sound;
        float hold;      // seconds in the middle
        float exitX;     // exit x in visible widths from the visible origin
    };
    bool build(const Look& look, const engine::Vec2& start);

    engine::Sprite* frame = nullptr;
    engine::Label* text = nullptr;
    engine::Node* container = nullptr;
    float hold = 1.f;
    float exitX = -2.f;
    bool killed = false;
};
