/*
 * Checks how a file name becomes a real path, and what reading, writing and removing then do with
 * it. Relative names are read through the search paths in order and written below the writable
 * path; device paths such as /sdcard/x.txt are mapped below a device root. Writable path and
 * device root both lie in the test's temporary folder, so the results can be checked on disk as
 * well as through the class. Failures come back as false or as an empty result.
 */
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "support/EngineTest.h"

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

class FileUtilsTest : public velmora_test::EngineTest {
protected:
    FileUtils* files() { return FileUtils::getInstance(); }
    // Writes through the standard library, so the set-up does not lean on the class being tested.
    // Missing parent folders are made first, because a stream cannot create them.
    void put(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
};

TEST_F(FileUtilsTest, ReadsAssetsFromTheRepository) {
    EXPECT_TRUE(files()->isFileExist("config/levels.json"));
    EXPECT_FALSE(files()->getStringFromFile("config/levels.json").empty());
    EXPECT_EQ(files()->fullPathForFilename("config/levels.json"),
              std::string(VELMORA_ASSETS_DIR) + "/config/levels.json");
}

TEST_F(FileUtilsTest, WritablePathIsTheTestFolder) {
    EXPECT_EQ(files()->getWritablePath(), tempDir() + "/");
    // The folder a has not been made by the test: writing creates the missing parents.
    EXPECT_TRUE(files()->writeStringToFile("hello", files()->getWritablePath() + "a/b.txt"));
    EXPECT_EQ(files()->getStringFromFile(tempDir() + "/a/b.txt"), "hello");
    // A relative name written lands in the writable path too.
    EXPECT_TRUE(files()->writeStringToFile("rel", "rel.txt"));
    EXPECT_TRUE(fs::exists(tempDir() + "/rel.txt"));
}

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    put(tempDir() + "/first/x.json", "first");
    put(tempDir() + "/second/x.json", "second");
    put(tempDir() + "/second/only.json", "only");
    // Both folders hold x.json, so the first one answers. It has no only.json, so that lookup
    // moves on to the second.
    files()->setSearchPaths({tempDir() + "/first", tempDir() + "/second"});
    EXPECT_EQ(files()->getStringFromFile("x.json"), "first");
    EXPECT_EQ(files()->getStringFromFile("only.json"), "only");
    files()->addSearchPath(tempDir() + "/second", true);  // already there: unchanged
    EXPECT_EQ(files()->getSearchPaths().size(), 2u);
    files()->setSearchPaths({tempDir() + "/second"});
    // The flag puts the new path in front: this folder is added last and still wins.
    files()->addSearchPath(tempDir() + "/first", true);
    EXPECT_EQ(files()->getStringFromFile("x.json"), "first");
}

TEST_F(FileUtilsTest, MissingFileReadsEmptyAndLogsOnce) {
    EXPECT_EQ(files()->getStringFromFile("config/nope.json"), "");
    EXPECT_TRUE(files()->getDataFromFile("config/nope.json").empty());
    EXPECT_EQ(files()->fullPathForFilename("config/nope.json"), "");
    EXPECT_FALSE(files()->isFileExist("config/nope.json"));
    // Four lookups of the same missing name, through four different methods, leave one log line in
    // total.
    EXPECT_EQ(engine::LogCapture::count("config/nope.json"), 1u);
    EXPECT_EQ(files()->getStringFromFile(""), "");
}

TEST_F(FileUtilsTest, BytesRoundTrip) {
    // A zero byte would end a C string early, and 10 and 13 are what text mode may translate.
    // Comparing the vectors checks the length too.
    std::vector<uint8_t> bytes = {0, 1, 2, 255, 0, 10, 13};
    ASSERT_TRUE(files()->writeDataToFile(bytes, tempDir() + "/bin.dat"));
    EXPECT_EQ(files()->getDataFromFile(tempDir() + "/bin.dat"), bytes);
}

TEST_F(FileUtilsTest, RemoveFile) {
    put(tempDir() + "/gone.db", "x");
    EXPECT_TRUE(files()->removeFile(tempDir() + "/gone.db"));
    EXPECT_FALSE(fs::exists(tempDir() + "/gone.db"));
    EXPECT_FALSE(files()->removeFile(tempDir() + "/gone.db"));
    // An existing folder is refused as well, even an empty one, and has to stay in place.
    fs::create_directories(tempDir() + "/dir");
    EXPECT_FALSE(files()->removeFile(tempDir() + "/dir"));
    EXPECT_TRUE(fs::exists(tempDir() + "/dir"));
}

TEST_F(FileUtilsTest, DevicePathsLandUnderTheDeviceRoot) {
    // The root ends in a slash, so a device path is mapped by appending it without its leading
    // slash.
    const std::string root = files()->getDeviceRoot();
    EXPECT_EQ(root, tempDir() + "/device/");
    struct Case {
        const char* devicePath;
        std::string expected;
    };
    std::vector<Case> cases = {
        {"/storage/emulated/0/velmora_key.txt", root + "storage/emulated/0/velmora_key.txt"},
        {"/sdcard/x.txt", root + "sdcard/x.txt"},
        {"/tmp/swirlet_mirel_simulator_3_1767225600.csv",
         root + "tmp/swirlet_mirel_simulator_3_1767225600.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.devicePath);
        EXPECT_EQ(files()->resolveDevicePath(c.devicePath), c.expected);
        // Write, lookup, read and removal all use the device spelling, while fs::exists looks at
        // the mapped path on disk. A method that skipped the mapping would disagree with the
        // others.
        ASSERT_TRUE(files()->writeStringToFile("data", c.devicePath));
        EXPECT_TRUE(fs::exists(c.expected));
        EXPECT_TRUE(files()->isFileExist(c.devicePath));
        EXPECT_EQ(files()->getStringFromFile(c.devicePath), "data");
        EXPECT_TRUE(files()->removeFile(c.devicePath));
        EXPECT_FALSE(fs::exists(c.expected));
    }
    // The real root of the machine must not have received the file.
    EXPECT_FALSE(fs::exists("/storage/emulated/0/velmora_key.txt"));
    // Paths already inside the test's folders are left alone.
    EXPECT_EQ(files()->resolveDevicePath(tempDir() + "/x"), tempDir() + "/x");
    EXPECT_EQ(files()->resolveDevicePath("relative/x"), "relative/x");
    EXPECT_EQ(files()->getTemporaryPath(), root + "tmp/");
    EXPECT_TRUE(fs::is_directory(root + "tmp/"));
}

// However a device path is spelled, it stays under the device root.
TEST_F(FileUtilsTest, DevicePathsCannotClimbOutOfTheDeviceRoot) {
    const std::string root = files()->getDeviceRoot();
    struct Case {
        const char* devicePath;
        std::string expected;
    };
    // The first path has more steps up than folders before them; the surplus is dropped at the
    // root, leaving escape.txt. In the second, the step up cancels tmp. In the third, the single
    // dot and the doubled slash vanish.
    std::vector<Case> cases = {
        {"/storage/emulated/0/../../../../../../escape.txt", root + "escape.txt"},
        {"/tmp/../x.txt", root + "x.txt"},
        {"/sdcard/a/./b//c.txt", root + "sdcard/a/b/c.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.devicePath);
        // Checked before anything is written: a wrong answer may lie outside.
        ASSERT_EQ(files()->resolveDevicePath(c.devicePath), c.expected);
        ASSERT_TRUE(files()->writeStringToFile("data", c.devicePath));
        EXPECT_TRUE(fs::exists(c.expected));
    }
    EXPECT_FALSE(fs::exists(tempDir() + "/../escape.txt"));
}

TEST_F(FileUtilsTest, RelativeNamesCannotClimbOutOfTheWritablePath) {
    const std::string outside = tempDir() + "/../velmora-escape-relative.txt";
    // The leading step up is dropped, so the file lands in the writable path itself.
    ASSERT_TRUE(files()->writeStringToFile("data", "../velmora-escape-relative.txt"));
    // Looked up before the clean-up, which would otherwise make the check pass whatever had
    // happened.
    bool escaped = fs::exists(outside);
    std::error_code ec;
    fs::remove(outside, ec);  // a failing run cleans up after itself
    EXPECT_FALSE(escaped);
    EXPECT_TRUE(fs::exists(tempDir() + "/velmora-escape-relative.txt"));
    // One folder down and two up would end above the writable path; held at its top, the name
    // means the file just written. The test makes no folder sub, so the name is worked out without
    // needing it on disk.
    EXPECT_TRUE(files()->removeFile("sub/../../velmora-escape-relative.txt"));
}

TEST_F(FileUtilsTest, UnwritablePathFailsWithOneLogLine) {
    put(tempDir() + "/file", "x");
    // A folder cannot be made below a plain file.
    EXPECT_FALSE(files()->writeStringToFile("data", tempDir() + "/file/sub.txt"));
    // The count is exact: failing to make the folder and failing to write the file must not log a
    // line apiece.
    EXPECT_EQ(engine::LogCapture::count("FileUtils: cannot write"), 1u);
}

TEST_F(FileUtilsTest, DirectoryHelpers) {
    EXPECT_TRUE(files()->createDirectory(tempDir() + "/p/q"));
    EXPECT_TRUE(files()->isDirectoryExist(tempDir() + "/p/q"));
    // A relative folder name is looked up among the assets, as a file name is.
    EXPECT_TRUE(files()->isDirectoryExist("config"));
    EXPECT_FALSE(files()->isDirectoryExist("no-such-folder"));
}

}  // namespace
