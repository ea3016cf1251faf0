#pragma once

#include <cstdint>
#include <vector>

#include "game/objectives/Objective.h"
#include "game/objectives/RevealPattern.h"

class LayerGameGrid;

// Objective kind 4: reveal the hidden patterns. A pattern is found when a
// tile has been cleared on each of its cells while the cell's frost was at
// its last level; the level is won when no pattern is hidden. The panel
// builds the patterns and starts the level-end sequence after its animation.
class ObjectiveReveal : public Objective {
public:
    explicit ObjectiveReveal(ObjectiveScene* scene);

    void init() override { won = false; }
    // True when no pattern is hidden; the panel ends the level.
    bool hasWon() override;
    Tiles getPrioritizedRandomTiles(int count) override;
    Tiles getAdditionalTilesToDestroy(const Tiles&) override { return {}; }
    void update(Tiles tiles) override;
    void forceFinishLevel() override {}
    // (1 - hidden / all) x 100; with no pattern, 100 once won and 0 before.
    int getLevelCompletionPercentage() override;
    void ftueControl(bool on, std::vector<int32_t> cells) override;
    // The tiles of the list that lie on a frosted cell.
    int getMoveWeight(const Tiles& tiles) override;

    // The cells a pattern of a type covers from its anchor, the anchor
    // first; off-board offsets are left out, a type outside 1 to 9 covers
    // the anchor only.
    static std::vector<int32_t> getTilesForPattern(int cell, int type);

    LayerGameGrid* grid() const;

    std::vector<RevealPattern> patterns;
    std::vector<RevealPattern> foundPatterns;
};
