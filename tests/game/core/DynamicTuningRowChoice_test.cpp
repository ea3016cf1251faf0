/*
 * Checks how DynamicTuningTableManager parses tuning tables and turns a difficulty and a factor
 * into one row of weights. The fixture parses one inline text into a manager of its own, and most
 * tests then pass everything the choice depends on straight to chooseRow or chooseSimulatorRow.
 * They read back the row, its index and setsFactor, which can disagree on purpose when a request
 * falls outside the table. The tip candidates are static, so all managers share them, while the
 * tables belong to the manager that parsed them.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/core/DynamicTuningTableManager.h"
#include "support/EngineTest.h"

namespace {

using engine::LogCapture;
using Stored = DynamicTuningTableManager::StoredTuning;

// Difficulty 1 has three rows, difficulty 2 four; each row's first weight
// names it (difficulty x 10 + row) so a test can see which row came back.
const char* kTables = R"({
  "1": {"values": {"a": [10, 1, 1, 1, 0], "b": [11, 1, 1, 1, 0], "c": [12, 1, 1, 1, 0]}},
  "2": {"values": {"a": [20, 1, 1, 1, 0], "b": [21, 1, 1, 1, 0], "c": [22, 1, 1, 1, 70],
                   "d": [23, 1, 1, 1, 80]}},
  "5": {"values": {}},
  "6": {"values": {"zero": [0, 0, 0, 0, 55], "short": [9],
                   "huge": [2000000000, 2000000000, 0, 0, 0], "negative": [-5, -5, 0, 0, 10]}},
  "7": {"rows": []}
})";

class DynamicTuningRowChoiceTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        manager.parseDynamicTuningTableData(kTables);
    }
    // A separate instance, not the one from getInstance, so a test can parse its own text without
    // touching the game's tables.
    DynamicTuningTableManager manager;
};

TEST_F(DynamicTuningRowChoiceTest, ReadsRowsInMemberOrder) {
    const TuningTable* two = manager.getTable(2);
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(two->size(), 4u);
    // A row's index is its position among the members of "values"; the names "a" to "d" play no
    // part. Reordering members in the text therefore changes which row a factor selects.
    EXPECT_EQ((*two)[0], (TuningRow{20, 1, 1, 1, 0}));
    EXPECT_EQ((*two)[3], (TuningRow{23, 1, 1, 1, 80}));
    EXPECT_EQ(manager.getTable(3), nullptr);
    EXPECT_EQ(DynamicTuningTableManager::levelIntroPowerupProbability,
              (std::map<int, int>{{1, 30}, {2, 30}, {3, 30}}));
}

TEST_F(DynamicTuningRowChoiceTest, LaterMemberForTheSameDifficultyReplaces) {
    DynamicTuningTableManager m;
    // The keys "3" and "03" both read as the number 3. The later member replaces the whole table
    // and is not merged into it, so 2 rows remain and not 3.
    m.parseDynamicTuningTableData(
        R"({"3": {"values": {"a": [1, 1, 0]}}, "03": {"values": {"b": [2, 2, 0], "c": [3, 3, 0]}}})");
    ASSERT_NE(m.getTable(3), nullptr);
    EXPECT_EQ(m.getTable(3)->size(), 2u);
}

// The stored adaptation states: difficulty 2 (four rows), failCount 2,
// successCount 0, adaptation on, factor F = 1.
TEST_F(DynamicTuningRowChoiceTest, AdaptedRowForStoredStates) {
    struct Case {
        const char* what;
        int difficulty;
        Stored stored;
        int firstWeight;  // names the row
        int index;
    };
    // Stored holds factor, fail count and completion percent. {1, 2, 60} lies below 75, so the
    // choice is 1 + 1 = 2 and the row starting with 22. {3, 2, 60} would need row 4, which
    // difficulty 2 lacks, so row 0 of difficulty 1 is taken. {9, 2, 60} is too far out to adapt
    // from, and the factor passed to chooseRow, 1, gives row 21.
    const Case cases[] = {
        {"completion below 75 moves on", 2, {1, 2, 60}, 22, 2},
        {"completion above 75 with three fails moves on", 2, {1, 3, 80}, 22, 2},
        {"completion above 75 with two fails stays", 2, {1, 2, 80}, 21, 1},
        {"completion exactly 75 never moves", 2, {1, 3, 75}, 21, 1},
        {"stored row 0 moves to row 1", 2, {0, 1, 10}, 21, 1},
        {"last row falls back to the easier difficulty", 2, {3, 2, 60}, 10, 0},
        {"one past the last row falls back too", 2, {4, 2, 60}, 10, 0},
        {"beyond the table keeps the factor", 2, {9, 2, 60}, 21, 1},
        {"a negative stored factor counts as beyond", 2, {-1, 2, 60}, 21, 1},
        {"difficulty 1 keeps its last row", 1, {2, 2, 60}, 12, 2},
        {"difficulty 1 one past the end reads row 0", 1, {3, 2, 60}, 10, 3},
    };
    for (const Case& c : cases) {
        auto choice = manager.chooseRow(c.difficulty, 1, 2, 0, false, true, c.stored, 1);
        // Stops the test before row[0] is read, because indexing an empty vector is undefined.
        ASSERT_FALSE(choice.row.empty()) << c.what;
        EXPECT_EQ(choice.row[0], c.firstWeight) << c.what;
        // Index and row are compared separately since they can differ: in the last case index 3
        // comes back together with row 0 of a three-row table.
        EXPECT_EQ(choice.index, c.index) << c.what;
        EXPECT_TRUE(choice.setsFactor) << c.what;
    }
}

TEST_F(DynamicTuningRowChoiceTest, NoAdaptationWithoutFailuresOrAfterAWin) {
    // With 10 percent completion this state would move on to row 22 if adaptation ran. Getting row
    // 21 in each case proves that the stored data was not used.
    const Stored stored{1, 3, 10};
    struct Case {
        const char* what;
        bool adaptationOn;
        int failCount, successCount;
    };
    const Case cases[] = {
        {"adaptation off", false, 2, 0},
        {"first attempt", true, 0, 0},
        {"already won", true, 2, 1},
    };
    for (const Case& c : cases) {
        auto choice = manager.chooseRow(2, 1, c.failCount, c.successCount, false, c.adaptationOn,
                                        stored, 1);
        EXPECT_EQ(choice.row[0], 21) << c.what;
        EXPECT_EQ(choice.index, 1) << c.what;
    }
}

TEST_F(DynamicTuningRowChoiceTest, LevelEndUsesTheLevelEndFactor) {
    // Without adaptation the test value is the factor itself.
    auto atEnd = manager.chooseRow(2, 2, 0, 0, true, false, Stored{}, 3);
    // The level-end factor 3, the last argument, takes the place of the factor 2 that was passed
    // in.
    EXPECT_EQ(atEnd.row[0], 23);
    EXPECT_EQ(atEnd.index, 3);
    // A factor of 0 keeps row 0 at the level end.
    auto zero = manager.chooseRow(2, 0, 0, 0, true, false, Stored{}, 3);
    EXPECT_EQ(zero.row[0], 20);
    EXPECT_EQ(zero.index, 0);
    // With adaptation the stored factor decides whether the level end applies.
    auto storedZero = manager.chooseRow(2, 2, 1, 0, true, true, Stored{0, 1, 10}, 3);
    // Stored factor 0 at 10 percent moves on to 1. The level-end factor 3 is not used because the
    // stored factor is 0, even though the factor passed in is 2.
    EXPECT_EQ(storedZero.index, 1);
}

TEST_F(DynamicTuningRowChoiceTest, IndexBeyondTheRowsReadsRowZeroButKeepsTheIndex) {
    auto choice = manager.chooseRow(2, 7, 0, 0, false, false, Stored{}, 1);
    EXPECT_EQ(choice.row[0], 20);
    // The index is handed back as asked, so a caller must not use it as a subscript into the table
    // without a range check.
    EXPECT_EQ(choice.index, 7);
    auto negative = manager.chooseRow(2, -3, 0, 0, false, false, Stored{}, 1);
    EXPECT_EQ(negative.row[0], 20);
    EXPECT_EQ(negative.index, -3);
}

// Difficulties without usable rows give equal weights instead of an empty
// row or a zero sum the tile supply would divide by.
TEST_F(DynamicTuningRowChoiceTest, UnusableTablesGiveEqualWeights) {
    struct Case {
        const char* what;
        int difficulty;
        int factor;
        TuningRow expected;
        bool setsFactor;
        const char* logLine;
    };
    // The factor picks the row by member order: 0 is "zero", 1 "short", 2 "huge" and 3 "negative".
    // Two weights of 2000000000 add up to 4000000000, more than a signed 32-bit integer holds.
    // When only the weights are unusable the fifth element survives, as with 55 and 10. setsFactor
    // is false only where the difficulty has no row at all.
    const Case cases[] = {
        {"unknown difficulty", 3, 1, DynamicTuningTableManager::kEqualWeightsRow, false,
         "difficulty 3 has no table"},
        {"empty values", 5, 0, DynamicTuningTableManager::kEqualWeightsRow, false,
         "difficulty 5 has no rows"},
        {"values missing", 7, 0, DynamicTuningTableManager::kEqualWeightsRow, false,
         "difficulty 7 has no rows"},
        {"weights sum to zero", 6, 0, TuningRow{1, 1, 1, 1, 55}, true,
         "difficulty 6 row 0 has no positive weights"},
        {"row without weights", 6, 1, DynamicTuningTableManager::kEqualWeightsRow, true,
         "difficulty 6 row 1 has no pattern weights"},
        {"weights beyond 32 bits", 6, 2, TuningRow{1, 1, 1, 1, 0}, true,
         "difficulty 6 row 2 has weights beyond 32 bits"},
        {"negative sum", 6, 3, TuningRow{1, 1, 1, 1, 10}, true,
         "difficulty 6 row 3 has no positive weights"},
    };
    for (const Case& c : cases) {
        auto choice = manager.chooseRow(c.difficulty, c.factor, 0, 0, false, false, Stored{}, 1);
        EXPECT_EQ(choice.row, c.expected) << c.what;
        EXPECT_EQ(choice.setsFactor, c.setsFactor) << c.what;
        // Each expected line names its difficulty, and its row where there is one, so a line
        // logged by an earlier case cannot satisfy a later one.
        EXPECT_TRUE(LogCapture::contains(c.logLine)) << c.what;
    }
}

TEST_F(DynamicTuningRowChoiceTest, FallbackToAMissingEasierDifficultyGivesEqualWeights) {
    DynamicTuningTableManager m;
    m.parseDynamicTuningTableData(R"({"4": {"values": {"a": [1, 2, 3, 4, 0], "b": [5, 6, 7, 8, 0]}}})");
    // Stored factor 1 is the last of the two rows, so the choice falls back to difficulty 3, which
    // has no table. The result is equal weights at index 0.
    auto choice = m.chooseRow(4, 1, 2, 0, false, true, Stored{1, 2, 50}, 1);
    EXPECT_EQ(choice.row, DynamicTuningTableManager::kEqualWeightsRow);
    EXPECT_EQ(choice.index, 0);
    EXPECT_TRUE(LogCapture::contains("difficulty 3 has no table"));
}

TEST_F(DynamicTuningRowChoiceTest, SimulatorRowIgnoresStoredDataAndNeverSetsTheFactor) {
    // The simulator call takes no stored state or counts, just the difficulty, the factor, the
    // level-end flag and the level-end factor.
    auto plain = manager.chooseSimulatorRow(2, 2, false, 3);
    EXPECT_EQ(plain.row[0], 22);
    EXPECT_FALSE(plain.setsFactor);
    auto atEnd = manager.chooseSimulatorRow(2, 2, true, 3);
    EXPECT_EQ(atEnd.row[0], 23);
    auto zeroAtEnd = manager.chooseSimulatorRow(2, 0, true, 3);
    EXPECT_EQ(zeroAtEnd.row[0], 20);
    EXPECT_EQ(manager.chooseSimulatorRow(9, 0, false, 1).row,
              DynamicTuningTableManager::kEqualWeightsRow);
    EXPECT_EQ(manager.chooseSimulatorRow(2, 12, false, 1).row[0], 20);
}

TEST_F(DynamicTuningRowChoiceTest, BadFilesLeaveNoTablesButStillFillTheTipCandidates) {
    // Three ways to fail: no text, broken JSON, and valid JSON whose top level is a list and not
    // an object.
    const char* texts[] = {"", "{not json", "[1,2,3]"};
    for (const char* text : texts) {
        // The fixture's own parse has already filled this static map. Without the clear, the size
        // check below would pass even if a failed parse filled nothing.
        DynamicTuningTableManager::levelIntroPowerupProbability.clear();
        DynamicTuningTableManager m;
        m.parseDynamicTuningTableData(text);
        EXPECT_EQ(m.getTable(1), nullptr) << text;
        EXPECT_EQ(DynamicTuningTableManager::levelIntroPowerupProbability.size(), 3u) << text;
    }
}

TEST_F(DynamicTuningRowChoiceTest, BadRowElementsReadZero) {
    DynamicTuningTableManager m;
    m.parseDynamicTuningTableData(R"({"1": {"values": {"a": [5, "x", 2.5, 7], "b": "nope"}}})");
    ASSERT_NE(m.getTable(1), nullptr);
    // A bad element becomes 0 in its own place, so the 7 stays fourth and the weights after it do
    // not shift.
    EXPECT_EQ((*m.getTable(1))[0], (TuningRow{5, 0, 0, 7}));
    // The unreadable member still takes index 1 as an empty row, which keeps the positions of
    // later rows stable.
    EXPECT_TRUE((*m.getTable(1))[1].empty());
    EXPECT_TRUE(LogCapture::contains("config/dynamic_tuning.json, key \"1.values.a[1]\": not an integer"));
    EXPECT_TRUE(LogCapture::contains("config/dynamic_tuning.json, key \"1.values.b\": not a list"));
}

TEST_F(DynamicTuningRowChoiceTest, TipPicksTheFirstOwnedCandidateElseItemOneOrTwo) {
    const std::map<int, int> candidates{{1, 30}, {2, 30}, {3, 30}};
    auto ownsTwoOnly = [](int id) { return id == 2; };
    auto ownsNone = [](int) { return false; };
    auto ownsAll = [](int) { return true; };
    // The first argument is the number drawn, used only when no candidate is owned: 6 % 2 + 1 = 1
    // and 7 % 2 + 1 = 2. Otherwise the map's ascending order decides, so a player who owns all
    // three gets item 1 although the draw is 7.
    EXPECT_EQ(DynamicTuningTableManager::pickTipItemId(7, candidates, ownsTwoOnly), 2);
    EXPECT_EQ(DynamicTuningTableManager::pickTipItemId(7, candidates, ownsAll), 1);
    EXPECT_EQ(DynamicTuningTableManager::pickTipItemId(6, candidates, ownsNone), 1);
    EXPECT_EQ(DynamicTuningTableManager::pickTipItemId(7, candidates, ownsNone), 2);
}

}  // namespace
