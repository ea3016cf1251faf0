/*
 * Checks which scripted tile codes the level reader accepts in "cascadeTiles" and how it reports a
 * bad one. Tests build a 3 x 3 level as JSON text, parse it and hand it to LevelReader::read, then
 * look at the returned Level and the captured log. Whether a code is accepted depends on the
 * objective type as well as on the code.
 */
#include "game/model/LevelReader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "game/utils/JsonReader.h"
#include "LevelJson.h"
#include "support/EngineTest.h"

namespace {

class LevelReaderScriptedTilesTest : public velmora_test::EngineTest {
protected:
    Level read(const std::string& entry, int number = 1) {
        // The document is a member, so the parsed tree outlives the call; the next read replaces
        // it.
        doc_.Parse(entry.c_str());
        EXPECT_FALSE(doc_.HasParseError()) << entry;
        JsonReader reader("config/levels.json");
        return LevelReader::read(doc_, number, reader);
    }
    // Three columns; the first scripts the given codes.
    static std::string scripted(const std::string& codes, int objectiveType = 1) {
        std::string entry = levelEntry("\"cascadeTiles\": [[" + codes + "], [], [1]]");
        // The 18 characters are the length of the text searched for. If levelEntry() stopped
        // writing type 1, find() would fail and replace() would throw.
        entry.replace(entry.find("\"ObjectiveType\": 1"), 18,
                      "\"ObjectiveType\": " + std::to_string(objectiveType));
        return entry;
    }
    rapidjson::Document doc_;
};

TEST_F(LevelReaderScriptedTilesTest, EntriesOutsideTheBoardsCodesRefuseTheLevel) {
    struct Case {
        const char* codes;
        int objectiveType;
        const char* entry;  // the entry the line names
    };
    // Covers both int limits and the edges of the code ranges: 202 and 209 are refused, while 203
    // and 208 pass in the next test. Entry numbers count from 0 within the column.
    const Case cases[] = {
        {"-2147483648", 1, "entry 0 (-2147483648)"},
        {"2, 2147483647", 1, "entry 1 (2147483647)"},
        {"-1", 5, "entry 0 (-1)"},
        {"8", 1, "entry 0 (8)"},
        {"9", 5, "entry 0 (9)"},
        {"16", 5, "entry 0 (16)"},
        {"12", 1, "entry 0 (12)"},  // butterflies only on fill levels
        {"0, 202", 5, "entry 1 (202)"},
        {"209", 5, "entry 0 (209)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes);
        // Without this, a line logged for an earlier case could satisfy the checks below.
        engine::LogCapture::clear();
        const Level level = read(scripted(c.codes, c.objectiveType), 7);
        EXPECT_EQ(level.rejectedKey, "cascadeTiles[0]");
        EXPECT_TRUE(engine::LogCapture::contains("level 7, key \"cascadeTiles[0]\""));
        EXPECT_TRUE(engine::LogCapture::contains(c.entry));
        EXPECT_TRUE(engine::LogCapture::contains("level refused"));
    }
}

TEST_F(LevelReaderScriptedTilesTest, EveryCodeTheBoardTakesIsKept) {
    const Level plain = read(scripted("0, 1, 2, 3, 4, 5, 6, 7, 203, 208"));
    EXPECT_FALSE(plain.isRejected());
    ASSERT_EQ(plain.cascadeTiles.size(), 3u);
    EXPECT_EQ(plain.cascadeTiles[0].size(), 10u);
    // Type 5 is a fill level, where 12 is accepted although the type 1 case above refuses it.
    const Level fill = read(scripted("10, 11, 12, 13, 14, 15, 0, 205", 5));
    EXPECT_FALSE(fill.isRejected()) << fill.rejectedKey;
}

// The key carries the column index: -7 stands in the third list, hence cascadeTiles[2].
TEST_F(LevelReaderScriptedTilesTest, TheBadEntryMayLieInAnyColumn) {
    const Level level = read(levelEntry("\"cascadeTiles\": [[1], [2, 3], [4, -7]]"));
    EXPECT_EQ(level.rejectedKey, "cascadeTiles[2]");
}

}  // namespace
