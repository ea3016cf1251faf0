// Level simulation of every objective kind over the sample levels: each play
// reaches its end within the move budget, one seed gives one play and two
// seeds give two.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameState.h"
#include "game/layers/BoardSimulation.h"
#include "game/model/Level.h"
#include "game/objectives/Objective.h"
#include "tests/game/layers/SimulationFixture.h"

namespace {

using BoardSimulationKindsTest = SimulationFixture;

std::vector<int> levelsOfKind(int kind) {
    std::vector<int> out;
    for (size_t i = 0; i < CoreLibrary::Levels.size(); ++i)
        if (CoreLibrary::Levels[i].ObjectiveType == kind && !CoreLibrary::Levels[i].isRejected())
            out.push_back(static_cast<int>(i) + 1);
    return out;
}

class EveryKind : public BoardSimulationKindsTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryKind, EverySampleLevelEndsWithinItsMoveBudget) {
    const std::vector<int> levels = levelsOfKind(GetParam());
    ASSERT_FALSE(levels.empty()) << "no sample level of kind " << GetParam();
    for (int level : levels) {
        for (uint32_t seed : {1u, 2u}) {
            ASSERT_TRUE(sim.start(level, seed)) << "level " << level;
            const int budget = sim.state()->GetMovesLeft();
            const int made = sim.playRandomUntilEnd(500);
            EXPECT_TRUE(sim.isOver()) << "level " << level << " seed " << seed;
            EXPECT_LE(made, budget) << "level " << level << " seed " << seed;
            // A play ends won (and then reaches the level-end sequence), with
            // its moves spent, or lost by the board (three reshuffles).
            if (sim.isWon()) {
                EXPECT_TRUE(sim.levelEndStarted()) << "level " << level << " seed " << seed;
            } else {
                EXPECT_TRUE(sim.state()->GetMovesLeft() == 0 || sim.board()->levelOutcome == -1)
                    << "level " << level << " seed " << seed;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind, ::testing::Values(1, 2, 3, 4, 5));

TEST_P(EveryKind, OneSeedGivesOnePlayAndTwoSeedsDiffer) {
    const int level = levelsOfKind(GetParam()).front();
    auto playOf = [&](uint32_t seed) {
        EXPECT_TRUE(sim.start(level, seed));
        sim.playRandomUntilEnd(500);
        std::vector<int32_t> snap = sim.snapshot();
        for (int i = 0; i < GameState::kObjectiveCounters; ++i) snap.push_back(sim.state()->objectiveCounters[i]);
        snap.push_back(sim.objective()->getLevelCompletionPercentage());
        return snap;
    };
    const std::vector<int32_t> first = playOf(5);
    EXPECT_EQ(playOf(5), first) << "level " << level;
    EXPECT_NE(playOf(6), first) << "level " << level;
}

}  // namespace
