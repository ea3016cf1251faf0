/*
 * Feeds small JSON level entries to LevelReader::read and checks the Level that comes back. The
 * tests separate three outcomes: a value that is read, a value that falls back to a default, and a
 * level that is refused with the guilty key in rejectedKey. Most start from the valid 3 x 3 entry
 * of levelEntry() and add members or patch its text. Problems are checked through the reader's
 * count and the captured log.
 */
#include "game/model/LevelReader.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/utils/JsonReader.h"
#include "LevelJson.h"
#include "support/EngineTest.h"

namespace {

class LevelReaderTest : public velmora_test::EngineTest {
protected:
    // A new JsonReader serves each call, so problems_ counts the last read alone. A parse error is
    // reported without stopping the test, and the entry text is shown with it.
    Level read(const std::string& entry, int number = 1) {
        doc_.Parse(entry.c_str());
        EXPECT_FALSE(doc_.HasParseError()) << entry;
        JsonReader reader("config/levels.json");
        Level level = LevelReader::read(doc_, number, reader);
        problems_ = reader.problems();
        return level;
    }
    rapidjson::Document doc_;
    int problems_ = 0;
};

TEST_F(LevelReaderTest, ReadsTheAlwaysReadKeys) {
    const Level level = read(levelEntry(), 3);
    EXPECT_FALSE(level.isRejected());
    // Optional keys are absent from this entry, and their absence does not count as a problem.
    EXPECT_EQ(problems_, 0);
    EXPECT_EQ(level.number, 3);
    EXPECT_EQ(level.ObjectiveType, 1);
    EXPECT_EQ(level.GridWidth, 3);
    EXPECT_EQ(level.GridHeight, 3);
    EXPECT_EQ(level.Tiles, (std::vector<bool>{true, true, true, true, false, false, false, false}));
    EXPECT_FLOAT_EQ(level.GridOffset, 0.5f);
    EXPECT_EQ(level.MovesAvailable, 12);
    EXPECT_EQ(level.Target1Star, 100);
    EXPECT_EQ(level.Target2Star, 200);
    EXPECT_EQ(level.Target3Star, 300);
    EXPECT_EQ(level.TargetScore, 100);  // the score target is the first star
    EXPECT_EQ(level.GridLayout.size(), 9u);
}

// The pointer to member lets one table check different int fields of Level with the same loop.
struct DefaultCase {
    const char* name;
    std::string extra;
    int Level::*field;
    int expected;
};

TEST_F(LevelReaderTest, DefaultsOfOptionalKeys) {
    // Two rows are easy to misread. "ObjectiveBoardPos" is given as 5 but the field stays 0, and a
    // Difficulty written as the string "3" gives the default 2 without refusing the level.
    const DefaultCase cases[] = {
        {"Difficulty missing", "", &Level::Difficulty, 2},
        {"Difficulty given", "\"Difficulty\": 4", &Level::Difficulty, 4},
        {"levelEndAssistanceFactor missing", "", &Level::levelEndAssistanceFactor, 1},
        {"levelEndAssistanceFactor given", "\"levelEndAssistanceFactor\": 0",
         &Level::levelEndAssistanceFactor, 0},
        {"assistanceFactor missing", "", &Level::assistanceFactor, 0},
        {"assistanceFactor given", "\"assistanceFactor\": 3", &Level::assistanceFactor, 3},
        {"ObjectiveBoardPos present", "\"ObjectiveBoardPos\": 5", &Level::objectiveBoardPos, 0},
        {"SwirlCount missing", "", &Level::SwirlCount, 0},
        {"minItems given", "\"minItems\": 2", &Level::minItems, 2},
        {"Difficulty wrong-typed", "\"Difficulty\": \"3\"", &Level::Difficulty, 2},
    };
    for (const DefaultCase& c : cases) {
        const Level level = read(levelEntry(c.extra));
        EXPECT_EQ(level.*c.field, c.expected) << c.name;
        EXPECT_FALSE(level.isRejected()) << c.name;
    }
}

TEST_F(LevelReaderTest, BooleansAreTrueOnlyForTheLiteralTrue) {
    struct Case {
        const char* value;
        bool expected;
    } cases[] = {{"true", true}, {"false", false}, {"1", false}, {"\"true\"", false}};
    // The number 1 and the string "true" both read as false, so a level file has to use the JSON
    // literal.
    for (const Case& c : cases) {
        const Level level = read(levelEntry(std::string("\"isMasterSwirletLvl\": ") + c.value));
        EXPECT_EQ(level.isMasterSwirletLvl, c.expected) << c.value;
    }
    // The same rule holds inside lists: a wrong-typed element becomes false and keeps its place,
    // so the list still has three entries.
    const Level tiles =
        read(levelEntry("\"spawnerInfo\": [true, 1, \"true\"]"));
    EXPECT_EQ(tiles.spawnerInfo, (std::vector<bool>{true, false, false}));
}

TEST_F(LevelReaderTest, MissingAlwaysReadKeyReadsZeroWithOneLogLine) {
    std::string entry = levelEntry();
    // The 22 characters take in the comma and space after the 12, which leaves valid JSON behind.
    entry.replace(entry.find("\"MovesAvailable\": 12, "), 22, "");
    const Level level = read(entry, 6);
    EXPECT_EQ(level.MovesAvailable, 0);
    // A missing required key is one problem and reads as zero, unlike the missing optional keys
    // above, which take defaults silently.
    EXPECT_EQ(problems_, 1);
    EXPECT_TRUE(engine::LogCapture::contains(
        "config/levels.json, level 6, key \"MovesAvailable\": missing"));
}

TEST_F(LevelReaderTest, PathColumnsAreReadOnlyForPathLevels) {
    // The entry has objective type 1, so both columns stay 0 although the file gives them.
    const Level score = read(levelEntry("\"PathStart\": 2, \"PathEnd\": 3"));
    EXPECT_EQ(score.PathStart, 0);
    EXPECT_EQ(score.PathEnd, 0);
    std::string entry = levelEntry("\"PathStart\": 2, \"PathEnd\": 3");
    // Type 3 makes it a path level; the rest of the entry is the same as in the first read.
    entry.replace(entry.find("\"ObjectiveType\": 1"), 18, "\"ObjectiveType\": 3");
    const Level path = read(entry);
    EXPECT_EQ(path.PathStart, 2);
    EXPECT_EQ(path.PathEnd, 3);
}

TEST_F(LevelReaderTest, ConveyorKeysAreReadOnlyWithABelt) {
    // Nine movement entries, one for each cell of the 3 x 3 board. From start 0 the table leads to
    // cell 1 and then to cell 2, the end of the belt, so the belt is valid once it is read.
    const std::string belt =
        "\"ConveyerBeltMovement\": [1, 2, -1, -1, -1, -1, -1, -1, -1],"
        " \"ConveyerBeltLayout\": [{\"start\": 0, \"end\": 2, \"connected\": false}]";
    // Without hasConveyerBelt the belt data is passed over, and both lists stay empty.
    const Level without = read(levelEntry(belt));
    EXPECT_TRUE(without.ConveyerBeltMovement.empty());
    EXPECT_TRUE(without.ConveyerBeltLayout.empty());
    const Level with = read(levelEntry(belt + ", \"hasConveyerBelt\": true"));
    EXPECT_FALSE(with.isRejected());
    EXPECT_EQ(with.ConveyerBeltMovement.size(), 9u);
    ASSERT_EQ(with.ConveyerBeltLayout.size(), 1u);
    EXPECT_EQ(with.ConveyerBeltLayout[0].start, 0);
    EXPECT_EQ(with.ConveyerBeltLayout[0].end, 2);
    EXPECT_FALSE(with.ConveyerBeltLayout[0].connected);
}

TEST_F(LevelReaderTest, RecordListsKeepFileOrder) {
    // Position 4 comes before position 0 on purpose: a reader that sorted the records would fail
    // here.
    const Level level = read(levelEntry(
        "\"hiddenPatternsLayout\": [{\"pos\": 4, \"type\": 5}, {\"pos\": 0, \"type\": 1}],"
        " \"WallLayout\": [{\"left\": 0, \"right\": 1}],"
        " \"collectTileCount\": [1, 2, 3, 4, 5, 6], \"itemSpawnInfo\": [0, 2],"
        " \"itemEndInfo\": [6, 7, 8]"));
    ASSERT_EQ(level.hiddenPatternsLayout.size(), 2u);
    EXPECT_EQ(level.hiddenPatternsLayout[0].pos, 4);
    EXPECT_EQ(level.hiddenPatternsLayout[0].type, 5);
    EXPECT_EQ(level.hiddenPatternsLayout[1].type, 1);
    ASSERT_EQ(level.WallLayout.size(), 1u);
    EXPECT_EQ(level.WallLayout[0].right, 1);
    EXPECT_EQ(level.collectTileCount, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(level.itemSpawnInfo, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(level.itemEndInfo, (std::vector<int32_t>{6, 7, 8}));
}

TEST_F(LevelReaderTest, CascadeTilesKeepOneListPerColumn) {
    // The board has three columns, so a fourth list is dropped without refusing the level. Too few
    // lists are a fault, as the malformed cases show.
    const Level level =
        read(levelEntry("\"cascadeTiles\": [[1, 2], [], [3], [9, 9]]"));  // fourth is ignored
    EXPECT_FALSE(level.isRejected());
    ASSERT_EQ(level.cascadeTiles.size(), 3u);
    EXPECT_EQ(level.cascadeTiles[0], (std::vector<int32_t>{1, 2}));
    // An empty list still holds its column's place; were it skipped, the 3 would move to the
    // second column.
    EXPECT_TRUE(level.cascadeTiles[1].empty());
    EXPECT_EQ(level.cascadeTiles[2], (std::vector<int32_t>{3}));
}

TEST_F(LevelReaderTest, TutorialSteps) {
    // Both kinds of step are given powerupId and onlyShowBlocker, so the test can tell a key that
    // is ignored from one that is absent.
    const Level level = read(levelEntry(
        "\"ftueSteps\": [{\"activeTiles\": [0, 1], \"visibleTiles\": [0, 1, 2],"
        " \"bannerString\": \"Swap!\", \"bannerPos\": 7.5, \"bannerScaleX\": 1,"
        " \"bannerScaleY\": 0.5, \"handPos\": [1], \"powerupId\": 3, \"onlyShowBlocker\": true}],"
        " \"textFtueSteps\": [{\"activeTiles\": [], \"visibleTiles\": [], \"bannerString\": \"Hi\","
        " \"bannerPos\": 1, \"bannerScaleX\": 1, \"bannerScaleY\": 1, \"handPos\": [],"
        " \"powerupId\": 6, \"onlyShowBlocker\": true}]"));
    ASSERT_EQ(level.ftueSteps.size(), 1u);
    const FtueStep& s = level.ftueSteps[0];
    EXPECT_EQ(s.activeTiles, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(s.visibleTiles, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(s.bannerString, "Swap!");
    EXPECT_FLOAT_EQ(s.bannerPos, 7.5f);
    EXPECT_FLOAT_EQ(s.bannerScaleY, 0.5f);
    EXPECT_EQ(s.handPos, (std::vector<int32_t>{1}));
    EXPECT_EQ(s.powerupId, 3);
    EXPECT_TRUE(s.onlyShowBlocker);
    ASSERT_EQ(level.textFtueSteps.size(), 1u);
    EXPECT_EQ(level.textFtueSteps[0].powerupId, 0);  // text steps never carry these
    EXPECT_FALSE(level.textFtueSteps[0].onlyShowBlocker);
}

TEST_F(LevelReaderTest, StepWithoutBannerTextReadsEmptyAndLogs) {
    // The step gives its other banner keys and lacks the text alone. It is kept with an empty
    // string, and the log names the key with the index of the step.
    const Level level = read(levelEntry(
        "\"ftueSteps\": [{\"activeTiles\": [], \"visibleTiles\": [], \"bannerPos\": 1,"
        " \"bannerScaleX\": 1, \"bannerScaleY\": 1, \"handPos\": []}]"), 2);
    ASSERT_EQ(level.ftueSteps.size(), 1u);
    EXPECT_EQ(level.ftueSteps[0].bannerString, "");
    EXPECT_TRUE(engine::LogCapture::contains("level 2, key \"ftueSteps[0].bannerString\""));
}

TEST_F(LevelReaderTest, AnimatedTutorialLastEntryStands) {
    // The file holds a list but Level has room for one animation, so later entries overwrite
    // earlier ones. All fields of the two entries differ, which would show a mix of both.
    const Level level = read(levelEntry(
        "\"animatedFtue\": [{\"filePath\": \"a/one\", \"animation\": \"x\", \"delayBeforeShowing\": 1,"
        " \"runTime\": 2, \"scale\": 0.5, \"normalizedPosition\": [0.1, 0.2]},"
        " {\"filePath\": \"b/two\", \"animation\": \"y\", \"delayBeforeShowing\": 3,"
        " \"runTime\": 4, \"scale\": 1.5, \"normalizedPosition\": [0.7, 0.8]}]"));
    EXPECT_EQ(level.animatedFtue.filePath, "b/two");
    EXPECT_EQ(level.animatedFtue.animation, "y");
    EXPECT_FLOAT_EQ(level.animatedFtue.delayBeforeShowing, 3.0f);
    EXPECT_FLOAT_EQ(level.animatedFtue.runTime, 4.0f);
    EXPECT_FLOAT_EQ(level.animatedFtue.scale, 1.5f);
    EXPECT_FLOAT_EQ(level.animatedFtue.normalizedPosition[0], 0.7f);
    EXPECT_FLOAT_EQ(level.animatedFtue.normalizedPosition[1], 0.8f);
    // An empty list leaves the record at its defaults, and an empty filePath marks that there is
    // no animation.
    const Level none = read(levelEntry("\"animatedFtue\": []"));
    EXPECT_EQ(none.animatedFtue.filePath, "");
}

// Pairs a whole level entry that has one fault with the key the reader must blame for it.
struct FaultCase {
    const char* name;
    std::string entry;
    const char* key;
};

// Takes the entry by value, so the caller's text stays as it was. It works on an entry whose type
// is still 1; on another type find() fails and replace() throws std::out_of_range.
std::string withType(std::string entry, int type) {
    entry.replace(entry.find("\"ObjectiveType\": 1"), 18,
                  "\"ObjectiveType\": " + std::to_string(type));
    return entry;
}

TEST_F(LevelReaderTest, MalformedLevelIsRefusedNamingLevelAndKey) {
    std::string shortLayout = levelEntry();
    // The replaced lengths, 27 here and 52 below, are those of the exact text that levelEntry()
    // writes, spaces included.
    shortLayout.replace(shortLayout.find("[1, 1, 1, 1, 1, 1, 1, 1, 1]"), 27, "[1, 1, 1]");
    std::string shortTiles = levelEntry();
    shortTiles.replace(shortTiles.find("[true, true, true, true, false, false, false, false]"), 52,
                       "[true, true]");
    // 9 x 477218589 cells is 5 once wrapped to 32 bits: five layout entries
    // must not make it a five-cell board.
    std::string wrappingHeight = levelEntry("", 5, 1);
    // The sizes are patched after the text is built, so the layout keeps its five entries. 9 x
    // 477218589 is 4294967301, which is 5 more than 2 to the power of 32.
    wrappingHeight.replace(wrappingHeight.find("\"GridWidth\": 5"), 14, "\"GridWidth\": 9");
    wrappingHeight.replace(wrappingHeight.find("\"GridHeight\": 1"), 15,
                           "\"GridHeight\": 477218589");
    // Limits lie just past the last valid value where they can. Cells of the 3 x 3 board run from
    // 0 to 8, so a wall at 9 is refused. Path columns count from 1, so 0 and 4 are both outside
    // three columns. A 9 x 15 board has 135 cells, over the limit of 128. The looping belt goes
    // from cell 0 to 1 and back to 0, and never meets its end at 5.
    const FaultCase cases[] = {
        {"layout shorter than the board", shortLayout, "GridLayout"},
        {"cell count past the int range", wrappingHeight, "GridHeight"},
        {"fewer than 8 colour flags", shortTiles, "Tiles"},
        {"blockers not one per cell", levelEntry("\"BlockersLayout\": [0, 1]"), "BlockersLayout"},
        {"frost not one per cell", levelEntry("\"FrostLayout\": [0, 0, 0, 0, 0, 0, 0, 0, 0, 1]"),
         "FrostLayout"},
        {"fewer cascade lists than columns", levelEntry("\"cascadeTiles\": [[1], [2]]"),
         "cascadeTiles"},
        {"no columns", levelEntry("", 0, 3), "GridWidth"},
        {"ten columns", levelEntry("", 10, 3), "GridWidth"},
        {"more than 128 cells", levelEntry("", 9, 15), "GridHeight"},
        {"belt table not one per cell",
         levelEntry("\"hasConveyerBelt\": true, \"ConveyerBeltMovement\": [1, 2]"),
         "ConveyerBeltMovement"},
        {"belt that never reaches its end",
         levelEntry("\"hasConveyerBelt\": true,"
                    " \"ConveyerBeltMovement\": [1, 0, -1, -1, -1, -1, -1, -1, -1],"
                    " \"ConveyerBeltLayout\": [{\"start\": 0, \"end\": 5, \"connected\": true}]"),
         "ConveyerBeltLayout"},
        {"wall beyond the board", levelEntry("\"WallLayout\": [{\"left\": 8, \"right\": 9}]"),
         "WallLayout"},
        {"hidden pattern beyond the board",
         levelEntry("\"hiddenPatternsLayout\": [{\"pos\": 9, \"type\": 1}]"),
         "hiddenPatternsLayout"},
        {"path start outside the columns",
         withType(levelEntry("\"PathStart\": 0, \"PathEnd\": 2"), 3), "PathStart"},
        {"path end outside the columns",
         withType(levelEntry("\"PathStart\": 1, \"PathEnd\": 4"), 3), "PathEnd"},
        {"collect level with five targets",
         withType(levelEntry("\"collectTileCount\": [1, 2, 3, 4, 5]"), 2), "collectTileCount"},
        {"item end cell beyond the board", levelEntry("\"itemEndInfo\": [6, 7, 12]"),
         "itemEndInfo"},
        {"tutorial cell beyond the board",
         levelEntry("\"ftueSteps\": [{\"activeTiles\": [30], \"visibleTiles\": [],"
                    " \"bannerString\": \"x\", \"bannerPos\": 1, \"bannerScaleX\": 1,"
                    " \"bannerScaleY\": 1, \"handPos\": []}]"),
         "ftueSteps"},
    };
    for (const FaultCase& c : cases) {
        // Each case needs an empty log, since many of them expect the same "level refused" text.
        engine::LogCapture::clear();
        const Level level = read(c.entry, 5);
        EXPECT_EQ(level.rejectedKey, c.key) << c.name;
        EXPECT_TRUE(engine::LogCapture::contains(std::string("level 5, key \"") + c.key + "\""))
            << c.name;
        EXPECT_TRUE(engine::LogCapture::contains("level refused")) << c.name;
    }
}

TEST_F(LevelReaderTest, ARevealLevelMayUseTheWholeBoard) {
    // The reveal marks cover every cell, so a board past 100 cells is fine.
    const Level level = read(withType(levelEntry("\"hiddenPatternsLayout\": [{\"pos\": 110, \"type\": 1}]", 9, 13), 4), 5);
    EXPECT_FALSE(level.isRejected()) << level.rejectedKey;
    ASSERT_EQ(level.hiddenPatternsLayout.size(), 1u);
    EXPECT_EQ(level.hiddenPatternsLayout[0].pos, 110);
}

TEST_F(LevelReaderTest, EntryThatIsNotAnObjectIsRefused) {
    // The level number comes from the caller and not from the entry, so it is set even when
    // nothing can be read.
    const Level level = read("[1, 2, 3]", 4);
    EXPECT_TRUE(level.isRejected());
    EXPECT_EQ(level.number, 4);
}

TEST_F(LevelReaderTest, SoundOptionalListsMayBeAbsentOrEmpty) {
    // An empty list is treated like an absent one. The size rules apply once a list has entries:
    // one blocker list with two entries is refused, and so are two cascade lists for three
    // columns.
    const Level level = read(levelEntry("\"cascadeTiles\": [], \"BlockersLayout\": []"));
    EXPECT_FALSE(level.isRejected());
    EXPECT_TRUE(level.cascadeTiles.empty());
    EXPECT_TRUE(level.BlockersLayout.empty());
}

}  // namespace
