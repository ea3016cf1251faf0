#pragma once

#include <string>

#include "game/layers/PopupLayer.h"

class GameState;
class LayerBigIntroOutroFrame;

// The level-lost screen: the level frame, the crying mascot, "So close!",
// the score and "+5 Moves". Its frame's close button starts the level again
// or, after repeated failures, shows the lose tip.
class LayerLoseOutro : public PopupLayer {
public:
    static LayerLoseOutro* create(GameState* state);
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onBackPressed() override;

    void getExtraMoves();
    void mapButton(engine::Ref* sender);
    void showLeaderboardData(std::string data, std::string extra);

    // Whether closing the screen offers the lose tip for the current level.
    static bool tipOffered();

    LayerBigIntroOutroFrame* getFrame() const { return frame; }
    engine::ui::Button* getMovesButton() const { return movesButton; }

private:
    friend class PopupLayer;
    LayerLoseOutro() = default;

    GameState* state = nullptr;
    LayerBigIntroOutroFrame* frame = nullptr;
    engine::Node* container = nullptr;
    engine::ui::Button* movesButton = nullptr;
};
