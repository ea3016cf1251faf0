// Every power-up and every pair of swapped power-ups on the sample levels
// that put blockers, hazards, frost, items, belts or scripted power-ups
// around them, in play and in level simulation: the turn is always handed
// back, and never while a tile still holds a busy action. The same for the
// premium hammer, rockets and swap.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "game/core/CoreLibrary.h"
#include "game/core/GameState.h"
#include "game/layers/BoardWalls.h"
#include "game/layers/LayerGameGrid.h"
#include "game/model/Level.h"
#include "game/tiles/TileBase.h"
#include "tests/game/layers/LayerGameGridFixture.h"

namespace velmora_test {
namespace {

class ExplosionLevelsTest : public BoardTest, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override {
        CoreLibrary::simulation = false;
        BoardTest::TearDown();
    }

    bool freshLevel(int number) {
        if (board) board->removeFromParent();
        board = nullptr;
        CoreLibrary::simulation = GetParam();
        loadSampleLevels();
        Level::loadLevel(number);
        // Without its panel a path level leaves the hand-back to the panel;
        // the explosions are what is under test here.
        if (CoreLibrary::ObjectiveType == 3) CoreLibrary::ObjectiveType = 1;
        board = build();
        if (GameState* state = scene->getGameState()) state->UpdateMovesDone(-50);
        return board->settleTurn();
    }

    bool swappable(int cell) const {
        TileBase* t = board->GetTileFromGridAddress(cell);
        return t && t->kind == 1 && !t->clouded && !t->immovable && !t->premiumSwapLocked;
    }

    // Two side-by-side regular tiles with no wall between them, from the
    // middle of the board on, or -1.
    int pairCell() const {
        for (int r = board->height / 2; r < board->height; ++r)
            for (int c = 0; c + 1 < board->width; ++c) {
                const int a = r * board->width + c;
                if (swappable(a) && swappable(a + 1) && !BoardWalls::between(a, a + 1)) return a;
            }
        return -1;
    }

    void makePowerup(int cell, int type) {
        TileBase* t = board->GetTileFromGridAddress(cell);
        t->powerupType = type;
        t->isPowerup = true;
        t->makePowerup(false);
    }

    // Steps frames until the turn is back; false when it stalls or comes
    // back while a tile still waits on its busy action.
    bool turnEnds(bool& busyAtHandBack) {
        busyAtHandBack = false;
        for (int i = 0; i < 60 * 60 && board->turnInProgress; ++i) {
            step();
            if (!board->turnInProgress && !CoreLibrary::simulation)
                for (TileBase* t : board->cells)
                    if (t && t->busyAction) busyAtHandBack = true;
        }
        return !board->turnInProgress && board->settleTurn();
    }
};

TEST_P(ExplosionLevelsTest, EveryPowerupAndPairGoesOffAndHandsTheTurnBack) {
    // Frost and blockers, a bordered board, scripted power-ups, items, a
    // hazard, a belt, cages and leaves, rocks, and the level with everything.
    const int levels[] = {4, 8, 10, 11, 12, 15, 16, 19, 21, 23, 26, 33};
    const int types[] = {1, 2, 4, 8, 64};
    int fired = 0;
    for (int level : levels) {
        for (int x : types) {
            for (int y : {0, 1, 2, 4, 8, 64}) {
                SCOPED_TRACE("level " + std::to_string(level) + ": " + std::to_string(x) + " + " + std::to_string(y));
                ASSERT_TRUE(freshLevel(level)) << "the level did not settle";
                const int a = pairCell();
                ASSERT_GE(a, 0);
                makePowerup(a, x);
                if (y) makePowerup(a + 1, y);
                board->selectedTile = nullptr;
                // A colour power-up goes off only by a swap.
                const int score = scene->total;
                if (y || x == 8) {
                    board->OnTileWasSelected(board->GetTileFromGridAddress(a), true);
                    board->OnTileWasSelected(board->GetTileFromGridAddress(a + 1), true);
                } else {
                    board->OnTileWasSelected(board->GetTileFromGridAddress(a), false);
                }
                bool busy = false;
                ASSERT_TRUE(turnEnds(busy)) << "the turn stalled";
                EXPECT_FALSE(busy) << "handed back while a tile was busy";
                if (scene->total > score) ++fired;
            }
        }
    }
    // Target + target scores nothing of its own, and without an objective a
    // lone two-shot may find no target; everything else scores.
    EXPECT_GE(fired, static_cast<int>(std::size(levels)) * (30 - 2));
}

TEST_P(ExplosionLevelsTest, EveryPremiumPowerupGoesOffAndHandsTheTurnBack) {
    const int levels[] = {12, 15, 16, 19, 21, 23, 26, 33};
    for (int level : levels) {
        for (int slot : {1, 2, 3, 4}) {
            SCOPED_TRACE("level " + std::to_string(level) + ": premium slot " + std::to_string(slot));
            ASSERT_TRUE(freshLevel(level)) << "the level did not settle";
            const int a = pairCell();
            ASSERT_GE(a, 0);
            board->premiumSlot = slot;
            board->setPremPowerupMode(true);
            board->selectedTile = nullptr;
            board->OnTileWasSelected(board->GetTileFromGridAddress(a), false);
            if (slot == 4) {
                board->OnTileWasSelected(board->GetTileFromGridAddress(a + 1), false);
                board->toggleGamePlay(false);  // the swap's own steps hand the turn back
            }
            EXPECT_TRUE(board->turnInProgress || CoreLibrary::simulation) << "nothing went off";
            bool busy = false;
            ASSERT_TRUE(turnEnds(busy)) << "the turn stalled";
            EXPECT_FALSE(busy) << "handed back while a tile was busy";
            EXPECT_FALSE(board->isInPremPowerupMode());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PlayAndSimulation, ExplosionLevelsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Simulation") : std::string("Play");
                         });

}  // namespace
}  // namespace velmora_test
