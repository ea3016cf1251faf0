/*
 * Checks the helpers that combine the map data with the player's own progress.
 * setMapIndexForSceneMap first moves the player on if the current level has been won, and then
 * picks the map window for the resulting level. currentMasterSwirletMapId takes the level from the
 * player in the same way. The fixture supplies six pieces of ten levels and a matching maxLevels.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AssetFolder.h"
#include "LevelDataReset.h"
#include "../model/PlayerFixture.h"

namespace {

class UtilitiesMapWindowTest : public velmora_test::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        resetLevelData();
        // Matches the last level of the sixth piece and is the limit above which the player is not
        // raised.
        CoreLibrary::maxLevels = 60;
        assets_ = std::make_unique<AssetFolder>(tempDir());
        // Six pieces of ten levels each.
        assets_->write("map/maps.json", "{\"mapcount\": 6}");
        for (int n = 1; n <= 6; ++n) {
            assets_->write("map/map_" + std::to_string(n) + "/map_desc.json",
                           "{\"map_index\": " + std::to_string(n) + ", \"lvl_start\": " +
                               std::to_string(10 * n - 9) + ", \"lvl_end\": " +
                               std::to_string(10 * n) + "}");
        }
    }
    std::unique_ptr<AssetFolder> assets_;
};

TEST_F(UtilitiesMapWindowTest, WonCurrentLevelMovesThePlayerOn) {
    ASSERT_TRUE(player()->setCurrentLevelForce(40));
    // Level 40 is the last one of piece 4. Moving on to 41 also crosses into piece 5, so the level
    // must be raised before the window is chosen; the other order would leave the start at 0.
    player()->addLevelSuccess(40);
    Utilities::setMapIndexForSceneMap();
    EXPECT_EQ(player()->getCurrentLevel(), 41);
    EXPECT_EQ(CoreLibrary::mapStartIndex, 3);  // piece 5: window 4-8
    EXPECT_EQ(CoreLibrary::levelStartIndex, 40);
}

TEST_F(UtilitiesMapWindowTest, UnwonLevelKeepsItsWindow) {
    ASSERT_TRUE(player()->setCurrentLevelForce(40));
    Utilities::setMapIndexForSceneMap();
    EXPECT_EQ(player()->getCurrentLevel(), 40);
    EXPECT_EQ(CoreLibrary::mapStartIndex, 0);
    EXPECT_EQ(CoreLibrary::levelStartIndex, 0);
}

TEST_F(UtilitiesMapWindowTest, LastLevelIsNeverRaised) {
    ASSERT_TRUE(player()->setCurrentLevelForce(60));
    // The level is won, but 60 equals maxLevels and there is no level 61 to go to.
    player()->addLevelSuccess(60);
    Utilities::setMapIndexForSceneMap();
    EXPECT_EQ(player()->getCurrentLevel(), 60);
}

TEST_F(UtilitiesMapWindowTest, MasterPatternIdFollowsThePlayersLevel) {
    for (int start : {1, 21, 41}) {
        MasterSwirlet m;
        m.start_lvl = start;
        CoreLibrary::masterSwirlets.push_back(m);
    }
    ASSERT_TRUE(player()->setCurrentLevelForce(21));
    // A start counts once the level has passed it: at 21 just the start 1 lies below, at 22 the
    // start 21 does too.
    EXPECT_EQ(Utilities::currentMasterSwirletMapId(), 1);
    ASSERT_TRUE(player()->setCurrentLevelForce(22));
    EXPECT_EQ(Utilities::currentMasterSwirletMapId(), 2);
}

}  // namespace
