#pragma once

#include "engine/base/Rect.h"
#include "engine/scene/Layer.h"

class GameState;

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// The in-level HUD at the top of the screen: score, moves left with the
// low-moves warning, and the three-star progress bar. Refreshed every frame
// from the play state.
class LayerStats : public engine::Layer {
public:
    static constexpr int kLowMoves = 5;
    static constexpr float kBarShareAtThreeStars = 0.7f;

    static LayerStats* create(GameState* state);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void updateScoreUI(int score);
    void updateProgressBar();

    GameState* gameState = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::Label* movesLabel = nullptr;
    engine::Sprite* progressFill = nullptr;
    engine::Sprite* starEmpty[3] = {};
    engine::Sprite* starFilled[3] = {};
    bool lowMovesWarned = false;
    int starsShown = 0;
    int lastScore = -1;
    engine::Node* container = nullptr;
    engine::Rect fillRect;

private:
    explicit LayerStats(GameState* state) : gameState(state) {}
    void earnStar(int n);
    void startLowMovesWarning();
};
