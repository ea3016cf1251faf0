// The board's cells, geometry, child pointers and census.
#include "game/layers/LayerGameGrid.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/director/GLView.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/core/GameState.h"
#include "game/tiles/TileBlock.h"
#include "game/tiles/TileItem.h"
#include "tests/game/layers/LayerGameGridFixture.h"

namespace {

using velmora_test::BoardTest;

TEST_F(BoardTest, CellCentresFollowTheContainerAndTheGridOffset) {
    buildLayout(9, 9, {});
    // 1080 x 0.1 x 1.08 = 116.64.
    EXPECT_FLOAT_EQ(board->cellWidth, 116.64f);
    EXPECT_FLOAT_EQ(board->cellHeight, 116.64f);
    // 540 - 4.5 x 116.64 + 58.32 = 73.44; 1920 - (960 - 524.88 + 58.32) = 1426.56.
    EXPECT_EQ(board->cellPositions[0], engine::Vec2(73, 1427));
    // Eight cells to the right: 73.44 + 8 x 116.64 = 1006.56. Centres are rounded to whole points,
    // here up to 1007.
    EXPECT_EQ(board->cellPositions[8], engine::Vec2(1007, 1427));  // 1006.56
    // Eight rows down: 1426.56 - 933.12 = 493.44, rounded to 493. The y value falls as the row
    // number grows.
    EXPECT_EQ(board->cellPositions[80], engine::Vec2(1007, 493));  // 493.44
}

TEST_F(BoardTest, TheContainerIsTheScaledDesignAndCellsScaleWithTheScreen) {
    // A tablet shows 1080 x 1440 of the design: everything is scaled by 0.75.
    const float savedAspect = CoreLibrary::aspectRatio;
    engine::GLView* view = engine::GLView::create("tablet");
    view->setFrameSize(1536.f, 2048.f);
    // NO_BORDER takes the larger of the two scales, 1536 / 1080 = 1.42 against 2048 / 1920 = 1.07.
    // The visible height is then 2048 / 1.42 = 1440 of 1920, which is 0.75.
    view->setDesignResolutionSize(1080.f, 1920.f, engine::ResolutionPolicy::NO_BORDER);
    engine::Director::getInstance()->setOpenGLView(view);
    CoreLibrary::aspectRatio = 2048.f / 1536.f;
    // The view and the aspect ratio must be in place before the board is built, because its sizes
    // are worked out then.
    buildLayout(8, 8, {});
    EXPECT_EQ(board->container->getParent(), board);
    EXPECT_EQ(board->container->getTag(), 500);
    EXPECT_EQ(board->container->getContentSize(), engine::Size(1080.f, 1920.f));
    EXPECT_FLOAT_EQ(board->container->getScale(), 0.75f);
    EXPECT_FLOAT_EQ(board->cellWidth, 87.48f);  // 1080 x 0.75 x 0.1 x 1.08
    EXPECT_FLOAT_EQ(board->cellHeight, 87.48f);
    // The aspect ratio is shared by the whole program, so a later test would otherwise build its
    // board for the tablet.
    CoreLibrary::aspectRatio = savedAspect;
}

TEST_F(BoardTest, AddressesWithOffsetsStayOnTheBoard) {
    buildLayout(4, 3, {});
    struct Case {
        int address, dc, dr;
        bool ok;
        int out;
    };
    // On a board 4 wide, cell 5 is column 1, row 1. One left and one down is column 0, row 2, so 2
    // x 4 + 0 = 8. From cell 3 one step right would be index 4, which exists but lies in the next
    // row, so it is refused.
    const Case cases[] = {
        {5, 1, 0, true, 6},   {5, -1, 1, true, 8}, {3, 1, 0, false, -1}, {4, -1, 0, false, -1},
        {1, 0, -1, false, -1}, {9, 0, 1, false, -1}, {0, 3, 2, true, 11},
    };
    for (const Case& c : cases) {
        // No case expects 99, so finding -1 afterwards proves that a refused step writes the
        // result too.
        int out = 99;
        EXPECT_EQ(board->GetGridAddressWithOffset(c.address, c.dc, c.dr, out), c.ok) << c.address;
        EXPECT_EQ(out, c.out) << c.address;
    }
    EXPECT_TRUE(board->AreAddressesNeighbors(5, 6));
    EXPECT_TRUE(board->AreAddressesNeighbors(5, 1));
    EXPECT_FALSE(board->AreAddressesNeighbors(3, 4));  // end of a row, start of the next
    // Cells 5 and 10 touch only at a corner, and a diagonal does not count as a neighbour.
    EXPECT_FALSE(board->AreAddressesNeighbors(5, 10));
    EXPECT_FALSE(board->AreAddressesNeighbors(-1, 0));
    EXPECT_FALSE(board->AreAddressesNeighbors(11, 12));
    EXPECT_EQ(board->GetTileFromGridAddress(-1), nullptr);
    EXPECT_EQ(board->GetTileFromGridAddress(12), nullptr);
    EXPECT_EQ(board->GetTileFromGridAddress(11), board->cells[11]);
    engine::Vec2 p = board->GetLocationFromGridAddressWithOffset(5, 1, 1);
    EXPECT_FLOAT_EQ(p.x, board->cellPositions[5].x + board->cellWidth);
    EXPECT_FLOAT_EQ(p.y, board->cellPositions[5].y - board->cellHeight);
}

TEST_F(BoardTest, RowAndColumnCentres) {
    buildLayout(4, 3, {});
    // True asks for the row of cell 5, cells 4 to 7; false asks for its column, cells 1, 5 and 9.
    // The centre lies halfway between the first and last cell, moved by a fixed offset.
    engine::Vec2 row = board->getCenterPosition(5, true);
    EXPECT_FLOAT_EQ(row.x, (board->cellPositions[4].x + board->cellPositions[7].x) / 2 + 15);
    EXPECT_FLOAT_EQ(row.y, board->cellPositions[4].y + 20);
    engine::Vec2 column = board->getCenterPosition(5, false);
    EXPECT_FLOAT_EQ(column.x, board->cellPositions[1].x - 10);
    EXPECT_FLOAT_EQ(column.y, (board->cellPositions[1].y + board->cellPositions[9].y) / 2 + 20);
}

TEST_F(BoardTest, ChildPointersAvoidHolesAndTheEdges) {
    // 3 x 3 with a hole in the bottom middle.
    buildLayout(3, 3, {1, 1, 1, 1, 1, 1, 1, 0, 1});
    const auto& p = CoreLibrary::ChildTiles;
    // The hole has an entry as well, so the list can be indexed by cell number.
    ASSERT_EQ(p.size(), 9u);
    EXPECT_EQ(p[0].below, 3);
    // Cell 0 is on the left edge and has nothing below it to the left. A pointer that leads off
    // the board or into a hole is -1.
    EXPECT_EQ(p[0].belowLeft, -1);
    EXPECT_EQ(p[0].belowRight, 4);
    EXPECT_EQ(p[4].below, -1);  // the hole
    EXPECT_EQ(p[4].belowLeft, 6);
    EXPECT_EQ(p[4].belowRight, 8);
    EXPECT_EQ(p[6].below, -1);  // bottom row
    EXPECT_EQ(p[7].below, -1);
    EXPECT_EQ(p[7].belowLeft, -1);
    EXPECT_EQ(p[7].belowRight, -1);
}

TEST_F(BoardTest, CensusListsEachTileByWhatItIs) {
    // Row 0: unbreakable, hole, blocker, hazard; row 1: frosted, butterfly
    // stand-in, clouded, excluded.
    std::vector<int8_t> blockers(8, 0);
    // The blocker grid decides the list: 2 puts cell 2 among the blockers and 103 puts cell 3
    // among the hazards, though both have layout code 1.
    blockers[2] = 2;
    blockers[3] = 103;
    std::vector<int8_t> frost(8, 0);
    frost[4] = 1;
    buildLayout(4, 2, {-1, 0, 1, 1, 1, 1, 1, 1}, blockers, frost);
    // These flags are set after the build, and the census has to read them when it is updated.
    board->cells[5]->hasSparkle = true;
    board->cells[6]->clouded = true;
    // The key is the cell to leave out, here 7, an ordinary tile that would otherwise be listed.
    board->updateInventory({{7, 0}});
    const TileInventory& inv = board->getInventory();
    auto cellsOf = [](const std::vector<TileBase*>& list) {
        std::vector<int> out;
        for (TileBase* t : list) out.push_back(t->GetGridAddress());
        return out;
    };
    // A tile can be in several lists: cell 4 is here and among the frosted, cell 5 here and among
    // the butterflies. Clouded cell 6 and excluded cell 7 are missing.
    EXPECT_EQ(cellsOf(inv[0]), (std::vector<int>{4, 5}));
    EXPECT_EQ(cellsOf(inv[2]), (std::vector<int>{3}));
    EXPECT_EQ(cellsOf(inv[3]), (std::vector<int>{2}));
    EXPECT_EQ(cellsOf(inv[4]), (std::vector<int>{4}));
    EXPECT_EQ(cellsOf(inv[5]), (std::vector<int>{0, 1}));
    EXPECT_EQ(cellsOf(inv[6]), (std::vector<int>{5}));
    for (int i = 7; i <= 9; ++i) EXPECT_TRUE(inv[i].empty());
}

TEST_F(BoardTest, CensusOfColoursStillToCollect) {
    setLayout(3, 1, {2, 3, 4});  // blue, red, orange
    CoreLibrary::ObjectiveType = 2;
    build();
    // Only colour 1 still has a count to collect. Layout code 3 is that colour, so the middle cell
    // is the one listed.
    scene->state->objectiveCounters[1] = 4;
    board->updateInventory();
    ASSERT_EQ(board->getInventory()[7].size(), 1u);
    EXPECT_EQ(board->getInventory()[7][0]->GetGridAddress(), 1);
}

TEST_F(BoardTest, CensusOfTilesUnderItems) {
    // Column 0: item, tile, blocker, unbreakable; column 1: tile, item, tile.
    std::vector<int8_t> blockers(8, 0);
    blockers[4] = 1;
    setLayout(2, 4, {203, 1, 1, 204, 1, 1, -1, 1}, blockers);
    CoreLibrary::ObjectiveType = 5;
    build();
    board->updateInventory();
    std::vector<int> under;
    for (TileBase* t : board->getInventory()[9]) under.push_back(t->GetGridAddress());
    // Cells count across the two columns, so column 0 is 0, 2, 4, 6 and column 1 is 1, 3, 5, 7.
    // The item on 0 covers 2 and 4 but not the unbreakable 6; the item on 3 covers 5 and 7, while
    // 1 lies above it.
    EXPECT_EQ(under, (std::vector<int>{2, 4, 5, 7}));

    // The items themselves left out (clouded, or excluded by the caller):
    // what lies under them is still listed.
    board->cells[0]->clouded = true;
    board->updateInventory({{3, 0}});
    under.clear();
    for (TileBase* t : board->getInventory()[9]) under.push_back(t->GetGridAddress());
    EXPECT_EQ(under, (std::vector<int>{2, 4, 5, 7}));
    // A tile under an item that is itself left out is not listed.
    board->updateInventory({{5, 0}});
    under.clear();
    for (TileBase* t : board->getInventory()[9]) under.push_back(t->GetGridAddress());
    // Leaving out cell 5 does not end the search down its column, so cell 7 is still found.
    EXPECT_EQ(under, (std::vector<int>{2, 4, 7}));
}

TEST_F(BoardTest, OnAOneColumnBoardTheCellsAboveAndBelowAreNeighbours) {
    buildLayout(1, 4, {});
    // With one column, addresses that differ by 1 are in different rows, so the rule that parts
    // the end of a row from the start of the next must not refuse them.
    EXPECT_TRUE(board->AreAddressesNeighbors(0, 1));
    EXPECT_TRUE(board->AreAddressesNeighbors(2, 1));
    EXPECT_FALSE(board->AreAddressesNeighbors(0, 2));
    EXPECT_FALSE(board->AreAddressesNeighbors(3, 4));
}

TEST_F(BoardTest, RandomCandidateLeavesTheListEveryTimeItIsThere) {
    buildLayout(2, 2, {});
    // The 5 is there twice: if it is drawn, both copies must go and the list is left with 7 and 9.
    // The check below holds whichever number comes up.
    std::vector<int> list = {5, 7, 5, 9};
    int chosen = board->getRandomTile(list, true);
    EXPECT_TRUE(chosen == 5 || chosen == 7 || chosen == 9) << chosen;
    EXPECT_EQ(std::count(list.begin(), list.end(), chosen), 0);
    std::vector<int> empty;
    // With nothing to choose from the result is -1, which is no cell, and the log says so.
    EXPECT_EQ(board->getRandomTile(empty, false), -1);
    EXPECT_TRUE(engine::LogCapture::contains("no candidate cell"));
}

TEST_F(BoardTest, PowerupCountsStopOnceTheLevelHasFinished) {
    buildLayout(2, 2, {});
    board->addCreatedPowerupCount(4);
    board->addCreatedPowerupCount(4);
    board->addTriggeredPowerupCount(1);
    // From here on the counters stand still, so the third call for type 4 leaves its count at 2.
    board->levelFinished = true;
    board->addCreatedPowerupCount(4);
    EXPECT_EQ(board->createdPowerupCounts[4], 2);
    EXPECT_EQ(board->triggeredPowerupCounts[1], 1);
}

TEST_F(BoardTest, ExitLogsAndNeighboursComeInOrder) {
    buildLayout(3, 3, {});
    std::vector<TileBase*> n = board->FindImmediateNeighbours(board->cells[4]);
    ASSERT_EQ(n.size(), 4u);
    // The order is above, below, left, right: cell 4 gives 1, 7, 3 and 5. A corner has only two
    // neighbours.
    EXPECT_EQ(n[0], board->cells[1]);
    EXPECT_EQ(n[1], board->cells[7]);
    EXPECT_EQ(n[2], board->cells[3]);
    EXPECT_EQ(n[3], board->cells[5]);
    EXPECT_EQ(board->FindImmediateNeighbours(board->cells[0]).size(), 2u);
    // The square includes the tile itself: a reach of 1 gives 3 x 3 = 9 cells, and at a corner
    // only the 2 x 2 = 4 that are on the board.
    EXPECT_EQ(board->FindSquare(board->cells[4], 1).size(), 9u);
    EXPECT_EQ(board->FindSquare(board->cells[0], 1).size(), 4u);
    board->removeFromParent();
    EXPECT_TRUE(engine::LogCapture::contains("Game Grid is exiting!!!!!!!!!!!"));
}

TEST_F(BoardTest, LayoutButterfliesKeepTheirBaseColourAndSparkle) {
    buildLevel(7);  // a fill level: codes 12, 13 and 15 on cells 1, 5 and 10
    // The colour is the layout code less 12, so 12, 13 and 15 give 0, 1 and 3.
    const std::pair<int, int> butterflies[] = {{1, 0}, {5, 1}, {10, 3}};
    board->updateInventory();
    for (auto [cell, colour] : butterflies) {
        SCOPED_TRACE(cell);
        TileBase* t = board->GetTileFromGridAddress(cell);
        EXPECT_TRUE(t->hasSparkle);
        EXPECT_EQ(t->colour, colour);
        ASSERT_NE(t->sparkle, nullptr);
        // Picture names count from 1, so colour 3 shows bfly04.png.
        EXPECT_EQ(t->sprite->getSpriteFrameName(), "bfly0" + std::to_string(colour + 1) + ".png");
        const auto& list = board->getInventory()[6];
        EXPECT_NE(std::find(list.begin(), list.end(), t), list.end());
    }
    EXPECT_EQ(board->GetTileFromGridAddress(1)->sparkle->getFileName(),
              "FXButterflySparkle/FX_ButterflySparkle_Blue.plist");
}

TEST_F(BoardTest, RefillTilesTakeTheirColourAndANewRunningId) {
    buildLayout(3, 3, {});
    TileBase* old = board->cells[0];
    // The old tile is marked as leaving before its cell is given to a new one.
    old->deleteNow = true;
    int before = TileBase::counterTileId;
    TileBase* fresh = board->CreateTile(engine::Vec2(10, 2000), 0, 3);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(board->cells[0], fresh);
    EXPECT_EQ(fresh->colour, 3);
    EXPECT_EQ(fresh->sprite->getSpriteFrameName(), "tile04.png");
    // The tile starts at the position passed in, not at the centre of its cell.
    EXPECT_EQ(fresh->getPosition(), engine::Vec2(10, 2000));
    EXPECT_EQ(fresh->runningId, before + 2);  // created, then initialised again
    EXPECT_EQ(fresh->getBoard(), board);
    // CreateTile2 takes the cell first and the kind second. A 3 x 3 board ends at cell 8, so 9 is
    // refused just as an unknown kind is, and both return null.
    EXPECT_EQ(board->CreateTile2(0, 6), nullptr);  // no tile of kind 6
    EXPECT_EQ(board->CreateTile2(9, 1), nullptr);  // off the board
}

}  // namespace
