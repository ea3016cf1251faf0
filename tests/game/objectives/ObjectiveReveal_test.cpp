/*
 * Runs the hidden-pattern objective on a real board in the host scene. A test sets the board,
 * frost and patterns through startReveal, then hands tiles to the objective's update through
 * destroy, as if a step had just destroyed them. update marks the pattern cells under those tiles,
 * and a pattern with all its cells marked goes into foundPatterns. Finding is not yet completion:
 * the percentage and the win count patterns that are no longer hidden, which takes a frame with
 * the panel, or happens inside update when the simulation flag is set.
 */
#include "game/objectives/ObjectiveReveal.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Sprite.h"
#include "game/core/CoreLibrary.h"
#include "game/layers/LayerGameGrid.h"
#include "game/model/HiddenPattern.h"
#include "game/tiles/TileBase.h"
#include "tests/game/objectives/ObjectiveHostFixture.h"

namespace {

using velmora_test::ObjectiveHostTest;

class ObjectiveRevealTest : public ObjectiveHostTest {
protected:
    // Everything is written to the CoreLibrary globals first, because start() builds the
    // objective, the board and the panel from them.
    ObjectiveReveal* startReveal(int width, int height, std::vector<HiddenPattern> patterns,
                                 std::vector<int8_t> frost = {}) {
        setLayout(width, height, {}, {}, std::move(frost));
        CoreLibrary::ObjectiveType = 4;
        CoreLibrary::hiddenPatterns = std::move(patterns);
        reveal = host->start<ObjectiveReveal>();
        board = host->grid;
        return reveal;
    }
    // Tiles are only reported to the objective and not taken off the board, so a test can pass the
    // same cell twice.
    void destroy(const std::vector<int>& cells) {
        std::vector<TileBase*> tiles;
        for (int c : cells) tiles.push_back(board->GetTileFromGridAddress(c));
        reveal->update(tiles);
    }

    ObjectiveReveal* reveal = nullptr;
};

TEST_F(ObjectiveRevealTest, PatternCellsFollowTheTypeAndStopAtTheBoardsEdges) {
    setLayout(9, 9, {});
    struct Case {
        int cell, type;
        std::vector<int32_t> cells;
    };
    // Lists are compared in order, and the order depends on the type: type 5 goes row by row (0,
    // 1, 9, 10), type 6 column by column (0, 9, 1, 10, 2, 11). An address is column + row * 9, so
    // for type 5 at cell 8 the addresses 9 and 18 would wrap to the next rows and must be left
    // out.
    const Case cases[] = {
        {0, 1, {0}},
        {0, 2, {0, 1}},
        {0, 3, {0, 9, 18}},
        {0, 4, {0, 9}},
        {0, 5, {0, 1, 9, 10}},
        {0, 6, {0, 9, 1, 10, 2, 11}},
        {0, 7, {0, 1, 2}},
        {0, 8, {0, 9, 18, 1, 10, 19}},
        {0, 9, {0, 9, 18, 1, 10, 19, 2, 11, 20}},
        {8, 5, {8, 17}},   // last column: its right-hand cells are off the board
        {80, 9, {80}},     // bottom-right corner
        {72, 3, {72}},     // bottom row
        {79, 7, {79, 80}},
        {10, 12, {10}},    // an unknown type covers its anchor only
        {10, 0, {10}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ObjectiveReveal::getTilesForPattern(c.cell, c.type), c.cells) << "type " << c.type << " at " << c.cell;
}

TEST_F(ObjectiveRevealTest, ACellMarksOnlyOnceItsFrostIsAtTheLastLevel) {
    std::vector<int8_t> frost(25, 0);
    frost[6] = 2;
    startReveal(5, 5, {{6, 4}}, frost);  // cells 6 and 11
    destroy({6, 11});
    EXPECT_TRUE(reveal->foundPatterns.empty());
    EXPECT_EQ((*reveal->patterns[0].marks)[11], 1);
    EXPECT_EQ((*reveal->patterns[0].marks)[6], 0);
    // The frost is lowered by hand from 2 to 1, so the same tile now marks cell 6. Cell 11 has
    // kept its mark from the first call, which completes the pattern.
    board->getFrostTile(6)->frostLevel = 1;
    destroy({6});
    ASSERT_EQ(reveal->foundPatterns.size(), 1u);
    EXPECT_EQ(reveal->foundPatterns[0].anchor, 6);
}

TEST_F(ObjectiveRevealTest, OnlyRegularTilesPowerupsAndKindSixMark) {
    startReveal(5, 5, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}});
    const int kinds[5] = {1, 2, 6, 3, 4};
    for (int c = 0; c < 5; ++c) board->GetTileFromGridAddress(c)->kind = kinds[c];
    destroy({0, 1, 2, 3, 4});
    std::vector<int> found;
    for (const RevealPattern& p : reveal->foundPatterns) found.push_back(p.anchor);
    EXPECT_EQ(found, (std::vector<int>{0, 1, 2}));
    // Sets the kinds back to regular, so tear-down does not meet regular tiles that carry other
    // kinds.
    for (int c = 0; c < 5; ++c) board->GetTileFromGridAddress(c)->kind = 1;
}

TEST_F(ObjectiveRevealTest, ATileNotDestroyedThisStepMarksNothing) {
    startReveal(5, 5, {{6, 2}});  // cells 6 and 7
    destroy({6});
    // Cell 12 lies outside the pattern and cell 7 is not in the list, so cell 6 stays the only
    // mark. Marks last from step to step: cell 7 alone finishes the pattern later.
    reveal->update({board->GetTileFromGridAddress(12)});
    EXPECT_TRUE(reveal->foundPatterns.empty());
    destroy({7});
    EXPECT_EQ(reveal->foundPatterns.size(), 1u);
}

TEST_F(ObjectiveRevealTest, TheMarksCoverEveryCellOfALargeBoard) {
    // 9 x 12 = 108 cells: anchors beyond address 100 are marked like any other.
    startReveal(9, 12, {{104, 5}});  // 104, 105, 113, 114
    ASSERT_EQ(reveal->patterns[0].marks->size(), 108u);
    destroy({104, 105, 113, 114});
    EXPECT_EQ(reveal->foundPatterns.size(), 1u);
}

TEST_F(ObjectiveRevealTest, CompletionCountsThePatternsNoLongerHidden) {
    startReveal(5, 5, {{0, 1}, {1, 1}, {2, 1}, {3, 1}});
    EXPECT_EQ(reveal->getLevelCompletionPercentage(), 0);
    EXPECT_FALSE(reveal->hasWon());
    destroy({0});
    EXPECT_EQ(reveal->getLevelCompletionPercentage(), 0);  // found, not yet started by the panel
    // In this frame the panel takes up the found pattern and un-hides it: 1 of 4 gives 25.
    step();
    EXPECT_EQ(reveal->getLevelCompletionPercentage(), 25);
    destroy({1, 2, 3});
    step();
    EXPECT_EQ(reveal->getLevelCompletionPercentage(), 100);
    EXPECT_TRUE(reveal->hasWon());
}

TEST_F(ObjectiveRevealTest, ALevelWithoutPatternsReadsCompleteInsteadOfDividingByZero) {
    startReveal(5, 5, {});
    EXPECT_TRUE(reveal->hasWon());
    EXPECT_EQ(reveal->getLevelCompletionPercentage(), 100);
}

TEST_F(ObjectiveRevealTest, InSimulationAFoundPatternIsUnhiddenAtOnce) {
    CoreLibrary::simulation = true;
    startReveal(5, 5, {{0, 1}, {12, 1}});
    // No frame runs between this call and the checks, so the un-hiding has to come from update
    // itself.
    destroy({0});
    EXPECT_FALSE(reveal->patterns[0].isHidden());
    EXPECT_TRUE(reveal->patterns[1].isHidden());
    EXPECT_FALSE(reveal->hasWon());
    destroy({12});
    EXPECT_TRUE(reveal->hasWon());
}

TEST_F(ObjectiveRevealTest, TheMoveWeightCountsTilesOnFrost) {
    std::vector<int8_t> frost(25, 0);
    frost[3] = 1;
    frost[4] = 2;
    startReveal(5, 5, {{0, 1}}, frost);
    std::vector<TileBase*> tiles;
    for (int c : {2, 3, 4}) tiles.push_back(board->GetTileFromGridAddress(c));
    // Cells 3 and 4 have frost levels 1 and 2 but add one each; summing the levels would give 3.
    EXPECT_EQ(reveal->getMoveWeight(tiles), 2);
}

TEST_F(ObjectiveRevealTest, TheTutorialRaisesHiddenPatternsOnItsCells) {
    startReveal(5, 5, {{0, 1}, {6, 5}});
    // On a board 5 wide, type 5 at 6 covers 6, 7, 11 and 12, so cell 12 raises that pattern
    // although its anchor is elsewhere. The pattern at 0 does not touch the cell and keeps 98.
    reveal->ftueControl(true, {12});
    EXPECT_FLOAT_EQ(reveal->patterns[0].picture->getGlobalZOrder(), 98.f);
    EXPECT_FLOAT_EQ(reveal->patterns[1].picture->getGlobalZOrder(), 145.f);
    reveal->ftueControl(false, {});
    EXPECT_FLOAT_EQ(reveal->patterns[1].picture->getGlobalZOrder(), 98.f);
}

}  // namespace
