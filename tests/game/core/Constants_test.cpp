#include "game/core/Constants.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/platform/FileUtils.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GlobalRefrences.h"
#include "support/EngineTest.h"

namespace {

class ConstantsTest : public velmora_test::EngineTest {};

// The art is filed under these names; the game data and the art rely on
// them, so they are pinned here once. The colour tiles' pictures are checked
// where the tile library hands them out.
TEST_F(ConstantsTest, AssetNamesTheArtIsFiledUnder) {
    const struct {
        const std::string& member;
        const char* text;
    } rows[] = {
        {Constants::ButtonStart, "start_game_btn.png"},
        {Constants::ButtonExit, "buttons/common/exit_button.png"},
        {Constants::ButtonAdmin, "buttons/admin/admin.png"},
        {Constants::ButtonShareApp, "buttons/common/share_app.png"},
        {Constants::ButtonWifiDirect, "buttons/map/sharing_garden.png"},
        {Constants::ButtonViewNeighbors, "neighbors.png"},
        {Constants::ButtonResetData, "buttons/common/reset_data.png"},
        {Constants::AudioMatch, "match.mp3"},
        {Constants::AssetGBTile, "BackTile.png"},
        {Constants::AssetColorTileWhite, "powdertile.png"},
        {Constants::AssetTileMaster, "Tiles/Swirlet_Tiles.png"},
        {Constants::AssetTileMasterPlist, "Tiles/Swirlet_Tiles.plist"},
        {Constants::AssetGridBoard, "gridboardbwSmall.png"},
        {Constants::AssetObjectiveBoard, "Objective1_Ghost_Small.png"},
        {Constants::AssetObjective1Tiles, "Objective1_Tiles.png"},
        {Constants::AssetEffects, "effects.png"},
        {Constants::AssetEffectsPlist, "effects.plists"},
        {Constants::AssetEmitter, "emitter.png"},
        {Constants::AssetPowerups, "Powerups.png"},
        {Constants::AssetBlocker01, "blocker_cage.png"},
        {Constants::AssetBlocker02, "blocker_level_1.png"},
        {Constants::AssetBlocker03, "blocker_level_2.png"},
        {Constants::AssetBlocker04, "blocker_level_3.png"},
        {Constants::AssetBlocker05, "blocker_level_4.png"},
        {Constants::AssetBlocker06, "blocker_level_5.png"},
        {Constants::AssetBlocker07, "blocker_leaf.png"},
        {Constants::AssetBlocker08, "blocker_level_1.png"},
        {Constants::AssetFrost03, "frost03.png"},
        {Constants::AssetFrost04, "frost04.png"},
        {Constants::AssetFrost05, "frost05.png"},
        {Constants::AssetFrost06, "frost06.png"},
        {Constants::AssetFrost07, "frost07.png"},
        {Constants::AssetFrost08, "frost08.png"},
    };
    for (const auto& row : rows) EXPECT_EQ(row.member, row.text);
    // The first two frost layers have no art of their own: they show the white tile.
    EXPECT_EQ(Constants::AssetFrost01, Constants::AssetColorTileWhite);
    EXPECT_EQ(Constants::AssetFrost02, Constants::AssetColorTileWhite);
}

// The six tile colours as the art direction gives them, in 0..255.
TEST_F(ConstantsTest, EveryTileColour) {
    const struct {
        const engine::Color4F& colour;
        float r, g, b;
    } rows[] = {
        {Constants::blue, 0.f, 146.f, 254.f},  {Constants::red, 255.f, 0.f, 0.f},
        {Constants::orange, 255.f, 125.f, 0.f}, {Constants::green, 47.f, 197.f, 1.f},
        {Constants::yellow, 255.f, 220.f, 0.f}, {Constants::pink, 255.f, 73.f, 254.f},
    };
    for (const auto& row : rows) {
        EXPECT_FLOAT_EQ(row.colour.r, row.r / 255.f);
        EXPECT_FLOAT_EQ(row.colour.g, row.g / 255.f);
        EXPECT_FLOAT_EQ(row.colour.b, row.b / 255.f);
        EXPECT_FLOAT_EQ(row.colour.a, 1.f);
    }
}

TEST_F(ConstantsTest, FontsFilesAndPlacements) {
    EXPECT_EQ(Constants::UIFont, "fonts/Boogaloo-Regular.ttf");
    EXPECT_EQ(Constants::DefaultFont, Constants::UIFont);
    // The game data the game reads is shipped under these names.
    auto* files = engine::FileUtils::getInstance();
    EXPECT_TRUE(files->isFileExist(Constants::LevelDataFile)) << Constants::LevelDataFile;
    EXPECT_TRUE(files->isFileExist(Constants::ExperimentsFile)) << Constants::ExperimentsFile;
    // The ad network knows the rewarded-video placements by these names.
    EXPECT_STREQ(Constants::rewardedAdszoneCoin, "rewardedVideoCoin");
    EXPECT_STREQ(Constants::rewardedAdszonePowerup, "rewardedVideoPowerup");
    EXPECT_EQ(Constants::rewardedAdsPerDay, 10);
    EXPECT_EQ(Constants::rewardedAdsPerSession, 2);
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
    EXPECT_EQ(GlobalRefrences::layerSharingGarden, nullptr);
    EXPECT_EQ(sizeof devicesList / sizeof devicesList[0], 5u);
    for (const std::string& slot : devicesList) EXPECT_TRUE(slot.empty());
}

}  // namespace
