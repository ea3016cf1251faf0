/*
 * Runs the path objective on small boards and checks its distances, colouring, routes, hint and
 * move weights. Each test calls startPath first, which sets the layout and the CoreLibrary globals
 * and then has the host build the objective. Later steps go through update() with tiles taken from
 * the board, and the results are read from the objective's public fields. Cells are numbered row
 * by row from the top left, with the start in the top row and the end in the bottom row.
 */
#include "game/objectives/ObjectiveColorFlow.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "game/core/CoreLibrary.h"
#include "game/layers/LayerGameGrid.h"
#include "game/tiles/TileBase.h"
#include "tests/game/objectives/ObjectiveHostFixture.h"

namespace {

using velmora_test::ObjectiveHostTest;

class ObjectiveColorFlowTest : public ObjectiveHostTest {
protected:
    // A path level of the test's own layout; columns counted from 1.
    ObjectiveColorFlow* startPath(int width, int height, int startColumn, int endColumn, std::vector<int> grid = {},
                                  std::function<void(LayerGameGrid*)> beforeInit = nullptr) {
        // Layout, type and columns must be in place before start(), because the tests expect
        // finished distances as soon as it returns. Columns are narrowed to int8_t, so they must
        // fit that range.
        setLayout(width, height, std::move(grid));
        CoreLibrary::ObjectiveType = 3;
        CoreLibrary::PathStart = static_cast<int8_t>(startColumn);
        CoreLibrary::PathEnd = static_cast<int8_t>(endColumn);
        path = host->start<ObjectiveColorFlow>(std::move(beforeInit));
        board = host->grid;
        return path;
    }
    // Destroys (for the objective) the board tiles on these cells.
    void destroy(const std::vector<int>& cells) {
        std::vector<TileBase*> tiles;
        for (int c : cells) tiles.push_back(board->GetTileFromGridAddress(c));
        // The tiles are only reported to the objective. Nothing here takes them off the board, so
        // the same cells can be looked up again later.
        path->update(tiles);
    }
    int distance(int cell) const { return path->neighborsByCell.at(static_cast<size_t>(cell)).distance; }

    ObjectiveColorFlow* path = nullptr;
};

TEST_F(ObjectiveColorFlowTest, DistancesCountStepsFromTheEndCell) {
    startPath(3, 3, 1, 2);  // end cell: bottom middle, cell 7
    // Steps go sideways or up and down, not diagonally: cell 0 is two rows up and one column left
    // of cell 7, hence 3.
    const int expected[9] = {3, 2, 3, 2, 1, 2, 1, 0, 1};
    for (int c = 0; c < 9; ++c) EXPECT_EQ(distance(c), expected[c]) << "cell " << c;
    // closeNeighbors holds the same cells nearest first.
    ASSERT_EQ(path->closeNeighbors.size(), 9u);
    EXPECT_EQ(path->closeNeighbors.front().gridAddress, 7);
    // Only the order of distances is checked, so cells at equal distance may come in either order.
    for (size_t i = 1; i < 9; ++i)
        EXPECT_LE(path->closeNeighbors[i - 1].distance, path->closeNeighbors[i].distance);
}

TEST_F(ObjectiveColorFlowTest, AHoleKeepsItsDistanceAndTheWayGoesRoundIt) {
    // 3 x 3 with a hole in the middle; end cell bottom middle.
    startPath(3, 3, 2, 2, {1, 1, 1, 1, 0, 1, 1, 1, 1});
    // The search does not enter a hole, so the cell keeps this large value instead of a step
    // count.
    EXPECT_EQ(distance(4), 1000);
    // The way is 1, 0, 3, 6, 7, four steps; straight down through the hole it would be two.
    EXPECT_EQ(distance(1), 4);  // round the hole, not through it
    EXPECT_EQ(distance(3), 2);
}

TEST_F(ObjectiveColorFlowTest, AnEndCellWithoutATileIsLoggedOnceAndTheSearchStillStartsThere) {
    // The layout still counts cell 7 as part of the board; only its tile is removed, unlike a
    // hole, which is a 0 in the layout.
    startPath(3, 3, 2, 2, {}, [](LayerGameGrid* b) { b->cells[7] = nullptr; });
    EXPECT_EQ(engine::LogCapture::count("no tile on the end cell"), 1u);
    EXPECT_EQ(distance(7), 0);
    EXPECT_EQ(distance(4), 1);
    EXPECT_EQ(distance(1), 2);
}

TEST_F(ObjectiveColorFlowTest, AColumnOfColouredCellsWinsAndADiagonalDoesNot) {
    startPath(3, 3, 1, 2);  // start cell 0, end cell 7
    EXPECT_FALSE(path->hasWon());
    destroy({3, 7});
    EXPECT_FALSE(path->hasWon());  // 3 -> 7 only touch diagonally through 6/4
    // Cell 4 touches both 3 and 7 by a side and closes the gap. Start cell 0 joins the route
    // without ever being destroyed.
    destroy({4});
    EXPECT_TRUE(path->hasWon());
    EXPECT_TRUE(path->isConnected(7));
    EXPECT_EQ(path->pathHead, 7);
    EXPECT_EQ(path->path, (std::vector<int32_t>{0, 3, 4, 7}));
}

TEST_F(ObjectiveColorFlowTest, AOneRowBoardWithMatchingColumnsIsWonAtOnce) {
    // Start and end are both cell 1, so no cell has to be coloured first.
    startPath(3, 1, 2, 2);
    EXPECT_TRUE(path->hasWon());
}

TEST_F(ObjectiveColorFlowTest, OnlyRegularTilesPowerupsAndKindSixColourACell) {
    startPath(4, 4, 1, 1);
    struct Case {
        int kind;
        bool colours;
    };
    const Case cases[] = {{1, true}, {2, true}, {6, true}, {3, false}, {4, false}, {7, false}, {5, false}};
    // Each case uses a fresh cell, 5 to 11, so colour left by an earlier case cannot affect the
    // result. None of them is the start (0) or the end (12).
    int cell = 5;
    for (const Case& c : cases) {
        TileBase* t = board->GetTileFromGridAddress(cell);
        const int kept = t->kind;
        // The kind is swapped only while update() runs and then put back, so the board keeps its
        // own tiles.
        t->kind = c.kind;
        path->update({t});
        t->kind = kept;
        EXPECT_EQ(path->isColoured(cell), c.colours) << "kind " << c.kind;
        ++cell;
    }
}

TEST_F(ObjectiveColorFlowTest, WithNothingJoinedTheRouteIsTheStartCellTwice) {
    startPath(3, 3, 1, 2);
    destroy({8});  // coloured, but not joined to the start
    EXPECT_FALSE(path->isConnected(8));
    EXPECT_EQ(path->pathHead, 0);
    EXPECT_EQ(path->path, (std::vector<int32_t>{0, 0}));
    // The flag is set even though the path head has not moved from the start.
    EXPECT_TRUE(path->pathChanged);
}

TEST_F(ObjectiveColorFlowTest, ShortestPathTiesGoDownFirstAndUnreachableTargetsLeaveTheRoute) {
    startPath(3, 3, 1, 2);
    std::vector<int32_t> route;
    // The last argument lets the search cross uncoloured cells. Going 0, 1, 2, 5, 8 is just as
    // short, so this result pins the tie-break.
    ASSERT_TRUE(path->shortestPath(0, 8, route, true));
    EXPECT_EQ(route, (std::vector<int32_t>{0, 3, 6, 7, 8}));

    // The 42 is a marker that shows a failed search leaves the caller's vector untouched.
    std::vector<int32_t> kept{42};
    EXPECT_FALSE(path->shortestPath(0, 8, kept, false));  // nothing coloured
    EXPECT_EQ(kept, (std::vector<int32_t>{42}));

    // Colouring only the top row and right column rules out the downward route that won the tie
    // above.
    destroy({1, 2, 5, 8});
    route.clear();
    ASSERT_TRUE(path->shortestPath(0, 8, route, false));  // the start itself need not be coloured
    EXPECT_EQ(route, (std::vector<int32_t>{0, 1, 2, 5, 8}));
}

TEST_F(ObjectiveColorFlowTest, ThroughTheBoardSkipsHoles) {
    // Holes at 1 and 4 block the direct way from 2 to 0, forcing the route down, along the bottom
    // row and up again.
    startPath(3, 3, 1, 2, {1, 0, 1, 1, 0, 1, 1, 1, 1});
    std::vector<int32_t> route;
    ASSERT_TRUE(path->shortestPath(2, 0, route, true));
    EXPECT_EQ(route, (std::vector<int32_t>{2, 5, 8, 7, 6, 3, 0}));
}

TEST_F(ObjectiveColorFlowTest, TheHintRunsFromThePathHeadToTheEndCell) {
    startPath(3, 3, 1, 2);
    destroy({3});
    EXPECT_EQ(path->pathHead, 3);
    // The head itself is left out and the end cell is included. Going through 4 would be equally
    // short, but down comes first.
    EXPECT_EQ(path->showHint(), (std::vector<int32_t>{6, 7}));
}

TEST_F(ObjectiveColorFlowTest, TheMoveWeightTestsTheDestroyedTilesOwnColourAgainstZero) {
    startPath(3, 3, 1, 2);  // distances 0 to 3
    TileBase* near = board->GetTileFromGridAddress(4);  // distance 1
    TileBase* far = board->GetTileFromGridAddress(0);   // distance 3
    near->colour = 0;
    far->colour = 0;
    EXPECT_EQ(path->getMoveWeight({near}), 3);  // 3 / 1
    EXPECT_EQ(path->getMoveWeight({far}), 1);   // 3 / 3
    // The nearest matching tile decides the weight, and the order of the list does not.
    EXPECT_EQ(path->getMoveWeight({far, near}), 3);
    // A tile of another colour counts as far away (999), whatever its cell.
    near->colour = 2;
    // Integer division gives 3 / 999 = 0.
    EXPECT_EQ(path->getMoveWeight({near}), 0);
    // Colour 0 on the end cell itself: the largest distance.
    TileBase* end = board->GetTileFromGridAddress(7);
    end->colour = 0;
    // Distance 0 cannot be a divisor, so this case has a result of its own.
    EXPECT_EQ(path->getMoveWeight({end}), 3);
}

TEST_F(ObjectiveColorFlowTest, TheTutorialRaisesListedCellsAndLowersAllAfterwards) {
    startPath(3, 3, 1, 2);
    path->ftueControl(true, {4, 5});
    EXPECT_FLOAT_EQ(path->pathTiles[4]->sprite->getGlobalZOrder(), 145.f);
    // Cell 3 is not in the list, so it sits below the listed ones while the tutorial is on.
    // Switching it off puts both groups at 101, which lifts this one.
    EXPECT_FLOAT_EQ(path->pathTiles[3]->sprite->getGlobalZOrder(), 98.f);
    path->ftueControl(false, {});
    for (TileBase* p : path->pathTiles) EXPECT_FLOAT_EQ(p->sprite->getGlobalZOrder(), 101.f);
}

}  // namespace
