#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "game/core/CoreLibrary.h"
#include "game/core/GameState.h"
#include "game/layers/LayerGameGrid.h"
#include "game/model/Level.h"
#include "game/tiles/TileBase.h"
#include "tests/game/layers/LayerGameGridFixture.h"

namespace velmora_test {

// Boards whose colours the test paints, played through the board's input.
class PlayBoardTest : public BoardTest {
protected:
    // A board of the test's own on level `level` (power-ups are made from
    // level 2 on), every cell regular; `walls` become the level record's.
    LayerGameGrid* buildPlain(int width, int height, int level = 2, std::vector<WallPosition> walls = {}) {
        setLayout(width, height, {});
        CoreLibrary::Levels.clear();
        if (!walls.empty()) {
            Level record;
            record.WallLayout = walls;
            CoreLibrary::Levels.assign(static_cast<size_t>(level), record);
        }
        CoreLibrary::currentLevel = level;
        build();
        paintWithoutMatches();
        return board;
    }

    // Colour (c + 2r) mod 5 has no line of three and no 2 x 2 square.
    void paintWithoutMatches() {
        for (int a = 0; a < board->cellCount(); ++a) {
            int c = a % board->width;
            int r = a / board->width;
            setColour(a, (c + 2 * r) % 5);
        }
    }

    void setColour(int cell, int colour) {
        TileBase* t = board->GetTileFromGridAddress(cell);
        ASSERT_NE(t, nullptr) << cell;
        t->colour = colour;
    }
    // Paints cells from a picture, one row per string, '.' keeps the cell.
    void paint(const std::vector<const char*>& rows) {
        for (size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; rows[r][c]; ++c)
                if (rows[r][c] != '.') setColour(c + static_cast<int>(r) * board->width, rows[r][c] - '0');
    }

    TileBase* at(int cell) { return board->GetTileFromGridAddress(cell); }
    int cell(int column, int row) const { return column + row * board->width; }

    // Makes the tile on a cell a power-up of a type, as the board's rules do.
    TileBase* powerup(int cellAddress, int type) {
        TileBase* t = at(cellAddress);
        t->powerupType = type;
        t->isPowerup = true;
        t->kind = 2;
        t->colour = -20;
        return t;
    }

    void swap(int a, int b) {
        board->OnTileWasSelected(at(a), true);
        board->OnTileWasSelected(at(b), true);
    }

    GameState* state() { return scene->getGameState(); }

    // Whether the tile with this running id is still on a cell (a tile that
    // left may be freed, so tests keep its id, not its address).
    bool onBoard(int runningId) const {
        for (TileBase* t : board->cells)
            if (t && t->runningId == runningId) return true;
        return false;
    }

    bool boardIsFull() const {
        for (int a = 0; a < board->cellCount(); ++a) {
            if (!board->cells[static_cast<size_t>(a)]) return false;
            if (!CoreLibrary::OccupancyMap[static_cast<size_t>(a)]) return false;
        }
        return true;
    }
};

}  // namespace velmora_test
