/*
 * Drives a TileSupply through a fake host and checks which tile codes it hands out. A request for
 * a column first uses up the level's scripted tiles, then the column's queue, which is refilled
 * from a weighted pattern whose entries go through shuffled colour slots. On fill levels
 * (objective 5) butterflies and items join the queue. Colours have codes 0 to 5, butterflies 10
 * plus their colour, items 202 plus their kind. The CoreLibrary statics and the pattern count
 * source are shared, so they have to be set before the library and supply that read them.
 */
#include "game/tiles/TileSupply.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/core/CoreLibrary.h"
#include "game/model/Level.h"
#include "game/tiles/TileLibrary.h"
#include "game/tiles/TileSupplyHost.h"
#include "support/EngineTest.h"

namespace {

// Answers the supply from plain fields and records what it is told, so a test can change the board
// between two calls.
struct FakeHost : TileSupplyHost {
    // Pattern weights come first and the butterfly chance last; here only the fourth pattern has a
    // weight and the chance is 0.
    std::vector<int> row{0, 0, 0, 10, 0};
    int rowRequests = 0;
    int itemsOnBoard = 0;
    int nextItem = -1;
    std::vector<int> markedItems;
    std::map<int, int> coloursOnBoard;

    // A colour missing from the map is added with a count of 0, so it is present only for n of 0
    // or less.
    bool nTilesPresentOfColor(int colour, int n) override { return coloursOnBoard[colour] >= n; }
    int getCurrentItemCount() override { return itemsOnBoard; }
    int getItemsToAdd() override { return nextItem; }
    void markAddedItem(int kind) override { markedItems.push_back(kind); }
    std::vector<int> getFallTuningRow() override {
        ++rowRequests;
        return row;
    }
};

class TileSupplyTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setColours(6);
        CoreLibrary::ObjectiveType = 1;
        CoreLibrary::Difficulty = 2;
        // A script left over from another test would be delivered before the queues that the tests
        // look at.
        CoreLibrary::cascadeTiles.clear();
        CoreLibrary::itemSpawnInfo.clear();
        CoreLibrary::minItems = CoreLibrary::maxItems = 0;
    }
    void TearDown() override {
        TileLibrary::setPatternCountSource(nullptr);
        CoreLibrary::cascadeTiles.clear();
        EngineTest::TearDown();
    }
    static void setColours(int n) {
        // The six flags are separate statics; the pointers let one loop set them, so setColours(4)
        // turns Tile5 and Tile6 off as well.
        bool* flags[6] = {&CoreLibrary::Tile1, &CoreLibrary::Tile2, &CoreLibrary::Tile3,
                          &CoreLibrary::Tile4, &CoreLibrary::Tile5, &CoreLibrary::Tile6};
        for (int i = 0; i < 6; ++i) *flags[i] = i < n;
    }
    // A supply whose only pattern is the given one, so every refill uses it.
    void forcePattern(TileSupply& supply, FallPattern pattern) {
        // The index of the picked weight is the key of the pattern, so key 0 belongs to the first
        // weight.
        supply.fallPatterns = {{0, pattern}};
        supply.fallWeights = {1};
    }
    std::vector<int> drain(TileSupply& supply, int column, size_t n) {
        std::vector<int> out;
        // An empty column is refilled with a new shuffle, so a caller that compares with one queue
        // must ask for no more than it holds.
        for (size_t i = 0; i < n; ++i) out.push_back(supply.SelectTileFromLibrary(column, 1, true));
        return out;
    }

    FakeHost host;
};

TEST_F(TileSupplyTest, ColourSlotsNumberTheInPlayColours) {
    setColours(4);
    TileLibrary lib;
    TileSupply supply(&host);
    supply.reset(7, lib);
    EXPECT_EQ(supply.columnQueues.size(), 7u);
    EXPECT_EQ(supply.colourSlots, (std::vector<int>{0, 1, 2, 3}));
    // A pattern entry becomes a colour in two steps: colourSlots[entry] gives a slot and
    // slotColours turns that into the colour. After reset both are still in order; the refills
    // shuffle colourSlots.
    EXPECT_EQ(supply.slotColours, (std::map<int, int>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    ASSERT_EQ(supply.fallPatterns.size(), 4u);
    // Slot 1 stands here twice, so one colour comes twice in a refill. The -1 is no slot but the
    // place for a butterfly on a fill level.
    EXPECT_EQ(supply.fallPatterns[2], (FallPattern{0, 1, 1, 2, 3, -1}));
}

TEST_F(TileSupplyTest, WeightedPickFollowsTheRunningTotal) {
    TileLibrary lib;
    TileSupply supply(&host);
    supply.reset(1, lib);
    // Weights (0, 0, 0, 10): r = draw mod 10; r = 0 reaches index 0 at once,
    // every other r only at index 3.
    host.row = {0, 0, 0, 10, 55};
    // The same seed is set twice: first to note the draws, then to let the supply use them. The
    // comparison holds only while each pick takes exactly one lrand48 number.
    engine::Random::srand48(99);
    std::vector<long> draws;
    for (int i = 0; i < 200; ++i) draws.push_back(engine::Random::lrand48());
    engine::Random::srand48(99);
    int zeros = 0;
    for (int i = 0; i < 200; ++i) {
        FallPattern p = supply.getFallPattern();
        // The pick is the first index whose running total reaches r. A draw of 57 gives r = 7, and
        // the totals 0, 0, 0, 10 reach it at index 3; a draw of 40 gives r = 0, which index 0
        // already reaches.
        bool rZero = draws[i] % 10 == 0;
        zeros += rZero;
        EXPECT_EQ(p, supply.fallPatterns[rZero ? 0 : 3]) << "pick " << i;
    }
    // Without a draw that gives 0 the first branch would go untested.
    EXPECT_GT(zeros, 0);
    EXPECT_EQ(host.rowRequests, 1);  // kept for the rest of the level
    EXPECT_EQ(supply.butterflyChanceOverride, 55);
    EXPECT_EQ(supply.fallWeights, (std::vector<int>{0, 0, 0, 10}));
}

TEST_F(TileSupplyTest, FillLevelsAskTheTuningAgainWhileTheButterflyChanceIsZero) {
    CoreLibrary::ObjectiveType = 5;
    TileLibrary lib;
    TileSupply supply(&host);
    supply.reset(1, lib);
    host.row = {1, 1, 1, 1, 0};
    supply.getFallPattern();
    supply.getFallPattern();
    EXPECT_EQ(host.rowRequests, 2);
    // A chance of 0 made both picks above ask the host. The third request now brings 30, so the
    // fourth pick uses the kept row and the count stops at 3.
    host.row = {1, 1, 1, 1, 30};
    supply.getFallPattern();
    supply.getFallPattern();
    EXPECT_EQ(host.rowRequests, 3);
}

TEST_F(TileSupplyTest, EmptyOrWeightlessRowsFallBackToEqualWeights) {
    TileLibrary lib;
    // The last number of a row is the chance, so {7} holds no weight at all, and the third row
    // holds four weights of 0.
    for (std::vector<int> row : {std::vector<int>{}, std::vector<int>{7}, std::vector<int>{0, 0, 0, 0, 20}}) {
        engine::LogCapture::clear();
        TileSupply supply(&host);
        supply.reset(1, lib);
        host.row = row;
        // Patterns are told apart by length only; two different lengths prove two patterns.
        std::map<size_t, int> sizes;
        for (int i = 0; i < 100; ++i) {
            FallPattern p = supply.getFallPattern();
            ASSERT_FALSE(p.empty());
            ++sizes[p.size()];
        }
        EXPECT_GE(sizes.size(), 2u) << "more than one pattern is picked";
        EXPECT_TRUE(engine::LogCapture::contains("equal weights"));
        // One message for 100 picks: the fallback weights are kept and not worked out anew.
        EXPECT_EQ(engine::LogCapture::count("equal weights"), 1u);
    }
}

TEST_F(TileSupplyTest, RefillDeliversTheShuffledColoursFromTheBack) {
    TileLibrary lib;
    TileSupply supply(&host);
    supply.reset(3, lib);
    forcePattern(supply, {0, 1, 2, 3, 4, 5, -1});
    std::vector<std::vector<int>> refills;
    for (int k = 0; k < 6; ++k) {
        supply.fillColTileSequence(1, false);
        std::vector<int> q = supply.columnQueues[1];
        ASSERT_EQ(q.size(), 6u);  // -1 adds nothing outside fill levels
        // Tiles are drawn from the back of the queue, so a queue of 4, 0, 2 delivers 2, 0, 4.
        std::vector<int> expectedOut(q.rbegin(), q.rend());
        EXPECT_EQ(drain(supply, 1, 6), expectedOut);
        std::sort(q.begin(), q.end());
        EXPECT_EQ(q, (std::vector<int>{0, 1, 2, 3, 4, 5}));
        refills.push_back(supply.colourSlots);
    }
    // The slot order is reshuffled at every refill.
    EXPECT_NE(std::count(refills.begin(), refills.end(), refills[0]), 6);
}

TEST_F(TileSupplyTest, PatternEntriesBeyondTheSlotsAddNothing) {
    setColours(4);
    TileLibrary lib;
    TileSupply supply(&host);
    supply.reset(1, lib);
    forcePattern(supply, {0, 1, 2, 3, 4, 5, -1});
    // Four colours make four slots, so entries 4 and 5 point at no slot and are skipped.
    supply.fillColTileSequence(0, false);
    std::vector<int> q = supply.columnQueues[0];
    std::sort(q.begin(), q.end());
    EXPECT_EQ(q, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(TileSupplyTest, ScriptedColumnComesFirstLastEntryFirst) {
    CoreLibrary::cascadeTiles = {{}, {}, {5, 3, 1}};
    TileLibrary lib;
    TileSupply supply(&host);
    supply.reset(3, lib);
    forcePattern(supply, {0});
    EXPECT_TRUE(supply.hasTilesinQueue(2));
    EXPECT_FALSE(supply.hasTilesinQueue(0));
    EXPECT_EQ(supply.getNextTileFromQueue(2, false), 1);  // peek
    EXPECT_EQ(drain(supply, 2, 3), (std::vector<int>{1, 3, 5}));
    // Drawing a scripted tile removes it from the CoreLibrary static itself, so the script runs
    // only once after it is loaded.
    EXPECT_TRUE(CoreLibrary::cascadeTiles[2].empty());
    EXPECT_FALSE(supply.hasTilesinQueue(2));
    // Then the column's own supply; other columns never saw the script.
    int next = supply.SelectTileFromLibrary(2, 1, false);
    EXPECT_EQ(next, supply.slotColours[supply.colourSlots[0]]);
    // The 0 is also a valid colour, so only hasTilesinQueue tells an empty script from a scripted
    // 0.
    EXPECT_EQ(supply.getNextTileFromQueue(0, true), 0);  // empty: first colour
}

TEST_F(TileSupplyTest, ReplayOfALevelStartsFromTheSameScript) {
    Level level;
    level.number = 1;
    level.ObjectiveType = 1;
    level.GridWidth = 2;
    level.Tiles = {true, true, true, true, false, false, false, false};
    level.cascadeTiles = {{2, 4}, {}};
    CoreLibrary::Levels = {level};
    CoreLibrary::maxLevels = 1;

    TileLibrary lib;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Loading puts a new copy of the script into CoreLibrary::cascadeTiles. The supply uses up
        // that copy and leaves the one in Levels whole, so the second attempt gets 4 and 2 again.
        Level::loadLevel(1);
        TileSupply supply(&host);
        supply.reset(2, lib);
        forcePattern(supply, {0});
        EXPECT_EQ(drain(supply, 0, 2), (std::vector<int>{4, 2})) << "attempt " << attempt;
        EXPECT_TRUE(CoreLibrary::cascadeTiles[0].empty());
    }
    EXPECT_EQ(CoreLibrary::Levels[0].cascadeTiles[0], (std::vector<int32_t>{2, 4}));
    // The fixture does not reset the level list, so the test does it here.
    CoreLibrary::Levels.clear();
    CoreLibrary::maxLevels = 0;
}

TEST_F(TileSupplyTest, FillLevelButterflyComesFirstAndItemsLast) {
    CoreLibrary::ObjectiveType = 5;
    // Lists the columns that may get items, here column 1 alone.
    CoreLibrary::itemSpawnInfo = {1};
    CoreLibrary::minItems = 1;
    CoreLibrary::maxItems = 3;
    TileLibrary::setPatternCountSource([] { return std::array<int, 6>{0, 0, 9, 0, 0, 0}; });
    TileLibrary lib;
    TileSupply supply(&host);
    supply.reset(3, lib);
    supply.fallWeights = {1};
    // A chance of 100 passes each time. Being above 0 it also keeps the supply from asking the
    // host for a row, which would replace the single weight set above.
    supply.butterflyChanceOverride = 100;  // the tuning's butterfly chance
    // With the item this makes a queue of four: item, two colours, butterfly, drawn from the back.
    supply.fallPatterns = {{0, {0, 1, -1}}};
    host.nextItem = 3;

    std::vector<int> out = drain(supply, 1, 3);
    // Butterfly of the only colour in the pattern first, then the colours...
    EXPECT_EQ(out[0], 12);
    EXPECT_LT(out[1], 6);
    // An item is marked when it is drawn and not when it is queued.
    EXPECT_TRUE(host.markedItems.empty());
    // ...and the item last; drawing it empties every queue.
    supply.columnQueues[0] = {4, 4};
    EXPECT_EQ(supply.SelectTileFromLibrary(1, 1, true), 205);
    EXPECT_EQ(host.markedItems, (std::vector<int>{3}));
    EXPECT_TRUE(supply.columnQueues[0].empty());
    EXPECT_TRUE(supply.columnQueues[1].empty());

    // A column that is not an item column never gets items.
    supply.fallPatterns = {{0, {-1}}};
    supply.fillColTileSequence(2, true);
    EXPECT_EQ(supply.columnQueues[2], (std::vector<int>{12}));
    // At the maximum the refill removes queued items and adds none.
    host.itemsOnBoard = 3;
    // Code 203 is an item waiting in column 0. The refill of column 1 takes it out there too and
    // leaves colour 1.
    supply.columnQueues[0] = {203, 1};
    supply.fillColTileSequence(1, true);
    EXPECT_EQ(supply.columnQueues[0], (std::vector<int>{1}));
    EXPECT_EQ(std::count_if(supply.columnQueues[1].begin(), supply.columnQueues[1].end(),
                            [](int c) { return c > 200; }),
              0);
}

TEST_F(TileSupplyTest, FillLevelButterfliesFollowTheDifficultyChance) {
    CoreLibrary::ObjectiveType = 5;
    TileLibrary::setPatternCountSource([] { return std::array<int, 6>{2, 2, 2, 2, 2, 2}; });
    TileLibrary lib;
    TileSupply supply(&host);
    supply.reset(1, lib);
    host.row = {1, 0};  // one pattern weight, no butterfly override
    auto butterflies = [&](int difficulty) {
        CoreLibrary::Difficulty = difficulty;
        int n = 0;
        for (int i = 0; i < 400; ++i) {
            supply.columnQueues[0].clear();
            // The pattern has nothing but the butterfly place, so a queue that is not empty means
            // one butterfly.
            supply.fallPatterns = {{0, {-1}}};
            supply.fillColTileSequence(0, false);
            n += !supply.columnQueues[0].empty();
        }
        return n;
    };
    // checkProbability(80) passes for 81 of the 100 remainders.
    int easy = butterflies(1);
    // The expected number is 81 percent of 400, or 324, with room on both sides for chance.
    EXPECT_GT(easy, 280);
    EXPECT_LT(easy, 370);
    EXPECT_EQ(butterflies(5), 0) << "difficulty 5: only the tuning's override gives butterflies";
    host.row = {1, 100};
    // While this is 0 the next refill reads the host's row, which now brings the chance of 100.
    supply.butterflyChanceOverride = 0;
    EXPECT_EQ(butterflies(5), 400);
}

TEST_F(TileSupplyTest, ItemChanceByItemsOnTheBoard) {
    CoreLibrary::ObjectiveType = 5;
    CoreLibrary::itemSpawnInfo = {0};
    CoreLibrary::minItems = 2;
    CoreLibrary::maxItems = 4;
    TileLibrary::setPatternCountSource([] { return std::array<int, 6>{}; });
    TileLibrary lib;
    TileSupply supply(&host);
    supply.reset(1, lib);
    supply.fallWeights = {1};
    supply.butterflyChanceOverride = 1;
    host.nextItem = 2;
    auto items = [&](int onBoard, bool withItems) {
        host.itemsOnBoard = onBoard;
        int n = 0;
        for (int i = 0; i < 300; ++i) {
            supply.columnQueues[0].clear();
            supply.fallPatterns = {{0, {0, -1}}};
            supply.fillColTileSequence(0, withItems);
            const std::vector<int>& q = supply.columnQueues[0];
            // The item goes in at the front because it is drawn last; 204 is 202 plus kind 2.
            if (!q.empty() && q.front() == 204) ++n;
        }
        return n;
    };
    EXPECT_EQ(items(1, true), 300) << "below the minimum every chance passes";
    int between = items(3, true);
    // Two in 100 make about 6 of the 300 refills.
    EXPECT_GT(between, 0) << "checkProbability(1): 2 of the 100 remainders";
    EXPECT_LT(between, 30);
    EXPECT_EQ(items(4, true), 0) << "never at the maximum";
    EXPECT_EQ(items(0, false), 0) << "not without the items flag";
    host.nextItem = -1;
    EXPECT_EQ(items(0, true), 0) << "the objective has nothing to add";
}

TEST_F(TileSupplyTest, ButterflyChanceByDifficultyAndOverride) {
    TileLibrary lib;
    TileSupply supply(&host);
    supply.reset(1, lib);
    const std::pair<int, int> table[] = {{1, 80}, {2, 70}, {3, 65}, {4, 65}, {5, 0}, {0, 0}};
    for (auto [difficulty, chance] : table) {
        CoreLibrary::Difficulty = difficulty;
        EXPECT_EQ(supply.getButterflyProbability(), chance) << "difficulty " << difficulty;
    }
    // The table's last row left the difficulty at 0, which gives no chance, so the 12 can come
    // only from the override.
    supply.butterflyChanceOverride = 12;
    EXPECT_EQ(supply.getButterflyProbability(), 12);
}

TEST_F(TileSupplyTest, ButterflyPickByWeight) {
    CoreLibrary::ObjectiveType = 5;
    TileLibrary::setPatternCountSource([] { return std::array<int, 6>{0, 5, 0, 0, 0, 5}; });
    TileLibrary lib;
    TileSupply supply(&host);
    supply.reset(1, lib);
    std::map<int, int> seen;
    for (int i = 0; i < 400; ++i) ++seen[supply.pickButterflyTile()];
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[11], 150);
    EXPECT_GT(seen[15], 150);

    TileLibrary::setPatternCountSource([] { return std::array<int, 6>{}; });
    // A library takes its weights when it is built, so the new source needs a new library; the
    // supply is then pointed at it without a reset.
    TileLibrary weightless;
    supply.setLibrary(&weightless);
    // With nothing to pick the result is 0, which is no butterfly code, as those start at 10.
    EXPECT_EQ(supply.pickButterflyTile(), 0);

    CoreLibrary::ObjectiveType = 1;
    TileLibrary plain;
    supply.setLibrary(&plain);
    EXPECT_EQ(supply.pickButterflyTile(), 0);
}

TEST_F(TileSupplyTest, TheBoardsTuningRowComesFromTheDifficultyTable) {
    CoreLibrary::Difficulty = 2;
    CoreLibrary::assistanceFactor = 0;
    CoreLibrary::currentLevel = 4;
    std::vector<int> row = TileSupply::currentLevelTuningRow();
    // Four pattern weights and the butterfly chance, with a positive weight.
    ASSERT_EQ(row.size(), 5u);
    EXPECT_GT(row[0] + row[1] + row[2] + row[3], 0);
}

TEST_F(TileSupplyTest, OneSeedGivesOneSupply) {
    CoreLibrary::ObjectiveType = 5;
    TileLibrary::setPatternCountSource([] { return std::array<int, 6>{3, 3, 3, 0, 3, 0}; });
    host.row = {10, 30, 40, 20, 50};
    TileLibrary lib;
    auto run = [&] {
        // Seeding comes before reset, so that both runs make all their draws from the same state.
        engine::Random::seedAll(2024);
        TileSupply supply(&host);
        supply.reset(9, lib);
        std::vector<int> codes;
        for (int i = 0; i < 300; ++i) codes.push_back(supply.SelectTileFromLibrary(i % 9, 1, false));
        return codes;
    };
    std::vector<int> first = run();
    EXPECT_EQ(run(), first);
    std::set<int> kinds(first.begin(), first.end());
    EXPECT_GT(kinds.size(), 5u);  // colours and butterflies both show up
    // Codes 13 and 15 are left out because colours 3 and 5 have a count of 0 in the pattern.
    EXPECT_TRUE(kinds.count(10) || kinds.count(11) || kinds.count(12) || kinds.count(14));
}

TEST_F(TileSupplyTest, NegativeColumnPicksAColourPresentOnTheBoard) {
    setColours(3);
    TileLibrary lib;
    TileSupply supply(&host);
    supply.reset(1, lib);
    supply.colourSlots = {2, 0, 1};
    host.coloursOnBoard = {{2, 1}, {0, 4}, {1, 0}};
    // The slots are tried in order for at least 3 tiles: colour 2 has 1 and fails, colour 0 has 4
    // and is taken.
    EXPECT_EQ(supply.SelectTileFromLibrary(-1, 3, false), 0);
    EXPECT_EQ(supply.SelectTileFromLibrary(-1, 5, false), 1);  // last slot untested
}

}  // namespace
