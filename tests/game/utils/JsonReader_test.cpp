/*
 * Checks how JsonReader turns rapidjson values into typed fields: what a read returns for good,
 * missing and wrong-typed data, and whether a problem is counted and logged with its file, level
 * and key. Most tests parse a short literal through the fixture, read from it, then compare the
 * value and the problem count or the captured log. The last test covers parseJsonText, which
 * reports text that cannot be parsed at all.
 */
#include "game/utils/JsonReader.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "support/EngineTest.h"

namespace {

using Need = JsonReader::Need;

class JsonReaderTest : public velmora_test::EngineTest {
protected:
    // Returns a reference to the fixture's single document, so the next call replaces what an
    // earlier result refers to. A syntax error marks the test as failed but does not stop it.
    const rapidjson::Value& parse(const std::string& text) {
        doc_.Parse(text.c_str());
        EXPECT_FALSE(doc_.HasParseError()) << text;
        return doc_;
    }
    rapidjson::Document doc_;
};

// The logged flag sets two expectations at once: one counted problem and one log line naming the
// key.
struct BoolCase {
    const char* json;
    bool expected;
    bool logged;
};

TEST_F(JsonReaderTest, BooleanIsTrueOnlyForTheLiteralTrue) {
    const BoolCase cases[] = {
        {R"({"k": true})", true, false},     {R"({"k": false})", false, false},
        {R"({"k": 1})", false, true},        {R"({"k": "true"})", false, true},
        {R"({"k": null})", false, true},     {R"({"k": [true]})", false, true},
        {R"({})", false, true},
    };
    for (const BoolCase& c : cases) {
        // Without the clear, a line logged by an earlier case would still be found in a case that
        // expects none. The reader is also new for each case, so its count starts at zero.
        engine::LogCapture::clear();
        JsonReader reader("config/levels.json", 4);
        EXPECT_EQ(reader.readBool(parse(c.json), "k"), c.expected) << c.json;
        EXPECT_EQ(reader.problems(), c.logged ? 1 : 0) << c.json;
        EXPECT_EQ(engine::LogCapture::contains("config/levels.json, level 4, key \"k\""), c.logged)
            << c.json;
    }
}

struct IntCase {
    const char* json;
    Need need;
    int32_t expected;
    int problems;
};

TEST_F(JsonReaderTest, IntegerReadsZeroWhenMissingOrWrongTyped) {
    // Need matters only for a missing key: {} is silent when optional and one problem when
    // required, while a wrong type counts either way.
    const IntCase cases[] = {
        {R"({"k": 17})", Need::Required, 17, 0},
        {R"({"k": -3})", Need::Required, -3, 0},
        {R"({"k": 4294967298})", Need::Required, 2, 0},  // low 32 bits of a wide value
        {R"({"k": 2.5})", Need::Required, 0, 1},         // a fraction is not an integer
        {R"({"k": "7"})", Need::Required, 0, 1},
        {R"({"k": false})", Need::Optional, 0, 1},       // a wrong type logs even when optional
        {R"({})", Need::Required, 0, 1},
        {R"({})", Need::Optional, 0, 0},
    };
    for (const IntCase& c : cases) {
        JsonReader reader("f.json");
        EXPECT_EQ(reader.readInt(parse(c.json), "k", c.need), c.expected) << c.json;
        EXPECT_EQ(reader.problems(), c.problems) << c.json;
    }
}

TEST_F(JsonReaderTest, OptionalIntegerKeepsItsFallback) {
    JsonReader reader("f.json");
    EXPECT_EQ(reader.readInt(parse("{}"), "Difficulty", Need::Optional, 2), 2);
    // The fallback also replaces a wrong-typed value, but only this read counts as a problem; the
    // missing key before it does not.
    EXPECT_EQ(reader.readInt(parse(R"({"Difficulty": "hard"})"), "Difficulty", Need::Optional, 2), 2);
    EXPECT_EQ(reader.problems(), 1);
}

TEST_F(JsonReaderTest, Int8TakesTheLowEightBits) {
    JsonReader reader("f.json");
    // 300 is 256 + 44, so 44 is left; 200 has its top bit set and reads as 200 - 256 = -56. List
    // elements are cut the same way, 258 to 2.
    EXPECT_EQ(reader.readInt8(parse(R"({"k": 300})"), "k"), 44);
    EXPECT_EQ(reader.readInt8(parse(R"({"k": 200})"), "k"), -56);
    EXPECT_EQ(reader.readInt8(parse(R"({"k": -1})"), "k"), -1);
    EXPECT_EQ(reader.readInt8List(parse(R"({"k": [1, 103, 258]})"), "k"),
              (std::vector<int8_t>{1, 103, 2}));
}

TEST_F(JsonReaderTest, FloatTakesAnyNumber) {
    JsonReader reader("f.json");
    EXPECT_FLOAT_EQ(reader.readFloat(parse(R"({"k": 3})"), "k"), 3.0f);
    EXPECT_FLOAT_EQ(reader.readFloat(parse(R"({"k": 0.45})"), "k"), 0.45f);
    // Text that looks like a number is not converted; it reads as 0 and is the one problem
    // counted.
    EXPECT_FLOAT_EQ(reader.readFloat(parse(R"({"k": "0.45"})"), "k"), 0.0f);
    EXPECT_EQ(reader.problems(), 1);
}

TEST_F(JsonReaderTest, TextAndListsDefaultToEmpty) {
    JsonReader reader("f.json");
    EXPECT_EQ(reader.readString(parse(R"({"k": "hi"})"), "k"), "hi");
    EXPECT_EQ(reader.readString(parse(R"({"k": 5})"), "k"), "");
    EXPECT_TRUE(reader.readIntList(parse(R"({"k": {"a": 1}})"), "k").empty());
    EXPECT_TRUE(reader.readIntList(parse(R"({})"), "k", Need::Optional).empty());
    // The number read as text and the object read as a list are counted; the missing optional list
    // is not.
    EXPECT_EQ(reader.problems(), 2);
}

TEST_F(JsonReaderTest, WrongTypedListElementsReadAsDefaultsAndNameTheirIndex) {
    JsonReader reader("config/levels.json", 2);
    // A bad element is replaced in place, not dropped, so the later ones keep their index, which
    // matters for a grid. The three problems are "x", 3.5 and the 1 among the booleans, and the
    // logged index counts from 0.
    EXPECT_EQ(reader.readIntList(parse(R"({"GridLayout": [1, "x", 3.5, 4]})"), "GridLayout"),
              (std::vector<int32_t>{1, 0, 0, 4}));
    EXPECT_EQ(reader.readBoolList(parse(R"({"Tiles": [true, 1, false]})"), "Tiles"),
              (std::vector<bool>{true, false, false}));
    EXPECT_EQ(reader.problems(), 3);
    EXPECT_TRUE(engine::LogCapture::contains("key \"GridLayout[1]\""));
    EXPECT_TRUE(engine::LogCapture::contains("key \"Tiles[1]\""));
}

TEST_F(JsonReaderTest, ReadsOnANonObjectNeverAssert) {
    JsonReader reader("f.json");
    // rapidjson asserts on a member lookup in a non-object and on an index past the end, so the
    // reader has to check the type and the size first. Each of the three reads then gives a
    // default and counts one problem.
    const rapidjson::Value& list = parse("[1, 2]");
    EXPECT_EQ(reader.readInt(list, "k"), 0);
    EXPECT_FALSE(reader.readBool(list, "k"));
    EXPECT_EQ(reader.intAt(list, 5, "k"), 0);  // index beyond the list
    EXPECT_EQ(reader.problems(), 3);
}

TEST_F(JsonReaderTest, ScopeNamesTheNestedRecord) {
    JsonReader reader("config/levels.json", 7);
    // The scope is put before the key with a dot, so the log tells which nested record lacks it.
    reader.setScope("ftueSteps[1]");
    reader.readString(parse("{}"), "bannerString");
    EXPECT_TRUE(engine::LogCapture::contains(
        "config/levels.json, level 7, key \"ftueSteps[1].bannerString\": missing"));
}

TEST_F(JsonReaderTest, SyntaxErrorIsLoggedWithTheFile) {
    rapidjson::Document doc;
    EXPECT_FALSE(parseJsonText(doc, "{\"a\": ", "map/maps.json"));
    EXPECT_TRUE(engine::LogCapture::contains("map/maps.json: not valid JSON"));
    EXPECT_TRUE(parseJsonText(doc, "{\"a\": 1}", "map/maps.json"));
}

}  // namespace
