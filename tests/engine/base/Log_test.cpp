/*
 * Checks that log() stores formatted lines in LogCapture, that a sink is handed each one as it
 * arrives, and that the oldest lines go once 20000 are held. LogCapture is reached through static
 * calls, so each test clears it first to count its own lines alone.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "support/EngineTest.h"

namespace {

using velmora_test::EngineTest;
using LogTest = EngineTest;

TEST_F(LogTest, LinesAreKeptAsFormattedWithOrWithoutDirectives) {
    engine::LogCapture::clear();
    engine::log("Touch Disabled!");
    engine::log("Score: %d of %s", 1200, "3000");
    engine::log("Rate: 100%% done");
    // At 3000 characters the expanded line would show a cut made by a smaller fixed buffer.
    std::string longText(3000, 'x');
    engine::log("Long: %s.", longText.c_str());
    std::vector<std::string> lines = engine::LogCapture::lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Touch Disabled!");
    EXPECT_EQ(lines[1], "Score: 1200 of 3000");
    EXPECT_EQ(lines[2], "Rate: 100% done");
    EXPECT_EQ(lines[3], "Long: " + longText + ".");
}

TEST_F(LogTest, ASinkSeesEachLineAsItIsKept) {
    engine::LogCapture::clear();
    std::vector<std::string> seen;
    engine::LogCapture::setSink([&seen](const std::string& line) { seen.push_back(line); });
    engine::log("Board: plain line without directives");
    engine::log("Board: %d moves", 12);
    // The sink refers to the local seen, so it must be taken out before the test returns. Lines
    // are still kept without it, hence three "Board: " lines in the count but two in seen.
    engine::LogCapture::setSink(nullptr);
    engine::log("Board: after the sink");
    EXPECT_EQ(seen, (std::vector<std::string>{"Board: plain line without directives", "Board: 12 moves"}));
    EXPECT_EQ(engine::LogCapture::count("Board: "), 3u);
    EXPECT_TRUE(engine::LogCapture::contains("plain line without directives"));
}

TEST_F(LogTest, TheNewestTwentyThousandLinesAreKeptInOrderAndClearStartsAfresh) {
    engine::LogCapture::clear();
    for (int i = 0; i < 20005; ++i) engine::log("Line %d", i);
    std::vector<std::string> lines = engine::LogCapture::lines();
    ASSERT_EQ(lines.size(), 20000u);
    EXPECT_EQ(lines.front(), "Line 5");
    EXPECT_EQ(lines[1], "Line 6");
    EXPECT_EQ(lines.back(), "Line 20004");
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "Line 4"), lines.end()) << "the oldest went first";
    EXPECT_EQ(engine::LogCapture::count("Line 2000"), 6u);  // 2000 and 20000..20004

    engine::LogCapture::clear();
    EXPECT_TRUE(engine::LogCapture::lines().empty());
    engine::log("Short");
    engine::log("A longer line than any short-string buffer holds");
    EXPECT_EQ(engine::LogCapture::lines(),
              (std::vector<std::string>{"Short", "A longer line than any short-string buffer holds"}));
    // The match minds case: the second line holds "line" but not "Line".
    EXPECT_FALSE(engine::LogCapture::contains("Line"));
}

}  // namespace
