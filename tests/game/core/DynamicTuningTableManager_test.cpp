/*
 * Runs the static entry points getTuningTable and getItemToSuggestForTip on the game's own tuning
 * file and a real player object. Their inputs are spread over the player's stored tuning data, an
 * experiment that sets the start level, and static fields of CoreLibrary, so each test prepares
 * these before the call. Besides the returned row, the tests check CoreLibrary::assistanceFactor,
 * which getTuningTable overwrites in some cases and must leave alone in others.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/core/DynamicTuningTableManager.h"
#include "game/core/Item.h"
#include "game/core/CoreLibrary.h"
#include "game/core/RulesPlayerFixture.h"

namespace {

using engine::LogCapture;

// The game's own tuning file, a player on level 8 and adaptive tuning from
// level 5 on. Difficulty 2 has four rows, difficulty 1 three.
class DynamicTuningTableManagerTest : public velmora_test::RulesPlayerFixture {
protected:
    // The CoreLibrary fields are static and outlive a test, so they start from known values here.
    // assistanceFactor is not among them; a test that expects it unchanged sets it first.
    void SetUp() override {
        RulesPlayerFixture::SetUp();
        CoreLibrary::simulation = false;
        CoreLibrary::currentLevel = kLevel;
        CoreLibrary::levelEndAssistanceFactor = 1;
        player()->setCurrentLevelForce(kLevel);
        setStartLevel("5");
    }
    void TearDown() override {
        // Simulator mode is switched off again so that it cannot leak into tests that run later in
        // the same process.
        CoreLibrary::simulation = false;
        RulesPlayerFixture::TearDown();
    }
    // The value is pasted into the JSON without quotes, so "5" becomes {"val": 5}, a number. Pass
    // only text that is valid JSON by itself.
    void setStartLevel(const std::string& value) {
        QXPManager::getInstance()->setExperimentValueJson("DYNAMIC_TUNING_START_LEVEL",
                                                          "{\"val\": " + value + "}");
    }
    // The difficulty must have a table, as the pointer is used without a check. A bad index makes
    // at() throw.
    const TuningRow& row(int difficulty, int index) {
        return DynamicTuningTableManager::getInstance()->getTable(difficulty)->at(index);
    }

    // Lies between the start levels used here: 5 turns adaptation on for this level, 9 leaves it
    // off.
    static constexpr int kLevel = 8;
};

TEST_F(DynamicTuningTableManagerTest, TheGameFileHasUsableRowsForEveryDifficulty) {
    auto* manager = DynamicTuningTableManager::getInstance();
    for (int difficulty = 1; difficulty <= 4; ++difficulty) {
        const TuningTable* rows = manager->getTable(difficulty);
        ASSERT_NE(rows, nullptr) << difficulty;
        ASSERT_GE(rows->size(), 3u) << difficulty;
        for (const TuningRow& r : *rows) {
            ASSERT_EQ(r.size(), 5u) << difficulty;  // four pattern weights, butterfly override
            int sum = 0;
            // The last element is left out because it is the butterfly override and not a weight.
            // Writing i + 1 < size also avoids the unsigned wrap that size - 1 would give for an
            // empty row.
            for (size_t i = 0; i + 1 < r.size(); ++i) {
                EXPECT_GE(r[i], 0);
                sum += r[i];
            }
            EXPECT_GT(sum, 0) << difficulty;
        }
    }
}

// The stored tuning data of level 8 after failures, against the row asked
// for with factor 1, failCount 2 and no win.
TEST_F(DynamicTuningTableManagerTest, StoredAdaptationStatesPickTheRow) {
    struct Case {
        const char* what;
        int difficulty;
        int storedFactor, storedFails, storedPercent;
        int rowDifficulty, rowIndex;
        int factorAfter;
    };
    // The expected row is named by its own difficulty and index, since the choice can leave the
    // table asked for. Stored factor 3 is the last of four rows in difficulty 2, so row 0 of
    // difficulty 1 comes back and the factor drops to 0. Difficulty 1 has nothing easier below it
    // and stays on row 2.
    const Case cases[] = {
        {"low completion moves on", 2, 1, 2, 60, 2, 2, 2},
        {"high completion, third fail moves on", 2, 1, 3, 80, 2, 2, 2},
        {"high completion, second fail stays", 2, 1, 2, 80, 2, 1, 1},
        {"end of the table eases the difficulty", 2, 3, 2, 60, 1, 0, 0},
        {"end of the easiest table stays on its last row", 1, 2, 2, 60, 1, 2, 2},
    };
    for (const Case& c : cases) {
        player()->setCurrentlevelTuningData(kLevel, c.storedFactor, c.storedFails, c.storedPercent);
        // A changed factor resets the fail count; the second call stores it
        // as given.
        player()->setCurrentlevelTuningData(kLevel, c.storedFactor, c.storedFails, c.storedPercent);
        // getTuningTable writes this field, so it is set again for each case; otherwise the 2 left
        // by the first case would carry over.
        CoreLibrary::assistanceFactor = 1;
        TuningRow got = DynamicTuningTableManager::getTuningTable(c.difficulty, 1, 2, 0, false);
        EXPECT_EQ(got, row(c.rowDifficulty, c.rowIndex)) << c.what;
        EXPECT_EQ(CoreLibrary::assistanceFactor, c.factorAfter) << c.what;
    }
}

TEST_F(DynamicTuningTableManagerTest, WithoutAdaptationTheFactorsRowComesBack) {
    // At 10 percent completion this state would move on to row 2 if adaptation ran, so a result of
    // row 1 shows that it did not. It is stored twice to make the fail count of 2 stick.
    player()->setCurrentlevelTuningData(kLevel, 1, 2, 10);
    player()->setCurrentlevelTuningData(kLevel, 1, 2, 10);
    struct Case {
        const char* what;
        const char* startLevel;
        int factor, failCount, successCount;
    };
    const Case cases[] = {
        {"switched off", "-1", 1, 2, 0},
        {"starts above the current level", "9", 1, 2, 0},
        {"factor 0", "5", 0, 2, 0},
        {"first attempt", "5", 1, 0, 0},
        {"already won", "5", 1, 2, 1},
    };
    for (const Case& c : cases) {
        setStartLevel(c.startLevel);
        CoreLibrary::assistanceFactor = c.factor;
        TuningRow got = DynamicTuningTableManager::getTuningTable(2, c.factor, c.failCount,
                                                                  c.successCount, false);
        // The factor passed in is also the row index here, and the same value must still be in
        // assistanceFactor afterwards.
        EXPECT_EQ(got, row(2, c.factor)) << c.what;
        EXPECT_EQ(CoreLibrary::assistanceFactor, c.factor) << c.what;
    }
}

TEST_F(DynamicTuningTableManagerTest, LevelEndRowBecomesTheFactor) {
    CoreLibrary::levelEndAssistanceFactor = 3;
    // No failures means no adaptation, so the level-end factor 3 replaces the 2 passed in. The new
    // index is then written back as the current factor.
    TuningRow got = DynamicTuningTableManager::getTuningTable(2, 2, 0, 0, true);
    EXPECT_EQ(got, row(2, 3));
    EXPECT_EQ(CoreLibrary::assistanceFactor, 3);
}

TEST_F(DynamicTuningTableManagerTest, SimulatorLeavesTheFactorAlone) {
    CoreLibrary::simulation = true;
    CoreLibrary::assistanceFactor = 2;
    CoreLibrary::levelEndAssistanceFactor = 3;
    // Five failures and no win would allow adaptation in a normal game. In simulator mode the
    // factor alone decides, and the level-end factor in the next call.
    EXPECT_EQ(DynamicTuningTableManager::getTuningTable(2, 2, 5, 0, false), row(2, 2));
    EXPECT_EQ(DynamicTuningTableManager::getTuningTable(2, 2, 0, 0, true), row(2, 3));
    EXPECT_EQ(CoreLibrary::assistanceFactor, 2);
}

TEST_F(DynamicTuningTableManagerTest, UnknownDifficultyGivesEqualWeightsAndKeepsTheFactor) {
    CoreLibrary::assistanceFactor = 2;
    EXPECT_EQ(DynamicTuningTableManager::getTuningTable(9, 2, 2, 0, false),
              DynamicTuningTableManager::kEqualWeightsRow);
    // There was no row to choose, so there is no index to store and the factor keeps its value.
    EXPECT_EQ(CoreLibrary::assistanceFactor, 2);
    EXPECT_TRUE(LogCapture::contains("config/dynamic_tuning.json: difficulty 9 has no table"));
}

TEST_F(DynamicTuningTableManagerTest, TipSuggestsAnOwnedCandidate) {
    // Item 2 is the only candidate given to the player, so the search has to pass over item 1
    // before it finds a match.
    player()->addItem(2, 1);
    const Item* item = DynamicTuningTableManager::getItemToSuggestForTip();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->id, 2);
    EXPECT_EQ(DynamicTuningTableManager::suggestedItemId, 2);
}

TEST_F(DynamicTuningTableManagerTest, TipForAPlayerWithoutCandidatesFollowsTheDraw) {
    // Creates the manager before the seeding, so that nothing its creation does can fall between
    // the seed and the draw under test.
    DynamicTuningTableManager::getInstance();
    engine::Random::seedAll(99);
    // Reads the first number of the seeded sequence, then seeds again so the call below meets the
    // same number. An additional draw ahead of it inside getItemToSuggestForTip would break this
    // prediction.
    const long draw = engine::Random::lrand48();
    engine::Random::seedAll(99);
    const Item* item = DynamicTuningTableManager::getItemToSuggestForTip();
    ASSERT_NE(item, nullptr);
    // An even draw gives item 1 and an odd one item 2.
    EXPECT_EQ(item->id, static_cast<int>(draw % 2) + 1);
    EXPECT_EQ(DynamicTuningTableManager::suggestedItemId, item->id);
}

}  // namespace
