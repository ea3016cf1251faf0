/*
 * Checks the state kept while a level is played: score, moves, objective counters, the won flag
 * and the chosen intro power-ups. The fixture creates a fresh state for each test and releases it
 * afterwards. Two tests look into the stats queue to see which score additions are reported.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameState.h"
#include "support/EngineTest.h"
#include "support/StatsQueue.h"

namespace {

using engine::LogCapture;

class GameStateTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        state = GameState::create();
        ASSERT_NE(state, nullptr);
    }
    void TearDown() override {
        // The state came with a reference owned by the test, so it is given back here, before the
        // engine that the state relies on is torn down.
        state->release();
        EngineTest::TearDown();
    }
    GameState* state = nullptr;
};

TEST_F(GameStateTest, StartValues) {
    EXPECT_EQ(state->GetScore(), 0);
    EXPECT_EQ(state->GetDisplayedScore(), 0);
    EXPECT_EQ(state->GetMovesLeft(), 100);
    EXPECT_EQ(state->level, 1);
    EXPECT_FALSE(state->getLevelWonStatus());
    EXPECT_TRUE(state->introPowerupsSelected.empty());
    for (bool selected : state->premiumSelected) EXPECT_FALSE(selected);
    for (int32_t counter : state->objectiveCounters) EXPECT_EQ(counter, 0);
}

TEST_F(GameStateTest, ObjectiveCountersAreKeptInPlace) {
    // The collect-colours objective fills entries 0 to 5 and counts them down.
    for (int i = 0; i < 6; ++i) state->objectiveCounters[i] = 10 + i;
    // Entry 2 starts at 10 + 2 = 12, so taking 3 away leaves 9 and must not touch its neighbours.
    state->objectiveCounters[2] -= 3;
    state->objectiveCounters[GameState::kObjectiveCounters - 1] = 4;
    EXPECT_EQ(state->objectiveCounters[2], 9);
    EXPECT_EQ(state->objectiveCounters[5], 15);
    EXPECT_EQ(state->objectiveCounters[11], 4);
}

TEST_F(GameStateTest, TheSceneHoldsTheOnlyReferenceOnceThePoolDrains) {
    // Whatever the pool holds is dropped first. The one reference left is the one TearDown
    // releases.
    engine::AutoreleasePool::current().clear();
    EXPECT_EQ(state->getReferenceCount(), 1u);
}

TEST_F(GameStateTest, MovesNeverGoBelowZero) {
    struct Case {
        int start, used, left;
    };
    // Using more moves than are left stops at 0: 2 - 3 gives 0, not -1.
    const Case cases[] = {{2, 3, 0}, {5, 1, 4}, {1, 1, 0}, {0, 1, 0}, {20, 0, 20}};
    for (const Case& c : cases) {
        state->SetMoves(c.start);
        state->UpdateMovesDone(c.used);
        EXPECT_EQ(state->GetMovesLeft(), c.left) << c.start << " - " << c.used;
    }
}

TEST_F(GameStateTest, ScoreAddsUpAndTheDisplayFollows) {
    state->AddScore(210, false);
    state->AddScore(350, true);
    EXPECT_EQ(state->GetScore(), 560);
    EXPECT_EQ(state->GetDisplayedScore(), 560);
}

TEST_F(GameStateTest, OnlyTheFirstPointsAreCounted) {
    // The stat carries this level number, so it is set before the first points are added.
    CoreLibrary::currentLevel = 7;
    state->AddScore(210, false);
    state->AddScore(630, false);
    EXPECT_EQ(velmora_test::countQueuedStats("count gameplay|7|valid_move_done|||"), 1u);
}

TEST_F(GameStateTest, ZeroPointsOnAZeroScoreCountAgainNextTime) {
    CoreLibrary::currentLevel = 3;
    // Points are counted when they arrive on a score of 0. Adding 0 leaves the score at 0, so the
    // first 120 is counted too, and the second 120 is not: 2 in total.
    state->AddScore(0, false);
    state->AddScore(120, false);
    state->AddScore(120, false);
    EXPECT_EQ(velmora_test::countQueuedStats("count gameplay|3|valid_move_done"), 2u);
}

TEST_F(GameStateTest, WonFlagAndIntroPowerups) {
    state->SetLevelWon(true);
    EXPECT_TRUE(state->getLevelWonStatus());
    state->setLevelWonStatus(false);
    EXPECT_FALSE(state->getLevelWonStatus());
    state->addIntroPowerupSelected(4);
    state->addIntroPowerupSelected(1);
    // The ids stay in the order they were chosen and are not sorted.
    EXPECT_EQ(state->introPowerupsSelected, (std::vector<int32_t>{4, 1}));
}

}  // namespace
