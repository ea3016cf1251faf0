// `velmora --screens DIR` through the real program: a picture of the screen
// for every scene change it prints.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/render/ImageDecoder.h"
#include "support/EngineTest.h"

namespace {

struct HostRun {
    int code = -1;
    std::string out;
};

// The arguments go through the shell, which splits them at spaces; that is how one string can
// carry several options. The code stays -1 when the pipe cannot be opened or the command does not
// exit normally, so a check for 0 fails in those cases too.
HostRun run(const std::string& arguments) {
    HostRun r;
    const std::string command = std::string(VELMORA_PROGRAM) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    // Output is read to its end before pclose, which closes the reading side and would cut off a
    // program still writing.
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) r.out.append(buf, n);
    const int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Collects the first capture group of each match, in text order, so a pattern needs at least one
// group. The regex has a name because the iterator keeps a pointer to it through the loop.
std::vector<std::string> matches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> out;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1].str());
    return out;
}

// The share of pixels that differ from the most common one.
double varied(const engine::render::Bitmap& b) {
    // The key packs red, green and blue into 24 bits and leaves alpha out, so pixels that differ
    // only in transparency count as one colour.
    std::map<uint32_t, size_t> counts;
    for (size_t i = 0; i < b.rgba.size(); i += 4)
        ++counts[uint32_t(b.rgba[i]) << 16 | uint32_t(b.rgba[i + 1]) << 8 | b.rgba[i + 2]];
    size_t most = 0;
    for (const auto& [colour, n] : counts) most = std::max(most, n);
    // With 1080 x 1920 = 2,073,600 pixels of which 2,071,000 share a colour, the answer is 2,600 /
    // 2,073,600, about 0.00125, just over the limit used below.
    return 1.0 - double(most) / double(b.rgba.size() / 4);
}

// The parameter comes in with the second class, so a test that needs no mode can use this one with
// TEST_F.
class HostScreens : public velmora_test::EngineTest {};
class ScreensTest : public HostScreens, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScreensTest, APictureOfTheScreenForEveryPrintedSceneChange) {
    const std::string dir = tempDir() + "/screens";  // made by the program
    const HostRun r = run(std::string(GetParam()) + " --screens " + dir);
    ASSERT_EQ(r.code, 0) << r.out;
    const std::vector<std::string> changes = matches(r.out, R"(scene: [^\n]* -> ([^\n]*)\n)");
    const std::vector<std::string> pictures = matches(r.out, R"(picture: ([^\n]*)\n)");
    ASSERT_FALSE(changes.empty()) << r.out;
    // The loop below uses one index for both lists, so unequal lengths have to end the test here.
    ASSERT_EQ(pictures.size(), changes.size()) << r.out;
    size_t files = 0;
    // Counting the files themselves also finds a picture that was written but not announced. Each
    // comparison adds 0 or 1.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) files += entry.path().extension() == ".png";
    EXPECT_EQ(files, changes.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        char stem[32];
        // Numbers start at 1 and are padded to three digits: the first change, if it is to "fade",
        // must give "/001-fade.png" under the directory.
        std::snprintf(stem, sizeof stem, "/%03zu-", i + 1);
        EXPECT_EQ(pictures[i], dir + stem + changes[i] + ".png");
        std::ifstream in(pictures[i], std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        engine::render::Bitmap picture;
        ASSERT_TRUE(engine::render::decodeImage(bytes, &picture)) << pictures[i];
        EXPECT_EQ(picture.width, 1080) << pictures[i];
        EXPECT_EQ(picture.height, 1920) << pictures[i];
        // At least some 2,000 pixels stand out from the commonest colour. A
        // fade may start from a screen that is black by right (the title
        // once its video is over).
        if (changes[i] != "fade") {
            EXPECT_GT(varied(picture), 0.001) << pictures[i] << " is (nearly) one flat colour";
        }
    }
}

// Each string is a whole set of options and runs as its own test, so a failure names the mode it
// came from.
INSTANTIATE_TEST_SUITE_P(Modes, ScreensTest,
                         ::testing::Values("--seconds 7 --press-play", "--demo --seconds 3", "--map --seed 1",
                                           "--play 6 --seed 3"));

// Guards the default: pictures are announced only when asked for.
TEST_F(HostScreens, WithoutScreensNoPictureIsWritten) {
    const HostRun r = run("--demo --seconds 2");
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.out.find("picture:"), std::string::npos);
}

}  // namespace
