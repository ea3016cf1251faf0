#pragma once

#include <array>

#include "engine/scene/Layer.h"

class GameState;

namespace engine {
class Sprite;
}

// The row of three big stars of the level intro and the result screens; the
// filled stars are revealed one after another by setVisibleStars.
class LayerStarsBig : public engine::Layer {
public:
    static constexpr float kRevealSpacing = 0.5f;  // between two stars

    static LayerStarsBig* create(GameState* state);
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float) override {}

    // Reveals the first count stars (star k after (k - 1) x 0.5 s).
    void setVisibleStars(int count);
    engine::Sprite* filledStar(int index) const { return filled[index]; }

private:
    LayerStarsBig() = default;
    void revealStar(int index);

    GameState* state = nullptr;  // kept, not read
    std::array<engine::Sprite*, 3> filled{};
    float shift = 0.f;
};
