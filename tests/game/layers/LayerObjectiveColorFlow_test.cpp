/*
 * Plays the colour path objective and its panel on a 3 x 3 board, whose cells are numbered row by
 * row from 0 at the top left to 8. The layout and the static level values come first, then the
 * start, which builds the objective and the panel from them. From there destroy() reports removed
 * tiles, endTurn() holds the board and sets the settled flag that the panel waits for, and run()
 * gives the panel time to draw the route, show the hint and hand the turn back. A won path takes
 * another road: the panel plays its colour trail and then reports the level end to the host.
 */
#include "game/layers/LayerObjectiveColorFlow.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/standins/SkeletonAnimation.h"
#include "game/core/CoreLibrary.h"
#include "game/layers/LayerGameGrid.h"
#include "game/model/Level.h"
#include "game/objectives/ObjectiveColorFlow.h"
#include "game/tiles/TileBase.h"
#include "services/QXPManager.h"
#include "tests/game/objectives/ObjectiveHostFixture.h"

namespace {

using velmora_test::ObjectiveHostTest;

// Most tests begin with startPath(); the belt test sets up its own level because it needs a level
// record.
class LayerObjectiveColorFlowTest : public ObjectiveHostTest {
protected:
    // A 3 x 3 path level from the top-left cell (0) to the bottom middle (7).
    void startPath(std::vector<int> grid = {}) {
        setLayout(3, 3, std::move(grid));
        CoreLibrary::ObjectiveType = 3;
        // On three columns, start 1 gives cell 0 in the top row and end 2 gives cell 7 in the
        // bottom row.
        CoreLibrary::PathStart = 1;
        CoreLibrary::PathEnd = 2;
        path = host->start<ObjectiveColorFlow>();
        board = host->grid;
        panel = dynamic_cast<LayerObjectiveColorFlow*>(host->panel);
        ASSERT_NE(panel, nullptr);
        // The timings below count on the hint switch being on from the start; the test that needs
        // it off turns it off after this call.
        ASSERT_TRUE(QXPManager::getInstance()->getExperimentVariableBool("HINT_OBJECTIVE_HIGHPRIORITY"));
    }
    // A turn ends as the board ends one on a path level with the hint
    // switch on: held, the board-settled flag set for the panel.
    void endTurn() {
        // This leaves turnInProgress true. Tests then watch for the panel to set it back to false.
        board->toggleGamePlay(false);
        path->boardSettled = true;
    }
    // Passes the tiles of these cells to the objective as one removal. The board itself is not
    // changed, so the same cell can be looked up again.
    void destroy(const std::vector<int>& cells) {
        std::vector<TileBase*> tiles;
        for (int c : cells) tiles.push_back(board->GetTileFromGridAddress(c));
        path->update(tiles);
    }

    ObjectiveColorFlow* path = nullptr;
    LayerObjectiveColorFlow* panel = nullptr;
};

TEST_F(LayerObjectiveColorFlowTest, BuildsACheckerboardOfPathCellsOverThePlayableCells) {
    // The 0 in the middle makes cell 4 a hole.
    startPath({1, 1, 1, 1, 0, 1, 1, 1, 1});
    // The hole gets an entry too, only hidden, so that an index in pathTiles is always the cell's
    // address.
    ASSERT_EQ(path->pathTiles.size(), 9u);
    for (int c = 0; c < 9; ++c) {
        TileBase* p = path->pathTiles[static_cast<size_t>(c)];
        EXPECT_EQ(p->GetGridAddress(), c);
        EXPECT_FLOAT_EQ(p->sprite->getGlobalZOrder(), 98.f);
        // The start cell is hidden like the hole, but it counts as coloured from the beginning.
        const bool start = c == 0, hole = c == 4;
        EXPECT_EQ(p->isVisible(), !start && !hole) << "cell " << c;
        EXPECT_EQ(p->colour, start ? 1 : 0) << "cell " << c;
        EXPECT_EQ(p->kind, start ? 1 : 0) << "cell " << c;
    }
    EXPECT_EQ(panel->pathSkeleton->getCurrentAnimationName(0), "With_Colour_Idle");
    EXPECT_FLOAT_EQ(panel->pathSkeleton->getGlobalZOrder(), 503.f);
    EXPECT_FLOAT_EQ(panel->potSkeleton->getGlobalZOrder(), 500.f);
    EXPECT_FLOAT_EQ(panel->endPointer->getGlobalZOrder(), 600.f);
    // Before anything is coloured the route is the start cell twice. The change flag is already
    // set, so the first settled turn draws it.
    EXPECT_EQ(path->path, (std::vector<int32_t>{0, 0}));
    EXPECT_TRUE(path->pathChanged);
}

TEST_F(LayerObjectiveColorFlowTest, BeltCellsStartColoured) {
    Level record;
    // Cell 3 moves on to 4 and cell 4 to 5, and -1 means no belt. A cell counts as belt by its own
    // entry, so cell 5, which only receives, stays uncoloured.
    record.ConveyerBeltMovement = {-1, -1, -1, 4, 5, -1, -1, -1, -1};
    CoreLibrary::Levels.assign(1, record);
    setLayout(3, 3, {});
    CoreLibrary::currentLevel = 1;
    CoreLibrary::ObjectiveType = 3;
    CoreLibrary::PathStart = 1;
    CoreLibrary::PathEnd = 2;
    path = host->start<ObjectiveColorFlow>();
    EXPECT_TRUE(path->isColoured(3));
    EXPECT_TRUE(path->isColoured(4));
    EXPECT_FALSE(path->isColoured(5));
    EXPECT_FALSE(path->pathTiles[3]->sprite->isVisible());
}

TEST_F(LayerObjectiveColorFlowTest, TheFirstRouteIsDrawnAfterTheBoardSettlesAndTheHintHandsTheTurnBack) {
    startPath();
    run(1.0);
    EXPECT_TRUE(panel->glowSprites.empty());  // not before the board settles
    endTurn();
    // 0.1 s (the empty old route), 0.2 s, then the new route cell by cell.
    run(0.35);
    EXPECT_TRUE(panel->glowSprites.empty());
    // This is 0.45 s after the turn's end: the route has begun to show, but the hint, due at 0.5
    // s, has not.
    run(0.1);
    EXPECT_FALSE(panel->glowSprites.empty());
    EXPECT_EQ(panel->drawnPath, (std::vector<int32_t>{0, 0}));
    EXPECT_TRUE(board->pathCells.empty());
    // The hint at 0.5 s: three cells 0.15 s apart, then 0.5 s, then the
    // hand-back.
    run(0.1);
    EXPECT_EQ(board->pathCells, (std::vector<int32_t>{3, 6, 7}));  // the hint route
    EXPECT_TRUE(board->turnInProgress);
    // The hint ends at 0.5 + 3 x 0.15 + 0.5 = 1.45 s. This check stands at 1.35 s and the one
    // after it at 1.5 s.
    run(0.8);
    EXPECT_TRUE(board->turnInProgress);
    run(0.15);
    EXPECT_FALSE(board->turnInProgress);
}

TEST_F(LayerObjectiveColorFlowTest, ARouteThatGetsNoCloserIsNotDrawnAndTheTurnGoesBackAtOnce) {
    startPath();
    endTurn();
    run(2.0);
    // Cell 3 lies right below the start, so the route grows to 0, 3.
    destroy({3});
    endTurn();
    run(2.0);
    ASSERT_EQ(panel->drawnPath, (std::vector<int32_t>{0, 3}));
    const size_t pieces = panel->glowSprites.size();

    path->update({});  // the same route once more
    endTurn();
    // Two steps are far less than any drawing or hint would take, so the turn can only have come
    // back directly. The unchanged number of pieces shows that nothing was drawn again.
    step();
    step();
    EXPECT_FALSE(board->turnInProgress);
    EXPECT_EQ(panel->drawnPath, (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(panel->glowSprites.size(), pieces);
}

TEST_F(LayerObjectiveColorFlowTest, ATurnThatColouredNothingIsHandedBack) {
    startPath();
    endTurn();
    run(2.0);
    // Drawing the first route has used up the change flag, so the next turn has nothing to show.
    ASSERT_FALSE(path->pathChanged);
    endTurn();
    step();
    step();
    EXPECT_FALSE(board->turnInProgress);
}

TEST_F(LayerObjectiveColorFlowTest, WithTheHintSwitchOffThePanelDrawsButLeavesTheTurnToTheBoard) {
    startPath();
    QXPManager::getInstance()->setExperimentValueJson("HINT_OBJECTIVE_HIGHPRIORITY", "{\"val\":false}");
    endTurn();
    run(2.0);
    EXPECT_FALSE(panel->glowSprites.empty());
    EXPECT_TRUE(board->pathCells.empty());  // no hint route
    EXPECT_TRUE(board->turnInProgress);     // the board hands the turn back itself
    path->update({});
    endTurn();
    run(1.0);
    EXPECT_TRUE(board->turnInProgress);
}

TEST_F(LayerObjectiveColorFlowTest, DrawPathClampsTheCountToTheRoute) {
    startPath();
    const std::vector<int32_t> route{0, 3};  // two cells, one above the other
    // A count of -1 is raised to one cell.
    panel->drawPath(panel->container, route, -1);
    EXPECT_EQ(panel->glowSprites.size(), 4u);  // the first cell alone: four corners
    // A count of 5 is cut to the two cells there are. The new pieces replace the old ones: 6 in
    // all, not 4 + 6.
    panel->drawPath(panel->container, route, 5);
    // The top cell keeps its two upper corners and both side lines; the
    // lower one its two lower corners.
    EXPECT_EQ(panel->glowSprites.size(), 6u);
    for (engine::Sprite* g : panel->glowSprites) EXPECT_FLOAT_EQ(g->getGlobalZOrder(), 125.f);
}

TEST_F(LayerObjectiveColorFlowTest, TheHintDoesNothingOnceWon) {
    startPath();
    board->toggleGamePlay(false);
    path->won = true;
    // The hint runs as actions on the panel, so an unchanged number of them shows that none was
    // started. With no hint there is no hand-back either, and the turn stays held.
    const size_t before = panel->getNumberOfRunningActions();
    panel->showHint({3, 6, 7}, path->pathTiles);
    EXPECT_EQ(panel->getNumberOfRunningActions(), before);
    run(2.0);
    EXPECT_TRUE(board->turnInProgress);
}

TEST_F(LayerObjectiveColorFlowTest, TheWinAnimationReleasesFifteenButterfliesAndEndsTheLevelOnce) {
    startPath();
    // With the start cell these complete the path 0, 3, 4, 7, four cells long.
    destroy({3, 4, 7});
    ASSERT_TRUE(path->hasWon());
    ASSERT_EQ(path->path.size(), 4u);
    panel->colorTrail();
    EXPECT_EQ(panel->pathSkeleton->getCurrentAnimationName(0), "Droping_Colour_V1");
    // 5.78 s plus 0.12 s per route cell.
    const double end = 5.78 + 0.12 * 4;
    // Four cells give 5.78 + 0.48 = 6.26 s, and the checks at 6.21 s and 6.31 s stand on either
    // side of it.
    run(end - 0.05);
    EXPECT_EQ(host->levelEnds, 0);
    EXPECT_EQ(panel->butterflyCount, 15);
    run(0.1);
    EXPECT_EQ(host->levelEnds, 1);
    panel->colorTrail();  // once only
    // Longer than a whole trail, so a second one would have ended the level again by now.
    run(8.0);
    EXPECT_EQ(host->levelEnds, 1);
    EXPECT_EQ(panel->levelEndCalls, 1);
}

TEST_F(LayerObjectiveColorFlowTest, AWonLevelDrawsItsRouteAndEndsAfterTheTrail) {
    startPath();
    endTurn();
    run(2.0);
    destroy({3, 4, 7});
    ASSERT_TRUE(path->hasWon());
    // Holds the board without setting the settled flag, unlike endTurn().
    board->toggleGamePlay(false);
    // The board does not hand a won turn back: the panel sees the win itself.
    const double t = runUntil([this] { return host->levelEnds > 0; }, 30.0);
    EXPECT_EQ(host->levelEnds, 1);
    EXPECT_EQ(panel->drawnPath, (std::vector<int32_t>{0, 3, 4, 7}));
    EXPECT_TRUE(panel->trailStarted);
    // The trail starts only after the route has been drawn, so the wait must be longer than the
    // trail's own 6.26 s.
    EXPECT_GT(t, 5.78 + 0.12 * 4);
    EXPECT_EQ(panel->startPointer->getOpacity(), 0);
}

TEST_F(LayerObjectiveColorFlowTest, TheTutorialLowersAndRestoresTheSkeletons) {
    startPath();
    panel->setLowZOrder();
    // The casts give the list one element type; with mixed pointer types it would not compile.
    for (engine::Node* n : {static_cast<engine::Node*>(panel->pathSkeleton), static_cast<engine::Node*>(panel->startPointer),
                            static_cast<engine::Node*>(panel->potSkeleton), static_cast<engine::Node*>(panel->endPointer)})
        EXPECT_FLOAT_EQ(n->getGlobalZOrder(), 50.f);
    panel->setHighZOrder();
    EXPECT_FLOAT_EQ(panel->pathSkeleton->getGlobalZOrder(), 503.f);
    EXPECT_FLOAT_EQ(panel->startPointer->getGlobalZOrder(), 400.f);
    EXPECT_FLOAT_EQ(panel->potSkeleton->getGlobalZOrder(), 500.f);
    EXPECT_FLOAT_EQ(panel->endPointer->getGlobalZOrder(), 50.f);
}

}  // namespace
