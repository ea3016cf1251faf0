// The level's end in its scene: the player told and saved, the win's fade,
// overlay and fireworks, the result screens' timing, the simulated end, the
// continuation from level 1 into level 2, a lost level continued, and a
// sample level of each objective kind played to a win and to a loss.
#include <gtest/gtest.h>

#include "game/scenes/SceneLoading.h"
#include "services/StatsManager.h"
#include "support/StatsQueue.h"

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/model/Level.h"
#include "game/objectives/Objective.h"
#include "game/core/GlobalRefrences.h"
#include "game/social/LayerSharingGarden.h"
#include "support/StatsQueue.h"
#include "tests/game/scenes/SceneGameFixture.h"

namespace {

using velmora_test::SceneGameTest;

// Adds what the level-end tests share: result-screen factories whose layers can be found by name,
// and a count of rocket trails. A typical test enters a level, ends it through LevelOver() or by
// playing it out, then steps the clock to points just before and just after the moment something
// is due.
class LevelOverTest : public SceneGameTest {
protected:
    // Result screens the test can see (the real ones are not built yet).
    static void giveResultScreens(SceneGame* s) {
        // Both factories have to be replaced after enter() and before LevelOver(), since the scene
        // comes from the level builder with factories already set. The lambdas ignore the game
        // state and just name an empty layer, which is what named() looks for.
        s->winFactory = [](GameState*) -> engine::Layer* {
            auto* l = engine::Layer::create();
            l->setName("WonScreen");
            return l;
        };
        s->loseFactory = [](GameState*) -> engine::Layer* {
            auto* l = engine::Layer::create();
            l->setName("LostScreen");
            return l;
        };
    }
    // A rocket shows up as one MotionStreak node, so the count tells fireworks from none: a win
    // reaches 3, a loss stays at 0.
    static size_t streaks() { return engine::testing::findAllByType<engine::MotionStreak>().size(); }
};

// The checks before the first advance() must hold at once, with no time passed. The later ones
// fall at 0.45, 1.15, 2.85 and 3.15 s after the win, the last two on either side of the 3 s mark.
TEST_F(LevelOverTest, AWinTellsThePlayerSavesAndShowsTheWonScreenThreeSecondsLater) {
    SceneGame* s = enter(8);
    ASSERT_NE(s, nullptr);
    giveResultScreens(s);
    const int before = player()->getCurrentLevel();
    // With the key deleted here, finding it again below means the player was written after this
    // point; an entry left from set-up would otherwise satisfy the check.
    engine::SettingsStore::getInstance()->deleteValueForKey(Player::kPlayerDataKey);
    s->AddScore(500);
    s->LevelOver(true);
    EXPECT_TRUE(s->isLevelOver());
    EXPECT_TRUE(s->levelWon);
    EXPECT_TRUE(s->getGameState()->getLevelWonStatus());
    EXPECT_FALSE(s->settingsEnabled);
    EXPECT_FALSE(s->premiumTapsEnabled);
    EXPECT_FALSE(s->hud->isVisible());
    EXPECT_FALSE(s->bottomBar->isVisible());
    EXPECT_FALSE(s->getGrid()->isVisible());
    EXPECT_TRUE(engine::SettingsStore::getInstance()->hasKey(Player::kPlayerDataKey)) << "saved";
    EXPECT_GT(player()->getCurrentLevel(), before) << "the next level unlocked";
    EXPECT_TRUE(engine::AudioEngine::getInstance()->isMusicPaused());
    ASSERT_NE(s->fadeOverlay, nullptr);
    // The overlay's 150 and the result screen's 151 belong together: the screen has to stay above
    // the overlay to be drawn over it.
    EXPECT_EQ(s->fadeOverlay->getGlobalZOrder(), 150.f);
    advance(0.45);
    EXPECT_EQ(s->fadeOverlay->getOpacity(), 255) << "faded in over 0.35 s";
    advance(0.7);
    EXPECT_EQ(streaks(), 3u) << "three rockets, 0.3 s apart";
    // Brings the total to 0.45 + 0.7 + 1.7 = 2.85 s, so the screen must still be missing; the next
    // 0.3 s makes 3.15 s.
    advance(1.7);
    EXPECT_EQ(named("WonScreen"), nullptr);
    advance(0.3);
    EXPECT_NE(named("WonScreen"), nullptr);
    EXPECT_EQ(s->resultScreen->getGlobalZOrder(), 151.f);
    EXPECT_EQ(s->fadeOverlay->getOpacity(), 0) << "faded out before the screen";
}

// The delay is pinned between 0.15 s, when the screen must be missing, and 0.25 s, when it must be
// there.
TEST_F(LevelOverTest, ALossShowsOnlyTheLostScreenAfterAFifthOfASecond) {
    SceneGame* s = enter(8);
    ASSERT_NE(s, nullptr);
    giveResultScreens(s);
    s->LevelOver(false);
    EXPECT_EQ(s->fadeOverlay, nullptr);
    advance(0.15);
    EXPECT_EQ(named("LostScreen"), nullptr);
    advance(0.1);
    EXPECT_NE(named("LostScreen"), nullptr);
    // Runs on to 3.25 s, beyond the 3 s a win's screen takes, so a win sequence started by mistake
    // would have shown its screen by now.
    advance(3.0);
    EXPECT_EQ(streaks(), 0u);
    EXPECT_EQ(named("WonScreen"), nullptr);
}

TEST_F(LevelOverTest, WithoutResultScreensNothingIsShown) {
    SceneGame* s = enter(8);
    ASSERT_NE(s, nullptr);
    s->winFactory = nullptr;  // the level builder sets both
    s->loseFactory = nullptr;
    // Taken before the end, so an equal count one second later, well past the 0.2 s delay of a
    // loss, shows that a null factory leaves no empty layer behind.
    const size_t children = s->getChildren().size();
    s->LevelOver(false);
    advance(1.0);
    EXPECT_EQ(s->resultScreen, nullptr);
    EXPECT_EQ(s->getChildren().size(), children);
}

TEST_F(LevelOverTest, InSimulationOnlyTheFlagsAreSet) {
    SceneGame* s = enter(8);
    ASSERT_NE(s, nullptr);
    giveResultScreens(s);
    const int before = player()->getCurrentLevel();
    // Set after enter(), so the scene is built and shown as in normal play and just its end is
    // simulated. LevelOver() still records the result in the game state but leaves the player's
    // level, the HUD and the screens alone.
    CoreLibrary::simulation = true;
    s->LevelOver(true);
    EXPECT_TRUE(s->isLevelOver());
    EXPECT_TRUE(s->getGameState()->getLevelWonStatus());
    EXPECT_EQ(player()->getCurrentLevel(), before);
    advance(4.0);
    EXPECT_EQ(named("WonScreen"), nullptr);
    EXPECT_EQ(s->fadeOverlay, nullptr);
    EXPECT_TRUE(s->hud->isVisible());
}

TEST_F(LevelOverTest, AnalyticsSendIsForcedUpToLevelTen) {
    for (int level : {8, 12}) {
        SceneGame* s = enter(level);
        ASSERT_NE(s, nullptr);
        s->LevelOver(false);
        // A forced send first saves every queued event.
        EXPECT_EQ(StatsManager::getInstance()->pendingRecords().empty(), level <= 10) << level;
    }
}

TEST_F(LevelOverTest, AWonLevelOneContinuesWithLevelTwoInTheSameScene) {
    SceneGame* s = enter(1);
    ASSERT_NE(s, nullptr);
    giveResultScreens(s);
    const int tries2 = player()->getLevelTries(2);
    // Marks the level-1 objective (won anyway): an address could be reused.
    s->getObjective()->forcedFinish = true;
    s->LevelOver(true);
    // Just past the 3 s at which a win on level 8 brings its screen, so the missing screen means
    // something here.
    advance(3.1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), s);
    EXPECT_EQ(s->getLevel(), 2);
    EXPECT_EQ(CoreLibrary::currentLevel, 2);
    EXPECT_EQ(named("WonScreen"), nullptr) << "no result screen after level 1";
    EXPECT_EQ(player()->getLevelTries(2), tries2 + 1);
    EXPECT_FALSE(s->isLevelOver());
    ASSERT_NE(s->getObjective(), nullptr);
    EXPECT_FALSE(s->getObjective()->forcedFinish) << "a fresh objective for level 2";
    // Levels is indexed from zero, so Levels[1] is the record of level 2. Moves come fresh from it
    // and the score restarts at 0; nothing carries over from level 1.
    EXPECT_EQ(s->getGameState()->GetMovesLeft(), CoreLibrary::Levels[1].MovesAvailable);
    EXPECT_EQ(s->getGameState()->GetScore(), 0);
    ASSERT_NE(s->getGrid(), nullptr);
    EXPECT_EQ(s->getGrid()->getParent(), s->container);
    EXPECT_EQ(engine::testing::findAllByType<LayerGameGrid>().size(), 1u) << "one board, the new one";
    EXPECT_TRUE(CoreLibrary::isBackButtonDisabled) << "the entry sequence runs again";
    ASSERT_TRUE(engine::testing::runUntil([] { return !CoreLibrary::isBackButtonDisabled; }, 10.0));
    EXPECT_FALSE(s->getGrid()->inputBlocked);
    // Asks for at most three moves: one accepted by playMove() is enough to show that the new
    // board takes input.
    EXPECT_GT(playToTheEnd(s, 3), 0) << "level 2 plays";
}

TEST_F(LevelOverTest, LevelTwoOfAnUnknownKindEndsLikeALoadError) {
    SceneGame* s = enter(1);
    ASSERT_NE(s, nullptr);
    // Changed while level 1 is already running, because the continuation reads this record when it
    // builds level 2. The value 9 lies outside kinds 1 to 5, so no objective can be made from it.
    CoreLibrary::Levels[1].ObjectiveType = 9;
    engine::LogCapture::clear();
    s->LevelOver(true);
    // The launch scene shows, then routes on by itself: watch frame by frame.
    bool launchShown = false;
    for (int i = 0; i < 270 && !launchShown; ++i) {
        frame();
        // The cast gives null for another kind of scene and for no scene at all, so the flag turns
        // true just for the launch scene.
        launchShown = dynamic_cast<SceneLoading*>(engine::Director::getInstance()->getRunningScene()) != nullptr;
    }
    EXPECT_TRUE(launchShown) << "the launch scene";
    EXPECT_EQ(velmora_test::countQueuedStats("count error_log|swirlet_access_level|"), 1u);
}

TEST_F(LevelOverTest, OutroContinuationRestoresPlayWithFiveMoves) {
    SceneGame* s = enter(8);
    ASSERT_NE(s, nullptr);
    s->LevelOver(false);
    // Half a second is past the 0.2 s delay of a loss, so play is resumed from a level whose end
    // has run through.
    advance(0.5);
    s->removeOutroOverlay();  // no fade overlay on a loss: no harm
    EXPECT_EQ(s->getGameState()->GetMovesLeft(), 5);
    EXPECT_FALSE(s->isLevelOver());
    EXPECT_TRUE(s->premiumTapsEnabled);
    EXPECT_TRUE(s->settingsEnabled);
    EXPECT_FALSE(s->getGrid()->inputBlocked);
    EXPECT_TRUE(engine::testing::isShown(s->getGrid()));
    EXPECT_TRUE(engine::testing::isShown(s->hud));
    EXPECT_FALSE(engine::AudioEngine::getInstance()->isMusicPaused()) << "the music switch is on";
    EXPECT_GT(playToTheEnd(s, 1), 0) << "the player can swap again";
}

TEST_F(LevelOverTest, PlayOnAfterAMovesGiftInTheGardenResumesTheLostLevel) {
    SceneGame* s = enter(8);
    ASSERT_NE(s, nullptr);
    s->LevelOver(false);
    advance(0.5);
    LayerSharingGarden::Info info;
    info.giftMode = 1;
    info.inGame = 1;
    LayerSharingGarden* garden = LayerSharingGarden::create(info);
    garden->init();
    s->addChild(garden);
    garden->addAckOverlay("F", "+5 moves!", {{{1, 1}}}, 1, false);
    // The search starts at the garden, so a node of the same name elsewhere in the scene cannot be
    // picked up.
    engine::Node* playOn = engine::testing::findByName("playOn", garden);
    ASSERT_NE(playOn, nullptr);
    engine::testing::tapNode(playOn);
    advance(0.3);
    EXPECT_TRUE(s->isLevelOver()) << "the garden slides out first";
    advance(0.3);
    EXPECT_EQ(s->getGameState()->GetMovesLeft(), 5);
    EXPECT_FALSE(s->isLevelOver());
    EXPECT_FALSE(s->getGrid()->inputBlocked);
    // Clears the shared pointer, so a later test cannot reach this test's garden through it.
    GlobalRefrences::layerSharingGarden = nullptr;
}

TEST_F(LevelOverTest, BoughtMovesResumeALostLevelHalfASecondLater) {
    SceneGame* s = enter(8);
    ASSERT_NE(s, nullptr);
    // Switched off before the loss: the resume must then leave the music paused, the opposite of
    // the outro continuation, where the switch is on.
    player()->setSoundOn(false);
    s->LevelOver(false);
    // The test puts the five moves in itself; purchaseMoveSuccess() is left to reopen the level,
    // which must happen between 0.4 and 0.6 s later.
    s->getGameState()->SetMoves(5);
    s->purchaseMoveSuccess();
    advance(0.4);
    EXPECT_TRUE(s->isLevelOver());
    advance(0.2);
    EXPECT_FALSE(s->isLevelOver());
    EXPECT_TRUE(s->premiumTapsEnabled);
    EXPECT_TRUE(s->settingsEnabled);
    EXPECT_TRUE(engine::AudioEngine::getInstance()->isMusicPaused()) << "the music switch is off";
}

// A sample level of each objective kind, played in its scene through the
// board's input: to a loss (out of moves) and to a win (the objective met).
class SampleKindTest : public LevelOverTest, public ::testing::WithParamInterface<int> {};

TEST_P(SampleKindTest, PlayedToALoss) {
    SceneGame* s = enter(GetParam());
    ASSERT_NE(s, nullptr);
    // With one move left, the first accepted swap uses up the supply. The driver can return while
    // the board is still settling, hence the separate wait for the level's end.
    s->getGameState()->SetMoves(1);
    playToTheEnd(s, 10);
    ASSERT_TRUE(engine::testing::runUntil([s] { return s->isLevelOver(); }, 60.0));
    EXPECT_FALSE(s->levelWon);
    EXPECT_EQ(s->getGameState()->GetMovesLeft(), 0);
    EXPECT_FALSE(s->getGameState()->getLevelWonStatus());
    EXPECT_GT(s->getGameState()->GetScore(), 0);
}

TEST_P(SampleKindTest, PlayedToAWin) {
    SceneGame* s = enter(GetParam());
    ASSERT_NE(s, nullptr);
    s->getGameState()->SetMoves(300);  // room enough to meet any sample objective
    // The cap equals the moves granted, so it does not stop the driver while moves are left.
    playToTheEnd(s, 300);
    ASSERT_TRUE(engine::testing::runUntil([s] { return s->isLevelOver(); }, 120.0));
    EXPECT_TRUE(s->levelWon);
    EXPECT_TRUE(s->getGameState()->getLevelWonStatus());
    EXPECT_TRUE(s->getGrid()->levelEndStarted) << "through the board's level-end sequence";
}

// Kinds 1 to 5: score, collect colours, path, reveal, fill.
INSTANTIATE_TEST_SUITE_P(EachKind, SampleKindTest, ::testing::Values(8, 3, 5, 6, 7));

}  // namespace
