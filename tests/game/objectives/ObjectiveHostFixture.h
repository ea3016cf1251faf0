#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameState.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerGameGridScene.h"
#include "game/layers/LayerGameGridTurnHost.h"
#include "game/objectives/Objective.h"
#include "game/objectives/ObjectiveBoard.h"
#include "game/objectives/ObjectiveScene.h"
#include "game/objectives/ObjectiveSwirletFill.h"
#include "tests/game/layers/LayerGameGridFixture.h"

namespace velmora_test {

// The game scene as an objective and its panel see it: a real board of the
// current level globals, the objective, its panel, and a record of the level
// ends the objective starts.
class ObjectiveHostScene : public engine::Scene,
                           public LayerGameGridScene,
                           public LayerGameGridTurnHost,
                           public ObjectiveScene,
                           public ObjectiveBoard {
public:
    static ObjectiveHostScene* create() {
        auto* s = new ObjectiveHostScene();
        s->init();
        s->autorelease();
        return s;
    }

    GameState* getGameState() override { return state.get(); }
    Objective* getObjective() override { return objective.get(); }
    ObjectiveBoard* getObjectiveBoard() override { return this; }
    LayerGameGrid* getGrid() override { return grid; }
    engine::Layer* getObjectivePanel() override { return panel; }
    void AddScore(int points) override { state->AddScore(points); }
    void LevelOver(bool won) override { outcomes.push_back(won); }
    void PauseGameTimer(bool paused) override {
        if (paused && objective) objective->boardSettled = false;
    }
    int getItemsToAdd() override { return fill() ? fill()->getItemsToAdd() : -1; }
    void markAddedItem(int kind) override {
        if (fill()) fill()->markAddedItem(kind);
    }
    bool hasItemReachedDestination(int cell) override { return fill() && fill()->hasItemReachedDestination(cell); }

    void levelFinishSequence() override { ++levelEnds; }
    const TileInventory& getInventory() const override { return grid->getInventory(); }
    engine::Vec2 getCellPosition(int cell) const override { return grid->getCellPosition(cell); }

    // Builds the objective, then the board, then the objective's set-up and
    // its panel, as the game scene does; `beforeInit` may change the board
    // before the objective sees it.
    template <typename O>
    O* start(std::function<void(LayerGameGrid*)> beforeInit = nullptr) {
        objective = std::make_unique<O>(this);
        grid = LayerGameGrid::create();
        grid->setScene(this);
        addChild(grid);
        grid->InitGrid2();
        if (beforeInit) beforeInit(grid);
        objective->init();
        panel = objective->createPanel(state.get());
        if (panel) {
            panel->init();
            addChild(panel);
        }
        return static_cast<O*>(objective.get());
    }

    ObjectiveSwirletFill* fill() const { return dynamic_cast<ObjectiveSwirletFill*>(objective.get()); }

    engine::RefPtr<GameState> state;
    std::unique_ptr<Objective> objective;
    LayerGameGrid* grid = nullptr;
    engine::Layer* panel = nullptr;
    int levelEnds = 0;
    std::vector<bool> outcomes;

private:
    ObjectiveHostScene() : state(GameState::create()) { state->release(); }
};

// Objectives on a real board in the running host scene.
class ObjectiveHostTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        host = ObjectiveHostScene::create();
        engine::Director::getInstance()->replaceScene(host);
        step();
    }
    void TearDown() override {
        if (host) host->removeAllChildrenWithCleanup(true);
        BoardTest::TearDown();
    }

    // Runs the frame loop until the condition holds or the time is up; the
    // seconds it took.
    static double runUntil(const std::function<bool()>& done, double limit = 60.0) {
        double t = 0;
        while (!done() && t < limit) {
            step();
            t += 1.0 / 60.0;
        }
        return t;
    }

    ObjectiveHostScene* host = nullptr;
};

}  // namespace velmora_test
