#pragma once

// What the turn loop tells the game scene beyond LayerGameGridScene: the
// decided end of the level and the pause of the scene's per-frame update
// during a turn. SceneGame implements it; a board whose scene does not is
// still played to the end (the board keeps the outcome in levelOutcome).
class LayerGameGridTurnHost {
public:
    virtual ~LayerGameGridTurnHost() = default;

    // SceneGame::LevelOver, 1 s after the board decided it.
    virtual void LevelOver(bool won) = 0;
    // SceneGame::PauseGameTimer.
    virtual void PauseGameTimer(bool paused) = 0;
};
