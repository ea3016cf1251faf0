#pragma once

#include "game/objectives/Objective.h"

// Objective kind 1: reach the target score.
class ObjectiveScore : public Objective {
public:
    explicit ObjectiveScore(ObjectiveScene* scene);

    void init() override {}
    // True once the score reaches the target; each such call starts the
    // level-end sequence (the board stops asking once the level is won).
    bool hasWon() override;
    Tiles getPrioritizedRandomTiles(int count) override;
    Tiles getAdditionalTilesToDestroy(const Tiles&) override { return {}; }
    void update(Tiles) override {}
    void forceFinishLevel() override {}
    // score x 100 / target; 0 for a level without a target.
    int getLevelCompletionPercentage() override;
    int getMoveWeight(const Tiles&) override { return 0; }

    int getTargetScore() const { return targetScore; }

    int targetScore;
};
