/*
 * Drives a map scene through taps, events and the clock, and checks what its HUD shows, which
 * pop-up opens and whether the map still scrolls. The fixture builds the map with showMap, runs
 * frames with advance and finds overlays by name with popup. Taps go straight to buttonPressed on
 * a button that carries an action tag, while purchase results and banner changes arrive as custom
 * events. Much of the state lives outside the map, in the player, the experiment switches,
 * CoreLibrary and Constants, so the tests set switches and lives before building the map that
 * shows them.
 */
#include <gtest/gtest.h>
#include "engine/standins/JavaSide.h"
#include "services/QXPManager.h"
#include "services/PerformanceCounters.h"
#include "services/QadeManager.h"
#include "support/StatsQueue.h"

#include "SceneMapFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/testing/Testing.h"
#include "game/layers/LayerDailySpinWheel.h"
#include "game/layers/LayerSettings.h"
#include "game/scenes/SceneStart.h"

namespace {

using velmora_test::SceneMapTest;
using Touch = engine::ui::Widget::TouchEventType;

// A button of the map's router with the action tag.
engine::ui::Button* routed(int actionTag) {
    // The button is not added to any scene. It just carries its tag into buttonPressed, so a route
    // can be tried even when the map shows no such button.
    auto* button = engine::ui::Button::create();
    button->setActionTag(actionTag);
    return button;
}

// The life text leaves minutes unpadded and pads seconds, so 245 = 4 * 60 + 5 reads 4:05. The
// infinite text keeps its hours even at zero and pads minutes too: 3723 = 3600 + 2 * 60 + 3 reads
// 1:02:03.
TEST_F(SceneMapTest, CountdownTexts) {
    EXPECT_EQ(SceneMap::lifeCountdownText(245), "4:05");
    EXPECT_EQ(SceneMap::lifeCountdownText(9), "0:09");
    EXPECT_EQ(SceneMap::lifeCountdownText(600), "10:00");
    EXPECT_EQ(SceneMap::infiniteCountdownText(3723), "1:02:03");
    EXPECT_EQ(SceneMap::infiniteCountdownText(59), "0:00:59");
}

TEST_F(SceneMapTest, TimerCountsDownToTheNextLife) {
    winUpTo(2);
    player()->setLife(3, false);
    // Stamping the clock at the full period less 245 seconds leaves 245 seconds until the next
    // life.
    stampLifeClock(Player::kLifeRegenSeconds - 245);
    SceneMap* map = showMap(3, 3);
    advance(0.25);
    EXPECT_EQ(map->getCountdownLabel()->getString(), "4:05");
    EXPECT_EQ(map->getLivesLabel()->getString(), " 3");
    // The clock jumps five seconds while a quarter second of frames runs. Reading 4:00 therefore
    // shows that the label is worked out from the clock and not by adding up frames.
    setNow(now() + 5);
    advance(0.25);
    EXPECT_EQ(map->getCountdownLabel()->getString(), "4:00");
}

TEST_F(SceneMapTest, FullLivesReadFullAndLivesAboveTheMaximumToo) {
    for (int lives : {5, 7}) {
        // The countdown is reset through the class, not through a map, so each round clears it
        // before building its own map.
        SceneMap::resetCountdown();
        player()->setLife(lives, true);
        SceneMap* map = showMap(3, 3);
        advance(0.5);
        EXPECT_EQ(map->getCountdownLabel()->getString(), " Full") << lives << " lives";
        // The count keeps the real number behind its leading space, so seven lives read " 7"
        // although the countdown just says Full.
        EXPECT_EQ(map->getLivesLabel()->getString(), " " + std::to_string(lives));
    }
}

TEST_F(SceneMapTest, InfiniteLifeShowsHoursMinutesSecondsAndTheSign) {
    player()->setInfiniteLifeReward(3723);
    SceneMap* map = showMap(3, 3);
    advance(0.25);
    EXPECT_EQ(map->getCountdownLabel()->getString(), "1:02:03");
    engine::Node* sign = engine::testing::findByName("infinite_sign", map);
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(sign->isVisible());
}

TEST_F(SceneMapTest, LivesPlusShowsOnlyWithTheEconomySwitchAndLivesMissing) {
    struct Case {
        bool economy;
        int lives;
        bool shown;
    };
    // The first two rows differ in the switch alone and the last two in the lives alone, so each
    // condition is shown to hide the plus by itself.
    for (const Case c : {Case{false, 3, false}, Case{true, 3, true}, Case{true, 5, false}}) {
        SceneMap::resetCountdown();
        setExperiment("IAP_AND_ECONOMY_FIXED", c.economy);
        player()->setLife(c.lives, true);
        SceneMap* map = showMap(3, 3);
        advance(0.5);
        engine::Node* plus = map->getHudLayer()->getChildByTag(SceneMap::kLivesBannerTag)->getChildByTag(SceneMap::kLivesPlusTag);
        // The plus is part of the banner in every row. The switch and the lives change its
        // visibility, not its presence.
        ASSERT_NE(plus, nullptr);
        EXPECT_EQ(plus->isVisible(), c.shown) << c.economy << " " << c.lives;
    }
}

TEST_F(SceneMapTest, SideButtonsFollowTheirSwitches) {
    struct Case {
        bool feedback;
        bool fbLogin;
        bool starter;
        int level;
        bool messageA, messageB, book, starterPack;
    };
    // Levels 11 and 12 stand on either side of the starter pack's limit: the switch is on in both
    // rows, yet the button appears at 12. The book is missing at 3 and present at 6, and stays at
    // 11 and 12 with the feedback and login switches off.
    const Case cases[] = {
        {false, false, false, 3, false, false, false, false},
        {true, true, false, 6, true, true, true, false},
        {false, false, true, 11, false, false, true, false},
        {false, false, true, 12, false, false, true, true},
    };
    for (const Case& c : cases) {
        setExperiment("COLLECT_PLAYER_FEEDBACK", c.feedback);
        setExperiment("FBLOGIN_CONNECT", c.fbLogin);
        setExperiment("STARTER_PACK", c.starter);
        SceneMap* map = showMap(c.level, c.level);
        engine::Layer* hud = map->getHudLayer();
        // Tag 2 is looked up on the map itself, the other tags on the HUD layer, so moving a
        // button between the two parents breaks these lookups.
        EXPECT_EQ(map->getChildByTag(2) != nullptr, c.messageA) << "level " << c.level;
        EXPECT_EQ(hud->getChildByTag(11) != nullptr, c.messageB) << "level " << c.level;
        EXPECT_EQ(hud->getChildByTag(18) != nullptr, c.book) << "level " << c.level;
        EXPECT_EQ(hud->getChildByTag(19) != nullptr, c.starterPack) << "level " << c.level;
        // Tags 9 and 8 depend on none of the switches or levels in the table.
        EXPECT_NE(hud->getChildByTag(9), nullptr);
        EXPECT_NE(hud->getChildByTag(8), nullptr);
    }
}

TEST_F(SceneMapTest, DailySpinButtonAfterLevelTenIsWon) {
    winUpTo(9);
    SceneMap* early = showMap(10, 10);
    EXPECT_EQ(early->getHudLayer()->getChildByTag(20), nullptr);
    winUpTo(10);
    SceneMap* map = showMap(11, 11);
    // Winning level 10 is not enough, since the day must also allow a spin. The expected value is
    // asked of the player so that the test holds on whatever date it runs.
    EXPECT_EQ(map->getHudLayer()->getChildByTag(20) != nullptr,
              player()->isDateValidForDailySpinReward(Utilities::getCurrentFullDate()));
}

TEST_F(SceneMapTest, TheWheelLeavingAfterASpinHidesTheSpinButtonAndLowersTheOverlayFlag) {
    winUpTo(10);
    // Back from a level: the wheel waits for its button.
    const engine::RefPtr<engine::Scene> game(engine::Scene::create());
    // Scene tag 2 is the tag of the game scene, and the map takes the scene it came from out of
    // Constants::_previousScene.
    game->setTag(2);
    Constants::_previousScene = game.get();
    SceneMap* map = showMap(11, 11);
    engine::ui::Button* spin = map->getDailySpinButton();
    ASSERT_NE(spin, nullptr);
    map->buttonPressed(routed(20), Touch::ENDED);
    advance(0.8);
    auto* wheel = dynamic_cast<LayerDailySpinWheel*>(popup("LayerDailySpinWheel"));
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(map->isOverlayOpen());
    EXPECT_FALSE(map->getScrollView()->isTouchEnabled()) << "the map stands still under the wheel";
    advance(0.5);
    // Stop comes before close, because it is leaving after a spin that must hide the button.
    wheel->buttonPressed(wheel->getStopButton());
    wheel->closeButtonPressed(wheel->getCloseButton());
    // The reference keeps the wheel alive once the map lets go of it. Without it the lambda could
    // call getParent on a destroyed layer.
    const engine::RefPtr<LayerDailySpinWheel> keep(wheel);
    ASSERT_TRUE(engine::testing::runUntil([wheel] { return wheel->getParent() == nullptr; }, 3.0));
    EXPECT_FALSE(map->isOverlayOpen());
    EXPECT_FALSE(spin->isVisible());
    EXPECT_TRUE(map->getScrollView()->isTouchEnabled());
}

// The settings over the map: the map stands still while they are open and
// scrolls again once the back key closes them; their Feedback row opens the
// map's mail page in their place.
TEST_F(SceneMapTest, SettingsOverTheMapHoldItsScrollingAndFeedbackOpensTheMailPage) {
    QXPManager::getInstance()->setExperimentValueJson("COLLECT_PLAYER_FEEDBACK", "{\"val\":true}");
    SceneMap* map = showMap(3, 3);
    map->settings();
    advance(0.8);
    auto* settings = dynamic_cast<LayerSettings*>(popup("LayerSettings"));
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(map->getScrollView()->isTouchEnabled());
    settings->handleExitActions();  // its close button
    // Closing takes some frames, so the test polls for up to three seconds instead of relying on
    // an exact animation length.
    ASSERT_TRUE(engine::testing::runUntil([] { return popup("LayerSettings") == nullptr; }, 3.0));
    EXPECT_TRUE(map->getScrollView()->isTouchEnabled());

    map->settings();
    advance(0.8);
    // The layer is looked up again because the first one has left the map and its pointer must not
    // be used any more.
    settings = dynamic_cast<LayerSettings*>(popup("LayerSettings"));
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->getFeedbackButton(), nullptr);
    // Checked before the press, so that the page found afterwards can be put down to the Feedback
    // button.
    EXPECT_EQ(map->getEmailOverlay(), nullptr);
    settings->buttonPressed(settings->getFeedbackButton());
    advance(1.0);
    EXPECT_NE(map->getEmailOverlay(), nullptr);
    EXPECT_EQ(popup("LayerSettings"), nullptr);
}

TEST_F(SceneMapTest, RouterIgnoresTapsWhilePopupBusyOrNotEnded) {
    SceneMap* map = showMap(3, 3);
    map->buttonPressed(routed(9), Touch::BEGAN);
    EXPECT_EQ(popup("LayerInventory"), nullptr);
    map->setBusy(true);
    map->buttonPressed(routed(9), Touch::ENDED);
    EXPECT_EQ(popup("LayerInventory"), nullptr);
    map->setBusy(false);
    auto* open = engine::Layer::create();
    // An empty layer is enough to block the router, because what counts is the pop-up tag in the
    // container and not the kind of layer.
    map->getContainer()->addChild(open, 1, SceneMap::kPopupTag);
    map->buttonPressed(routed(9), Touch::ENDED);
    // Tag 21 ends the app when nothing blocks it, so a director still running shows that the
    // pop-up check comes before the tag is looked at.
    map->buttonPressed(routed(21), Touch::ENDED);
    EXPECT_EQ(popup("LayerInventory"), nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->isEnded()) << "no action while a pop-up is open";
    open->removeFromParent();
    // The same tap that was refused three times now opens the inventory, so the refusals came from
    // the touch phase, the busy flag and the pop-up, not from the tag.
    map->buttonPressed(routed(9), Touch::ENDED);
    engine::Node* inventory = popup("LayerInventory");
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->getTag(), SceneMap::kPopupTag);
    EXPECT_TRUE(map->isOverlayOpen());
    EXPECT_FALSE(map->getScrollView()->isTouchEnabled());
}

// An action tag the map does not know ends the app as its exit does: the
// player is saved on the way out and the engine stops.
TEST_F(SceneMapTest, UnknownRouterTagsExitTheGame) {
    for (int tag : {0, 1, 6, 21}) {
        SCOPED_TRACE(tag);
        // The previous round ended the director, so each tag gets a freshly set up fixture.
        TearDown();
        SetUp();
        SceneMap* map = showMap(3, 3);
        // The stored player is deleted first. Finding the key again after the tap then proves a
        // save made by the exit and not one left from building the map.
        settings().deleteValueForKey(Player::kPlayerDataKey);
        ASSERT_FALSE(engine::Director::getInstance()->isEnded());
        map->buttonPressed(routed(tag), Touch::ENDED);
        EXPECT_TRUE(engine::Director::getInstance()->isEnded());
        EXPECT_TRUE(settings().hasKey(Player::kPlayerDataKey)) << "saved on the way out";
    }
}

// Action tags and return codes are separate numbers: tag 13 opens the life store and leaves code
// 7, while tag 12 opens the coin store and leaves code 13. Tag 4 is checked just for being known,
// so it must not end the app.
TEST_F(SceneMapTest, RouterTags) {
    SceneMap* map = showMap(3, 3);
    map->buttonPressed(routed(4), Touch::ENDED);
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
    map->buttonPressed(routed(13), Touch::ENDED);
    EXPECT_EQ(map->getPendingReturnCode(), 7);
    ASSERT_NE(popup("LayerPurchaseLife"), nullptr);
    EXPECT_TRUE(map->getScrollView()->isTouchEnabled());  // the store leaves scrolling on
    // The life store has to go first, since an open pop-up would make the router drop the next
    // tap.
    popup("LayerPurchaseLife")->removeFromParent();
    map->buttonPressed(routed(12), Touch::ENDED);
    EXPECT_EQ(map->getPendingReturnCode(), 13);
    EXPECT_NE(popup("LayerPurchaseCoin"), nullptr);
}

TEST_F(SceneMapTest, AdminTagOpensTheAdminScene) {
    SceneMap* map = showMap(3, 3);
    map->buttonPressed(routed(10), Touch::ENDED);
    advance(1.0);
    // This 6 is a scene tag. It has nothing to do with action tag 6, which the router does not
    // know and answers by ending the app.
    EXPECT_EQ(runningTag(), 6);
    EXPECT_EQ(Constants::_previousScene, map);
}

// One purchase result: the status the store reports, the return code the map was waiting with, and
// what must follow from the pair.
struct ContinueCase {
    int status;
    int code;
    const char* opened;  // pop-up shown, or "" for none
    int startedLevel;    // level started, or 0
};

class SceneMapContinueTest : public SceneMapTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(SceneMapContinueTest, PurchaseResultContinue) {
    const ContinueCase c = GetParam();
    winUpTo(7);
    SceneMap* map = showMap(8, 8);
    CoreLibrary::currentLevel = 8;
    // The current and the previous level differ, so the try counts below can tell which of them a
    // code started.
    CoreLibrary::previousLevel = 6;
    map->setPendingReturnCode(c.code);
    // The event carries the address of an int, and a mutable copy is needed because the case
    // itself is const.
    int status = c.status;
    engine::testing::fireCustomEvent("PurchaseStatusContinue", &status);
    advance(1.0);
    // Both names are checked in each case, so a pop-up that should have stayed closed fails the
    // test too.
    for (const char* name : {"LayerInventory", "LayerPurchaseLife"}) {
        EXPECT_EQ(popup(name) != nullptr, std::string(c.opened) == name) << name;
    }
    EXPECT_EQ(player()->getLevelTries(8), c.startedLevel == 8 ? 1 : 0);
    // Level 6 was won on the way to 8 and already has one try, so starting it gives 2. Level 8
    // goes from 0 to 1.
    EXPECT_EQ(player()->getLevelTries(6), c.startedLevel == 6 ? 2 : 1);
    // A started level's intro is over the map.
    LayerIntro* intro = GameIntroOutroUIUtils::getLayerIntro();
    EXPECT_EQ(intro != nullptr && intro->getParent() == map, c.startedLevel != 0);
}

// Code 5 with status 2 starts the current level 8, and code 12 with status 1 the previous level 6.
// Codes 0, 7 and 5 return with statuses 3, 11 and 12 to show that these statuses open and start
// nothing.
INSTANTIATE_TEST_SUITE_P(Codes, SceneMapContinueTest,
                         ::testing::Values(ContinueCase{1, 0, "LayerInventory", 0},
                                           ContinueCase{2, 5, "", 8},
                                           ContinueCase{1, 7, "LayerPurchaseLife", 0},
                                           ContinueCase{1, 13, "", 0},
                                           ContinueCase{1, 12, "", 6},
                                           ContinueCase{3, 0, "", 0},
                                           ContinueCase{11, 7, "", 0},
                                           ContinueCase{12, 5, "", 0}),
                         [](const ::testing::TestParamInfo<ContinueCase>& info) {
                             // Gives names such as status1code7. Test names must be unique, so a
                             // status and code pair may stand in the list once.
                             return "status" + std::to_string(info.param.status) + "code" +
                                    std::to_string(info.param.code);
                         });

TEST_F(SceneMapTest, PackResultHidesTheStarterPackButtonOnlyWhenBought) {
    setExperiment("STARTER_PACK", true);
    for (int status : {3, 11}) {
        SceneMap* map = showMap(12, 12);
        engine::Node* button = map->getHudLayer()->getChildByTag(19);
        ASSERT_NE(button, nullptr);
        engine::testing::fireCustomEvent("packPurchaseResult", &status);
        // Status 11 is the one that counts as bought. The button is checked before any frame runs,
        // so it must hide within the event, while the status pop-up needs the time below.
        EXPECT_EQ(button->isVisible(), status != 11);
        advance(0.7);
        EXPECT_NE(popup("LayerPurchaseStatus"), nullptr);
    }
}

TEST_F(SceneMapTest, BackKeyGoesToTheTitleUnlessDisabled) {
    SceneMap* map = showMap(3, 3);
    CoreLibrary::isBackButtonDisabled = true;
    engine::testing::pressBack();
    advance(0.5);
    EXPECT_EQ(running(), map);
    // The flag is global and must be lowered again, both for the second press and for tests that
    // run later.
    CoreLibrary::isBackButtonDisabled = false;
    engine::testing::pressBack();
    advance(0.5);
    EXPECT_EQ(runningTag(), 5);
    EXPECT_NE(dynamic_cast<SceneStart*>(running()), nullptr);
    EXPECT_EQ(Constants::_previousScene, map);
    EXPECT_EQ(Constants::_currentScene, running());
}

TEST_F(SceneMapTest, LeavingTheMapTakesAnOpenLevelIntroWithIt) {
    winUpTo(4);
    SceneMap* map = showMap(5, 5);
    map->getNode(5)->activate();
    advance(0.7);
    LayerIntro* intro = GameIntroOutroUIUtils::getLayerIntro();
    ASSERT_NE(intro, nullptr);
    ASSERT_EQ(intro->getParent(), map);
    // Replacing the scene drops the director's hold on the map. The extra reference lets the test
    // look at the map's children afterwards, and the release at the end balances it.
    map->retain();
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    frame();
    EXPECT_NE(running(), map);
    EXPECT_EQ(GameIntroOutroUIUtils::getLayerIntro(), nullptr);
    EXPECT_EQ(map->getChildByTag(1), nullptr);
    map->release();
}

TEST_F(SceneMapTest, BannerEventsShowTheBarAndMoveSettings) {
    SceneMap* map = showMap(3, 3);
    // The resting height is read from the map, so the test pins the lift of 145 and the return but
    // not the layout itself.
    const float lowY = map->getSettingsButton()->getPositionY();
    engine::testing::fireCustomEvent("event_banner_ad_shown");
    EXPECT_TRUE(map->getBannerBar()->isVisible());
    EXPECT_FLOAT_EQ(map->getSettingsButton()->getPositionY(), lowY + 145);
    engine::testing::fireCustomEvent("event_banner_ad_hidden");
    EXPECT_FALSE(map->getBannerBar()->isVisible());
    EXPECT_FLOAT_EQ(map->getSettingsButton()->getPositionY(), lowY);
}

TEST_F(SceneMapTest, BannerStartsFourSecondsAfterTheBuild) {
    player();
    QXPManager::getInstance()->setExperimentValueJson("SWIRLET_AD_BANNER", "{\"val\":true}");
    QadeManager::destroyInstance();  // made again with banners on
    auto shows = [] { return engine::JavaSide::callCount(QadeManager::kJavaClass, "StaticShowBanner"); };
    showMap(3, 3);
    // Counted after the map is built, so the checks below measure just what the passing time adds.
    const size_t before = shows();
    // 3.9 and then 0.2 seconds put the checks at 3.9 and 4.1, on either side of the four seconds.
    // The last five seconds show that the banner is not asked for again.
    advance(3.9);
    EXPECT_EQ(shows(), before);
    advance(0.2);
    EXPECT_EQ(shows(), before + 1);
    advance(5.0);
    EXPECT_EQ(shows(), before + 1);
}

TEST_F(SceneMapTest, CoinRewardAndForcedCoinUpdate) {
    SceneMap* map = showMap(3, 3);
    player()->addCoins(40, false);
    map->forceUpdateCoins();
    EXPECT_EQ(map->getCoinsLabel()->getString(), " " + std::to_string(player()->getCoins()));
    const int coins = player()->getCoins();
    const int ads = player()->getAdsIncentivizationCount();
    map->rewardPlayer(Constants::rewardedAdszonePowerup);  // no garden open: nothing
    EXPECT_EQ(player()->getAdsIncentivizationCount(), ads);
    map->rewardPlayer(Constants::rewardedAdszoneCoin);
    EXPECT_GT(player()->getCoins(), coins);
    EXPECT_EQ(player()->getAdsIncentivizationCount(), ads + 1);
    // The reward writes the bare number, while the forced update above puts a space before it, so
    // the two expected texts differ.
    EXPECT_EQ(map->getCoinsLabel()->getString(), std::to_string(player()->getCoins()));
}

TEST_F(SceneMapTest, MessageBadgeFollowsTheInbox) {
    SceneMap* map = showMap(3, 3);
    engine::Node* badge = engine::testing::findByName("message_badge", map);
    ASSERT_NE(badge, nullptr);
    // The badge is there from the start but hidden, and showMsgAlert just switches its visibility.
    EXPECT_FALSE(badge->isVisible());
    map->showMsgAlert(true);
    EXPECT_TRUE(badge->isVisible());
}

}  // namespace

namespace {

using velmora_test::SceneMapTest;

TEST_F(SceneMapTest, RewardedVideoRewardOpensOverTheMapWithScrollingOff) {
    SceneMap* map = showMap(3, 3);
    // The call goes through the host interface, the way a caller that does not know the map would
    // make it.
    RewardedAdsScreenHost* host = map;
    host->showFinalRewardedAdsScreen(25);
    engine::Node* reward = popup("LayerRewardedAdsReward");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getTag(), SceneMap::kPopupTag);
    EXPECT_FALSE(map->getScrollView()->isTouchEnabled());
    EXPECT_TRUE(map->isOverlayOpen());
    // Scrolling can be switched back on while the reward is still open, so the caller decides
    // when, not the pop-up's removal.
    map->enableMapScroll(true);
    EXPECT_TRUE(map->getScrollView()->isTouchEnabled());
}

TEST_F(SceneMapTest, HidingTheMapButtonsLeavesTheTabs) {
    // Level 8 is high enough for the button with tag 18, which a map at level 3 does not have. The
    // loops use the looked-up buttons without a null check.
    SceneMap* map = showMap(8, 8);
    // The argument is the wanted visibility, despite the name: false hides the buttons and true
    // shows them.
    map->toggleHideMapButtons(false);
    for (int tag : {18, 9, 8}) EXPECT_FALSE(map->getHudLayer()->getChildByTag(tag)->isVisible()) << tag;
    EXPECT_TRUE(map->getHudLayer()->getChildByTag(SceneMap::kLivesBannerTag)->isVisible());
    map->toggleHideMapButtons(true);
    for (int tag : {18, 9, 8}) EXPECT_TRUE(map->getHudLayer()->getChildByTag(tag)->isVisible()) << tag;
}

}  // namespace

namespace {

// The map's performance counters are the real ones: the load counter from
// the start stops, the level's frame-rate tracking is logged and the map's
// begins.
TEST_F(SceneMapTest, TheMapStopsTheLoadCounterAndTracksItsOwnFrameRate) {
    PerformanceCounters::startFrameRateTracking("fps_level", "level_3", 1);
    PerformanceCounters::startCounter("start_to_map_loading", "ftue_level_set_FTR");
    advance(0.5);
    const size_t before = velmora_test::countQueuedStats("perf");
    showMap(3, 3);
    EXPECT_EQ(PerformanceCounters::getCurrentFrameRateTrackingKingdom(), "fps_map");
    EXPECT_GE(velmora_test::countQueuedStats("perf"), before + 1) << "the load counter or frame rate reported";
    const size_t after = velmora_test::countQueuedStats("perf");
    // Stopping the counter a second time must queue nothing, which shows that building the map had
    // already stopped it.
    PerformanceCounters::stopCounter("start_to_map_loading");
    EXPECT_EQ(velmora_test::countQueuedStats("perf"), after) << "already stopped by the map";
}

}  // namespace

namespace {

// The survey leaving the map tells the map: the pointer moves on and the
// next level's intro opens.
TEST_F(SceneMapTest, TheSurveyLeavingTheMapOpensTheNextLevelsIntro) {
    winUpTo(4);
    SceneMap* map = showMap(5, 5);
    map->showFeedback();
    advance(0.8);
    engine::Node* survey = popup("LayerFeedbackQuestion");
    ASSERT_NE(survey, nullptr);
    const int level = CoreLibrary::currentLevel;
    // Removing the survey by hand is enough, as the map reacts to the layer leaving and not to a
    // particular answer. The intro must wait for the pointer's move, hence the null check before
    // the six seconds.
    survey->removeFromParent();
    EXPECT_EQ(GameIntroOutroUIUtils::getLayerIntro(), nullptr);
    advance(6.0);
    EXPECT_EQ(CoreLibrary::currentLevel, level + 1);
    ASSERT_NE(GameIntroOutroUIUtils::getLayerIntro(), nullptr);
    EXPECT_EQ(GameIntroOutroUIUtils::getLayerIntro()->getParent(), map);
}

}  // namespace
