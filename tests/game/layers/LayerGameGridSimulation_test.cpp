// Level simulation: whole turns settled on the virtual clock, replays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/layers/BoardSimulation.h"
#include "game/layers/LayerGameGrid.h"
#include "game/model/Level.h"
#include "game/tiles/TileBase.h"
#include "tests/game/layers/SimulationFixture.h"

namespace {

using SimulationTest = SimulationFixture;

// Equality at the end ties the count from playRandomUntilEnd to the charge: a move that was
// counted but not charged, or charged twice, would break budget - made. The limit of 500 only
// stops a level that never ends.
TEST_F(SimulationTest, ALevelIsPlayedToItsEndThroughMovesAlone) {
    ASSERT_TRUE(sim.start(24, 7));
    // Read straight after start, before a move lowers it.
    const int budget = sim.state()->GetMovesLeft();
    const int made = sim.playRandomUntilEnd(500);
    EXPECT_TRUE(sim.isOver());
    EXPECT_GT(made, 0);
    EXPECT_LE(made, budget);
    EXPECT_EQ(sim.state()->GetMovesLeft(), budget - made);
}

// Plays `moves` random legal moves (or to the end) and returns the board,
// score and moves left after every move.
std::vector<std::vector<int32_t>> playRandomly(BoardSimulation& sim, int level, uint32_t seed, int moves) {
    std::vector<std::vector<int32_t>> trace;
    // An empty trace means that the level did not start, so callers check the size before they
    // compare or call front().
    if (!sim.start(level, seed)) return trace;
    // The opening board goes in first, so a trace holds one entry more than the moves played: 12
    // moves give up to 13 entries and 0 moves give 1.
    trace.push_back(sim.snapshot());
    for (int i = 0; i < moves && !sim.isOver(); ++i) {
        std::vector<Move> legal = sim.legalMoves();
        if (legal.empty()) break;
        // The pick draws from the engine's own random numbers, so a replay repeats its moves only
        // if start with the same seed brings back the same sequence. The empty check above keeps
        // the modulo from dividing by zero.
        sim.play(legal[static_cast<size_t>(engine::Random::lrand48()) % legal.size()]);
        trace.push_back(sim.snapshot());
    }
    return trace;
}

TEST_F(SimulationTest, TheSameSeedAndMovesGiveTheSamePlay) {
    const auto first = playRandomly(sim, 24, 99, 12);
    const auto second = playRandomly(sim, 24, 99, 12);
    // Two empty traces would also be equal. More than three entries means the opening board and at
    // least three moves were really compared.
    ASSERT_GT(first.size(), 3u);
    EXPECT_EQ(first, second);
}

TEST_F(SimulationTest, DifferentSeedsGiveDifferentBoards) {
    // With 0 moves the loop body never runs and the trace is the opening board alone, so the seed
    // is the only thing that can make the two differ.
    const auto a = playRandomly(sim, 24, 1, 0);
    const auto b = playRandomly(sim, 24, 2, 0);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NE(a.front(), b.front());
}

TEST_F(SimulationTest, EveryTurnEndsSettledWithAFullBoardAndNoMatch) {
    ASSERT_TRUE(sim.start(24, 5));
    LayerGameGrid* board = sim.board();
    for (int i = 0; i < 10 && !sim.isOver(); ++i) {
        std::vector<Move> legal = sim.legalMoves();
        ASSERT_FALSE(legal.empty());
        // Taken anew for each turn, so a turn with many cascades must still cost exactly one move.
        const int before = sim.state()->GetMovesLeft();
        ASSERT_TRUE(sim.play(legal[static_cast<size_t>(engine::Random::lrand48()) % legal.size()]));
        EXPECT_EQ(sim.state()->GetMovesLeft(), before - 1);
        // The checks below hold for a turn that hands play back, so a move that ends the level
        // leaves the loop first.
        if (sim.isOver()) break;
        EXPECT_FALSE(board->turnInProgress);
        // The resting value of the cascade count is 1, not 0.
        EXPECT_EQ(board->cascadeCount, 1);
        EXPECT_TRUE(board->CheckMatches().empty());
        for (int a = 0; a < board->cellCount(); ++a) {
            EXPECT_NE(board->cells[static_cast<size_t>(a)], nullptr) << "move " << i << " cell " << a;
            // The link must hold both ways: the board finds the tile at index a, and the tile
            // names a as its own cell.
            EXPECT_EQ(board->cells[static_cast<size_t>(a)]->cell, a);
        }
    }
}

// Tiles shown on the board that no cell holds: a tile pushed out of its
// cell by another stays drawn and is never played again.
int strayTiles(LayerGameGrid* board) {
    int stray = 0;
    for (engine::Node* child : board->container->getChildren()) {
        auto* t = dynamic_cast<TileBase*>(child);
        // Children that are not tiles fail the cast and are passed over. Hidden tiles and tiles
        // already marked deleteNow are not counted either.
        if (!t || t->kind == 0 || !t->isVisible() || t->deleteNow) continue;  // kind 0: no board tile
        if (std::find(board->cells.begin(), board->cells.end(), t) != board->cells.end()) continue;
        // Frost tiles have a list of their own, so one that is missing from cells is not a stray.
        if (std::find(board->frostTiles.begin(), board->frostTiles.end(), t) != board->frostTiles.end()) continue;
        ++stray;
        // ADD_FAILURE does not stop the function, so each stray is reported with its kind, colour
        // and cell before the caller's check on the count ends the test.
        ADD_FAILURE() << "a tile of kind " << t->kind << " and colour " << t->colour << " names cell " << t->cell
                      << ", which holds another";
    }
    return stray;
}

TEST_F(SimulationTest, NoTileIsLeftOnTheBoardWithoutItsCell) {
    // Four levels with three seeds make 12 plays of at most 30 moves each.
    for (int level : {8, 16, 24, 26}) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            ASSERT_TRUE(sim.start(level, seed)) << "level " << level;
            LayerGameGrid* board = sim.board();
            for (int i = 0; i < 30 && !sim.isOver(); ++i) {
                std::vector<Move> legal = sim.legalMoves();
                ASSERT_FALSE(legal.empty());
                ASSERT_TRUE(sim.play(legal[static_cast<size_t>(engine::Random::lrand48()) % legal.size()]));
                // Checked after each move, so the message names the first move that left a stray,
                // with the level and seed needed to play it again.
                ASSERT_EQ(strayTiles(board), 0) << "level " << level << " seed " << seed << " move " << i;
            }
        }
    }
}

// The same plays with every motion and delay shown (not simulation): each
// turn ends with every tile on its cell, none falling or busy, no match left
// and nothing drawn that no cell holds.
TEST_F(SimulationTest, EveryTurnInPlayEndsWithEveryTileOnItsCellAndNoneBusy) {
    for (int level = 2; level <= static_cast<int>(CoreLibrary::Levels.size()); ++level) {
        // Level numbers start at 1 and the records at 0. This is a reference, so the target score
        // set below changes the shared record, and it has to be set before start.
        Level& record = CoreLibrary::Levels[static_cast<size_t>(level - 1)];
        if (record.ObjectiveType != 1) continue;
        record.TargetScore = 100000000;  // play on to the move budget
        for (uint32_t seed : {1u, 2u}) {
            ASSERT_TRUE(sim.start(level, seed)) << "level " << level;
            // Motion is switched on only after start has returned, and simulation comes back at
            // the end of each play, before the next start.
            CoreLibrary::simulation = false;
            sim.setFrameSeconds(1.0 / 60.0);
            LayerGameGrid* board = sim.board();
            for (int i = 0; i < 10 && !sim.isOver(); ++i) {
                const std::string where =
                    "level " + std::to_string(level) + " seed " + std::to_string(seed) + " move " + std::to_string(i);
                std::vector<Move> legal = sim.legalMoves();
                ASSERT_FALSE(legal.empty()) << where;
                ASSERT_TRUE(sim.play(legal[static_cast<size_t>(engine::Random::lrand48()) % legal.size()])) << where;
                ASSERT_EQ(strayTiles(board), 0) << where;
                if (sim.isOver()) break;
                for (int a = 0; a < board->cellCount(); ++a) {
                    TileBase* t = board->cells[static_cast<size_t>(a)];
                    if (!t) continue;  // below a tile that never falls
                    // A tile that was moved in cells without its own cell being updated, or the
                    // reverse, shows up here.
                    ASSERT_EQ(t->cell, a) << where;
                    ASSERT_EQ(t->fallCandidate, 0) << where << " cell " << a;
                    ASSERT_EQ(t->busyAction, nullptr) << where << " cell " << a;
                }
                ASSERT_TRUE(board->CheckMatches().empty()) << where;
            }
            CoreLibrary::simulation = true;
        }
    }
}

TEST_F(SimulationTest, EveryScoreLevelOfTheSampleDataPlaysToItsEnd) {
    int played = 0;
    for (int level = 1; level <= static_cast<int>(CoreLibrary::Levels.size()); ++level) {
        if (CoreLibrary::Levels[static_cast<size_t>(level - 1)].ObjectiveType != 1) continue;
        ASSERT_TRUE(sim.start(level, 11)) << "level " << level;
        const int budget = sim.state()->GetMovesLeft();
        // One move more than the budget: a level that uses up its moves must end by its own rules
        // before this limit is reached.
        const int made = sim.playRandomUntilEnd(budget + 1);
        EXPECT_TRUE(sim.isOver()) << "level " << level;
        EXPECT_EQ(sim.state()->GetMovesLeft(), budget - made) << "level " << level;
        ++played;
    }
    // Without this floor the test would pass even if the filter above skipped every level.
    EXPECT_GE(played, 10);
}

TEST_F(SimulationTest, LevelsOfAnUnknownObjectiveKindAreNotSimulated) {
    EXPECT_TRUE(sim.start(3, 1));  // collect colours
    // Index 2 is the record of level 3. The same level started a line earlier, so the changed
    // objective kind alone accounts for the refusal.
    CoreLibrary::Levels.at(2).ObjectiveType = 6;
    EXPECT_FALSE(sim.start(3, 1));
    // Level numbers begin at 1, so 0 has no record and must be refused too.
    EXPECT_FALSE(sim.start(0, 1));
    EXPECT_TRUE(engine::LogCapture::contains("BoardSimulation: level 3 cannot be simulated"));
}

}  // namespace
