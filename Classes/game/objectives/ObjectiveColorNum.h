#pragma once

#include <array>

#include "game/objectives/Objective.h"

// Objective kind 2: collect tiles of given colours. The six targets live in
// the play state's objective counters 0 to 5; the panel counts them down.
class ObjectiveColorNum : public Objective {
public:
    explicit ObjectiveColorNum(ObjectiveScene* scene);

    void init() override {}
    // True once every counter is at most 0; each such call starts the
    // level-end sequence.
    bool hasWon() override;
    Tiles getPrioritizedRandomTiles(int count) override;
    Tiles getAdditionalTilesToDestroy(const Tiles&) override { return {}; }
    // Hands the tiles to the panel, which counts them one step later.
    void update(Tiles tiles) override;
    void forceFinishLevel() override {}
    // (1 - counters left / targets) x 100; 0 for a level without targets.
    int getLevelCompletionPercentage() override;
    int getMoveWeight(const Tiles&) override { return 0; }

    // The current level's six collect targets (missing entries read 0).
    static std::array<int, 6> levelTargets();
};
