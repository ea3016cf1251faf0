/*
 * Checks the text, number and chance helpers of Utilities, mostly by running small tables of
 * inputs against exact results. The helpers are static calls, so the fixture adds no state of its
 * own. The exception is the random generator, which the helpers and the tests share through
 * engine::Random. Where an exact draw matters, the test seeds it right before the call, and an
 * extra or missing draw in a helper changes the expected values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "game/utils/Utilities.h"
#include "support/EngineTest.h"

namespace {

class UtilitiesTextTest : public velmora_test::EngineTest {};

TEST_F(UtilitiesTextTest, IntToStringCoversSixtyFourBits) {
    EXPECT_EQ(Utilities::intToString(0), "0");
    EXPECT_EQ(Utilities::intToString(-42), "-42");
    EXPECT_EQ(Utilities::intToString(LLONG_MAX), "9223372036854775807");
    EXPECT_EQ(Utilities::intToString(LLONG_MIN), "-9223372036854775808");
}

TEST_F(UtilitiesTextTest, StringToIntGivesZeroForNoNumber) {
    struct Case {
        const char* in;
        long long out;
    };
    // Leading blanks and a sign are accepted and reading stops at the first character that is no
    // digit, so "  -17abc" gives -17 and "12.9" gives 12. 4294967296 is 2 to the power 32 and must
    // not be cut to 32 bits; longer numbers stop at the limits of long long.
    const Case cases[] = {
        {"123", 123},         {"  -17abc", -17},    {"+5", 5},
        {"", 0},              {"abc", 0},           {"-", 0},
        {"12.9", 12},         {"4294967296", 4294967296LL},
        {"99999999999999999999999", LLONG_MAX},     {"-99999999999999999999999", LLONG_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(Utilities::stringToInt(c.in), c.out) << c.in;
}

TEST_F(UtilitiesTextTest, TruncateByDelimCountKeepsThreeFields) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The results end before the delimiter that closes the third field, or the first empty field
    // if that comes earlier. In "1..2" the empty second field closes at index 2, which leaves
    // "1."; in ".5.6.7" the first field is empty, so nothing is left.
    const Case cases[] = {
        {"1.2.3.4", "1.2.3"}, {"1.2", "1.2"},   {"1.2.3.", "1.2.3"},
        {".5.6.7", ""},       {"1..2", "1."},   {"", ""},
        {"10.20.30.40.50", "10.20.30"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utilities::truncateByDelimCount(c.in, ".", 3), c.out) << c.in;
    EXPECT_EQ(Utilities::truncateByDelimCount("a::b::c::d", "::", 3), "a::b::c");
    // An empty delimiter or a count of zero gives no place to cut, and the text comes back whole.
    EXPECT_EQ(Utilities::truncateByDelimCount("1.2.3", "", 3), "1.2.3");
    EXPECT_EQ(Utilities::truncateByDelimCount("1.2.3", ".", 0), "1.2.3");
}

TEST_F(UtilitiesTextTest, RemoveNonFloatKeepsDigitsAndDots) {
    EXPECT_EQ(Utilities::removeNonFloat("$1,234.50 USD"), "1234.50");
    EXPECT_EQ(Utilities::removeNonFloat("\xe2\x82\xb9 20"), "20");
    EXPECT_EQ(Utilities::removeNonFloat(""), "");
}

TEST_F(UtilitiesTextTest, ReplaceAllStringsDoesNotRescan) {
    struct Case {
        std::string text, from, to, out;
    };
    // The search goes on behind the inserted text. "aaa" turns its first two letters into "b" and
    // keeps the last one, and "xx" grows to four letters instead of growing without end. An empty
    // search text changes nothing.
    const Case cases[] = {
        {"aaa", "aa", "b", "ba"},
        {"a/b/c", "/", "-", "a-b-c"},
        {"xx", "x", "xx", "xxxx"},
        {"abc", "", "z", "abc"},
        {"", "a", "b", ""},
    };
    // The loop copies each case because replaceAllStrings edits its first argument in place and
    // the table is const.
    for (Case c : cases) {
        Utilities::replaceAllStrings(c.text, c.from, c.to);
        EXPECT_EQ(c.text, c.out) << c.from;
    }
}

TEST_F(UtilitiesTextTest, SplitActsLikeAStreamSplitter) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Utilities::split("a,b,c", ','), (V{"a", "b", "c"}));
    EXPECT_EQ(Utilities::split("a,,b", ','), (V{"a", "", "b"}));
    // A delimiter at the end adds no empty last field, unlike one at the start or two in a row,
    // which is how std::getline behaves.
    EXPECT_EQ(Utilities::split("a,b,", ','), (V{"a", "b"}));
    EXPECT_EQ(Utilities::split(",a", ','), (V{"", "a"}));
    EXPECT_EQ(Utilities::split("", ','), V{});
    EXPECT_EQ(Utilities::split("abc", ','), (V{"abc"}));
}

TEST_F(UtilitiesTextTest, RoundToFiveMultipleOfThreeItems) {
    // The price is tripled first and then rounded to the nearest five, up or down: 33 gives 99 and
    // then 100, while 4 gives 12 and then 10.
    const int cases[][2] = {{33, 100}, {50, 150}, {1, 5}, {0, 0}, {10, 30}, {2, 5}, {4, 10}};
    for (const auto& c : cases) EXPECT_EQ(Utilities::roundIntToNearestFiveMultiple(c[0]), c[1]) << c[0];
    // Prices whose triple leaves the int range saturate.
    EXPECT_EQ(Utilities::roundIntToNearestFiveMultiple(INT_MAX), INT_MAX);
    // This is the smallest int whose triple overflows: 715827883 times 3 is 2147483649, two above
    // INT_MAX.
    EXPECT_EQ(Utilities::roundIntToNearestFiveMultiple(INT_MAX / 3 + 1), INT_MAX);
    EXPECT_EQ(Utilities::roundIntToNearestFiveMultiple(INT_MIN), INT_MIN);
}

TEST_F(UtilitiesTextTest, FriendlyObjectiveNames) {
    const char* names[] = {"undefined", "score", "collect", "path_finding", "reveal",
                           "fill_the_swirlet", "undefined"};
    for (int kind = 0; kind <= 6; ++kind) EXPECT_EQ(Utilities::getFriendlyObjectiveName(kind), names[kind]);
    EXPECT_EQ(Utilities::getFriendlyObjectiveName(-1), "undefined");
}

TEST_F(UtilitiesTextTest, SortVecOfPairPutsHighScoresFirst) {
    EXPECT_TRUE(Utilities::sortVecOfPair({"a", 5}, {"b", 3}));
    EXPECT_FALSE(Utilities::sortVecOfPair({"a", 3}, {"b", 5}));
    // Equal scores must compare as false both ways, since std::sort requires a strict ordering.
    EXPECT_FALSE(Utilities::sortVecOfPair({"a", 3}, {"b", 3}));
}

TEST_F(UtilitiesTextTest, GenRandomStringUsesTheAlphabetAndTerminates) {
    char buffer[33];
    // The filler is not alphanumeric, so a position left unwritten fails the check below, and a
    // missing terminator shows in the length.
    std::memset(buffer, '#', sizeof buffer);
    Utilities::genRandomString(buffer, 32);
    EXPECT_EQ(std::strlen(buffer), 32u);
    for (int i = 0; i < 32; ++i) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(buffer[i])));

    // Each character is a draw of the POSIX generator mod 62 into 0-9, A-Z,
    // a-z; the text is what glibc's srand48(7) and lrand48() give.
    engine::Random::srand48(7);
    char pin[17];
    Utilities::genRandomString(pin, 16);
    EXPECT_STREQ(pin, "9OMuKYdYgt7HDV37");

    char empty[1] = {'#'};
    Utilities::genRandomString(empty, 0);
    EXPECT_EQ(empty[0], '\0');
    Utilities::genRandomString(empty, -3);
    EXPECT_EQ(empty[0], '\0');
    Utilities::genRandomString(nullptr, 4);  // ignored
}

TEST_F(UtilitiesTextTest, RandPlayerNameIsAnonAndThreeDigits) {
    std::string name = Utilities::getRandPlayerName();
    // This check is fatal because substr(4) throws on a name shorter than four characters.
    ASSERT_EQ(name.size(), 7u);
    EXPECT_EQ(name.substr(0, 4), "Anon");
    for (char c : name.substr(4)) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)));
}

TEST_F(UtilitiesTextTest, CheckProbabilityUsesAtMost) {
    // By the "at most" rule a draw of 0 would pass even 0 percent, so 0 and below have to be
    // settled without looking at a draw.
    EXPECT_FALSE(Utilities::checkProbability(0));
    EXPECT_FALSE(Utilities::checkProbability(-5));
    EXPECT_TRUE(Utilities::checkProbability(100));
    EXPECT_TRUE(Utilities::checkProbability(250));

    // "At most": a percent passes when the draw mod 100 is at or below it.
    // Seeds whose first glibc lrand48() draw, mod 100, is 50, 0 and 99.
    const struct {
        long seed;
        int percent;
        bool passes;
    } edges[] = {{24, 50, true}, {24, 49, false}, {108, 1, true}, {66, 99, true}, {66, 98, false}};
    for (const auto& e : edges) {
        // Seeding inside the loop gives each row the first draw of its seed, whatever the rows
        // before it consumed.
        engine::Random::srand48(e.seed);
        EXPECT_EQ(Utilities::checkProbability(e.percent), e.passes) << e.seed << " " << e.percent;
    }
    // 994 of glibc's first 2000 draws from seed 99 fall at or below 50 (978 below).
    engine::Random::srand48(99);
    int passes = 0;
    for (int i = 0; i < 2000; ++i) passes += Utilities::checkProbability(50) ? 1 : 0;
    EXPECT_EQ(passes, 994);
    // 0 and 100 consume no draw: the next one is glibc's first from seed 5.
    engine::Random::srand48(5);
    Utilities::checkProbability(0);
    Utilities::checkProbability(100);
    EXPECT_EQ(engine::Random::lrand48(), 1127084414L);
}

}  // namespace
