/*
 * Checks how level data gets from JSON text into CoreLibrary and how it is looked up afterwards.
 * One loadLevels overload parses a given text, returns the levels and sets maxLevels; the other
 * takes no argument, reads the level and master pattern files and fills the shared lists once.
 * Lookups such as isValidLevelId, getObjectiveType and Level::loadLevel depend on those statics,
 * which is why tests set or load them first and the fixture resets them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "AssetFolder.h"
#include "LevelDataReset.h"
#include "engine/base/Log.h"
#include "game/core/CoreLibrary.h"
#include "game/model/Level.h"
#include "game/model/MasterSwirlet.h"
#include "game/utils/Utilities.h"
#include "../model/LevelJson.h"
#include "support/EngineTest.h"

namespace {

class UtilitiesLevelLoadersTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetLevelData();
    }
};

TEST_F(UtilitiesLevelLoadersTest, ParsesEveryEntryInOrder) {
    const std::string three = levelFile(levelEntry() + "," + levelEntry("\"Difficulty\": 4") + "," +
                                         levelEntry("\"ObjectiveType\": 9"));
    const std::vector<Level> levels = Utilities::loadLevels(three);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(CoreLibrary::maxLevels, 3);
    EXPECT_EQ(levels[0].number, 1);
    // Level n sits at index n - 1, so the third entry is level 3.
    EXPECT_EQ(levels[2].number, 3);
    EXPECT_EQ(levels[1].Difficulty, 4);
}

TEST_F(UtilitiesLevelLoadersTest, UnusableTextLeavesTheLevelCount) {
    CoreLibrary::maxLevels = 7;
    // In turn: no text, no "Levels" key, an object where the list should be, a list that is cut
    // off, and a list at the top. None of them may replace the count of 7 set above.
    const char* texts[] = {"", "{\"Stages\": []}", "{\"Levels\": {}}", "{\"Levels\": [", "[1]"};
    for (const char* text : texts) {
        EXPECT_TRUE(Utilities::loadLevels(text).empty()) << text;
        EXPECT_EQ(CoreLibrary::maxLevels, 7) << text;
    }
}

TEST_F(UtilitiesLevelLoadersTest, MalformedLevelKeepsItsPlace) {
    const std::string file =
        levelFile(levelEntry() + "," + levelEntry("\"FrostLayout\": [1]") + "," + levelEntry());
    const std::vector<Level> levels = Utilities::loadLevels(file);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_FALSE(levels[0].isRejected());
    // A rejected level stays in the list and remembers the key at fault. Dropping it would turn
    // level 3 into level 2 and shift all that follow.
    EXPECT_EQ(levels[1].rejectedKey, "FrostLayout");
    EXPECT_EQ(levels[2].number, 3);
    EXPECT_TRUE(engine::LogCapture::contains("config/levels.json, level 2, key \"FrostLayout\""));
    // Level::loadLevel reads the shared list, so the parsed levels must be stored there first. It
    // then throws for the rejected level 2 but still loads level 3.
    CoreLibrary::Levels = levels;
    EXPECT_THROW(Level::loadLevel(2), std::range_error);
    EXPECT_NO_THROW(Level::loadLevel(3));
}

TEST_F(UtilitiesLevelLoadersTest, ValidLevelIds) {
    CoreLibrary::maxLevels = 30;
    // Both ends count as valid: 1 and maxLevels are accepted, their outer neighbours 0 and 31 are
    // not.
    const struct {
        int id;
        bool valid;
    } cases[] = {{0, false}, {-1, false}, {1, true}, {30, true}, {31, false}};
    for (const auto& c : cases) EXPECT_EQ(Utilities::isValidLevelId(c.id), c.valid) << c.id;
}

TEST_F(UtilitiesLevelLoadersTest, ObjectiveTypeOfALevel) {
    CoreLibrary::Levels = Utilities::loadLevels(levelFile(levelEntry() + "," + levelEntry()));
    CoreLibrary::Levels[1].ObjectiveType = 4;
    EXPECT_EQ(Utilities::getObjectiveType(2), 4);
    // With two levels loaded, 0 and 3 lie just outside the list and must throw instead of reading
    // past it.
    EXPECT_THROW(Utilities::getObjectiveType(0), std::out_of_range);
    EXPECT_THROW(Utilities::getObjectiveType(3), std::out_of_range);
}

TEST_F(UtilitiesLevelLoadersTest, LoadsTheFileOnceWithTheMasterPatterns) {
    AssetFolder assets(tempDir());
    assets.write("config/levels.json", levelFile(levelEntry() + "," + levelEntry()));
    assets.write("master_swirlets/master_swirlets.json",
                 R"([{"swirlet_count": 1, "start_lvl": 1, "end_lvl": 2, "milestones": [2],)"
                 R"( "title": "T", "desc": "D"}])");
    Utilities::loadLevels();
    ASSERT_TRUE(Utilities::isLevelLoaded);
    EXPECT_EQ(CoreLibrary::Levels.size(), 2u);
    EXPECT_EQ(CoreLibrary::maxLevels, 2);
    ASSERT_EQ(CoreLibrary::masterSwirlets.size(), 1u);

    // The file now holds a single level, so a second read would show up as a list of size 1.
    assets.write("config/levels.json", levelFile(levelEntry()));
    Utilities::loadLevels();  // not read again
    EXPECT_EQ(CoreLibrary::Levels.size(), 2u);
    EXPECT_EQ(CoreLibrary::masterSwirlets.size(), 1u);
}

TEST_F(UtilitiesLevelLoadersTest, MissingFileGivesNoPlayableLevel) {
    AssetFolder assets(tempDir());
    Utilities::loadLevels();
    EXPECT_TRUE(CoreLibrary::Levels.empty());
    EXPECT_EQ(CoreLibrary::maxLevels, 0);
    EXPECT_FALSE(Utilities::isValidLevelId(1));
    EXPECT_THROW(Level::loadLevel(1), std::range_error);
}

}  // namespace
