#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "game/layers/LayerGameGrid.h"

class GameState;
class Objective;
class SceneGame;

// Plays one level of the loaded level list headless, in level simulation:
// the level's game scene (play state, objective and panel) runs the board,
// every move is played through the board's own input and its turn settled on
// the engine's virtual clock. One seed and one list of moves give one play.
//
// Needs the engine's director (the board runs in its scene) and the level
// list in CoreLibrary::Levels (Utilities::loadLevels).
class BoardSimulation {
public:
    BoardSimulation();
    ~BoardSimulation();
    BoardSimulation(const BoardSimulation&) = delete;
    BoardSimulation& operator=(const BoardSimulation&) = delete;

    // Seeds the engine's random generators, loads the level and builds its
    // board, the level's objective and its panel. False (logged) for a
    // level that cannot be played here: an unknown number, a refused record
    // or an objective kind outside 1 to 5. A start of the level just played
    // plays it again in that play's scene (SceneGame::replayLevel), which
    // goes exactly as a fresh scene; any other start builds a fresh scene.
    bool start(int level, uint32_t seed);
    // Leaves the level; the next start builds a fresh scene. (A start
    // straight after a play reuses that board's fixed pictures, the cell
    // backgrounds and border pieces, where they are the same.)
    void stop();

    LayerGameGrid* board() const;
    GameState* state() const;
    Objective* objective() const;

    // The board's legal moves (it reshuffles first when there are none).
    std::vector<Move> legalMoves();
    // Plays one move to the end of its turn (a winning move on to the start
    // of the level-end sequence, after the panel's win animation); false when
    // the board refused it or the level is already over.
    bool play(const Move& move);
    // Pumps the clock until the objective starts the level-end sequence or
    // the level is decided; false when the limit passed first.
    bool awaitLevelEnd(double limitSeconds = 120.0);
    // Whether the objective (or its panel) has started the level-end sequence.
    bool levelEndStarted() const;
    // Won (objective met), lost (LevelOver(false)) or out of moves.
    bool isOver() const;
    bool isWon() const;

    // Plays legal moves picked by lrand48 mod their count until the level
    // ends or `maxMoves` moves were made; returns the moves made.
    int playRandomUntilEnd(int maxMoves = 1000);

    // Length of one engine frame while a turn settles. Nothing is shown, so
    // frames can be long: the timers still run in their order.
    void setFrameSeconds(double seconds) { frameSeconds_ = seconds; }

    // Kind, colour and power-up type of every cell (0 0 0 for none), then
    // the score and the moves left: equal for equal plays.
    std::vector<int32_t> snapshot() const;

private:
    SceneGame* scene_ = nullptr;  // retained while running
    double frameSeconds_ = 0.1;
};
