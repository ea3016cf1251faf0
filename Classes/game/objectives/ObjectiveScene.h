#pragma once

class GameState;
class LayerGameGrid;
class Objective;
class ObjectiveBoard;

namespace engine {
class Layer;
}

// What an objective and its panel need of the game scene that owns them
// (SceneGame implements it). The panels find it as the running scene.
class ObjectiveScene {
public:
    virtual ~ObjectiveScene() = default;

    virtual GameState* getGameState() = 0;
    virtual ObjectiveBoard* getObjectiveBoard() = 0;
    virtual Objective* getObjective() = 0;
    // The objective's panel layer, once the scene has created it.
    virtual engine::Layer* getObjectivePanel() = 0;
    // SceneGame::getGrid: the board itself, for the objectives that work on
    // its cells and tiles (path, reveal, fill); null while there is none. By
    // default the objective board when that is the board.
    virtual LayerGameGrid* getGrid();
};
