/*
 * Tests the objective that collects butterflies and items, on sample levels in the host scene.
 * update() takes destroyed tiles and lowers `remaining` at once, while the play state's counters
 * follow only when the pieces have flown to their slots, so tests run the clock before reading
 * counters. The first six entries of these lists are butterfly colours, the last six item kinds.
 * Most tests turn regular board tiles into butterflies by hand, and some write `remaining`
 * directly to get near the end of a level.
 */
#include "game/objectives/ObjectiveSwirletFill.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameState.h"
#include "game/layers/LayerGameGrid.h"
#include "game/model/Level.h"
#include "game/tiles/FTileType.h"
#include "game/tiles/TileBase.h"
#include "game/tiles/TileItem.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"
#include "tests/game/objectives/ObjectiveHostFixture.h"

namespace {

using velmora_test::ObjectiveHostTest;

// Sample level 7 asks for 4 blue, 4 red and 4 green pieces; level 11 for 3
// blue, 3 orange, 3 yellow and one item each of kinds 1 and 2, brought to the
// bottom row.
constexpr int kFillLevel = 7;
constexpr int kItemLevel = 11;

class ObjectiveSwirletFillTest : public ObjectiveHostTest {
protected:
    // The level has to be in the globals before start(), which builds the objective and the board
    // from them. Tests that bring their own files add the search path before calling this.
    ObjectiveSwirletFill* startLevel(int level) {
        loadSampleLevels();
        Level::loadLevel(level);
        fill = host->start<ObjectiveSwirletFill>();
        board = host->grid;
        return fill;
    }
    // A board tile turned into a butterfly of a colour.
    TileBase* butterfly(int cell, int colour) {
        // The sparkle is what makes a tile a butterfly; its class and its place on the board stay
        // as they were.
        TileBase* t = board->GetTileFromGridAddress(cell);
        t->kind = 1;
        t->hasSparkle = true;
        t->colour = colour;
        return t;
    }
    // Cells holding a regular tile, so tests can make butterflies there.
    std::vector<int> regularCells(size_t n) {
        std::vector<int> out;
        // Goes through the addresses from 0 and stops at n tiles. Callers index the result
        // directly, so the level must have at least n plain tiles. Tiles that already sparkle are
        // skipped, as they would add butterflies the test did not ask for.
        for (int a = 0; a < board->cellCount() && out.size() < n; ++a) {
            TileBase* t = board->GetTileFromGridAddress(a);
            if (t && t->kind == 1 && !t->hasSparkle) out.push_back(a);
        }
        return out;
    }
    int counter(int i) const { return host->state->objectiveCounters[i]; }

    ObjectiveSwirletFill* fill = nullptr;
};

TEST_F(ObjectiveSwirletFillTest, StartsFromTheLevelsPattern) {
    startLevel(kFillLevel);
    // The pattern number differs from the level number: level 7 is mapped to pattern 11.
    EXPECT_EQ(fill->patternId, 11);
    // The order is that of the keys in the pattern list, B, R, O, G, Y, P and then I1 to I6, so
    // blue, red and green sit at 0, 1 and 3.
    const std::array<int32_t, 12> expected{4, 4, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(fill->remaining, expected);
    EXPECT_EQ(fill->targets, expected);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(counter(i), expected[static_cast<size_t>(i)]);
    EXPECT_EQ(fill->getItemsToAdd(), -1);  // no items asked: all placed
    EXPECT_EQ(CoreLibrary::IntroSprite, "bg/objectives/UI_LevelIntroScreen_FillSwirlet_Objective.png");
    EXPECT_EQ(fill->getLevelCompletionPercentage(), 0);
    EXPECT_FALSE(fill->hasWon());
    EXPECT_EQ(fill->slots.slots[0].size(), 4u);  // "B"
}

TEST_F(ObjectiveSwirletFillTest, AnItemLevelShowsTheDropPicture) {
    startLevel(kItemLevel);
    EXPECT_EQ(CoreLibrary::IntroSprite, "bg/objectives/UI_LevelIntroScreen_DropItem_Objective.png");
    // Item kind k is counted at index 5 + k: kinds 1 and 2 are at 6 and 7.
    EXPECT_EQ(fill->remaining[6], 1);
    EXPECT_EQ(fill->remaining[7], 1);
}

TEST_F(ObjectiveSwirletFillTest, ACollectedButterflyCountsAtOnceAndInThePlayStateAfterItsFlight) {
    startLevel(kFillLevel);
    const std::vector<int> cells = regularCells(2);
    fill->update({butterfly(cells[0], 0), butterfly(cells[1], 3)});
    EXPECT_EQ(fill->remaining[0], 3);
    EXPECT_EQ(fill->remaining[3], 3);
    EXPECT_EQ(counter(0), 4);
    // The two runs bracket the arrival: nothing has landed after 1.15 seconds, and both pieces
    // have by 1.25. In between, `remaining` is already 3 while the counter on show is still 4.
    run(1.15);
    EXPECT_EQ(counter(0), 4);
    EXPECT_FALSE(fill->butterflyArrived);
    run(0.1);
    EXPECT_EQ(counter(0), 3);
    EXPECT_EQ(counter(3), 3);
    EXPECT_EQ(counter(1), 4);
}

TEST_F(ObjectiveSwirletFillTest, OnlyButterfliesAndDeliveredItemsCount) {
    startLevel(kFillLevel);
    const std::vector<int> cells = regularCells(3);
    TileBase* plain = board->GetTileFromGridAddress(cells[0]);
    TileBase* blocker = butterfly(cells[1], 1);
    // A sparkle does not help a tile of kind 3, so of the two red butterflies only the power-up is
    // counted, 4 to 3.
    blocker->kind = 3;
    TileBase* powerup = butterfly(cells[2], 1);
    powerup->kind = 2;
    fill->update({plain, blocker, powerup});
    EXPECT_EQ(fill->remaining[1], 3);  // only the power-up butterfly
}

TEST_F(ObjectiveSwirletFillTest, TheLastNeededButterfliesOfAColourClearTheOthersAndStopNewOnes) {
    startLevel(kFillLevel);
    const std::vector<int> cells = regularCells(3);
    TileBase* collected = butterfly(cells[0], 0);
    TileBase* left = butterfly(cells[1], 0);
    TileBase* otherColour = butterfly(cells[2], 1);
    // One blue is still needed and one is about to be collected, so the other blue butterfly has
    // become surplus. The call strips its sparkle itself and returns no extra tiles, so the tile
    // underneath is not destroyed along with it.
    fill->remaining[0] = 1;
    EXPECT_TRUE(fill->getAdditionalTilesToDestroy({collected}).empty());
    EXPECT_TRUE(collected->hasSparkle);
    EXPECT_FALSE(left->hasSparkle);
    EXPECT_TRUE(otherColour->hasSparkle);
    run(1.0);
    EXPECT_FALSE(left->isVisible());  // soft-deleted
    // Butterfly tile types are numbered 10 + colour: the weight of blue, 10, drops to 0 so that no
    // more are dealt, while red, 11, keeps its weight.
    EXPECT_FLOAT_EQ(board->library->getTileType(10)->weight, 0.f);
    EXPECT_GT(board->library->getTileType(11)->weight, 0.f);
}

TEST_F(ObjectiveSwirletFillTest, SurplusPiecesFlyToTheDefaultTargetAndStillWin) {
    startLevel(kFillLevel);
    const std::vector<int> cells = regularCells(2);
    fill->remaining = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    fill->update({butterfly(cells[0], 0), butterfly(cells[1], 0)});
    // The count goes below zero instead of stopping there, so a win has to mean "none above zero",
    // not "all equal to zero".
    EXPECT_EQ(fill->remaining[0], -1);
    EXPECT_TRUE(fill->hasWon());
    EXPECT_GT(fill->getLevelCompletionPercentage(), 100);  // 4 + 4 + 4 asked, 13 collected
    // Slot index 4 of the four blue slots is past the list: the default.
    const engine::Size size = fill->effectsNode->getContentSize();
    const engine::Vec2 fallback = fill->slotTarget(0, 4);
    EXPECT_FLOAT_EQ(fallback.x, size.width * 0.5f);
    EXPECT_FLOAT_EQ(fallback.y, size.height * 0.75f);
    EXPECT_NE(fill->slotTarget(0, 3).x, fallback.x);
}

TEST_F(ObjectiveSwirletFillTest, ItemsCountOnlyOnAnEndCellAndEndCellsOverHolesMoveUp) {
    startLevel(kItemLevel);
    const int w = CoreLibrary::gridWidth;
    ASSERT_EQ(w, 7);
    // The board is 7 wide, so 49 is the first cell of the bottom row and 42 the cell right above
    // it.
    EXPECT_TRUE(fill->hasItemReachedDestination(49));
    EXPECT_FALSE(fill->hasItemReachedDestination(42));
    CoreLibrary::GridLayout[52] = 0;  // a hole under the end cell 52
    EXPECT_FALSE(fill->hasItemReachedDestination(52));
    // With a hole at 52 an item can get no further than the cell above, 52 - 7 = 45, which takes
    // over as the end cell.
    EXPECT_TRUE(fill->hasItemReachedDestination(45));

    TileItem* item = TileItem::create();
    const engine::RefPtr<TileItem> keep(item);  // the collected item may be let go before the end
    item->kind = 7;
    item->itemKind = 2;
    // This item is never placed on the board; its kind, item kind and address are all that the
    // objective is given to judge it by.
    item->SetGridAddress(30);
    fill->update({item});
    EXPECT_EQ(fill->remaining[7], 1);  // not on an end cell
    item->SetGridAddress(45);
    fill->update({item});
    EXPECT_EQ(fill->remaining[7], 0);
    run(1.3);
    EXPECT_EQ(counter(7), 0);
    // Gives back the reference that create() left with the caller; `keep` holds the item until the
    // test returns.
    item->releaseCreationReference();
}

TEST_F(ObjectiveSwirletFillTest, AnEndCellOffTheBoardIsIgnoredWithOneLogLine) {
    startLevel(kItemLevel);
    CoreLibrary::itemEndInfo.push_back(500);
    EXPECT_FALSE(fill->hasItemReachedDestination(500));
    // The bad entry does not spoil the rest of the list: the real end cells still count.
    EXPECT_TRUE(fill->hasItemReachedDestination(49));
    EXPECT_EQ(engine::LogCapture::count("item end cell 500 is off the board"), 1u);
}

TEST_F(ObjectiveSwirletFillTest, ItemKindsToAddAreTheOnesNotYetPlaced) {
    startLevel(kItemLevel);
    // Flag i belongs to item kind i + 1, so only kinds 1 and 2 are still open.
    fill->placedItems = {false, false, true, true, true, true};
    std::set<int> seen;
    // Forty draws make it next to impossible that one of two open kinds is missed by chance.
    for (int i = 0; i < 40; ++i) seen.insert(fill->getItemsToAdd());
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
    fill->markAddedItem(1);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(fill->getItemsToAdd(), 2);
    fill->markAddedItem(2);
    EXPECT_EQ(fill->getItemsToAdd(), -1);
    // One seed, one sequence of picks.
    auto picks = [this](uint32_t seed) {
        // Clearing the flags gives each run the same starting state, so the seed is the only
        // difference between the sequences.
        fill->placedItems.fill(false);
        engine::Random::seedMt(seed);
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) out.push_back(fill->getItemsToAdd());
        return out;
    };
    EXPECT_EQ(picks(3), picks(3));
    EXPECT_NE(picks(3), picks(4));
}

TEST_F(ObjectiveSwirletFillTest, APatternAskingOnlyForItemsReadsZeroUntilMetThenAHundred) {
    startLevel(kItemLevel);
    fill->targets = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    // Both lists are replaced together: `targets` is what was asked and `remaining` what is left,
    // and the level's own numbers in either one would skew the percentage.
    fill->remaining = fill->targets;
    EXPECT_EQ(fill->getLevelCompletionPercentage(), 0);
    fill->remaining[6] = 0;
    EXPECT_EQ(fill->getLevelCompletionPercentage(), 100);
}

TEST_F(ObjectiveSwirletFillTest, TheMoveWeightCountsButterflies) {
    startLevel(kFillLevel);
    const std::vector<int> cells = regularCells(3);
    // Level 7 does not ask for colour 4, yet that butterfly adds to the weight as well; only the
    // plain tile in the middle does not.
    EXPECT_EQ(fill->getMoveWeight({butterfly(cells[0], 0), board->GetTileFromGridAddress(cells[1]),
                                   butterfly(cells[2], 4)}),
              2);
}

TEST_F(ObjectiveSwirletFillTest, AMissingSlotFileLogsOnceAndPiecesFlyToTheDefaultTarget) {
    // A pattern of its own, id 99, whose slot file does not exist.
    namespace fs = std::filesystem;
    const fs::path root = fs::path(tempDir()) / "assets";
    fs::create_directories(root / "Swirlets");
    // The map sends level 7 to entry 1, the only one in the list below, and the objective takes
    // its id 99 from that entry's SwirletNo.
    std::ofstream(root / "Swirlets" / "level_swirlet_map.json") << R"({"level_swirlet_map": [{"level": 7, "swirlet": 1}]})";
    std::ofstream(root / "Swirlets" / "swirlet_list.json")
        << R"({"Swirlets": [{"SwirletNo": 99, "B": 2, "R": 0, "O": 0, "G": 0, "Y": 0, "P": 0,
              "I1": 0, "I2": 0, "I3": 0, "I4": 0, "I5": 0, "I6": 0}]})";
    // Has to come before startLevel, so that these files are found in place of the sample ones
    // when the level is read.
    engine::FileUtils::getInstance()->addSearchPath(root.string() + "/", true);
    startLevel(kFillLevel);
    EXPECT_EQ(fill->patternId, 99);
    EXPECT_EQ(engine::LogCapture::count("fewer slots than pieces"), 1u);
    EXPECT_TRUE(fill->slots.slots[0].empty());
    const std::vector<int> cells = regularCells(2);
    fill->update({butterfly(cells[0], 0), butterfly(cells[1], 0)});
    EXPECT_TRUE(fill->hasWon());
    run(1.3);
    EXPECT_EQ(counter(0), 0);
}

TEST_F(ObjectiveSwirletFillTest, AShortSlotFilePlaysWithTheSlotsItHas) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(tempDir()) / "assets";
    fs::create_directories(root / "Swirlets" / "Swirlet_11");
    // Only the slot file is replaced. The map and the list are still the sample ones, so pattern
    // 11 asks for 4 blue pieces but has a single blue slot.
    std::ofstream(root / "Swirlets" / "Swirlet_11" / "Swirlet_11.json") << R"({"B": [{"x": 10, "y": 20}]})";
    engine::FileUtils::getInstance()->addSearchPath(root.string() + "/", true);
    startLevel(kFillLevel);
    EXPECT_EQ(engine::LogCapture::count("fewer slots than pieces"), 1u);
    ASSERT_EQ(fill->slots.slots[0].size(), 1u);
    const float s = UIUtils::getScaleFactor();
    const engine::Size size = fill->effectsNode->getContentSize();
    const engine::Vec2 first = fill->slotTarget(0, 0);
    // Slot positions are scaled and counted from a corner 265 units left of and below the default
    // target. At scale 1 the slot {10, 20} lies at -255 in x and -245 in y from that target.
    EXPECT_FLOAT_EQ(first.x, size.width * 0.5f - 265 * s + s * 10);
    EXPECT_FLOAT_EQ(first.y, size.height * 0.75f - 265 * s + s * 20);
    // Index 1 is past the single slot, so the piece gets the default target.
    const engine::Vec2 second = fill->slotTarget(0, 1);
    EXPECT_FLOAT_EQ(second.x, size.width * 0.5f);
    EXPECT_FLOAT_EQ(second.y, size.height * 0.75f);
}

}  // namespace
