/*
 * Checks the hidden-pattern objective together with its panel by laying a 6 by 6 board, handing
 * destroyed tiles to the objective and stepping time. The configuration goes into CoreLibrary's
 * static fields first, because the objective's pattern list is already filled when start returns.
 * From then on the objective owns the board state of each pattern, while the panel counts what has
 * started, been counted and been delivered. Timings are tested by running to just before and just
 * after the expected moment. Cell addresses run row by row, so the cell below address 14 is 20.
 */
#include "game/layers/LayerObjectiveReveal.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/SkeletonAnimation.h"
#include "game/core/CoreLibrary.h"
#include "game/layers/LayerGameGrid.h"
#include "game/model/FtueStep.h"
#include "game/model/HiddenPattern.h"
#include "game/objectives/ObjectiveReveal.h"
#include "game/tiles/TileBase.h"
#include "tests/game/objectives/ObjectiveHostFixture.h"

namespace {

using velmora_test::ObjectiveHostTest;

class LayerObjectiveRevealTest : public ObjectiveHostTest {
protected:
    // Returns nothing because a fatal gtest assertion needs a void function; the results go into
    // the fixture's fields. The layout, objective type and patterns must be in place before start,
    // which builds from them.
    void startReveal(std::vector<HiddenPattern> patterns) {
        setLayout(6, 6, {});
        CoreLibrary::ObjectiveType = 4;
        CoreLibrary::hiddenPatterns = std::move(patterns);
        reveal = host->start<ObjectiveReveal>();
        board = host->grid;
        panel = dynamic_cast<LayerObjectiveReveal*>(host->panel);
        ASSERT_NE(panel, nullptr);
    }
    // Hands the tiles to the objective in a single update, so patterns completed by one call are
    // found in the same step. Nothing is taken off the board here.
    void destroy(const std::vector<int>& cells) {
        std::vector<TileBase*> tiles;
        for (int c : cells) tiles.push_back(board->GetTileFromGridAddress(c));
        reveal->update(tiles);
    }
    // Reads the animation on track 0. It needs a panel with a book, and in simulation the book is
    // null.
    std::string bookAnimation() const { return panel->book->getCurrentAnimationName(0); }

    ObjectiveReveal* reveal = nullptr;
    LayerObjectiveReveal* panel = nullptr;
};

TEST_F(LayerObjectiveRevealTest, PicturesLieUnderTheBoardAndShowAfterOneAndAHalfSeconds) {
    startReveal({{7, 1}, {14, 5}});
    ASSERT_EQ(reveal->patterns.size(), 2u);
    for (const RevealPattern& p : reveal->patterns) {
        ASSERT_NE(p.picture, nullptr);
        EXPECT_FLOAT_EQ(p.picture->getGlobalZOrder(), 98.f);
        EXPECT_FLOAT_EQ(p.glow->getGlobalZOrder(), 97.f);
        EXPECT_FALSE(p.picture->isVisible());
    }
    // Type 5 is two by two: from anchor 14 it takes 14 and 15, and one row of six further on, 20
    // and 21.
    EXPECT_EQ(reveal->patterns[1].cells, (std::vector<int32_t>{14, 15, 20, 21}));
    EXPECT_EQ(panel->countLabel->getString(), "2");
    EXPECT_EQ(bookAnimation(), "Idle");
    // The two runs end at 1.45 s and 1.55 s, on either side of the 1.5 s at which the pictures
    // show.
    run(1.45);
    EXPECT_FALSE(reveal->patterns[0].picture->isVisible());
    run(0.1);
    EXPECT_TRUE(reveal->patterns[0].picture->isVisible());
}

TEST_F(LayerObjectiveRevealTest, TwoPatternsFoundInOneStepStartHalfASecondApart) {
    // The third pattern is never uncovered, so the win sequence cannot start and disturb the draw
    // orders checked below.
    startReveal({{0, 1}, {3, 1}, {30, 1}});
    run(2.0);
    destroy({0, 3});
    step();
    // Both patterns count as started at once, although the second one's picture is lifted only
    // half a second later.
    EXPECT_EQ(panel->patternsStarted, 2);
    step();
    EXPECT_FLOAT_EQ(reveal->patterns[0].picture->getGlobalZOrder(), 350.f);
    EXPECT_FLOAT_EQ(reveal->patterns[1].picture->getGlobalZOrder(), 98.f);
    run(0.45);
    EXPECT_FLOAT_EQ(reveal->patterns[1].picture->getGlobalZOrder(), 98.f);
    run(0.1);
    // Each later pattern sits one lower than the one before, and each glow one below its own
    // picture. The first therefore has 350 and 349, the second 349 and 348.
    EXPECT_FLOAT_EQ(reveal->patterns[1].picture->getGlobalZOrder(), 349.f);
    EXPECT_FLOAT_EQ(reveal->patterns[1].glow->getGlobalZOrder(), 348.f);
    EXPECT_FLOAT_EQ(reveal->patterns[0].glow->getGlobalZOrder(), 349.f);
}

TEST_F(LayerObjectiveRevealTest, TheLabelCountsDownAndTheBookTakesEveryPatternThenTheLevelEnds) {
    startReveal({{0, 1}, {3, 2}, {30, 5}});
    run(2.0);
    const char* typeAnimations[2] = {"RevealPattern_11", "RevealPattern_12"};
    const int anchors[3] = {0, 3, 30};
    // Type 5 would reach one row further down, but anchor 30 is in the last row of the board
    // (addresses 30 to 35). Destroying 30 and 31 is enough to find it.
    const std::vector<int> cells[3] = {{0}, {3, 4}, {30, 31}};
    for (int i = 0; i < 3; ++i) {
        destroy(cells[i]);
        step();
        // Counted 1.7 s after the start of its sequence, delivered 2.25 s after.
        run(1.65);
        // At 1.65 s the label still shows the old number, and at 1.85 s the new one. For the first
        // pattern that is 3, then 2; the delivery is checked at 2.35 s.
        EXPECT_EQ(panel->countLabel->getString(), std::to_string(3 - i)) << "pattern at " << anchors[i];
        run(0.2);
        EXPECT_EQ(panel->countLabel->getString(), std::to_string(2 - i)) << "pattern at " << anchors[i];
        run(0.5);
        EXPECT_EQ(panel->patternsDelivered, i + 1);
        if (i < 2) {
            EXPECT_EQ(bookAnimation(), typeAnimations[i]);
            EXPECT_EQ(host->levelEnds, 0);
            run(2.0);
        }
    }
    // The last delivery: the book flips 0.5 s after the win is seen and the
    // level end follows 3 s after it.
    EXPECT_TRUE(panel->won);
    EXPECT_TRUE(reveal->boardSettled);
    run(0.55);
    EXPECT_EQ(bookAnimation(), "Book_Flip");
    EXPECT_FLOAT_EQ(panel->book->getGlobalZOrder(), 503.f);
    // Delivery came about 0.1 s before the end of the loop, so this run stops near 2.95 s after it
    // and the next near 3.15 s. The level end at 3 s falls between them.
    run(2.3);
    EXPECT_EQ(host->levelEnds, 0);
    run(0.2);
    EXPECT_EQ(host->levelEnds, 1);
    // A long extra run shows that the end is reported once and not repeated on later steps.
    run(5.0);
    EXPECT_EQ(host->levelEnds, 1);
}

TEST_F(LayerObjectiveRevealTest, APatternOfAnUnknownTypeHasNoPictureYetIsCountedAndDelivered) {
    startReveal({{8, 12}});
    ASSERT_EQ(reveal->patterns.size(), 1u);
    EXPECT_EQ(reveal->patterns[0].picture, nullptr);
    // With no known shape, the pattern covers just its anchor cell, so destroying cell 8 completes
    // it.
    EXPECT_EQ(reveal->patterns[0].cells, (std::vector<int32_t>{8}));
    run(2.0);
    destroy({8});
    runUntil([this] { return host->levelEnds > 0; }, 10.0);
    EXPECT_EQ(panel->patternsDelivered, 1);
    EXPECT_EQ(panel->countLabel->getString(), "0");
    EXPECT_EQ(host->levelEnds, 1);
}

TEST_F(LayerObjectiveRevealTest, InSimulationAllPatternsFoundReachTheLevelEnd) {
    // Must be set before the panel is built, since the panel then comes up without a book.
    CoreLibrary::simulation = true;
    startReveal({{0, 1}, {8, 4}});
    EXPECT_EQ(panel->book, nullptr);
    // Cells 0, 8 and 14 uncover both patterns in one update: the single cell at 0 and the type 4
    // pattern anchored at 8.
    destroy({0, 8, 14});
    ASSERT_TRUE(reveal->hasWon());
    const double t = runUntil([this] { return host->levelEnds > 0; }, 10.0);
    EXPECT_EQ(host->levelEnds, 1);
    EXPECT_NEAR(t, 3.0, 0.1);
    EXPECT_EQ(panel->patternsDelivered, 0);  // nothing flies in simulation
}

TEST_F(LayerObjectiveRevealTest, TheFirstTutorialStepRaisesItsPatternsExceptForTutorialTypeOne) {
    for (int type : {0, 1}) {
        setLayout(6, 6, {});
        FtueStep first;
        // One cell of the second pattern is enough to raise its whole picture. The first pattern
        // has no cell in the step and stays at 98.
        first.visibleTiles = {14};
        CoreLibrary::FTUEType = type;
        CoreLibrary::ObjectiveType = 4;
        CoreLibrary::hiddenPatterns = {{0, 1}, {7, 5}};  // the second covers 7, 8, 13, 14
        // Set once the board is built (it drops the steps of a level tried
        // before).
        reveal = host->start<ObjectiveReveal>([&first](LayerGameGrid*) { CoreLibrary::ftueSteps = {first}; });
        EXPECT_FLOAT_EQ(reveal->patterns[0].picture->getGlobalZOrder(), 98.f) << "type " << type;
        EXPECT_FLOAT_EQ(reveal->patterns[1].picture->getGlobalZOrder(), type == 1 ? 98.f : 145.f) << "type " << type;
        // Empties the host so that the second pass builds its board and panel afresh.
        host->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(LayerObjectiveRevealTest, WhilePatternsAreHiddenTheWinWaits) {
    startReveal({{0, 1}, {8, 1}});
    destroy({0});
    // A finished level would need about 2.25 s for the delivery and 3 s for the ending, so 8 s is
    // long enough to show that the win is really held back.
    run(8.0);
    EXPECT_FALSE(panel->won);
    EXPECT_EQ(host->levelEnds, 0);
}

}  // namespace
