#pragma once

#include <functional>
#include <string>

#include "game/layers/PopupLayer.h"

class GameState;
class LayerBigIntroOutroFrame;
class LayerPowerupUnlocked;
class LayerStarsBig;

// The level-won screen: the level frame, the stars earned by the score, the
// mascot, "Level Complete!", the score, "Replay" and " Next ". A first win of
// some levels grants power-ups, and " Next " then shows the unlocked pop-up.
class LayerWonOutro : public PopupLayer {
public:
    static LayerWonOutro* create(GameState* state);
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onBackPressed() override;

    void RetryLevel();
    void nextButton();
    void exitButton(engine::Ref* sender);
    void showLeaderboardData(std::string data, std::string extra);
    void grantFreeUnlockedPowerup();

    // Stars earned by a score against the level's three targets.
    static int starsFor(int score, int target1, int target2, int target3);
    // The item whose unlocked pop-up " Next " shows after a first win of the
    // level, 0 for none.
    static int unlockedItemFor(int level);

    LayerBigIntroOutroFrame* getFrame() const { return frame; }
    LayerStarsBig* getStars() const { return stars; }
    engine::ui::Button* getReplayButton() const { return replayButton; }
    engine::ui::Button* getNextButton() const { return nextButtonNode; }
    LayerPowerupUnlocked* getUnlockedPopup() const { return unlockedPopup; }

private:
    friend class PopupLayer;
    LayerWonOutro() = default;
    // Slides the frame out, waits 1 s, then runs next on the runner.
    void leaveThen(engine::Node* runner, std::function<void()> next);

    GameState* state = nullptr;
    LayerBigIntroOutroFrame* frame = nullptr;
    LayerStarsBig* stars = nullptr;
    bool starsShown = false;
    LayerPowerupUnlocked* unlockedPopup = nullptr;
    engine::Node* container = nullptr;
    engine::ui::Button* replayButton = nullptr;
    engine::ui::Button* nextButtonNode = nullptr;
};
