#pragma once

#include <vector>

#include "engine/base/Vec2.h"

class TileBase;

namespace engine {
class Node;
}

// What a tile needs of its board (LayerGameGrid implements it). The names are
// the board's own operations; the last three forward to the game scene and the
// fill objective so that a tile never needs the scene itself.
class TileBoard {
public:
    virtual ~TileBoard() = default;

    // Board geometry and per-cell lists.
    virtual int getGridWidth() const = 0;
    virtual int getGridHeight() const = 0;
    virtual engine::Vec2 getCellPosition(int cell) const = 0;
    virtual engine::Node* getTileContainer() = 0;
    virtual TileBase* GetTileFromGridAddress(int cell) = 0;
    virtual void setCellTile(int cell, TileBase* tile) = 0;
    // The frost overlay of a cell (null for none), and clearing it.
    virtual TileBase* getFrostTile(int cell) = 0;
    virtual void setFrostTile(int cell, TileBase* frost) = 0;

    // Callbacks of the turn loop, input and power-up code.
    virtual void OnTileWasSelected(TileBase* tile, bool swipe) = 0;
    virtual void OnSwapDisplayFinished(TileBase* tile) = 0;
    virtual void OnTileFinishedFalling(TileBase* tile, int cell, bool flag) = 0;
    virtual void toggleGamePlay(bool start) = 0;
    virtual void showScorePopup(engine::Vec2 position, int points) = 0;
    virtual std::vector<TileBase*> updateObjective(std::vector<TileBase*> tiles) = 0;
    virtual std::vector<TileBase*> FindImmediateNeighbours(TileBase* tile) = 0;
    virtual void addCreatedPowerupCount(int powerupType) = 0;
    virtual void AddFrosting(int cell, int level) = 0;

    // The game scene's points entry (SceneGame::AddScore) and fall speed in
    // points per second (0 or less: none, e.g. without a running game scene).
    virtual void addSceneScore(int points) = 0;
    virtual float getSceneFallSpeed() const = 0;
    // The fill objective's answer; false on other levels.
    virtual bool hasItemReachedDestination(int cell) = 0;
};
