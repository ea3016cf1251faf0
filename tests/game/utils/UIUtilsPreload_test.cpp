// The sprite sheets each scene loads, and the map's shader texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssetFolder.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/utils/UIUtils.h"
#include "support/EngineTest.h"

namespace {

using Sheets = std::vector<std::string>;

// The shader texts are static members and the frame cache is a singleton, so both outlive a test.
// The fixture clears the texts before and after each test and drops the cache afterwards.
class UIUtilsPreloadTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CoreLibrary::shaderFrag.clear();
        CoreLibrary::shaderVertMVP.clear();
        CoreLibrary::shaderVertNoMVP.clear();
    }
    void TearDown() override {
        CoreLibrary::shaderFrag.clear();
        CoreLibrary::shaderVertMVP.clear();
        CoreLibrary::shaderVertNoMVP.clear();
        // Without this, sheets loaded by one test would still count as loaded in the next, and the
        // checks that a sheet is absent would fail.
        engine::SpriteFrameCache::destroyInstance();
        EngineTest::TearDown();
    }
    static bool loaded(const std::string& sheet) {
        return engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(sheet);
    }
};

TEST_F(UIUtilsPreloadTest, SheetsPerScene) {
    // The lists are compared as vectors, so the order of the sheets matters as well as their
    // names.
    const Sheets title{"spritesheets/UI_SS_LevelInfoElements1.plist", "spritesheets/UI_SS_CommonElements.plist"};
    const Sheets admin{"spritesheets/UI_SS_LevelInfoElements1.plist"};
    const Sheets map{"spritesheets/UI_SS_MapElements.plist",     "spritesheets/UI_SS_CommonElements.plist",
                     "spritesheets/UI_SS_LevelInfoElements1.plist", "spritesheets/Setting_Screen.plist",
                     "spritesheets/UI_SS_Nodes.plist",           "spritesheets/UI_SS_BookElements.plist"};
    const Sheets game{"spritesheets/UI_SS_MapElements.plist",
                      "spritesheets/UI_SS_CommonElements.plist",
                      Constants::AssetTileMasterPlist,
                      "spritesheets/UI_SS_GameBoardElements.plist",
                      "Tiles/butterfly.plist",
                      "spritesheets/UI_SS_LevelInfoElements1.plist",
                      "spritesheets/Setting_Screen.plist",
                      "spritesheets/UI_SS_MatkaElements.plist",
                      "spritesheets/UI_SS_DropElements.plist"};
    // The tags are plain integers cast to the enum, so values with no sheets can be tried too: 3,
    // 7, 0 and 99 must give an empty list. 4 and 6 share one list.
    const struct {
        int tag;
        Sheets sheets;
    } cases[] = {{1, map}, {2, game}, {3, {}}, {4, admin}, {5, title}, {6, admin}, {7, {}}, {0, {}}, {99, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(UIUtils::frameAssetsFor(static_cast<ESceneTags::Tag>(c.tag)), c.sheets);
    }
}

TEST_F(UIUtilsPreloadTest, PreloadingPutsTheScenesSheetsInTheFrameCache) {
    UIUtils::preloadFrameAssets(ESceneTags::START);
    EXPECT_TRUE(loaded("spritesheets/UI_SS_LevelInfoElements1.plist"));
    EXPECT_TRUE(loaded("spritesheets/UI_SS_CommonElements.plist"));
    // This sheet is in the map and game lists but not in this scene's, so it shows that only the
    // scene's own list is loaded.
    EXPECT_FALSE(loaded("spritesheets/UI_SS_MapElements.plist"));
    // A sheet that is not there is one log line, not a failure.
    EXPECT_EQ(engine::LogCapture::count("UI_SS_CommonElements.plist"), 1u);
}

TEST_F(UIUtilsPreloadTest, LoadingAndSketchbookScenesPreloadNothing) {
    UIUtils::preloadFrameAssets(ESceneTags::LOADING);
    UIUtils::preloadFrameAssets(ESceneTags::SKETCHBOOK);
    UIUtils::preloadFrameAssets(static_cast<ESceneTags::Tag>(42));
    for (const std::string& sheet : UIUtils::frameAssetsFor(ESceneTags::GAME)) EXPECT_FALSE(loaded(sheet)) << sheet;
    // The stronger check: an attempt to load a missing sheet leaves a log line, so an empty log
    // shows that no such attempt was made.
    EXPECT_TRUE(engine::LogCapture::lines().empty());
}

TEST_F(UIUtilsPreloadTest, TheMapReadsItsThreeShaderTexts) {
    AssetFolder assets(tempDir());
    // Each file gets a different text, so swapping the two vertex shaders, whose names differ only
    // at the end, would be noticed.
    assets.write("shaders/new_gray_scale.frag", "frag text");
    assets.write("shaders/positionTextureColor_MVP.vert", "mvp text");
    assets.write("shaders/positionTextureColor_noMVP.vert", "no mvp text");
    UIUtils::preloadShaders(ESceneTags::MAP);
    EXPECT_EQ(CoreLibrary::shaderFrag, "frag text");
    EXPECT_EQ(CoreLibrary::shaderVertMVP, "mvp text");
    EXPECT_EQ(CoreLibrary::shaderVertNoMVP, "no mvp text");
}

TEST_F(UIUtilsPreloadTest, OtherScenesReadNoShader) {
    AssetFolder assets(tempDir());
    assets.write("shaders/new_gray_scale.frag", "frag text");
    // The fragment file does exist, so a scene that read it would leave "frag text" here, and one
    // that only cleared the member would leave an empty string. "kept" rules out both.
    CoreLibrary::shaderFrag = "kept";
    for (auto tag : {ESceneTags::GAME, ESceneTags::LOADING, ESceneTags::START, ESceneTags::ADMIN,
                     ESceneTags::SKETCHBOOK}) {
        UIUtils::preloadShaders(tag);
        EXPECT_EQ(CoreLibrary::shaderFrag, "kept");
    }
}

TEST_F(UIUtilsPreloadTest, AMissingShaderIsOneLogLineAndAnEmptyText) {
    AssetFolder assets(tempDir());
    assets.write("shaders/new_gray_scale.frag", "frag text");
    assets.write("shaders/positionTextureColor_noMVP.vert", "no mvp text");
    // The old text must not survive a failed read: "stale" becomes empty. The other two files
    // still load, so one missing file does not stop the rest.
    CoreLibrary::shaderVertMVP = "stale";
    UIUtils::preloadShaders(ESceneTags::MAP);
    EXPECT_EQ(CoreLibrary::shaderFrag, "frag text");
    EXPECT_EQ(CoreLibrary::shaderVertMVP, "");
    EXPECT_EQ(CoreLibrary::shaderVertNoMVP, "no mvp text");
    EXPECT_EQ(engine::LogCapture::count("positionTextureColor_MVP.vert"), 1u);
}

TEST_F(UIUtilsPreloadTest, TheShippedShadersLoad) {
    // No AssetFolder is set up, so this reads the real shader files. Only a GLSL built-in name is
    // looked for in each, which leaves the rest of the text free to change.
    UIUtils::preloadShaders(ESceneTags::MAP);
    EXPECT_NE(CoreLibrary::shaderFrag.find("gl_FragColor"), std::string::npos);
    EXPECT_NE(CoreLibrary::shaderVertMVP.find("gl_Position"), std::string::npos);
    EXPECT_NE(CoreLibrary::shaderVertNoMVP.find("gl_Position"), std::string::npos);
    // Both vertex texts contain gl_Position, so only this check would notice one file being loaded
    // into both members.
    EXPECT_NE(CoreLibrary::shaderVertMVP, CoreLibrary::shaderVertNoMVP);
}

}  // namespace
