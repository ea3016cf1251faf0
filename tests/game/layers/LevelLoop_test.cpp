// The whole loop headless: a level started with startNewGame, won and on to
// the next level; a level lost, continued with five more moves, lost again
// and retried.
#include <gtest/gtest.h>

#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "game/core/GameState.h"
#include "game/layers/LayerBigIntroOutroFrame.h"
#include "game/layers/LayerLoseOutro.h"
#include "game/layers/LayerWonOutro.h"
#include "game/layers/LevelStartFixture.h"
#include "game/utils/ESceneTags.h"

namespace {

// Drives the flow through its buttons, with LevelOver called directly in place of playing the
// moves. Each wait has a time limit, so a step that never happens fails the test instead of
// hanging it.
class LevelLoopTest : public velmora_test::LevelStartTest {
protected:
    // Starts the level from the running scene and presses Play.
    SceneGame* enter(int level) {
        // Remembered so that the wait after Play can tell the new scene from the one it started
        // in, even if that was a game scene too.
        engine::Scene* from = running();
        EXPECT_TRUE(GameIntroOutroUIUtils::startNewGame(level, false, false));
        advance(0.7);
        EXPECT_NE(intro(), nullptr);
        // The EXPECT above only records the failure and carries on; returning null lets the
        // caller's ASSERT stop the test.
        if (intro() == nullptr) return nullptr;
        engine::testing::tapNode(intro()->getPlayButton());
        EXPECT_TRUE(engine::testing::runUntil([from] { return running() != from && dynamic_cast<SceneGame*>(running()); },
                                              3.0));
        auto* game = dynamic_cast<SceneGame*>(running());
        // The back button stays disabled during the entry sequence; waiting for it keeps LevelOver
        // from arriving in the middle of that.
        engine::testing::runUntil([] { return !CoreLibrary::isBackButtonDisabled; }, 20.0);
        return game;
    }
    // Looks the screen up by type on every poll. The lambda writes the result to the local
    // variable, so a timeout returns null.
    template <typename T>
    T* waitForScreen(double seconds) {
        T* screen = nullptr;
        engine::testing::runUntil(
            [&screen] {
                screen = engine::testing::findByType<T>();
                return screen != nullptr;
            },
            seconds);
        return screen;
    }
    static bool onMap() { return running() != nullptr && running()->getTag() == ESceneTags::MAP; }
};

TEST_F(LevelLoopTest, WinAndGoOnToTheNextLevel) {
    showMap();
    SceneGame* game = enter(2);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getLevel(), 2);
    // Set after enter(), because the target is a global of the level that is loaded.
    game->getGameState()->score = CoreLibrary::Target3Star;
    game->LevelOver(true);
    LayerWonOutro* won = waitForScreen<LayerWonOutro>(4.0);
    ASSERT_NE(won, nullptr);
    // Nothing here adds the win by hand, so the 1 must come from the LevelOver path itself.
    EXPECT_EQ(player->getLevelSuccessCount(2), 1);
    engine::testing::tapNode(won->getNextButton());
    ASSERT_TRUE(engine::testing::runUntil([] { return onMap(); }, 3.0));
    SceneGame* next = enter(3);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getLevel(), 3);
}

TEST_F(LevelLoopTest, LoseContinueWithFiveMovesLoseAgainAndRetry) {
    showMap();
    SceneGame* game = enter(4);
    ASSERT_NE(game, nullptr);
    // With no moves left, the 5 expected after continuing can only be the granted ones.
    game->getGameState()->SetMoves(0);
    game->LevelOver(false);
    LayerLoseOutro* lost = waitForScreen<LayerLoseOutro>(1.0);
    ASSERT_NE(lost, nullptr);
    engine::testing::tapNode(lost->getMovesButton());
    ASSERT_TRUE(engine::testing::runUntil(
        [game] { return engine::testing::findByName("LayerPurchaseMove", game) != nullptr; }, 1.0));
    // The buy-moves pop-up (or the sharing garden) grants five more moves.
    game->removeOutroOverlay();
    EXPECT_EQ(game->getGameState()->GetMovesLeft(), 5);
    EXPECT_FALSE(game->isLevelOver());
    // The first lose screen has slid out.
    advance(1.0);
    // The first screen must be gone before the second loss: waitForScreen goes by type alone and
    // would otherwise return the old one.
    EXPECT_EQ(engine::testing::findByType<LayerLoseOutro>(), nullptr);
    game->getGameState()->SetMoves(0);
    game->LevelOver(false);
    LayerLoseOutro* again = waitForScreen<LayerLoseOutro>(1.0);
    ASSERT_NE(again, nullptr);
    // Closing the lose screen, unlike its moves button, gives the level up and leads to the intro
    // in its retry form.
    engine::testing::tapNode(again->getFrame()->getCloseButton());
    advance(0.7);
    ASSERT_NE(intro(), nullptr);
    EXPECT_TRUE(intro()->isRetry());
    engine::testing::tapNode(intro()->getPlayButton());
    // The lost level is a SceneGame too, so the wait also requires a scene other than the old one.
    EXPECT_TRUE(engine::testing::runUntil(
        [game] { return running() != game && dynamic_cast<SceneGame*>(running()) != nullptr; }, 3.0));
    EXPECT_EQ(static_cast<SceneGame*>(running())->getLevel(), 4);
}

}  // namespace
