/*
 * Tracks patterns hidden under the board and decides when they have all been found. Destroyed
 * tiles arrive in update, which marks the pattern cells they lie on and copies a fully marked
 * pattern to foundPatterns. Winning and the percentage depend on the hidden flags alone, not on
 * the marks, so a completed pattern counts only once its flag is cleared.
 */
#include "game/objectives/ObjectiveReveal.h"

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "game/core/CoreLibrary.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerObjectiveReveal.h"
#include "game/objectives/ObjectiveScene.h"
#include "game/tiles/TileBase.h"

namespace {

struct Offset {
    int dx, dy;
};

// Cell offsets per pattern type 1 to 9, in the order the cells are listed.
const std::vector<Offset>& offsetsOf(int type) {
    static const std::vector<Offset> kTypes[10] = {
        {{0, 0}},
        {{0, 0}},
        {{0, 0}, {1, 0}},
        {{0, 0}, {0, 1}, {0, 2}},
        {{0, 0}, {0, 1}},
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
        {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}},
        {{0, 0}, {1, 0}, {2, 0}},
        {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}},
        {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}},
    };
    return type >= 1 && type <= 9 ? kTypes[type] : kTypes[0];
}

bool marksKind(const TileBase* t) { return t && (t->kind == 1 || t->kind == 2 || t->kind == 6); }

}  // namespace

ObjectiveReveal::ObjectiveReveal(ObjectiveScene* owner)
    : Objective(owner, [owner](GameState* state) -> engine::Layer* {
          LayerObjectiveReveal* panel = LayerObjectiveReveal::create(state);
          if (panel) panel->setObjectiveScene(owner);
          return panel;
      }) {
    // Boards of more than 8 rows use a fixed offset; smaller ones keep the shared setting.
    gridOffset = CoreLibrary::gridHeight > 8 ? 0.48f : CoreLibrary::gridOffset;
    CoreLibrary::IntroText = "Reveal the \nSwirlet Patterns!";
    CoreLibrary::IntroSprite = "bg/objectives/UI_LevelIntroScreen_Reveal_Objective.png";
}

LayerGameGrid* ObjectiveReveal::grid() const { return scene ? scene->getGrid() : nullptr; }

std::vector<int32_t> ObjectiveReveal::getTilesForPattern(int cell, int type) {
    std::vector<int32_t> cells;
    const int w = CoreLibrary::gridWidth, h = CoreLibrary::gridHeight;
    if (w <= 0) return cells;
    for (const Offset& o : offsetsOf(type)) {
        // Column and row are checked separately because the address alone would wrap. With width
        // 8, cell 15 is column 7 of row 1; type 2 also asks for column 8, which is dropped, while
        // plain addition would give cell 16 in the next row.
        const int column = cell % w + o.dx, row = cell / w + o.dy;
        if (column < 0 || column >= w || row < 0 || row >= h) continue;
        cells.push_back(cell + o.dx + o.dy * w);
    }
    return cells;
}

bool ObjectiveReveal::hasWon() {
    if (forcedFinish) return true;
    for (const RevealPattern& p : patterns)
        if (p.isHidden()) return false;
    return true;
}

Objective::Tiles ObjectiveReveal::getPrioritizedRandomTiles(int count) {
    return Objective::getPrioritizedRandomTiles(count);
}

void ObjectiveReveal::update(Tiles tiles) {
    LayerGameGrid* board = grid();
    if (!board) return;
    // A tile on frost that is not at its last level marks nothing.
    tiles.erase(std::remove_if(tiles.begin(), tiles.end(),
                               [board](TileBase* t) {
                                   if (!t) return true;
                                   TileBase* frost = board->getFrostTile(t->GetGridAddress());
                                   return frost && frost->frostLevel != 1;
                               }),
                tiles.end());
    for (RevealPattern& p : patterns) {
        if (!p.isHidden()) continue;
        for (int32_t c : p.cells) {
            TileBase* t = board->GetTileFromGridAddress(c);
            // Tiles are matched by pointer with what the board holds now, so update has to run
            // while the destroyed tiles can still be found in their cells.
            if (!marksKind(t) || std::find(tiles.begin(), tiles.end(), t) == tiles.end()) continue;
            if (c < static_cast<int32_t>(p.marks->size())) (*p.marks)[static_cast<size_t>(c)] = 1;
        }
        if (!p.allMarked()) continue;
        foundPatterns.push_back(p);
        // Only a simulation clears the flag here. In normal play the pattern stays hidden after
        // this call, and hasWon stays false until the flag changes.
        if (CoreLibrary::simulation) *p.hidden = false;
    }
}

int ObjectiveReveal::getLevelCompletionPercentage() {
    const int all = static_cast<int>(patterns.size());
    if (all == 0) return hasWon() ? 100 : 0;
    const int hidden =
        static_cast<int>(std::count_if(patterns.begin(), patterns.end(), [](const RevealPattern& p) { return p.isHidden(); }));
    // The fraction is cut off: with 1 of 3 patterns hidden, 66.67 becomes 66.
    return static_cast<int>(static_cast<float>((1.0 - static_cast<double>(hidden) / all) * 100.0));
}

void ObjectiveReveal::ftueControl(bool on, std::vector<int32_t> cells) {
    for (RevealPattern& p : patterns) {
        if (!p.isHidden() || !p.picture) continue;
        // Switching off puts the picture of each hidden pattern back to order 98, whatever cells
        // were passed. Switching on lifts those with at least one listed cell to 145 and leaves
        // the others as they are.
        if (!on) {
            p.picture->setGlobalZOrder(98);
            continue;
        }
        const bool listed = std::any_of(p.cells.begin(), p.cells.end(), [&cells](int32_t c) {
            return std::find(cells.begin(), cells.end(), c) != cells.end();
        });
        if (listed) p.picture->setGlobalZOrder(145);
    }
}

int ObjectiveReveal::getMoveWeight(const Tiles& tiles) {
    LayerGameGrid* board = grid();
    if (!board) return 0;
    int n = 0;
    for (TileBase* t : tiles)
        if (t && board->getFrostTile(t->GetGridAddress())) ++n;
    return n;
}
