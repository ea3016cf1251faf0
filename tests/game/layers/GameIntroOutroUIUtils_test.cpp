// The one entry to a level: its roads, the switch to the game scene and the
// way back to the map.
#include "game/utils/GameIntroOutroUIUtils.h"

#include <gtest/gtest.h>

#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "game/core/GameState.h"
#include "game/layers/LayerBigIntroOutroFrame.h"
#include "game/layers/LevelStartFixture.h"
#include "game/utils/ESceneTags.h"

namespace {

using velmora_test::LevelStartTest;

class StartNewGameTest : public LevelStartTest {};

TEST_F(StartNewGameTest, Roads) {
    // Where a start leads: nowhere, to the out-of-lives pop-up, to the map's wheel, directly into
    // the game or to the intro layer.
    enum Road { None, OutOfLives, Wheel, Straight, Intro };
    struct Case {
        const char* name;
        int level;
        bool onMap;
        int lives;
        int earlierTries;
        bool started;
        Road road;
    };
    const Case cases[] = {
        {"beyond the last level", 37, true, 5, 0, false, None},
        {"a level that cannot be loaded", 0, true, 5, 0, false, None},
        {"no life on the map", 4, true, 0, 0, false, OutOfLives},
        {"no life in a game", 4, false, 0, 0, false, OutOfLives},
        {"level 1", 1, true, 5, 0, true, Straight},
        {"level 2", 2, true, 5, 0, true, Intro},
        {"level 11 first try on the map", 11, true, 5, 0, true, Wheel},
        {"level 11 again", 11, true, 5, 1, true, Intro},
        {"level 11 first try elsewhere", 11, false, 5, 0, true, Intro},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The next screen and the opened flag are static and outlive a case, so they are cleared
        // before each one.
        GameIntroOutroUIUtils::reset();
        // Three rows use level 11, and the wheel's row counts a try itself. The reset keeps that
        // try from turning a later first try into a repeat.
        player->resetLevelData(c.level);
        for (int i = 0; i < c.earlierTries; ++i) player->addLevelTry(c.level);
        player->setLife(c.lives, true);
        velmora_test::TestMap* map = nullptr;
        if (c.onMap) {
            map = showMap();
        } else {
            auto* other = engine::Scene::create();
            other->setTag(5);
            show(other);
        }
        engine::RefPtr<engine::Scene> held(running());  // read after a level start may replace it
        engine::Scene* before = held.get();
        EXPECT_EQ(GameIntroOutroUIUtils::startNewGame(c.level, false, false), c.started);
        advance(0.7);
        // Looked up on the scene that was running before the start, since the running one may have
        // changed. The intro uses tag 1 too, so the name has to tell the out-of-lives pop-up
        // apart.
        engine::Node* popup = before->getChildByTag(1);
        EXPECT_EQ(popup != nullptr && popup->getName() == "LayerOutOfLives", c.road == OutOfLives);
        EXPECT_EQ(GameIntroOutroUIUtils::getLayerIntro() != nullptr, c.road == Intro);
        // The wheel and out-of-lives records belong to the test map, so the rows elsewhere have
        // nothing to read here.
        if (map != nullptr) {
            EXPECT_EQ(map->spinWheelOpened, c.road == Wheel ? 1 : 0);
            EXPECT_EQ(map->outOfLivesShown, c.road == OutOfLives);
        }
        // Only the intro keeps a scene waiting; the wheel's road lets it go.
        EXPECT_EQ(GameIntroOutroUIUtils::nextScreen != nullptr, c.road == Intro);
        // The direct road needs no tap: the game scene follows by itself, and the level already
        // counts as opened.
        if (c.road == Straight) {
            EXPECT_TRUE(waitForGame());
            EXPECT_TRUE(GameIntroOutroUIUtils::levelOpened);
        }
        if (c.road == Wheel) {
            // The row began with no tries, so the start counted one even though the wheel opened
            // instead of the game.
            EXPECT_EQ(player->getLevelTries(11), 1);
        }
    }
}

TEST_F(StartNewGameTest, PlaySwitchesToTheGameSceneAfterTheIntroLeaves) {
    givePowerups(2);
    CoreLibrary::currentLevel = 10;
    velmora_test::TestMap* map = showMap();
    const engine::RefPtr<velmora_test::TestMap> keepMap(map);  // read after the game replaces it
    ASSERT_TRUE(GameIntroOutroUIUtils::startNewGame(12, false, false));
    advance(0.7);
    LayerIntro* shown = intro();
    ASSERT_NE(shown, nullptr);
    // Taken before Play, to show later that the scene prepared behind the intro is the very one
    // that runs.
    SceneGame* next = GameIntroOutroUIUtils::nextScreen;
    shown->onPremPowerupsPreSelect(nullptr, 2, 1);
    engine::testing::tapNode(shown->getPlayButton());
    // The flag is set by the tap itself, while the map is still the running scene.
    EXPECT_TRUE(GameIntroOutroUIUtils::levelOpened);
    // The chosen power-up reaches the play state when the intro has left,
    // before the game scene's init builds the board.
    advance(0.7);
    EXPECT_EQ(next->getGameState()->introPowerupsSelected, std::vector<int32_t>{2});
    EXPECT_EQ(next->getGrid(), nullptr);
    EXPECT_EQ(running(), map);
    // A second Play press does nothing.
    GameIntroOutroUIUtils::displayNextScreen(nullptr);
    EXPECT_TRUE(waitForGame());
    // The repeated press in between neither replaced the prepared scene nor stopped the switch.
    EXPECT_EQ(running(), next);
    EXPECT_TRUE(map->inputLocked);
    EXPECT_EQ(Constants::_previousScene, map);
    EXPECT_EQ(Constants::_currentScene, next);
}

TEST_F(StartNewGameTest, RetryAndSuggestReachTheIntro) {
    givePowerups(1);
    // Suggested item 4 corresponds to slot 2 of the intro, which is why slot 2 is expected to be
    // selected and marked below.
    DynamicTuningTableManager::suggestedItemId = 4;
    showMap();
    // The second argument makes the intro a retry, which changes the label on its play button; the
    // third lets it preselect the suggested item.
    ASSERT_TRUE(GameIntroOutroUIUtils::startNewGame(12, true, true));
    ASSERT_NE(intro(), nullptr);
    EXPECT_TRUE(intro()->isRetry());
    EXPECT_NE(engine::testing::findLabelContaining("Retry", intro()->getPlayButton()), nullptr);
    EXPECT_TRUE(intro()->isSelected(2));
    EXPECT_FALSE(intro()->isSelected(0));
    EXPECT_TRUE(intro()->getSelectedMark(2)->isVisible());
    EXPECT_EQ(CoreLibrary::previousLevel, 12);
}

TEST_F(StartNewGameTest, WithoutSuggestNothingIsPreselected) {
    givePowerups(1);
    // The same suggestion as in the test before, so the third argument of startNewGame alone makes
    // the difference.
    DynamicTuningTableManager::suggestedItemId = 4;
    showMap();
    ASSERT_TRUE(GameIntroOutroUIUtils::startNewGame(12, false, false));
    for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(intro()->isSelected(slot));
    EXPECT_NE(engine::testing::findLabelContaining("Play", intro()->getPlayButton()), nullptr);
}

TEST_F(StartNewGameTest, ClosingTheIntroOnTheMapLetsTheSceneGoAndFreesTheMap) {
    velmora_test::TestMap* map = showMap();
    // Locked by hand, so that the unlocked state checked below can only come from closing the
    // intro.
    map->inputLocked = true;
    ASSERT_TRUE(GameIntroOutroUIUtils::startNewGame(3, false, false));
    advance(0.7);
    // Read before the close, so the count checked at the end cannot come from closing.
    const int tries = player->getLevelTries(3);
    LayerIntro* shown = intro();
    engine::testing::tapNode(shown->getFrame()->getCloseButton());
    // The waiting scene is let go and the map freed at the tap, without waiting for the pop-up to
    // leave.
    EXPECT_EQ(GameIntroOutroUIUtils::nextScreen, nullptr);
    EXPECT_TRUE(map->scrollEnabled);
    EXPECT_FALSE(map->inputLocked);
    // The intro leaves over some time, so its removal is polled for up to two seconds.
    EXPECT_TRUE(engine::testing::runUntil([map] { return map->getChildByTag(1) == nullptr; }, 2.0));
    EXPECT_EQ(running(), map);
    EXPECT_EQ(intro(), nullptr);
    // The try was counted when the scene was built.
    EXPECT_EQ(tries, 1);
}

TEST_F(StartNewGameTest, TheCloseButtonWaitsWhileAPopupOpenedFromTheFrameShows) {
    velmora_test::TestMap* map = showMap();
    ASSERT_TRUE(GameIntroOutroUIUtils::startNewGame(3, false, false));
    advance(0.7);
    LayerIntro* shown = intro();
    // Stands for a pop-up opened from the frame; no real one is needed, because the close button
    // goes by this flag.
    shown->getFrame()->setChildPopupOpen(true);
    engine::testing::tapNode(shown->getFrame()->getCloseButton());
    // Long enough for a close that had wrongly begun to show, so finding the intro still there
    // means the tap was ignored.
    advance(1.0);
    EXPECT_EQ(intro(), shown);
    EXPECT_NE(map->getChildByTag(1), nullptr);
    // The count refresh after that pop-up lets the close button work again.
    shown->updatePowerupCount();
    engine::testing::tapNode(shown->getFrame()->getCloseButton());
    EXPECT_TRUE(engine::testing::runUntil([map] { return map->getChildByTag(1) == nullptr; }, 2.0));
}

TEST_F(StartNewGameTest, ClosingTheIntroOverAGameSceneGoesToTheMap) {
    SceneGame* game = showGame(3);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(GameIntroOutroUIUtils::startNewGame(3, true, false));
    advance(0.7);
    // The back key closes the intro as its button does. Over a game scene there is no map
    // underneath to return to, so closing has to bring up the map scene.
    engine::testing::pressBack();
    EXPECT_TRUE(engine::testing::runUntil(
        [] { return running() != nullptr && running()->getTag() == ESceneTags::MAP; }, 2.0));
    EXPECT_EQ(Constants::_previousScene, game);
    EXPECT_EQ(GameIntroOutroUIUtils::nextScreen, nullptr);
}

TEST_F(StartNewGameTest, LevelOneStartsAtOnceWithoutIntro) {
    showMap();
    ASSERT_TRUE(GameIntroOutroUIUtils::startNewGame(1, false, false));
    // Checked before any time passes, so an intro that appeared and left again quickly would still
    // be noticed.
    EXPECT_EQ(intro(), nullptr);
    EXPECT_TRUE(waitForGame());
    // The cast relies on the running scene being the game scene, which waitForGame has just waited
    // for.
    EXPECT_EQ(static_cast<SceneGame*>(running())->getLevel(), 1);
}

}  // namespace
