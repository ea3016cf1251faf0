// The hazard step (pinwheel, ice spawner, cloud) and the conveyor belts, in
// play: what each does to the board and that the turn loop always resumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/tiles/TileHazard.h"
#include "tests/game/layers/PlayBoardFixture.h"

namespace {

using velmora_test::PlayBoardTest;

// Runs single hazard and belt steps on small boards with known contents and checks where the tiles
// end up. The codes below go into the blockers layout, from which the board builds its hazard
// tiles; a belt comes from a level record instead. A test sets the step's due flag and
// turnInProgress, calls updateHazards() or moveConveyerBelt(), and runs frames until the board
// clears turnInProgress and has settled. Tiles are followed by runningId, since colours repeat.
// The boards are painted without matches, so that the tiles move because of the step under test
// and not because of a cascade.
constexpr int8_t kPinwheelCode = 102;
constexpr int8_t kIceCode = 103;
constexpr int8_t kCloudCode = 104;

// Builds hazard boards and plays one hazard step at a time in place of the full turn loop, so a
// test decides which flags each step starts with.
class HazardTest : public PlayBoardTest {
protected:
    // A width x height board of regular tiles with hazards on the given cells
    // (layout code -1 marks unbreakable blockers), all of period `period`.
    LayerGameGrid* buildWithHazards(int w, int h, std::map<int, int8_t> hazards, int period,
                                    std::vector<int> layout = {}) {
        std::vector<int8_t> blockers(static_cast<size_t>(w * h), 0);
        for (auto [cellAddress, code] : hazards) blockers[static_cast<size_t>(cellAddress)] = code;
        setLayout(w, h, layout, blockers);
        // Written after setLayout(), which sets the period to 0 and the level to 0, and before
        // build(), which reads the globals.
        CoreLibrary::SwirlCount = period;
        CoreLibrary::currentLevel = 2;
        build();
        paintWithMoveAtTheRight();
        return board;
    }

    // No match anywhere, and one legal swap in the last two columns (cells
    // (w-2, 2) and (w-1, 2) make a column of three), away from the hazards.
    void paintWithMoveAtTheRight() {
        // The colour (x + 2y) % 5 changes by 1 along a row and by 2 down a column, so no two
        // neighbours match. Only regular tiles (kind 1) are painted; hazards and blockers are left
        // alone.
        const int w = board->width;
        for (int a = 0; a < board->cellCount(); ++a) {
            TileBase* t = at(a);
            if (t && t->kind == 1) t->colour = (a % w + 2 * (a / w)) % 5;
        }
        // This is the colour the pattern already gives the top cell of the last column. With a
        // width of 7 it is 1: cells 6 and 13 then hold it, and swapping 19 with 20 completes the
        // column of three.
        const int x = (w - 1) % 5;
        at(cell(w - 1, 1))->colour = x;
        at(cell(w - 2, 2))->colour = x;
        ASSERT_TRUE(board->CheckMatches().empty());
        // A board without a legal move would be reshuffled when the turn goes on, and the tile ids
        // noted by a test would no longer be on their cells.
        ASSERT_FALSE(board->IsUnwinnable2());
    }

    // Null when the cell holds some other kind of tile, so it also serves to ask whether a hazard
    // is there.
    TileHazard* hazardAt(int cellAddress) { return dynamic_cast<TileHazard*>(at(cellAddress)); }

    // One hazard step as the turn loop runs it; true when the hazards took
    // the turn over. The turn is then run until it is handed back.
    bool hazardTurn() {
        // The step does nothing unless it is due. The hit and spread flags are cleared because
        // either could be left from the turn before, and turnInProgress must be true or
        // handedBack() could succeed before anything has happened.
        board->hazardStepDue = true;
        board->hazardHitThisTurn = false;
        board->hazardSpreadThisTurn = false;
        board->turnInProgress = true;
        const bool acted = board->updateHazards();
        if (acted) {
            // EXPECT and not ASSERT, because gtest's fatal checks can only be used in functions
            // that return void.
            EXPECT_TRUE(handedBack(6.0)) << "the hazard step resumes the turn";
        }
        return acted;
    }

    // Runs frames until the turn is handed back (toggleGamePlay(true)).
    bool handedBack(double limit) {
        // The state is checked before each frame, so a board that is already at rest costs no
        // frame. A limit of 6 s allows about 360 frames.
        for (double t = 0; t < limit; t += 1.0 / 60.0) {
            if (!board->turnInProgress && board->hasGridSettled()) return true;
            step();
        }
        return false;
    }

    // Notes which tile stands on each cell, with 0 for an empty one. Comparing two such maps shows
    // moves that equal colours would hide.
    std::map<int, int> idsByCell(const std::vector<int>& cellList) {
        std::map<int, int> out;
        for (int a : cellList) out[a] = at(a) ? at(a)->runningId : 0;
        return out;
    }
};

// A period and the turns in which a hazard with that period should take the turn over.
struct PeriodCase {
    int period;
    std::vector<bool> actsInTurn;  // turns 1 to 6
};

TEST_F(HazardTest, AHazardActsInTheTurnsItsPeriodGives) {
    const PeriodCase cases[] = {
        {3, {false, false, true, false, false, true}},
        {2, {false, true, false, true, false, true}},
        {1, {true, true, true, true, true, true}},
        {0, {true, true, true, true, true, true}},
        {-1, {true, true, true, true, true, true}},  // a negative period acts every turn too
    };
    for (const PeriodCase& c : cases) {
        // Each case gets a new board, so the countdown starts afresh, and the old board leaves the
        // scene at the end of the pass. Period 3 counts through turns 1 and 2 and acts in turns 3
        // and 6.
        buildWithHazards(7, 5, {{16, kCloudCode}}, c.period);
        for (size_t turn = 0; turn < c.actsInTurn.size(); ++turn)
            EXPECT_EQ(hazardTurn(), c.actsInTurn[turn]) << "period " << c.period << " turn " << turn + 1;
        board->removeFromParent();
    }
}

TEST_F(HazardTest, TheCountdownLabelShowsTheTurnsLeft) {
    buildWithHazards(7, 5, {{16, kCloudCode}}, 3);
    TileHazard* cloud = hazardAt(16);
    ASSERT_NE(cloud->countdownLabel, nullptr);
    // The first turn only counts, from 3 to 2. The third one acts, and the label is back at 3 by
    // the time the turn is handed back.
    hazardTurn();
    EXPECT_EQ(cloud->countdownLabel->getString(), "2");
    hazardTurn();
    hazardTurn();
    EXPECT_EQ(cloud->countdownLabel->getString(), "3") << "reset to the period when it acts";
}

TEST_F(HazardTest, AStepWithoutHazardsOrNotDueTakesNothingOver) {
    buildPlain(5, 5);
    board->hazardStepDue = true;
    EXPECT_FALSE(board->updateHazards());
    // The flag is used up even when the board has no hazard, so the step is not tried again in the
    // same turn.
    EXPECT_FALSE(board->hazardStepDue);
    buildWithHazards(7, 5, {{16, kCloudCode}}, 1);
    // With period 1 the cloud would act if asked, so the false below is due to the flag alone.
    board->hazardStepDue = false;
    EXPECT_FALSE(board->updateHazards());
}

TEST_F(HazardTest, ACloudCoversItsSquareAndTheNextActivationReleasesTheBoard) {
    buildWithHazards(7, 5, {{16, kCloudCode}}, 1);
    ASSERT_TRUE(hazardTurn());
    // Cell 16 is column 2 of row 2 on a board 7 wide, so its square is columns 1 to 3 of rows 1 to
    // 3, without the cloud itself.
    const std::set<int> square = {8, 9, 10, 15, 17, 22, 23, 24};
    for (int a = 0; a < 35; ++a) {
        if (a == 16) continue;
        EXPECT_EQ(at(a)->clouded, square.count(a) == 1) << "cell " << a;
    }
    // A covered tile ignores taps and swaps.
    board->OnTileWasSelected(at(9), true);
    EXPECT_EQ(board->selectedTile, nullptr);
    // Cell 2 lies outside the square: one covered tile is enough to make the swap illegal.
    EXPECT_FALSE(board->IsMoveLegal(at(9), at(2), false));
    // The second activation also counts as acting, although it lifts the cover instead of laying
    // it.
    ASSERT_TRUE(hazardTurn());
    for (int a = 0; a < 35; ++a) EXPECT_FALSE(at(a)->clouded) << "cell " << a;
}

TEST_F(HazardTest, ABreakingCloudUncoversItsSquareAndABlockerInItStaysPut) {
    std::vector<int> layout(35, 1);
    setLayout(7, 5, layout, {});
    std::vector<int8_t> blockers(35, 0);
    blockers[16] = kCloudCode;
    blockers[9] = 1;  // a one-layer rock pile above the cloud
    CoreLibrary::BlockersLayout = blockers;
    CoreLibrary::SwirlCount = 1;
    CoreLibrary::currentLevel = 2;
    build();
    paintWithMoveAtTheRight();
    TileBase* rock = at(9);
    ASSERT_EQ(rock->kind, 3);
    // The rock is immovable before the cloud covers it. Uncovering must take away only what the
    // cloud added, or the rock would start to fall like a regular tile.
    ASSERT_TRUE(rock->immovable);
    ASSERT_TRUE(hazardTurn());
    ASSERT_TRUE(rock->clouded);
    // The cloud is broken directly, outside a hazard step, so the uncovering has to come from its
    // own removal.
    hazardAt(16)->softDelete(0.f);
    run(0.2);
    EXPECT_FALSE(rock->clouded);
    EXPECT_TRUE(rock->immovable);
    EXPECT_FALSE(at(15)->clouded);
}

TEST_F(HazardTest, AStepInWhichNothingActsUncoversTheBoard) {
    buildWithHazards(7, 5, {{16, kCloudCode}}, 3);
    // The covers are set by hand, because with period 3 the cloud does not act in the first turn.
    // Cell 0 is outside the cloud's square and cell 9 inside it, so the clearing is not limited to
    // the square.
    at(0)->clouded = true;
    at(9)->clouded = true;
    EXPECT_FALSE(hazardTurn());
    EXPECT_FALSE(at(0)->clouded);
    EXPECT_FALSE(at(9)->clouded);
}

TEST_F(HazardTest, AnIceSpawnerTurnsOneNeighbourIntoASpawner) {
    buildWithHazards(7, 5, {{16, kIceCode}}, 1);
    // The four cells that share a side with 16: one to each side, and 7 less and 7 more for the
    // rows next to it.
    const std::map<int, int> before = idsByCell({9, 15, 17, 23});
    ASSERT_TRUE(hazardTurn());
    int spawners = 0;
    for (auto [cellAddress, id] : before) {
        TileHazard* h = hazardAt(cellAddress);
        if (h && h->hazardKind == 2) {
            ++spawners;
            EXPECT_FALSE(onBoard(id)) << "the tile it replaced is gone";
            // Counts nodes in the container and not entries in the grid, so a replaced tile that
            // was left behind in the scene would show up here.
            EXPECT_EQ(tileNodesOnCell(cellAddress), 1) << "one tile node on the cell";
        }
    }
    EXPECT_EQ(spawners, 1);
}

TEST_F(HazardTest, NoIceSpreadsInATurnInWhichAHazardWasHit) {
    buildWithHazards(7, 5, {{16, kIceCode}}, 1);
    // The flags are set by hand because hazardTurn() would clear the hit flag. The spawner still
    // takes the turn over, since its period is up; only the spreading is held back.
    board->hazardStepDue = true;
    board->hazardHitThisTurn = true;
    board->turnInProgress = true;
    ASSERT_TRUE(board->updateHazards());
    ASSERT_TRUE(handedBack(6.0));
    for (int a : {9, 15, 17, 23}) EXPECT_EQ(at(a)->kind, 1) << "cell " << a;
}

TEST_F(HazardTest, OnlyOneOfTwoSpawnersSpreadsInOneTurn) {
    // The spawners stand at columns 1 and 3 of row 1, each with free neighbours of its own, so
    // both could spread. The count of hazards (kind 4) must go from 2 to 3, not to 4.
    buildWithHazards(9, 5, {{10, kIceCode}, {12, kIceCode}}, 1);
    int before = 0;
    for (TileBase* t : board->cells) before += t && t->kind == 4;
    ASSERT_TRUE(hazardTurn());
    int after = 0;
    for (TileBase* t : board->cells) after += t && t->kind == 4;
    EXPECT_EQ(after, before + 1);
}

TEST_F(HazardTest, APinwheelPermutesTheTilesAroundIt) {
    // A fixed seed makes the shuffle the same on each run, so the check that some tile moved
    // cannot fail by chance.
    engine::Random::seedAll(7);
    buildWithHazards(7, 5, {{16, kPinwheelCode}}, 1);
    const std::vector<int> square = {8, 9, 10, 15, 17, 22, 23, 24};
    const std::map<int, int> before = idsByCell(square);
    ASSERT_TRUE(hazardTurn());
    const std::map<int, int> after = idsByCell(square);
    // The sets drop the cells and keep only the ids: equal sets mean that no tile was lost,
    // doubled or brought in from outside the square.
    std::multiset<int> a, b;
    int moved = 0;
    for (int c : square) {
        a.insert(before.at(c));
        b.insert(after.at(c));
        moved += before.at(c) != after.at(c);
    }
    EXPECT_EQ(a, b) << "the same tiles, on the same cells between them";
    EXPECT_GT(moved, 0);
    EXPECT_EQ(board->GetTileFromGridAddress(16)->kind, 4) << "the pinwheel stays";
    // A moved tile must also carry its new address, or the grid and the tile would disagree about
    // where it is.
    for (int c : square) EXPECT_EQ(at(c)->GetGridAddress(), c);
}

TEST_F(HazardTest, APinwheelWithNothingToMoveStillResumesTheTurn) {
    // Column 0 to 2 are unbreakable blockers round the pinwheel on cell 6.
    std::vector<int> layout(15, 1);
    // These are all eight cells round the pinwheel. With no tile able to move, no finished move
    // can resume the turn, so the step has to do it by itself.
    for (int a : {0, 1, 2, 5, 7, 10, 11, 12}) layout[static_cast<size_t>(a)] = -1;
    buildWithHazards(5, 3, {{6, kPinwheelCode}}, 1, layout);
    ASSERT_TRUE(hazardTurn());  // asserts the hand-back inside
}

TEST_F(HazardTest, WithAPinwheelAndAnIceSpawnerOrACloudTheTurnWaitsForThePinwheelsTiles) {
    for (int8_t other : {kCloudCode, kIceCode}) {
        engine::Random::seedAll(3);
        // Cell 31 is column 4 of row 3, and its square (columns 3 to 5, rows 2 to 4) does not
        // touch the pinwheel's. A change in the cells noted below is therefore the pinwheel's
        // work.
        buildWithHazards(9, 5, {{10, kPinwheelCode}, {31, other}}, 1);
        const std::vector<int> square = {0, 1, 2, 9, 11, 18, 19, 20};
        const std::map<int, int> before = idsByCell(square);
        board->hazardStepDue = true;
        board->turnInProgress = true;
        ASSERT_TRUE(board->updateHazards());
        // Long enough for a hand-back by the other hazard to show, yet before the pinwheel's tiles
        // have finished. The turn must wait for the slower of the two.
        run(1.5);
        EXPECT_TRUE(board->turnInProgress) << "not handed back while the pinwheel's tiles are still to move";
        ASSERT_TRUE(handedBack(6.0));
        EXPECT_NE(idsByCell(square), before) << "the pinwheel's tiles moved before the turn went on";
        board->removeFromParent();
    }
}

// ---------------------------------------------------------------- belts

class BeltTest : public HazardTest {
protected:
    // A 3 x 3 board on level 1 whose record holds the belt.
    void buildWithBelt(std::vector<int32_t> next, int start, int end, bool connected) {
        // The record and level 1 are set after setLayout(), which selects level 0 and so no
        // record. In next, the entry for a cell is the cell its tile moves to, and -1 means that
        // it has none.
        setLayout(3, 3, {});
        Level record;
        record.hasConveyerBelt = true;
        record.ConveyerBeltMovement = std::move(next);
        record.ConveyerBeltLayout = {ConveyerBeltPos{start, end, connected}};
        CoreLibrary::Levels.assign(1, record);
        CoreLibrary::currentLevel = 1;
        build();
        // The rows become 0 1 2, 4 0 1 and 3 4 0: each row and column holds three different
        // colours, so the board starts without a match.
        for (int a = 0; a < 9; ++a) at(a)->colour = (a + (a / 3)) % 5;
    }

    // One belt step as the turn loop runs it, to its hand-back.
    bool beltTurn() {
        board->conveyorStepDue = true;
        board->turnInProgress = true;
        const bool moved = board->moveConveyerBelt();
        if (moved) {
            EXPECT_TRUE(handedBack(6.0));
        }
        return moved;
    }
};

TEST_F(BeltTest, AConnectedBeltMovesEveryTileOneCellAlong) {
    // The ring round the centre: 0 1 2 5 8 7 6 3 and back to 0.
    std::vector<int32_t> next = {1, 2, 5, 0, -1, 8, 3, 6, 7};
    buildWithBelt(next, 0, 3, true);
    const std::vector<int> ring = {0, 1, 2, 5, 8, 7, 6, 3};
    const std::map<int, int> before = idsByCell(ring);
    std::map<int, engine::Sprite*> leaves;
    // The leaves are indexed by cell, like the tiles. The pointers are kept from before the step
    // to show that the same sprites travel and the list follows them.
    for (int c : ring) leaves[c] = board->beltLeafSprites[static_cast<size_t>(c)];
    const engine::Vec2 leafAt1 = leaves[1]->getPosition();
    const int centre = at(4)->runningId;
    board->conveyorStepDue = true;
    board->turnInProgress = true;
    ASSERT_TRUE(board->moveConveyerBelt());
    EXPECT_EQ(board->movingTiles.size(), ring.size());
    // The moves start after 1 s and take 0.4 s; the board then goes on with
    // its turn (this one has no move left, so it reshuffles after 4 s).
    run(1.6);
    for (int c : ring) {
        const int to = next[static_cast<size_t>(c)];
        EXPECT_EQ(at(to)->runningId, before.at(c)) << "from " << c;
        EXPECT_EQ(board->beltLeafSprites[static_cast<size_t>(to)], leaves[c]) << "leaf from " << c;
        // The tiles move round in a closed ring, so each cell a tile leaves is filled by the one
        // behind it and must still count as occupied.
        EXPECT_TRUE(CoreLibrary::OccupancyMap[static_cast<size_t>(c)]);
    }
    EXPECT_EQ(leaves[0]->getPosition(), leafAt1) << "the leaf slid to the next cell's place";
    EXPECT_EQ(at(4)->runningId, centre) << "off the belt";
}

TEST_F(BeltTest, OnAnOpenBeltTheEndTileJumpsBackToTheStart) {
    // The way is 0 to 1 to 2. The end cell has no next cell, so its tile goes back to the start
    // instead of sliding on.
    buildWithBelt({1, 2, -1, -1, -1, -1, -1, -1, -1}, 0, 2, false);
    const std::map<int, int> before = idsByCell({0, 1, 2});
    engine::Sprite* endLeaf = board->beltLeafSprites[2];
    engine::Sprite* startLeaf = board->beltLeafSprites[0];
    ASSERT_NE(endLeaf, nullptr);
    ASSERT_NE(startLeaf, nullptr);
    const engine::Vec2 startPlace = startLeaf->getPosition();
    board->conveyorStepDue = true;
    board->turnInProgress = true;
    ASSERT_TRUE(board->moveConveyerBelt());
    EXPECT_FALSE(at(2)->beltConnected) << "shown as a jump";
    // The moves start after 1 s, so this looks 0.25 s into a move of 0.4 s, when the end leaf has
    // shrunk to less than half and has not yet grown again.
    run(1.25);
    EXPECT_LT(endLeaf->getScale(), 0.5f) << "the end leaf shrinks before its jump";
    ASSERT_TRUE(handedBack(6.0));
    EXPECT_EQ(at(0)->runningId, before.at(2));
    EXPECT_EQ(at(1)->runningId, before.at(0));
    EXPECT_EQ(at(2)->runningId, before.at(1));
    EXPECT_EQ(board->beltLeafSprites[0], endLeaf);
    EXPECT_EQ(endLeaf->getPosition(), startPlace);
    EXPECT_FLOAT_EQ(endLeaf->getScale(), 1.08f);
}

TEST_F(BeltTest, ABeltWhoseWalkNeverReachesItsEndStaysStillAndSaysSo) {
    // 0 -> 1 -> 0 never gets to the end cell 2.
    buildWithBelt({1, 0, -1, -1, -1, -1, -1, -1, -1}, 0, 2, true);
    engine::LogCapture::clear();
    const std::map<int, int> before = idsByCell({0, 1, 2});
    board->conveyorStepDue = true;
    // The walk along the belt has to notice that it is going in circles. It then gives up before
    // queueing a tile, and the turn goes on as if there were no belt.
    EXPECT_FALSE(board->moveConveyerBelt());
    EXPECT_TRUE(engine::LogCapture::contains("level 1: the belt from 0 does not reach its end 2"));
    EXPECT_TRUE(board->movingTiles.empty());
    EXPECT_EQ(idsByCell({0, 1, 2}), before);
}

TEST_F(BeltTest, ATileAlreadyFallingIsNotQueuedForTheBelt) {
    buildWithBelt({1, 2, -1, -1, -1, -1, -1, -1, -1}, 0, 2, false);
    TileBase* busy = at(1);
    // Put on the falling list by hand. A tile on both lists would be moved by two steps at once,
    // so the belt queues only the other two of its three tiles.
    board->fallingTiles.push_back(busy);
    board->conveyorStepDue = true;
    ASSERT_TRUE(board->moveConveyerBelt());
    EXPECT_EQ(std::count(board->movingTiles.begin(), board->movingTiles.end(), busy), 0);
    EXPECT_EQ(board->movingTiles.size(), 2u);
    // The tile was not really falling, so the entry is taken out again before the board is torn
    // down.
    board->fallingTiles.clear();
}

TEST_F(BeltTest, ALevelWithoutABeltNeverRunsTheBeltStep) {
    buildPlain(3, 3, 1);
    board->conveyorStepDue = true;
    EXPECT_FALSE(board->moveConveyerBelt());
    // As with the hazards, the flag is used up even though there is nothing to move.
    EXPECT_FALSE(board->conveyorStepDue);
}

}  // namespace
