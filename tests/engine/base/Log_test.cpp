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
    engine::LogCapture::setSink(nullptr);
    engine::log("Board: after the sink");
    EXPECT_EQ(seen, (std::vector<std::string>{"Board: plain line without directives", "Board: 12 moves"}));
    EXPECT_EQ(engine::LogCapture::count("Board: "), 3u);
    EXPECT_TRUE(engine::LogCapture::contains("plain line without directives"));
}

}  // namespace
