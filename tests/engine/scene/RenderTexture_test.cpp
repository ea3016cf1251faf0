/*
 * Saves render textures as PNG and JPEG files and reads the files back to check size, format and
 * clear colour. Drawing goes through beginWithClear(), draw() and end(); saveToFile() then writes
 * below the test's temporary folder, even when given a device path. The file is complete when
 * saveToFile() returns, while its callback waits for a later frame. Invalid sizes and unwritable
 * paths must fail and leave a log line.
 */
#include "engine/scene/RenderTexture.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"

namespace {

using engine::RenderTexture;

class RenderTextureTest : public velmora_test::EngineTest {
protected:
    // A file that can't be opened gives an empty vector, so the tests check the size or use at()
    // before trusting an index.
    std::vector<uint8_t> readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    static uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
        return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
    }
};

TEST_F(RenderTextureTest, SavesAPngOfItsSizeInTheWritablePath) {
    auto* rt = RenderTexture::create(120, 45);
    rt->beginWithClear(1, 0, 0, 1);
    auto* node = engine::Node::create();
    node->setName("background");
    rt->draw(node);
    rt->end();
    // The texture keeps the names of the nodes drawn into it, which lets a test see what was drawn
    // without comparing pixels.
    EXPECT_EQ(rt->getDrawnNodeNames(), std::vector<std::string>{"background"});

    ASSERT_TRUE(rt->saveToFile("shot.png", RenderTexture::Format::PNG));
    auto png = readFile(tempDir() + "/shot.png");
    // 33 bytes are the 8-byte signature and the whole IHDR chunk (12 + 13), which covers the fixed
    // offsets read below.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png[1], 'P');
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    EXPECT_EQ(be32(png, 16), 120u);
    EXPECT_EQ(be32(png, 20), 45u);

    // The first pixel holds the clear colour.
    uint32_t idatLen = 0;
    size_t at = 8;
    // Steps over the chunks before the image data; IHDR at 8 with 13 data bytes leads to 8 + 12 +
    // 13 = 33.
    while (at + 8 < png.size() && std::string(png.begin() + at + 4, png.begin() + at + 8) != "IDAT")
        at += 12 + be32(png, at);
    idatLen = be32(png, at);
    // Room for RGBA rows with a filter byte each: 45 * 481 = 21645 bytes.
    std::vector<uint8_t> raw(45 * (120 * 4 + 1));
    uLongf size = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &size, png.data() + at + 8, idatLen), Z_OK);
    // raw[0] is the row's filter byte, so red, green, blue and alpha of the first pixel are at 1
    // to 4.
    EXPECT_EQ(raw[1], 255);
    EXPECT_EQ(raw[2], 0);
    EXPECT_EQ(raw[4], 255);
}

TEST_F(RenderTextureTest, JpegByArgumentOrExtensionAndDevicePathsStayInTheTestFolder) {
    auto* rt = RenderTexture::create(33, 20);
    // No Format is passed, so the .jpg ending has to select JPEG. Nothing has been drawn into the
    // texture either, and saving must still work.
    ASSERT_TRUE(rt->saveToFile("swirlet.jpg", false));
    auto jpg = readFile(tempDir() + "/swirlet.jpg");
    ASSERT_GT(jpg.size(), 4u);
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);

    std::string device = RenderTexture::resolveSavePath("/storage/emulated/0/shot.jpeg");
    // rfind() limited to position 0 is a test for "starts with".
    EXPECT_EQ(device.rfind(tempDir(), 0), 0u) << device;
    ASSERT_TRUE(rt->saveToFile("/storage/emulated/0/shot.jpeg", RenderTexture::Format::JPEG));
    // Reading at the resolved path shows that saveToFile() maps the name as resolveSavePath()
    // does. at() throws if the file is missing or too short.
    EXPECT_EQ(readFile(device).at(1), 0xD8);
}

TEST_F(RenderTextureTest, SavedJpegReadsBackWithTheLibrarysDecoder) {
    auto* rt = RenderTexture::create(41, 23);
    rt->beginWithClear(0, 0, 1, 1);
    rt->end();
    ASSERT_TRUE(rt->saveToFile("blue.jpg"));
    auto jpg = readFile(tempDir() + "/blue.jpg");
    ASSERT_FALSE(jpg.empty());

    tjhandle handle = tjInitDecompress();
    ASSERT_NE(handle, nullptr);
    int w = 0, h = 0, subsampling = 0, colourspace = 0;
    ASSERT_EQ(tjDecompressHeader3(handle, jpg.data(), jpg.size(), &w, &h, &subsampling, &colourspace), 0);
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    int decoded = tjDecompress2(handle, jpg.data(), jpg.size(), rgb.data(), w, w * 3, h, TJPF_RGB, 0);
    // Destroyed before the assertion, because a failing ASSERT leaves the test at once and would
    // leak the handle.
    tjDestroy(handle);
    ASSERT_EQ(decoded, 0);
    EXPECT_EQ(w, 41);
    EXPECT_EQ(h, 23);
    // The clear colour, give or take the lossy coding.
    EXPECT_LE(rgb[0], 8);
    EXPECT_LE(rgb[1], 8);
    EXPECT_GE(rgb[2], 247);
}

TEST_F(RenderTextureTest, CallbackComesOnALaterFrame) {
    auto* rt = RenderTexture::create(4, 4);
    std::string saved;
    // The callback writes to a local by reference, so the frame that runs it must come before the
    // test ends.
    ASSERT_TRUE(rt->saveToFile("later.png", true,
                               [&](RenderTexture*, const std::string& path) { saved = path; }));
    EXPECT_TRUE(saved.empty());
    frame();
    EXPECT_EQ(saved, tempDir() + "/later.png");
}

TEST_F(RenderTextureTest, BadSizeOrPathFailsWithALogLine) {
    // A zero width still yields an object; the error shows in the log and in the failed save.
    auto* empty = RenderTexture::create(0, 10);
    EXPECT_EQ(engine::LogCapture::count("RenderTexture: invalid size"), 1u);
    EXPECT_FALSE(empty->saveToFile("x.png"));

    auto* rt = RenderTexture::create(2, 2);
    // Drops earlier lines so that the count at the end belongs to the failed save.
    engine::LogCapture::clear();
    // A folder where the file should be.
    engine::FileUtils::getInstance()->createDirectory(tempDir() + "/taken.png");
    EXPECT_FALSE(rt->saveToFile("taken.png"));
    EXPECT_EQ(engine::LogCapture::lines().size(), 1u);
}

}  // namespace
