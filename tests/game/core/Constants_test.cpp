#include "game/core/Constants.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/core/CoreLibrary.h"
#include "support/EngineTest.h"

namespace {

class ConstantsTest : public velmora_test::EngineTest {};

TEST_F(ConstantsTest, FrostCopiesOfTheWhiteTileAreFilled) {
    EXPECT_EQ(Constants::AssetColorTileWhite, "powdertile.png");
    EXPECT_EQ(Constants::AssetFrost01, Constants::AssetColorTileWhite);
    EXPECT_EQ(Constants::AssetFrost02, Constants::AssetColorTileWhite);
    EXPECT_EQ(Constants::AssetFrost08, "frost08.png");
    EXPECT_EQ(Constants::AssetBlocker08, Constants::AssetBlocker02);
    EXPECT_EQ(Constants::AssetBlocker06, "blocker_level_5.png");
    EXPECT_EQ(Constants::AssetTile08, "tile08.png");
}

TEST_F(ConstantsTest, FontsFilesAndPlacements) {
    EXPECT_EQ(Constants::UIFont, "fonts/Boogaloo-Regular.ttf");
    EXPECT_EQ(Constants::DefaultFont, Constants::UIFont);
    EXPECT_EQ(Constants::LevelDataFile, "config/levels.json");
    EXPECT_EQ(Constants::ExperimentsFile, "config/experiments.json");
    EXPECT_STREQ(Constants::rewardedAdszoneCoin, "rewardedVideoCoin");
    EXPECT_STREQ(Constants::rewardedAdszonePowerup, "rewardedVideoPowerup");
    EXPECT_EQ(Constants::rewardedAdsPerDay, 10);
    EXPECT_EQ(Constants::rewardedAdsPerSession, 2);
}

TEST_F(ConstantsTest, TileColours) {
    EXPECT_FLOAT_EQ(Constants::blue.g, 146.f / 255.f);
    EXPECT_FLOAT_EQ(Constants::green.r, 47.f / 255.f);
    EXPECT_FLOAT_EQ(Constants::pink.b, 254.f / 255.f);
    for (const auto* c : {&Constants::blue, &Constants::red, &Constants::orange,
                          &Constants::green, &Constants::yellow, &Constants::pink})
        EXPECT_FLOAT_EQ(c->a, 1.f);
}

TEST_F(ConstantsTest, CoreLibraryStartsWithItsLoadValues) {
    EXPECT_EQ(CoreLibrary::maxLevels, 0);
    EXPECT_EQ(CoreLibrary::mapCount, -1);
    EXPECT_EQ(CoreLibrary::internetStatusOnStart, "n/a");
    EXPECT_EQ(CoreLibrary::Difficulty, 2);
    EXPECT_EQ(CoreLibrary::levelEndAssistanceFactor, 1);
    EXPECT_EQ(CoreLibrary::mapMovement, 3);
    EXPECT_FALSE(CoreLibrary::isBackButtonDisabled);
    EXPECT_TRUE(CoreLibrary::slideOverlayStack.empty());
    EXPECT_EQ(Constants::_currentScene, nullptr);
    EXPECT_EQ(Constants::_previousScene, nullptr);
}

}  // namespace
