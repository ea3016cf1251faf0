/*
 * Checks the tables a TileLibrary builds from CoreLibrary's static colour flags and objective
 * type, and what init(), copying and clear() do to them. The constructor already fills the tables,
 * so the statics have to be set before a library is built. The pattern count source is static too
 * and shared between libraries; tear-down removes it so that the next test starts without one.
 */
#include "game/tiles/TileLibrary.h"

#include <gtest/gtest.h>

#include "game/core/CoreLibrary.h"
#include "support/EngineTest.h"

namespace {

class TileLibraryTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Four colours on and two off give one catalogue with both positive and zero weights;
        // objective 1 keeps the butterflies out.
        CoreLibrary::Tile1 = CoreLibrary::Tile2 = CoreLibrary::Tile3 = CoreLibrary::Tile4 = true;
        CoreLibrary::Tile5 = CoreLibrary::Tile6 = false;
        CoreLibrary::ObjectiveType = 1;
    }
    void TearDown() override {
        TileLibrary::setPatternCountSource(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(TileLibraryTest, CatalogueFollowsTheLevelsEnabledColours) {
    TileLibrary lib;
    const auto& types = lib.getTileTypes();
    ASSERT_EQ(types.size(), 8u);  // six colours and the two reserve types
    const float expected[6] = {0.15f, 0.15f, 0.15f, 0.15f, 0.f, 0.f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(types[i].colourId, i);
        EXPECT_FLOAT_EQ(types[i].weight, expected[i]) << "colour " << i;
        // Frame names count from one and colour ids from zero: colour 3 shows tile04.png.
        EXPECT_EQ(types[i].frameName, "tile0" + std::to_string(i + 1) + ".png");
        EXPECT_FALSE(types[i].flags[kTileFlagImmovable]);
    }
    EXPECT_EQ(types[6].frameName, "tile07.png");
    EXPECT_EQ(types[7].colourId, 7);
    EXPECT_TRUE(types[6].flags[kTileFlagImmovable]);
    EXPECT_TRUE(types[7].flags[kTileFlagImmovable]);
    EXPECT_FLOAT_EQ(types[7].weight, 0.f);
    EXPECT_EQ(lib.getLastTileType()->frameName, "tile08.png");
    EXPECT_EQ(lib.getTileType(11), nullptr);  // no butterflies outside fill levels
}

TEST_F(TileLibraryTest, FillLevelAddsButterfliesOfColoursInThePattern) {
    CoreLibrary::ObjectiveType = 5;
    // Colour 4 has the highest count, 7, but is switched off, and colour 1 is on with a count of
    // 0. Neither gets a weight, so a butterfly needs both the flag and a count.
    TileLibrary::setPatternCountSource([] { return std::array<int, 6>{4, 0, 2, 0, 7, 3}; });
    TileLibrary lib;
    const auto& types = lib.getTileTypes();
    ASSERT_EQ(types.size(), 14u);
    // Enabled and in the pattern: colours 0 and 2; colour 4 and 5 are not enabled.
    const float expected[6] = {0.08f, 0.f, 0.08f, 0.f, 0.f, 0.f};
    for (int i = 0; i < 6; ++i) {
        // The butterflies sit between the colours and the reserve types: the one for colour 2 is
        // entry 8 with id 12. Reserve type 6 therefore moves from index 6 to index 12.
        const FTileType& b = types[6 + i];
        EXPECT_EQ(b.colourId, 10 + i);
        EXPECT_FLOAT_EQ(b.weight, expected[i]) << "butterfly " << i;
        EXPECT_TRUE(b.flags[kTileFlagSparkle]);
        EXPECT_FALSE(b.particleFile.empty());
    }
    EXPECT_EQ(types[6].particleFile, "FXButterflySparkle/FX_ButterflySparkle_Blue.plist");
    EXPECT_EQ(types[12].colourId, 6);
}

TEST_F(TileLibraryTest, BlockerHazardFrostAndItemTables) {
    TileLibrary lib;
    ASSERT_EQ(lib.getBlockerTypes().size(), 10u);
    // The locked value is compared with two flags, immovable and premium swap lock, which agree in
    // these rows.
    struct Row { int n; const char* frame; int hits; int under; bool locked; };
    const Row rows[] = {{1, "blocker_level_1.png", 1, 0, true}, {5, "blocker_level_5.png", 5, 0, true},
                        {6, "blocker_cage.png", 1, 1, true},    {7, "blocker_leaf.png", 1, 0, false},
                        {8, "tile07.png", 99999, 0, true},      {10, "blocker_level_2.png", 2, 0, true}};
    for (const Row& r : rows) {
        const FBlockerType* b = lib.getBlockerType(r.n);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->frameName, r.frame);
        EXPECT_EQ(b->hits, r.hits);
        EXPECT_EQ(b->colourUnder, r.under);
        EXPECT_EQ(b->blockerKind, r.n);
        EXPECT_EQ(bool(b->flags[kTileFlagImmovable]), r.locked);
        EXPECT_EQ(bool(b->flags[kTileFlagPremiumSwapLock]), r.locked);
        EXPECT_FLOAT_EQ(b->weight, 0.f);
    }
    EXPECT_EQ(lib.getBlockerType(0), nullptr);
    EXPECT_EQ(lib.getFrostType(2)->level, 2);
    EXPECT_EQ(lib.getFrostType(1)->frameName, "powdertile.png");
    EXPECT_EQ(lib.getHazardType(1)->count, 3);
    EXPECT_EQ(lib.getHazardType(1)->skeletonName, "Animations/skeleton");
    EXPECT_EQ(lib.getHazardType(3)->hazardKind, 3);
    EXPECT_EQ(lib.getHazardType(4), nullptr);
    EXPECT_EQ(lib.getItemType(6)->itemKind, 6);
    EXPECT_EQ(lib.getItemType(7), nullptr);
}

TEST_F(TileLibraryTest, SecondInitDoublesOnlyTheAppendedTables) {
    TileLibrary lib;
    // The constructor has filled the tables once, so this is the second fill. Tiles and items keep
    // their size, while blockers, frost and hazards get another copy at the end.
    lib.init();
    EXPECT_EQ(lib.getTileTypes().size(), 8u);
    EXPECT_EQ(lib.getItemTypes().size(), 6u);
    EXPECT_EQ(lib.getBlockerTypes().size(), 20u);
    EXPECT_EQ(lib.getFrostTypes().size(), 4u);
    EXPECT_EQ(lib.getHazardTypes().size(), 6u);
    EXPECT_EQ(lib.getBlockerType(8)->hits, 99999);  // lookups reach the first copy
    // A lookup goes by position: number 18 is the 10 entries of the first copy plus 8.
    EXPECT_EQ(lib.getBlockerType(18)->hits, 99999);  // the second copy follows in order
    lib.init();
    EXPECT_EQ(lib.getBlockerTypes().size(), 30u);
    EXPECT_EQ(lib.getHazardTypes().size(), 9u);
    EXPECT_EQ(lib.getItemTypes().size(), 6u);
}

TEST_F(TileLibraryTest, CopiesAndClearStandAlone) {
    TileLibrary board;
    board.init();
    TileLibrary tileCopy(board);  // what a blocker tile keeps
    // Twenty entries show that the copy takes the tables as they are; a library built anew would
    // have 10.
    EXPECT_EQ(tileCopy.getBlockerTypes().size(), 20u);
    tileCopy.init();
    EXPECT_EQ(tileCopy.getBlockerTypes().size(), 30u);
    EXPECT_EQ(board.getBlockerTypes().size(), 20u) << "the board's catalogue is not touched";
    tileCopy.clear();
    EXPECT_TRUE(tileCopy.getTileTypes().empty());
    EXPECT_TRUE(tileCopy.getBlockerTypes().empty());
    EXPECT_TRUE(tileCopy.getFrostTypes().empty());
    // Nine is three fills of 3: the constructor, board.init() and tileCopy.init().
    EXPECT_EQ(tileCopy.getHazardTypes().size(), 9u) << "clear leaves hazards and items";
    EXPECT_EQ(tileCopy.getBlockerType(1), nullptr);
    EXPECT_EQ(board.getBlockerType(6)->frameName, "blocker_cage.png");
    EXPECT_EQ(board.getFrostTypes().size(), 4u);
    tileCopy.init();  // after a clear the tables start from one copy again
    EXPECT_EQ(tileCopy.getBlockerTypes().size(), 10u);
    EXPECT_EQ(tileCopy.getFrostTypes().size(), 2u);
}

}  // namespace
