// Leaving the game and starting it over.
#include <gtest/gtest.h>

#include "game/scenes/SceneHandOver.h"
#include "game/scenes/SceneMap.h"
#include "game/scenes/StartupFixture.h"
#include "game/utils/Utilities.h"

namespace {

class UtilitiesSessionTest : public velmora_test::StartupTest {};

TEST_F(UtilitiesSessionTest, ExitGameSavesAsAColdCloseAndEndsTheDirector) {
    player()->addCoins(77, false);
    // Overwriting the stored record first shows that the text read back below was written by
    // ExitGame's own save.
    settings().setStringForKey(Player::kPlayerDataKey, "");
    Utilities::ExitGame();
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
    EXPECT_FALSE(settings().getStringForKey(Player::kPlayerDataKey, "").empty());
    EXPECT_EQ(storedCountsOf("session|ended|cold_close"), 1u);
    // The 77 extra coins are read back after a restart, so the save holds the balance at the
    // moment of leaving.
    EXPECT_EQ(restart()->getCoins(), Player::kFreshCoins + 77);
}

TEST_F(UtilitiesSessionTest, ResetGameStartsOverOnANewTitleScene) {
    SceneMap* map = SceneMap::create();
    SceneHandOver::runFirst(map);
    ASSERT_EQ(SceneMap::lastCreated(), map);
    frame();
    player()->addCoins(500, false);
    player()->setCurrentLevelForce(9);
    Constants::_previousScene = map;
    Utilities::ResetGame();
    EXPECT_EQ(player()->getCoins(), Player::kFreshCoins);
    EXPECT_EQ(player()->getCurrentLevel(), 1);
    EXPECT_EQ(SceneMap::lastCreated(), nullptr) << "the map kept for the next visit is forgotten";
    EXPECT_EQ(Constants::_previousScene, nullptr);
    // The title is already recorded as the current scene while the fade runs, so this pointer and
    // running() differ until the transition ends.
    auto* title = dynamic_cast<SceneStart*>(Constants::_currentScene);
    ASSERT_NE(title, nullptr);
    advance(0.2);
    EXPECT_NE(running(), title);  // a 0.5 s fade
    // 0.2 s and 0.4 s make 0.6 s, which is past the end of the fade.
    advance(0.4);
    EXPECT_EQ(running(), title);
}

}  // namespace
