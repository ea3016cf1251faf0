// Golden plays: a fixed seed's final boards and scores over several whole
// plays. Any change in how a turn is played (matching, falls, refills, the
// order random numbers are drawn) shows here as a different checksum.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/layers/BoardSimulation.h"
#include "game/layers/LayerGameGrid.h"
#include "game/model/Level.h"
#include "tests/game/layers/SimulationFixture.h"

namespace {

using BoardSimulationGoldenTest = SimulationFixture;

uint64_t fnv1a(uint64_t h, const std::vector<int32_t>& values) {
    for (int32_t v : values) {
        const auto u = static_cast<uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8) {
            h ^= (u >> shift) & 0xffu;
            h *= 0x100000001b3ull;
        }
    }
    return h;
}

struct GoldenPlay {
    int level;
    int target;  // the score to reach; 0 keeps the level's own
    uint32_t seed;
    int moves;          // moves made to the end of the play
    int score;
    uint64_t checksum;  // of the final snapshot
};

// Recorded from the simulation as it plays today; a change here means a play
// from the same seed no longer gives the same board.
const GoldenPlay kGolden[] = {
    {8, 0, 1, 8, 2870, 0xba2a4eba71935609ull},
    {8, 0, 2, 3, 2900, 0xdba6d0c731276e92ull},
    {8, 0, 3, 3, 2520, 0x6a69acd399cf1f09ull},
    {16, 0, 1, 2, 14840, 0x93016974b7686833ull},
    {16, 0, 2, 1, 3150, 0x747122d2bc2798ecull},
    {16, 0, 3, 3, 2660, 0x1b10521f92ce7b3bull},
    {26, 0, 1, 7, 4180, 0x69340f8fa5da5b6full},
    {26, 0, 2, 7, 4200, 0xd64889c81299c81aull},
    {26, 0, 3, 12, 7280, 0x0d9d4e44d9968999ull},
    {1, 0, 1, 2, 420, 0x6dadb5fa3bf52067ull},
    {1, 0, 2, 2, 630, 0x11d7379d90afcca0ull},
    {1, 0, 3, 1, 2100, 0xa7ccf3133a4fc5d2ull},
    {24, 12000, 1, 15, 12380, 0x315329b0bf7a7824ull},
    {24, 12000, 2, 29, 12290, 0xc0e3cc768b35bf6cull},
    {24, 12000, 3, 22, 12390, 0x479a304ca0b22540ull},
};

TEST_F(BoardSimulationGoldenTest, FixedSeedsPlayToTheRecordedBoards) {
    for (const GoldenPlay& g : kGolden) {
        Level& record = CoreLibrary::Levels.at(static_cast<size_t>(g.level - 1));
        if (g.target > 0) record.TargetScore = g.target;
        ASSERT_TRUE(sim.start(g.level, g.seed)) << "level " << g.level;
        const int made = sim.playRandomUntilEnd(200);
        const std::vector<int32_t> snap = sim.snapshot();
        const uint64_t sum = fnv1a(0xcbf29ce484222325ull, snap);
        EXPECT_EQ(made, g.moves) << "level " << g.level << " seed " << g.seed;
        EXPECT_EQ(snap.at(snap.size() - 2), g.score) << "level " << g.level << " seed " << g.seed;
        EXPECT_EQ(sum, g.checksum) << "level " << g.level << " seed " << g.seed;
    }
}

// A start of the level just played plays it again in that play's scene; the
// play must go exactly as in a fresh scene, and the scene must not gather
// anything from one play to the next.
TEST_F(BoardSimulationGoldenTest, ALevelPlayedAgainInItsSceneGoesAsInAFreshScene) {
    // One level of each objective kind, and the benchmark's level.
    for (int level : {24, 3, 5, 6, 7, 8}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Fresh scenes: each play after a play of another level.
        std::vector<std::vector<int32_t>> fresh;
        std::vector<int> freshMoves;
        for (uint32_t seed = 2; seed <= 4; ++seed) {
            ASSERT_TRUE(sim.start(level == 24 ? 8 : 24, 99));
            ASSERT_TRUE(sim.start(level, seed));
            freshMoves.push_back(sim.playRandomUntilEnd(60));
            fresh.push_back(sim.snapshot());
        }
        ASSERT_TRUE(sim.start(level, 1));
        sim.playRandomUntilEnd(60);
        engine::Scene* scene = sim.board()->getScene();
        ASSERT_NE(scene, nullptr);
        const size_t children = scene->getChildrenCount();
        for (uint32_t seed = 2; seed <= 4; ++seed) {
            // Held, so that a new board cannot take its memory.
            engine::RefPtr<LayerGameGrid> last(sim.board());
            ASSERT_TRUE(sim.start(level, seed));
            EXPECT_EQ(sim.board()->getScene(), scene) << "seed " << seed << ": played again in the same scene";
            EXPECT_NE(sim.board(), last.get()) << "seed " << seed << ": on a new board";
            EXPECT_EQ(last->getParent(), nullptr) << "seed " << seed << ": the last board left";
            last.reset();
            EXPECT_TRUE(sim.board()->isRunning());
            EXPECT_EQ(sim.playRandomUntilEnd(60), freshMoves[seed - 2]) << "seed " << seed;
            EXPECT_EQ(sim.snapshot(), fresh[seed - 2]) << "seed " << seed;
            EXPECT_EQ(scene->getChildrenCount(), children) << "seed " << seed << ": nothing gathers in the scene";
        }
        ASSERT_TRUE(sim.start(level == 24 ? 8 : 24, 1));
        EXPECT_NE(sim.board()->getScene(), scene) << "another level builds a fresh scene";
    }
}

}  // namespace
