/*
 * Checks which map textures Utilities loads ahead and which it lets go. The fixture writes a map
 * of six pieces, each naming one picture beside its background, and the tests look up file paths
 * as keys in the TextureCache. That cache is a shared singleton, so it is destroyed before and
 * after every test; a texture left over from elsewhere would falsify the checks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AssetFolder.h"
#include "LevelDataReset.h"
#include "engine/scene/TextureCache.h"
#include "support/EngineTest.h"

namespace {

class UtilitiesMapAssetsTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetLevelData();
        engine::TextureCache::destroyInstance();
        assets_ = std::make_unique<AssetFolder>(tempDir());
        assets_->write("map/maps.json", "{\"mapcount\": 6}");
        for (int n = 1; n <= 6; ++n) {
            assets_->write("map/map_" + std::to_string(n) + "/map_desc.json",
                           "{\"map_index\": " + std::to_string(n) +
                               ", \"child_images\": [{\"name\": \"map/map_" + std::to_string(n) +
                               "/tree.png\", \"posX\": 0, \"posY\": 0, \"shaderOffset\": 0}]}");
        }
    }
    void TearDown() override {
        engine::TextureCache::destroyInstance();
        EngineTest::TearDown();
    }
    static bool cached(const std::string& key) {
        return engine::TextureCache::getInstance()->getTextureForKey(key) != nullptr;
    }
    static std::string background(int n) { return "map/map_" + std::to_string(n) + "/mapbg.jpg"; }
    std::unique_ptr<AssetFolder> assets_;
};

TEST_F(UtilitiesMapAssetsTest, PrefetchAsksForTheWindowsBackgrounds) {
    CoreLibrary::mapStartIndex = 3;  // window 4 to 8, cut to the six pieces
    Utilities::prefetchMapAssets();
    // Time is stepped forward before the check, so that the requested loads can finish.
    advance(0.1);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(cached(background(n)), n >= 4) << n;
}

TEST_F(UtilitiesMapAssetsTest, ReleaseDropsBackgroundsAndPicturesOfThePiecesLeft) {
    auto* cache = engine::TextureCache::getInstance();
    for (int n = 1; n <= 4; ++n) {
        cache->addImage(background(n));
        cache->addImage("map/map_" + std::to_string(n) + "/tree.png");
    }
    // With equal arguments nothing is left behind, so all 4 * 2 = 8 textures stay.
    Utilities::removeUnusedSceneMapAssets(2, 2);
    EXPECT_EQ(cache->getTextureCount(), 8u);
    // Going from 0 to 2 leaves pieces 1 and 2 behind. Background and tree of each are dropped, and
    // 8 - 4 = 4 textures remain.
    Utilities::removeUnusedSceneMapAssets(0, 2);
    EXPECT_FALSE(cached(background(1)));
    EXPECT_FALSE(cached("map/map_2/tree.png"));
    EXPECT_TRUE(cached(background(3)));
    EXPECT_TRUE(cached("map/map_3/tree.png"));
    EXPECT_EQ(cache->getTextureCount(), 4u);
}

}  // namespace
