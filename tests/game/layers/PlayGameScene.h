/*
 * Lets a test run the game board without the full game scene: a light scene answers the calls and
 * notes what it was told, while an objective wins on command. Once the level's globals are loaded,
 * startLevel() gives the scene a new play state and then has the caller's factory build the
 * objective around it. The test sets the public fields to steer the answers, such as the win or
 * the tutorial flag, and reads others to see what was reported. Outcomes are only recorded, so a
 * reported end does not change what isLevelOver() answers.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameState.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerGameGridPremiumHost.h"
#include "game/layers/LayerGameGridScene.h"
#include "game/layers/LayerGameGridTurnHost.h"
#include "game/objectives/Objective.h"
#include "game/objectives/ObjectiveScene.h"

namespace velmora_test {

// An objective the test steers: won once `winNow` is set; records the
// tutorial's and the hint's calls.
class SteeredObjective : public Objective {
public:
    explicit SteeredObjective(ObjectiveScene* owner) : Objective(owner, nullptr) {}
    void init() override {}
    // More than a query: each call that finds winNow set runs levelFinishCallback() before it
    // answers true, so asking twice runs it twice.
    bool hasWon() override {
        if (!winNow) return false;
        levelFinishCallback();
        return true;
    }
    Tiles getPrioritizedRandomTiles(int count) override { return Objective::getPrioritizedRandomTiles(count); }
    Tiles getAdditionalTilesToDestroy(const Tiles&) override { return {}; }
    void update(Tiles) override {}
    void forceFinishLevel() override {}
    int getLevelCompletionPercentage() override { return 0; }
    int getMoveWeight(const Tiles&) override { return 0; }
    // Keeps every on/off call in order, but only the cells of the latest one.
    void ftueControl(bool on, std::vector<int32_t> cellList) override {
        ftueCalls.push_back(on);
        ftueCells = std::move(cellList);
    }
    // Only the latest hint is kept; -1 in both fields means that none was shown yet.
    void showHintSprite(int colour, int count) override {
        hintColour = colour;
        hintCount = count;
    }

    bool winNow = false;
    std::vector<bool> ftueCalls;
    std::vector<int32_t> ftueCells;
    int hintColour = -1;
    int hintCount = -1;
};

// A game scene standing in for SceneGame with every face the board reports
// to: play state, objective, the turn's end, the premium bar. It records what
// it is told.
class PlayGameScene : public engine::Scene,
                      public LayerGameGridScene,
                      public LayerGameGridTurnHost,
                      public LayerGameGridPremiumHost,
                      public ObjectiveScene {
public:
    static PlayGameScene* create() {
        auto* s = new PlayGameScene();
        s->init();
        s->autorelease();
        return s;
    }
    // Gives back the reference taken in startLevel(). The objective is destroyed after this body
    // has run, so its destructor must not use the play state.
    ~PlayGameScene() override {
        if (state) state->release();
    }

    // A fresh play state and the objective (made by the factory, once the
    // level's globals are loaded).
    template <typename Make>
    void startLevel(Make make) {
        // Can be called again for another level. The new state is in place before the factory
        // runs, so an objective may ask the scene for it while being built; the previous objective
        // lives until the assignment.
        if (state) state->release();
        state = GameState::create();
        state->level = CoreLibrary::currentLevel;
        objective = make(this);
    }

    GameState* getGameState() override { return state; }
    Objective* getObjective() override { return objective.get(); }
    // Null until the test sets the board, which this scene neither retains nor releases.
    ObjectiveBoard* getObjectiveBoard() override { return board; }
    engine::Layer* getObjectivePanel() override { return nullptr; }
    // Points reported before startLevel() are dropped, as there is no state to hold them.
    void AddScore(int p) override {
        if (state) state->AddScore(p);
    }
    void setSettingsEnabled(bool on) override { settingsEnabled = on; }
    void NoMoreMoves() override { ++banners; }
    bool isLevelOver() const override { return levelOverFlag; }

    // A list rather than a flag, so a level that ends twice shows up as two entries.
    void LevelOver(bool won) override { outcomes.push_back(won); }
    void PauseGameTimer(bool) override {}

    void setPremPowerUpSelected(int, bool) override {}
    void disableAllPremiumPowerupAnimation() override {}
    void setInPremPowerupMode(bool) override {}
    void changeDarkOverlayVisibility(bool) override {}
    void setCurrPremPowerup(int slot) override { currentSlot = slot; }
    bool isPremiumTutorialOn() override { return premiumTutorial; }
    void setPremiumTutorialOn(bool on) override { premiumTutorial = on; }
    void setPremiumTapsEnabled(bool on) override { premiumTaps = on; }
    void setLowZOrder() override { ++pathPanelLowered; }
    void highlightPremiumSlot(int slot) override { highlighted.push_back(slot); }
    void releasePremiumSlot(int slot) override { released.push_back(slot); }
    // Holds only the disabled slots: one that was never mentioned counts as enabled, and repeating
    // a call changes nothing.
    void setPremiumSlotEnabled(int slot, bool on) override {
        if (on) {
            disabledSlots.erase(slot);
        } else {
            disabledSlots.insert(slot);
        }
    }

    GameState* state = nullptr;
    std::unique_ptr<Objective> objective;
    LayerGameGrid* board = nullptr;
    bool settingsEnabled = false;
    bool premiumTaps = true;
    bool premiumTutorial = false;
    bool levelOverFlag = false;
    int banners = 0;
    int pathPanelLowered = 0;
    int currentSlot = -1;
    std::vector<bool> outcomes;
    std::vector<int> highlighted;
    std::vector<int> released;
    std::set<int> disabledSlots;

protected:
    // Not public, so tests go through create(), which also runs init() and autorelease().
    PlayGameScene() = default;
};

}  // namespace velmora_test
