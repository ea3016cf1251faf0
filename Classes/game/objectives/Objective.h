#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class GameState;
class ObjectiveScene;
class TileBase;

namespace engine {
class Layer;
}

// The objective of a level: told which tiles each turn step destroyed, asked
// whether the level is won once the board has settled, asked for move weights
// and for preferred random tiles. Kinds: 1 target score, 2 collect colours,
// 3 make the path, 4 reveal hidden patterns, 5 fill the pattern. The game
// scene owns the one objective of its level.
class Objective {
public:
    using Tiles = std::vector<TileBase*>;
    using PanelFactory = std::function<engine::Layer*(GameState*)>;

    virtual ~Objective() = default;

    virtual void init() = 0;
    virtual bool hasWon() = 0;
    // Picks count tiles from the board's census by priority: butterflies,
    // tiles under items, colours to collect, frosted tiles, path cells,
    // hazards, blockers, regular tiles. No tile twice; fewer when the census
    // runs out.
    virtual Tiles getPrioritizedRandomTiles(int count) = 0;
    virtual Tiles getAdditionalTilesToDestroy(const Tiles& tiles) = 0;
    virtual void update(Tiles tiles) = 0;
    virtual void levelFinishCleanup() {}
    // Starts the board's level-end sequence.
    virtual void levelFinishCallback();
    // Abstract with an empty body; no kind does anything on it.
    virtual void forceFinishLevel() = 0;
    virtual int getLevelCompletionPercentage() = 0;
    virtual void ftueControl(bool on, std::vector<int32_t> cells);
    virtual int getMoveWeight(const Tiles& tiles) = 0;
    // The fill objective's hint of the colour a hinted move fills and how
    // many of its tiles; nothing on the other kinds.
    virtual void showHintSprite(int colour, int count);

    ObjectiveScene* getScene() const { return scene; }
    GameState* getGameState() const;
    float getGridOffset() const { return gridOffset; }
    const PanelFactory& getPanelFactory() const { return panelFactory; }
    engine::Layer* createPanel(GameState* state) const;

    ObjectiveScene* scene = nullptr;
    bool won = false;
    bool boardSettled = false;
    float gridOffset = 0.f;
    bool forcedFinish = false;
    PanelFactory panelFactory;

protected:
    // Sets what every kind shares: the scene, the grid offset, the moves of
    // the level, and the panel factory.
    Objective(ObjectiveScene* owner, PanelFactory factory);
};
