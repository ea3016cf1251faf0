/*
 * Checks how a level is matched to its pattern and how the pattern files are read. The lookup
 * takes two steps: the map file pairs a level with a position, and the list file holds the
 * patterns in that order, counted from 1. findSwirlet reports whether this worked, getSwirlet
 * returns the pattern or an empty one, and isDropObjective combines the result with the type of
 * the level. Further tests cover the slot coordinates and the master patterns, which the loader
 * stores in CoreLibrary.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AssetFolder.h"
#include "LevelDataReset.h"
#include "engine/base/Log.h"
#include "game/model/SwirletCoordinates.h"
#include "game/model/SwirletPattern.h"
#include "support/EngineTest.h"

namespace {

const char* kMapFile = "Swirlets/level_swirlet_map.json";
const char* kListFile = "Swirlets/swirlet_list.json";

// B and R get the same value and I1 gets its own; the other counts are 0. A test can therefore
// tell patterns apart by a single number.
std::string patternJson(int no, int colours, int item1) {
    std::string c = std::to_string(colours);
    return "{\"SwirletNo\": " + std::to_string(no) + ", \"B\": " + c + ", \"R\": " + c +
           ", \"O\": 0, \"G\": 0, \"Y\": 0, \"P\": 0, \"I1\": " + std::to_string(item1) +
           ", \"I2\": 0, \"I3\": 0, \"I4\": 0, \"I5\": 0, \"I6\": 0}";
}

class UtilitiesPatternLoadersTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetLevelData();
        assets_ = std::make_unique<AssetFolder>(tempDir());
        // The ids 101 to 103 stand at positions 1 to 3, so an id cannot be mistaken for a
        // position. Just the third pattern has a nonzero I1.
        assets_->write(kListFile, "{\"Swirlets\": [" + patternJson(101, 1, 0) + ", " +
                                      patternJson(102, 2, 0) + ", " + patternJson(103, 3, 1) +
                                      "]}");
    }
    void mapLevels(const std::string& pairs) {
        assets_->write(kMapFile, "{\"level_swirlet_map\": [" + pairs + "]}");
    }
    // Replaces the level list with one level for each given type. Numbers start at 1 and maxLevels
    // follows the size, as the lookups by level number need.
    void levelsOfTypes(const std::vector<int>& types) {
        CoreLibrary::Levels.clear();
        for (size_t i = 0; i < types.size(); ++i) {
            Level l;
            l.number = static_cast<int>(i) + 1;
            l.ObjectiveType = types[i];
            CoreLibrary::Levels.push_back(l);
        }
        CoreLibrary::maxLevels = static_cast<int>(types.size());
    }
    std::unique_ptr<AssetFolder> assets_;
};

TEST_F(UtilitiesPatternLoadersTest, PatternIsFoundByPositionNotById) {
    mapLevels(R"({"level": 7, "swirlet": 3})");
    SwirletPattern p;
    ASSERT_TRUE(Utilities::findSwirlet(7, p));
    EXPECT_EQ(p.SwirletNo, 103);
    EXPECT_EQ(p.B, 3);
    EXPECT_EQ(p.I1, 1);
}

TEST_F(UtilitiesPatternLoadersTest, LaterPairForTheSameLevelWins) {
    // Level 4 is listed twice with another level in between. The later position 2 must win, which
    // gives id 102 and not 101.
    mapLevels(R"({"level": 4, "swirlet": 1}, {"level": 5, "swirlet": 3}, {"level": 4, "swirlet": 2})");
    EXPECT_EQ(Utilities::getSwirlet(4).SwirletNo, 102);
}

TEST_F(UtilitiesPatternLoadersTest, MinusOneMeansTheCurrentLevel) {
    mapLevels(R"({"level": 9, "swirlet": 1})");
    CoreLibrary::currentLevel = 9;
    EXPECT_EQ(Utilities::getSwirlet(-1).SwirletNo, 101);
}

TEST_F(UtilitiesPatternLoadersTest, LevelWithoutAPatternAnswersNoPattern) {
    // Level 1 has no pair at all, level 2 is mapped to -1, level 3 to position 4 of a list of
    // three, and level 5 to 0, below the first position. Of these, just the -1 is logged as an
    // incorrect mapping.
    mapLevels(R"({"level": 2, "swirlet": -1}, {"level": 3, "swirlet": 4}, {"level": 5, "swirlet": 0})");
    const struct {
        int level;
        bool incorrectMapping;
    } cases[] = {{1, false}, {2, true}, {3, false}, {5, false}};
    for (const auto& c : cases) {
        // Level 2 logs the mapping message. Without clearing, it would still be found for levels 3
        // and 5, where it must be absent.
        engine::LogCapture::clear();
        SwirletPattern p;
        // A leftover value, to prove that a failed lookup clears the caller's pattern and does not
        // leave it as it was.
        p.B = 9;
        EXPECT_FALSE(Utilities::findSwirlet(c.level, p)) << c.level;
        EXPECT_EQ(p.SwirletNo, 0) << c.level;
        EXPECT_EQ(p.B, 0) << c.level;
        EXPECT_EQ(Utilities::getSwirlet(c.level).B, 0) << c.level;
        EXPECT_TRUE(engine::LogCapture::contains("has no pattern")) << c.level;
        EXPECT_EQ(engine::LogCapture::contains("Incorrect mapping for swirlet map and levels.json"),
                  c.incorrectMapping)
            << c.level;
    }
}

TEST_F(UtilitiesPatternLoadersTest, MissingFilesAnswerNoPattern) {
    // The map file stays readable and points to position 1, so the failure comes from the list
    // file alone.
    assets_->remove(kListFile);
    mapLevels(R"({"level": 1, "swirlet": 1})");
    SwirletPattern p;
    EXPECT_FALSE(Utilities::findSwirlet(1, p));
}

TEST_F(UtilitiesPatternLoadersTest, DropObjectiveNeedsAFillLevelWithItems) {
    // Levels 2 to 4 have type 5 and level 1 does not. Levels 1 and 3 share the pattern with a
    // nonzero I1, so their different answers come from the type alone.
    levelsOfTypes({1, 5, 5, 5});
    mapLevels(R"({"level": 1, "swirlet": 3}, {"level": 2, "swirlet": 1}, {"level": 3, "swirlet": 3})");
    EXPECT_FALSE(Utilities::isDropObjective(1));  // not a fill level, whatever its mapping
    EXPECT_FALSE(Utilities::isDropObjective(2));  // no items in the pattern
    EXPECT_TRUE(Utilities::isDropObjective(3));
    EXPECT_FALSE(Utilities::isDropObjective(4));  // no pattern at all
    // Numbers outside the list of four answer false here, whereas getObjectiveType throws for
    // them.
    EXPECT_FALSE(Utilities::isDropObjective(0));
    EXPECT_FALSE(Utilities::isDropObjective(5));
}

TEST_F(UtilitiesPatternLoadersTest, ListAndMapReaders) {
    EXPECT_TRUE(Utilities::loadLevelSwirletMap("").empty());
    EXPECT_TRUE(Utilities::loadLevelSwirletMap("{\"other\": []}").empty());
    const auto pairs = Utilities::loadLevelSwirletMap(
        R"({"level_swirlet_map": [{"level": 3, "swirlet": 2}, 5, {"level": 4}]})");
    // The bare 5 is left out. That does no harm here because each pair names its own level, but
    // the log still counts by place in the file: the entry without a "swirlet" is [2] there and
    // pairs[1] in the result.
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0], std::make_pair(3, 2));
    EXPECT_EQ(pairs[1], std::make_pair(4, 0));  // missing key reads 0, logged
    EXPECT_TRUE(engine::LogCapture::contains("level_swirlet_map[2].swirlet"));

    EXPECT_TRUE(Utilities::loadSwirlet("").empty());
    // The map refers to patterns by position, so the bad entry has to become an empty pattern.
    // Leaving it out would move id 9 from position 3 to 2 and give levels the wrong pattern.
    const auto list = Utilities::loadSwirlet("{\"Swirlets\": [" + patternJson(8, 2, 0) +
                                             ", \"bad\", " + patternJson(9, 1, 0) + "]}");
    ASSERT_EQ(list.size(), 3u);  // a bad entry keeps its place
    EXPECT_EQ(list[0].SwirletNo, 8);
    EXPECT_EQ(list[1].SwirletNo, 0);
    EXPECT_EQ(list[2].SwirletNo, 9);
}

TEST_F(UtilitiesPatternLoadersTest, SlotFileKeepsItsKeyOrder) {
    // The file starts with "R", but the place of a list in `slots` is fixed by its key and not by
    // the order in the file. "Z" is not a known key, so its points are dropped.
    assets_->write("Swirlets/Swirlet_5/Swirlet_5.json",
                   R"({"R": [{"x": 1, "y": 2}], "G": [{"x": 3, "y": 4}, {"x": 5, "y": 6}],)"
                   R"( "I6": [{"x": 7, "y": 8}], "Z": [{"x": 9, "y": 9}]})");
    const SwirletCoordinates c = Utilities::loadSwirletCoordinates("Swirlets/Swirlet_5/Swirlet_5.json");
    EXPECT_TRUE(c.slots[0].empty());  // "B"
    ASSERT_EQ(c.slots[1].size(), 2u);  // "G" is the second list
    EXPECT_EQ(c.slots[1][1], engine::Vec2(5.0f, 6.0f));
    ASSERT_EQ(c.slots[4].size(), 1u);  // "R" is the fifth
    EXPECT_EQ(c.slots[4][0], engine::Vec2(1.0f, 2.0f));
    ASSERT_EQ(c.slots[11].size(), 1u);
    EXPECT_EQ(c.forKey("I6"), &c.slots[11]);
    EXPECT_EQ(c.forKey("Z"), nullptr);

    const SwirletCoordinates none = Utilities::loadSwirletCoordinates("Swirlets/none.json");
    // A missing file gives the same object with all lists empty, so callers can loop over it
    // without a special case.
    for (const auto& list : none.slots) EXPECT_TRUE(list.empty());
}

TEST_F(UtilitiesPatternLoadersTest, MasterPatternsAppendInFileOrder) {
    // The first entry has more milestones than its swirlet_count, the second has fewer. After
    // loading, count and list must agree in both cases: the list is shortened in the first, the
    // count lowered in the second.
    assets_->write("master_swirlets/master_swirlets.json",
                   R"([{"swirlet_count": 2, "start_lvl": 1, "end_lvl": 20, "milestones": [5, 10, 15],)"
                   R"( "title": "A", "desc": "a"},)"
                   R"( {"swirlet_count": 3, "start_lvl": 21, "end_lvl": 40, "milestones": [25],)"
                   R"( "title": "B", "desc": "b"}])");
    Utilities::loadMasterSwirlets();
    ASSERT_EQ(CoreLibrary::masterSwirlets.size(), 2u);
    const MasterSwirlet& a = CoreLibrary::masterSwirlets[0];
    EXPECT_EQ(a.milestones, (std::vector<int32_t>{5, 10}));  // the first swirlet_count
    EXPECT_EQ(a.title, "A");
    const MasterSwirlet& b = CoreLibrary::masterSwirlets[1];
    EXPECT_EQ(b.swirlet_count, 1);  // cut to the milestones given, logged
    EXPECT_EQ(b.milestones, (std::vector<int32_t>{25}));
    EXPECT_TRUE(engine::LogCapture::contains("fewer than swirlet_count"));
}

TEST_F(UtilitiesPatternLoadersTest, MasterPatternFileThatIsNotAListAddsNothing) {
    // No text, broken JSON, and an object where a list is expected. The same file is rewritten for
    // each round and must add nothing.
    const char* texts[] = {"", "[", "{\"swirlet_count\": 1}"};
    for (const char* text : texts) {
        assets_->write("master_swirlets/master_swirlets.json", text);
        Utilities::loadMasterSwirlets();
        EXPECT_TRUE(CoreLibrary::masterSwirlets.empty()) << text;
    }
}

TEST_F(UtilitiesPatternLoadersTest, MasterPatternMapIdCountsStartsBelowTheLevel) {
    for (int start : {1, 21, 41}) {
        MasterSwirlet m;
        m.start_lvl = start;
        CoreLibrary::masterSwirlets.push_back(m);
    }
    // The id is the number of starts strictly below the level. Level 21 has just 1 below it and
    // gives 1; level 22 has 1 and 21 and gives 2. Past the last start the id stays at 3, however
    // high the level.
    const struct {
        int level;
        int id;
    } cases[] = {{1, 0}, {2, 1}, {21, 1}, {22, 2}, {41, 2}, {42, 3}, {500, 3}};
    for (const auto& c : cases) EXPECT_EQ(Utilities::masterSwirletMapIdForLevel(c.level), c.id) << c.level;
}

}  // namespace
