// The level-lost screen: the save on entry, "+5 Moves", and the close that
// leads to a retry or to the lose tip.
#include "game/layers/LayerLoseOutro.h"

#include <gtest/gtest.h>

#include "engine/platform/SettingsStore.h"
#include "engine/scene/Label.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "game/core/GameState.h"
#include "game/layers/LayerBigIntroOutroFrame.h"
#include "game/layers/LayerLevelLoseTip.h"
#include "game/layers/LevelStartFixture.h"
#include "game/utils/UIUtils.h"

namespace {

class LoseTest : public velmora_test::LevelStartTest {
protected:
    // Gives back the state's reference before the base fixture is torn down. The pointer is null
    // in a test that never made a state.
    void TearDown() override {
        if (state != nullptr) state->release();
        LevelStartTest::TearDown();
    }
    // Builds the lost level and slides its screen in. Failures and wins are added to what the
    // player already has, so a test that calls this more than once must reset the level's data in
    // between. The state is made once and shared by later calls.
    LayerLoseOutro* open(int level, int failures, int wins = 0) {
        game = showGame(level);
        for (int i = 0; i < failures; ++i) player->addLevelFailure(level);
        for (int i = 0; i < wins; ++i) player->addLevelSuccess(level);
        if (state == nullptr) {
            state = GameState::create();  // ours to release: create hands over one reference
        }
        state->score = 1234;
        LayerLoseOutro* screen = LayerLoseOutro::create(state);
        EXPECT_TRUE(screen->init());
        UIUtils::addSlidingChild(running(), screen, true, engine::Vec2::ZERO);
        advance(0.7);
        return screen;
    }
    // Reads the stored text and not the player in memory, so a difference between two calls means
    // that a save took place.
    static std::string saved() {
        return engine::SettingsStore::getInstance()->getStringForKey(Player::kPlayerDataKey, "");
    }
    SceneGame* game = nullptr;
    GameState* state = nullptr;
};

TEST_F(LoseTest, EnteringSavesThePlayer) {
    game = showGame(12);
    // The coins make the player differ from what is stored. Without them a save could write the
    // same text again and go unnoticed.
    player->addCoins(77, false);
    const std::string before = saved();
    state = GameState::create();
    LayerLoseOutro* screen = LayerLoseOutro::create(state);
    // Building the screen must not save; the save comes once the screen has been added to the
    // scene and a frame has run.
    screen->init();
    EXPECT_EQ(saved(), before);
    UIUtils::addSlidingChild(running(), screen, true, engine::Vec2::ZERO);
    frame();
    EXPECT_NE(saved(), before);
    EXPECT_NE(engine::testing::findLabelContaining("Score: 0", screen), nullptr);
}

TEST_F(LoseTest, FiveMoreMovesOpensOneBuyMovesPopupHoweverOftenTapped) {
    LayerLoseOutro* screen = open(12, 1);
    engine::testing::tapNode(screen->getMovesButton());
    // Both taps play their effect, but they share one popup, which opens between 0.5 s and 0.6 s
    // after them.
    engine::testing::tapNode(screen->getMovesButton());
    EXPECT_EQ(effects(EFFECT_ASK_MOVES), 2u);
    advance(0.5);
    EXPECT_EQ(engine::testing::findByName("LayerPurchaseMove", game), nullptr);
    advance(0.1);
    EXPECT_EQ(engine::testing::findAll([](engine::Node* n) { return n->getName() == "LayerPurchaseMove"; }, game).size(),
              1u);
    EXPECT_EQ(game->getPendingReturnCode(), PendingReturnScene::kReturnBuyMoves);
}

TEST_F(LoseTest, ClosingLeadsToTheTipOnlyAtTheTipsFailureCount) {
    // One row of the table. A lastTipLevel of -1 means that no level has shown the tip yet; tip
    // and intro say which of the two must be open after the close.
    struct Case {
        const char* name;
        int failures, wins, lives, lastTipLevel;
        bool tip, intro;
    };
    // With the tip's count at 4, only the exact number leads to it: 3 and 5 failures go straight
    // to the retry. A win on the level or an earlier tip for it also rules the tip out, and
    // without a life neither screen opens.
    const Case cases[] = {
        {"third failure", 3, 0, 5, -1, false, true},
        {"fourth failure", 4, 0, 5, -1, true, false},
        {"fifth failure", 5, 0, 5, -1, false, true},
        {"fourth failure of a won level", 4, 1, 5, -1, false, true},
        {"tip already shown for the level", 4, 0, 5, 12, false, true},
        {"fourth failure without a life", 4, 0, 0, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The statics and the player outlive a row. Without the reset the second row would start
        // with the first one's 3 failures and reach 7 instead of 4.
        GameIntroOutroUIUtils::reset();
        player->resetLevelData(12);
        player->setLife(5, true);
        DynamicTuningTableManager::failCountForTip = 4;
        DynamicTuningTableManager::lastTipShownLevel = c.lastTipLevel;
        // Raised by hand so that the close can be seen to clear it, at once and not after the 0.7
        // s wait.
        GameIntroOutroUIUtils::levelOpened = true;
        LayerLoseOutro* screen = open(12, c.failures, c.wins);
        // Lives are set only after the screen is open, so that an empty supply affects the close
        // alone.
        player->setLife(c.lives, true);
        engine::testing::tapNode(screen->getFrame()->getCloseButton());
        EXPECT_FALSE(GameIntroOutroUIUtils::levelOpened);
        advance(0.7);
        EXPECT_EQ(engine::testing::findByType<LayerLevelLoseTip>() != nullptr, c.tip);
        EXPECT_EQ(intro() != nullptr, c.intro);
        if (c.intro) {
            EXPECT_TRUE(intro()->isRetry());
        }
        if (c.tip) {
            EXPECT_EQ(DynamicTuningTableManager::lastTipShownLevel, 12);
        }
        if (c.lives == 0) {
            EXPECT_NE(engine::testing::findByName("LayerOutOfLives", game), nullptr);
        }
    }
}

TEST_F(LoseTest, ASecondTapOnCloseStartsTheLevelOnce) {
    LayerLoseOutro* screen = open(12, 1);
    const int tries = player->getLevelTries(12);
    engine::testing::tapNode(screen->getFrame()->getCloseButton());
    // The second tap falls into the time between the first tap and the new intro, where an
    // unguarded button would count another try.
    advance(0.2);
    engine::testing::tapNode(screen->getFrame()->getCloseButton());
    advance(1.0);
    EXPECT_EQ(player->getLevelTries(12), tries + 1);
    EXPECT_EQ(engine::testing::findAllByType<LayerIntro>().size(), 1u);
}

TEST_F(LoseTest, WithoutTheStripSoCloseSitsLowerAndTopFriendsIsGone) {
    // The switch has to be off before open() builds the screen, which then places its text at
    // 0.36.
    setLeaderboard(false);
    LayerLoseOutro* screen = open(12, 1);
    engine::Label* close = engine::testing::findLabelContaining("So close!", screen);
    ASSERT_NE(close, nullptr);
    EXPECT_NEAR(close->getPositionNormalized().y, 0.36f, 1e-5);
    EXPECT_EQ(engine::testing::findLabelContaining("Top Friends", screen), nullptr);
}

}  // namespace
