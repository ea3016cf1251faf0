#pragma once

class GameState;
class Objective;

// What the board needs of the game scene that hosts it (SceneGame implements
// it). The board finds it as its running scene when it builds itself, or is
// given one (tools, tests); without one the board still builds and plays, and
// points simply go nowhere.
class LayerGameGridScene {
public:
    virtual ~LayerGameGridScene() = default;

    // The play state and objective of the level (null while there is none).
    virtual GameState* getGameState() = 0;
    virtual Objective* getObjective() = 0;

    // SceneGame::AddScore.
    virtual void AddScore(int points) = 0;
    // Points per second of a falling tile; 0 or less for none.
    virtual float getFallSpeed() const { return 700.f; }
    // The scene's settings button gate.
    virtual void setSettingsEnabled(bool) {}
    // SceneGame::showAnimatedFtue: the level's animated tutorial.
    virtual void showAnimatedFtue() {}
    // SceneGame::NoMoreMoves: the banner shown while the board reshuffles.
    virtual void NoMoreMoves() {}
    // The scene's level-over flag: its level end has begun.
    virtual bool isLevelOver() const { return false; }

    // The fill objective's item hand-out; neutral answers on other levels.
    virtual int getItemsToAdd() { return -1; }
    virtual void markAddedItem(int) {}
    virtual bool hasItemReachedDestination(int) { return false; }
};
