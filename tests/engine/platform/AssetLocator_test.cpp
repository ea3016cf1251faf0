/*
 * Pins down where the assets folder is looked for: an explicit override wins over the environment
 * variable, and the source tree is the last candidate. That tree is found by climbing from a
 * folder to the nearest CMakeCache.txt and reading its home directory entry. Override and variable
 * belong to the process, so the fixture clears both after a test.
 */
#include "engine/platform/AssetLocator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/EngineTest.h"

namespace fs = std::filesystem;
namespace AssetLocator = engine::AssetLocator;

namespace {

class AssetLocatorTest : public velmora_test::EngineTest {
protected:
    void TearDown() override {
        // An empty override means that none is set.
        AssetLocator::setOverride("");
        unsetenv("VELMORA_ASSETS_DIR");
        velmora_test::EngineTest::TearDown();
    }
    void writeCache(const std::string& folder, const std::string& body) {
        fs::create_directories(folder);
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // lookup reads it.
        std::ofstream(folder + "/CMakeCache.txt") << body;
    }
};

TEST_F(AssetLocatorTest, AProgramInABuildFolderFindsItsSourceTree) {
    // This test program lives in the build folder of this very source tree.
    const std::string assets = sourceDir() + "/assets";
    auto all = AssetLocator::candidates();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(fs::path(all.back()), fs::path(assets));
    EXPECT_TRUE(fs::equivalent(AssetLocator::sourceTreeOfBuildFolder(AssetLocator::programFolder()), sourceDir()));
}

TEST_F(AssetLocatorTest, TheOverrideWinsEvenWhenMissing) {
    AssetLocator::setOverride(tempDir() + "/nowhere");
    // The test never creates this folder: an override is returned without falling back to a folder
    // that exists.
    EXPECT_EQ(AssetLocator::find(), tempDir() + "/nowhere");
    EXPECT_EQ(AssetLocator::candidates().front(), tempDir() + "/nowhere");
    AssetLocator::setOverride("");
    EXPECT_NE(AssetLocator::find(), tempDir() + "/nowhere");
}

TEST_F(AssetLocatorTest, TheEnvironmentOverridesWhenNothingIsSet) {
    setenv("VELMORA_ASSETS_DIR", tempDir().c_str(), 1);
    EXPECT_EQ(AssetLocator::find(), tempDir());
    AssetLocator::setOverride(tempDir() + "/chosen");
    EXPECT_EQ(AssetLocator::find(), tempDir() + "/chosen");
}

TEST_F(AssetLocatorTest, TheNearestCacheAboveAFolderNamesTheSourceTree) {
    writeCache(tempDir() + "/outer", "CMAKE_HOME_DIRECTORY:INTERNAL=/far/away\n");
    // Two decoys stand before the real entry: a comment, and a key that merely begins with the
    // wanted name. Matching the bare prefix would give /wrong.
    writeCache(tempDir() + "/outer/build",
               "# comment\nCMAKE_HOME_DIRECTORY_X:STRING=/wrong\nCMAKE_HOME_DIRECTORY:INTERNAL=/src/velmora\n");
    fs::create_directories(tempDir() + "/outer/build/tools/velmora");
    // Two steps up, from velmora over tools, reach the cache in build, and the search stops there.
    // Starting in outer gives that folder's own cache, since the search does not go down.
    EXPECT_EQ(AssetLocator::sourceTreeOfBuildFolder(tempDir() + "/outer/build/tools/velmora"), "/src/velmora");
    EXPECT_EQ(AssetLocator::sourceTreeOfBuildFolder(tempDir() + "/outer/build"), "/src/velmora");
    EXPECT_EQ(AssetLocator::sourceTreeOfBuildFolder(tempDir() + "/outer"), "/far/away");
}

TEST_F(AssetLocatorTest, NoCacheMeansNoSourceTree) {
    fs::create_directories(tempDir() + "/plain/bin");
    EXPECT_EQ(AssetLocator::sourceTreeOfBuildFolder(tempDir() + "/plain/bin"), "");
    EXPECT_EQ(AssetLocator::sourceTreeOfBuildFolder(""), "");
    // A cache without the home directory entry counts as no answer, just like a missing cache.
    writeCache(tempDir() + "/odd", "SOMETHING:STRING=else\n");
    EXPECT_EQ(AssetLocator::sourceTreeOfBuildFolder(tempDir() + "/odd"), "");
}

}  // namespace
