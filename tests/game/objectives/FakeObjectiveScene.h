/*
 * One object plays both roles, so an objective that asks the scene for its board gets the same
 * fake back. Tests set up the public fields and read them again after driving the objective.
 */
#pragma once

#include "engine/base/Ref.h"
#include "game/core/GameState.h"
#include "game/objectives/ObjectiveBoard.h"
#include "game/objectives/ObjectiveScene.h"

namespace velmora_test {

// The scene and board an objective talks to, recording what it asks.
class FakeObjectiveScene : public ObjectiveScene, public ObjectiveBoard {
public:
    // The RefPtr takes hold before release() drops a reference, so the order matters.
    FakeObjectiveScene() : state(GameState::create()) { state->release(); }

    GameState* getGameState() override { return state.get(); }
    ObjectiveBoard* getObjectiveBoard() override { return this; }
    Objective* getObjective() override { return objective; }
    engine::Layer* getObjectivePanel() override { return panel; }

    void levelFinishSequence() override { ++levelEndStarts; }
    const TileInventory& getInventory() const override { return inventory; }
    // Nine columns to a row, with y falling as rows go down: cell 10 gives (100, 900).
    engine::Vec2 getCellPosition(int cell) const override {
        return engine::Vec2(100.f * (cell % 9), 1000.f - 100.f * (cell / 9));
    }

    engine::RefPtr<GameState> state;
    Objective* objective = nullptr;
    engine::Layer* panel = nullptr;
    TileInventory inventory;
    int levelEndStarts = 0;
};

}  // namespace velmora_test
