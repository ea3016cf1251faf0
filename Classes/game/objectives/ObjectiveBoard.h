#pragma once

#include "engine/base/Vec2.h"
#include "game/tiles/TileInventory.h"

// What an objective needs of the board (LayerGameGrid implements it).
class ObjectiveBoard {
public:
    virtual ~ObjectiveBoard() = default;

    // Starts the board's level-end sequence.
    virtual void levelFinishSequence() = 0;
    // The census as the board last rebuilt it (the board rebuilds it before it
    // asks the objective for random tiles).
    virtual const TileInventory& getInventory() const = 0;
    // Centre of a cell, in the board's container.
    virtual engine::Vec2 getCellPosition(int cell) const = 0;
};
