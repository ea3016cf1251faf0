// The title scene's notices, login results, wait screen, save chooser and the
// native that reports a failed social registration.
#include "game/scenes/SceneStart.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/base/EngineThread.h"
#include "engine/platform/Application.h"
#include "game/core/GameConfig.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "game/layers/LayerProgressWaiting.h"
#include "game/scenes/SceneHandOver.h"
#include "game/scenes/SceneStartNatives.h"
#include "game/core/ProgressManager.h"
#include "game/scenes/StartupFixture.h"

namespace {

using engine::testing::tapNode;

// The notice as a test reads it off the screen; NONE means that no update layer is up.
enum Notice { NONE = -1, OPTIONAL = 0, FORCED = 1, SUNSET = 2 };

class SceneStartDialogsTest : public velmora_test::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        player();
    }
    // Runs the title as the first scene together with its first frame. The title makes its own
    // notice check shortly after its first update, so tests advance a little further before they
    // look for a notice.
    SceneStart* showTitle() {
        SceneStart* title = SceneStart::build();
        SceneHandOver::runFirst(title);
        frame();
        return title;
    }
    // Which notice the update layer shows, by its text.
    static Notice noticeShown(SceneStart* title) {
        if (!title->isUpdateLayerShown() || title->getUpdateLayer() == nullptr) return NONE;
        auto* body = engine::testing::findByType<engine::ui::RichText>(title->getUpdateLayer());
        if (body == nullptr) return NONE;
        const std::string text = body->getText();
        // The notices are told apart by a phrase from the forced and the optional text. Any other
        // text counts as SUNSET, so if the wording of the first two changes, this helper has to
        // change with it or they will be read as sunset notices.
        if (text.find("continue playing") != std::string::npos) return FORCED;
        if (text.find("enjoy new features") != std::string::npos) return OPTIONAL;
        return SUNSET;
    }
    // Looks only at direct children of the running scene, where a second notice would show up as a
    // second overlay.
    static size_t overlaysOnScene() {
        size_t n = 0;
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
            if (child->getTag() == SceneStart::kOverlayTag) ++n;
        return n;
    }
    // Taps the button labelled with the text (inside root).
    static bool pressButton(const std::string& text, engine::Node* root = nullptr) {
        // Takes the first visible button whose label matches exactly, spaces included, which is
        // why callers pass " Later " and " Okay ". Without a root no subtree is given to search
        // in. False means that nothing was tapped, so callers assert the result.
        for (auto* button : engine::testing::findAllByType<engine::ui::Button>(root)) {
            if (engine::testing::labelText(button) == text && engine::testing::isShown(button)) {
                engine::testing::tapNode(button);
                return true;
            }
        }
        return false;
    }
    void loginResult(bool success, bool firstLogin) {
        // The event carries two bytes: whether the login succeeded and whether it was the first.
        // The buffer is a member, so the pointer handed to the event stays valid for the whole
        // test and not just for this call.
        result[0] = success ? 1 : 0;
        result[1] = firstLogin ? 1 : 0;
        engine::testing::fireCustomEvent(SceneStart::kLoginResultEvent, result);
    }
    unsigned char result[2] = {0, 0};
};

struct NoticeCase {
    const char* what;
    // A minimum of -1 is below any version and so asks for nothing. Mode 0 is the ordinary check,
    // mode 1 the one after a cancelled exit.
    int version, hard, soft, mode;
    int shownSecondsAgo;  // of the last optional notice; 0: never
    bool sunsetOn;
    const char* sunsetText;
    bool sunsetShownBefore;
    Notice expected;
};

// The rows fix an order. A version at or below the hard minimum is forced in either mode and beats
// the rest. The soft minimum comes next, only in mode 0 and only 86400 s after the last showing:
// 86399 gives nothing, 86400 shows it. A soft notice held back by that day also holds back the
// sunset text; otherwise the sunset text shows once per process. Version 0 is never held against
// the minimums.
const NoticeCase kNotices[] = {
    {"no_minimum_versions", 100, -1, -1, 0, 0, false, "", false, NONE},
    {"hard_equal_to_version", 100, 100, -1, 0, 0, false, "", false, FORCED},
    {"hard_above_version", 100, 150, 150, 0, 0, true, "Bye", false, FORCED},
    {"hard_below_version", 100, 99, -1, 0, 0, false, "", false, NONE},
    {"hard_forced_after_cancelled_exit", 100, 100, -1, 1, 0, false, "", false, FORCED},
    {"soft_equal_to_version", 100, -1, 100, 0, 0, false, "", false, OPTIONAL},
    {"soft_after_cancelled_exit", 100, -1, 100, 1, 0, false, "", false, NONE},
    {"soft_within_a_day", 100, -1, 100, 0, 86399, false, "", false, NONE},
    {"soft_a_day_later", 100, -1, 100, 0, 86400, false, "", false, OPTIONAL},
    {"soft_within_a_day_hides_sunset", 100, -1, 100, 0, 60, true, "Bye", false, NONE},
    {"sunset", 100, -1, -1, 0, 0, true, "Bye", false, SUNSET},
    {"sunset_after_cancelled_exit", 100, -1, -1, 1, 0, true, "Bye", false, SUNSET},
    {"sunset_NA", 100, -1, -1, 0, 0, true, "NA", false, NONE},
    {"sunset_once_per_process", 100, -1, -1, 0, 0, true, "Bye", true, NONE},
    {"sunset_switch_off", 100, -1, -1, 0, 0, false, "Bye", false, NONE},
    {"unread_version_is_never_forced", 0, 0, 0, 0, 0, false, "", false, NONE},
    {"unread_version_with_sunset", 0, 0, 0, 0, 0, true, "Bye", false, SUNSET},
};

class NoticeDecisionTest : public SceneStartDialogsTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(NoticeDecisionTest, ChoosesTheNotice) {
    const NoticeCase& c = GetParam();
    setPackageVersion(c.version);
    setExperiment("HARD_MIN_VERSION", std::to_string(c.hard));
    setExperiment("SOFT_MIN_VERSION", std::to_string(c.soft));
    setExperiment("SHOW_SUNSET_MESSAGE", c.sunsetOn ? "true" : "false");
    setExperiment("SUNSET_MESSAGE", "\"" + std::string(c.sunsetText) + "\"");
    // No timestamp is written for 0, so the setting stays absent as for a player who has never
    // seen the notice.
    if (c.shownSecondsAgo > 0)
        settings().setIntegerForKey(SceneStart::kSoftUpdateTimestampKey, now() - c.shownSecondsAgo);
    CoreLibrary::sunsetMessageShown = c.sunsetShownBefore;
    // The first update checks with mode 0; the mode under test follows.
    setExperiment("HARD_MIN_VERSION", "-1");
    setExperiment("SOFT_MIN_VERSION", "-1");
    const bool sunsetBefore = CoreLibrary::sunsetMessageShown;
    // Marks the sunset text as shown so that the title's own first check stays quiet; otherwise
    // that notice would be up before the check under test. The row's value is put back below.
    CoreLibrary::sunsetMessageShown = true;
    SceneStart* title = showTitle();
    advance(0.3);
    // An earlier notice would be mistaken for the result of the row, so the test goes on only from
    // an empty title.
    ASSERT_EQ(noticeShown(title), NONE);
    CoreLibrary::sunsetMessageShown = sunsetBefore;
    setExperiment("HARD_MIN_VERSION", std::to_string(c.hard));
    setExperiment("SOFT_MIN_VERSION", std::to_string(c.soft));

    title->checkAndShowUpdateNotif(c.mode);
    advance(0.3);
    EXPECT_EQ(noticeShown(title), c.expected);
    if (c.expected == OPTIONAL) {
        // Showing the notice stores the time, which starts the day that the soft rows measure.
        EXPECT_EQ(settings().getIntegerForKey(SceneStart::kSoftUpdateTimestampKey, 0), now());
    }
    if (c.expected == SUNSET) {
        EXPECT_TRUE(CoreLibrary::sunsetMessageShown);
    }
}

// The row's first field becomes the test's name. googletest accepts only letters, digits and
// underscores there and wants each name to be unique, so new rows have to keep to that.
INSTANTIATE_TEST_SUITE_P(Notices, NoticeDecisionTest, ::testing::ValuesIn(kNotices),
                         [](const ::testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.what); });

TEST_F(SceneStartDialogsTest, TheTitlesFirstUpdateShowsTheForcedNoticeAndItsUpdateOpensTheStore) {
    // The package version here is 100, as the events below report, so a minimum of 500 forces the
    // update.
    setExperiment("HARD_MIN_VERSION", "500");
    SceneStart* title = showTitle();
    EXPECT_FALSE(title->isUpdateLayerShown());  // 0.1 s after the first update
    advance(0.3);
    ASSERT_EQ(noticeShown(title), FORCED);
    EXPECT_EQ(queuedStartingWith("count dialog|forced_update|100|view|").size(), 1u);
    advance(0.5);
    ASSERT_TRUE(pressButton("Update", title->getUpdateLayer()));
    frame();
    EXPECT_EQ(engine::Application::openedURLs(), std::vector<std::string>{GameConfig::RATE_US_LINK});
    EXPECT_EQ(queuedStartingWith("count dialog|forced_update|100|click_update|").size(), 1u);
    // Opening the store does not count as having updated: the player who comes back still meets
    // the notice.
    EXPECT_TRUE(title->isUpdateLayerShown());  // the forced notice stays
    tapNode(title->getPlayButton());
    advance(0.5);
    EXPECT_TRUE(queuedStartingWith("count play_game|").empty());  // the notice blocks the buttons
    EXPECT_EQ(shown(), title);
}

TEST_F(SceneStartDialogsTest, LaterClosesTheOptionalNotice) {
    setExperiment("SOFT_MIN_VERSION", "100");
    SceneStart* title = showTitle();
    advance(1.0);
    ASSERT_EQ(noticeShown(title), OPTIONAL);
    ASSERT_TRUE(pressButton(" Later ", title->getUpdateLayer()));
    advance(1.0);
    EXPECT_FALSE(title->isUpdateLayerShown());
    // The dimming overlay has to go along with the layer, or it would stay on the scene without a
    // notice.
    EXPECT_EQ(overlaysOnScene(), 0u);
    EXPECT_EQ(queuedStartingWith("count dialog|optional_update|100|click_close|").size(), 1u);
}

TEST_F(SceneStartDialogsTest, TheSunsetTextIsShownAsItCame) {
    const std::string text = "<b>Goodbye</b> & thanks {for} %s playing\nsee you";
    setExperiment("SHOW_SUNSET_MESSAGE", "true");
    // The setting holds a quoted string, so the line break is written as an escape and becomes a
    // real one when read. The tags, the ampersand, the braces and the %s must come through
    // untouched.
    setExperiment("SUNSET_MESSAGE", "\"<b>Goodbye</b> & thanks {for} %s playing\\nsee you\"");
    SceneStart* title = showTitle();
    advance(0.3);
    ASSERT_EQ(noticeShown(title), SUNSET);
    auto* body = engine::testing::findByType<engine::ui::RichText>(title->getUpdateLayer());
    // A single element means that the tags were not taken as markup, which would have split the
    // text into several.
    ASSERT_EQ(body->getElementCount(), 1);
    EXPECT_EQ(body->getText(), text);
    advance(0.5);
    ASSERT_TRUE(pressButton(" Okay ", title->getUpdateLayer()));
    advance(1.0);
    EXPECT_FALSE(title->isUpdateLayerShown());
}

TEST_F(SceneStartDialogsTest, ASecondNoticeIsNotBuiltWhileOneIsOnItsWay) {
    SceneStart* title = showTitle();
    advance(0.3);
    setExperiment("HARD_MIN_VERSION", "500");
    // Three requests follow: a check, a direct call in the same frame, and another check one frame
    // later, before the notice has settled. Only the first may build anything.
    title->checkAndShowUpdateNotif(1);
    title->addUpdateLayer(SceneStart::kForcedUpdate);
    frame();
    title->checkAndShowUpdateNotif(1);
    advance(1.0);
    EXPECT_EQ(noticeShown(title), FORCED);
    EXPECT_EQ(overlaysOnScene(), 1u);
}

TEST_F(SceneStartDialogsTest, PlayOnBringsAForcedNoticeBackAndQuitEndsTheGame) {
    SceneStart* title = showTitle();
    engine::testing::pressBack();
    advance(1.0);
    ASSERT_TRUE(title->isExitOverlayOpen());
    // The minimum is raised while the exit question is open, so only a new check made on Play On!
    // can find it.
    setExperiment("HARD_MIN_VERSION", "500");
    ASSERT_TRUE(pressButton("Play On!"));
    advance(0.3);
    EXPECT_FALSE(title->isExitOverlayOpen());
    // The notice waits until the question has gone: it is not there after 0.3 s, but it is after
    // 0.8 s.
    EXPECT_FALSE(title->isUpdateLayerShown());
    advance(0.5);
    EXPECT_EQ(noticeShown(title), FORCED);

    // Back again: the forced notice goes, then the exit question comes.
    engine::testing::pressBack();
    advance(1.5);
    ASSERT_TRUE(title->isExitOverlayOpen());
    // Empties the stored player, so that any text found there after Quit must have been written by
    // the save on the way out.
    settings().setStringForKey(Player::kPlayerDataKey, "");
    ASSERT_TRUE(pressButton("Quit"));
    frame();
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
    EXPECT_FALSE(settings().getStringForKey(Player::kPlayerDataKey, "").empty());  // the forced save
    EXPECT_EQ(storedCountsOf("session|ended|cold_close"), 1u);
}

TEST_F(SceneStartDialogsTest, AFirstLoginPaysOnceWithItsTimings) {
    SceneStart* title = showTitle();
    title->addWaitScreen(true);
    advance(1.0);
    const int coins = player()->getCoins();
    AuthManager::triggerLoginFlow = true;
    engine::JavaSide::clearCalls();
    loginResult(true, true);
    EXPECT_FALSE(AuthManager::triggerLoginFlow);
    EXPECT_EQ(javaCallsTo("getInvitableFriendsList"), 1u);
    // Once logged in the player has no use for the login button, so it is removed and the play
    // button moves to x = 540.
    EXPECT_EQ(title->getLoginButton(), nullptr);
    EXPECT_FLOAT_EQ(title->getPlayButton()->getPositionX(), 540.f);
    // The wait screen closes about half a second after the result: still open at 0.45 s, closed at
    // 0.55 s. The reward follows later and is there by 1.05 s, so the two are never on screen
    // together.
    advance(0.45);
    EXPECT_FALSE(title->isWaitScreenClosed());
    advance(0.1);
    EXPECT_TRUE(title->isWaitScreenClosed());
    EXPECT_EQ(title->getResultOverlay(), nullptr);
    advance(0.5);
    ASSERT_NE(title->getResultOverlay(), nullptr);
    EXPECT_EQ(player()->getCoins(), coins + 300);
    EXPECT_NE(engine::testing::findLabelContaining("X 300"), nullptr);

    advance(1.0);
    // Login is switched off first so that the test can see Continue switch it on again, which
    // happens between 0.7 and 0.9 s after the tap.
    title->setLoginEnabled(false);
    ASSERT_TRUE(pressButton("Continue", title->getResultOverlay()));
    EXPECT_FALSE(title->isLoginBusy());
    advance(0.7);
    EXPECT_FALSE(title->isLoginEnabled());
    advance(0.2);
    EXPECT_TRUE(title->isLoginEnabled());
    // The 300 coins came with the overlay; pressing Continue must not add them a second time.
    EXPECT_EQ(player()->getCoins(), coins + 300);
}

TEST_F(SceneStartDialogsTest, ALaterLoginShowsNothingAndAFailureSaysSo) {
    SceneStart* title = showTitle();
    tapNode(title->getLoginButton());
    const int coins = player()->getCoins();
    // Success without the first-login byte: the busy state ends, but there is neither an overlay
    // nor a payment.
    loginResult(true, false);
    advance(1.1);
    EXPECT_EQ(title->getResultOverlay(), nullptr);
    EXPECT_FALSE(title->isLoginBusy());
    EXPECT_EQ(player()->getCoins(), coins);

    loginResult(false, false);
    // The failure text comes about a second after the result, so it is absent at 0.9 s and present
    // at 1.1 s.
    advance(0.9);
    EXPECT_EQ(title->getResultOverlay(), nullptr);
    advance(0.2);
    ASSERT_NE(title->getResultOverlay(), nullptr);
    EXPECT_NE(engine::testing::findLabelContaining("Connection Failed."), nullptr);
    EXPECT_EQ(player()->getCoins(), coins);
}

TEST_F(SceneStartDialogsTest, TheWaitScreenRemovesItselfAfterTwentySeconds) {
    SceneStart* title = showTitle();
    tapNode(title->getLoginButton());
    ASSERT_TRUE(title->isLoginBusy());
    title->addWaitScreen(true);
    advance(1.0);
    LayerProgressWaiting* screen = title->getWaitScreen();
    ASSERT_NE(screen, nullptr);
    // Holds the layer past its removal from the scene, so that getParent() can still be asked at
    // the end.
    engine::RefPtr<LayerProgressWaiting> kept(screen);
    EXPECT_TRUE(engine::testing::isShown(screen));
    EXPECT_EQ(engine::testing::labelText(screen->getLabel()), "Registering User");
    // 1.0 + 18.8 = 19.8 s have passed and the screen is still open; 0.4 s more makes 20.2 s and it
    // has closed.
    advance(18.8);
    EXPECT_FALSE(title->isWaitScreenClosed());
    advance(0.4);
    EXPECT_TRUE(title->isWaitScreenClosed());
    EXPECT_FALSE(title->isLoginBusy());
    advance(1.0);
    EXPECT_EQ(screen->getParent(), nullptr);
}

TEST_F(SceneStartDialogsTest, ALoginAfterAClosedWaitScreenShowsOneAtOnce) {
    SceneStart* title = showTitle();
    title->addWaitScreen(true);
    // Removed before it could appear, which leaves the closed flag set. The login below has to
    // clear that flag, or its own wait screen would be taken for closed.
    title->removeWaitScreen();
    advance(1.0);
    ASSERT_TRUE(title->isWaitScreenClosed());
    tapNode(title->getLoginButton());
    frame();
    EXPECT_TRUE(title->isLoginBusy());
    EXPECT_FALSE(title->isWaitScreenClosed());
    EXPECT_NE(title->getWaitScreen(), nullptr);
}

TEST_F(SceneStartDialogsTest, WithoutRunTheWaitScreenStays) {
    SceneStart* title = showTitle();
    title->addWaitScreen(false);
    // Well past the 20 s after which a screen added with true takes itself away.
    advance(25.0);
    EXPECT_FALSE(title->isWaitScreenClosed());
    EXPECT_TRUE(engine::testing::isShown(title->getWaitScreen()));
}

TEST_F(SceneStartDialogsTest, ASecondWaitScreenReplacesTheFirstWithItsOwnTimeOut) {
    SceneStart* title = showTitle();
    title->addWaitScreen(true);
    advance(10.0);
    engine::RefPtr<LayerProgressWaiting> first(title->getWaitScreen());
    title->addWaitScreen(true);
    advance(1.0);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(engine::testing::findAllByType<LayerProgressWaiting>().size(), 1u);
    // The first screen would be 21 s old now, the second is 11 s old. If the first one's timer
    // were still running, it would close the second here. Ten seconds later the second reaches 21
    // s and closes by its own timer.
    advance(10.0);  // the first one's 20 s are over
    EXPECT_FALSE(title->isWaitScreenClosed());
    advance(10.0);
    EXPECT_TRUE(title->isWaitScreenClosed());
}

TEST_F(SceneStartDialogsTest, TheBackKeyTakesTheWaitScreenAwayAndTheRemovalOnlySetsTheFlags) {
    SceneStart* title = showTitle();
    tapNode(title->getLoginButton());
    title->addWaitScreen(true);
    advance(1.0);
    engine::RefPtr<LayerProgressWaiting> screen(title->getWaitScreen());
    engine::testing::pressBack();
    advance(1.0);
    EXPECT_EQ(screen->getParent(), nullptr);
    EXPECT_FALSE(title->isExitOverlayOpen());  // the wait screen kept the key
    // The back key takes the layer off the scene but leaves the login marked as busy. Only
    // removeWaitScreen() resets the flags, and it must manage that with the layer already gone.
    EXPECT_TRUE(title->isLoginBusy());
    title->removeWaitScreen();
    EXPECT_TRUE(title->isWaitScreenClosed());
    EXPECT_FALSE(title->isLoginBusy());
}

TEST_F(SceneStartDialogsTest, TheChooserOpensOnceWhileItsLockIsHeld) {
    // The account's copy in the cloud: the player's own state, further along.
    player()->setCurrentLevelForce(7);
    // Writes the level 7 state to the settings, from where the next line copies it as the cloud's
    // save. The player then goes back to level 3 in memory, so the two copies differ and there is
    // something to choose between.
    player()->persistData(false);
    ProgressManager::getInstance()->setRemoteBlob(settings().getStringForKey(Player::kPlayerDataKey, ""));
    player()->setCurrentLevelForce(3);
    CoreLibrary::newBlobDetected = true;
    SceneStart* title = showTitle();
    advance(1.0);
    // Asks for the chooser once more after the title has had a second to act on the flag; there
    // must still be exactly one.
    title->addSelectScreen();
    advance(1.0);
    EXPECT_EQ(engine::testing::findAll([](engine::Node* n) { return n->getName() == "LayerSelectBlob"; }).size(),
              1u);
}

TEST_F(SceneStartDialogsTest, TheNativeFromAJavaThreadShowsTheFailureOnTheTitleScene) {
    SceneStart* title = showTitle();
    std::thread java([] { SceneStartNatives::fbRegistrationFailure(); });
    // Joined at once, so the native has returned before the checks below. It must only have queued
    // its work: one job is pending and no overlay exists until the engine's own thread runs a
    // frame.
    java.join();
    EXPECT_EQ(engine::EngineThread::pending(), 1u);
    EXPECT_EQ(title->getResultOverlay(), nullptr);
    advance(1.2);
    ASSERT_NE(title->getResultOverlay(), nullptr);
    EXPECT_NE(engine::testing::findLabelContaining("Connection Failed."), nullptr);
}

TEST_F(SceneStartDialogsTest, TheNativeOverAnotherSceneBuildsATitleSceneThatShowsTheFailure) {
    engine::Scene* map = SceneMap::create();
    SceneHandOver::runFirst(map);
    advance(0.1);
    // Cleared so that the check below can tell whether the change of scene wrote to it.
    Constants::_previousScene = nullptr;
    std::thread java([] { SceneStartNatives::fbRegistrationFailure(); });
    java.join();
    advance(0.2);
    auto* title = dynamic_cast<SceneStart*>(running());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(Constants::_currentScene, title);
    EXPECT_EQ(Constants::_previousScene, nullptr);  // only the new scene is recorded
    // The title built for the failure starts with login switched off, unlike one the player opens.
    EXPECT_FALSE(title->isLoginEnabled());
    advance(3.0);
    EXPECT_EQ(title->getWaitScreen(), nullptr);  // its closed flag was clear
    // Over this route the failure text takes longer than the one second on a title already
    // running: it is looked for 4.7 s after the native call.
    advance(1.5);
    ASSERT_NE(title->getResultOverlay(), nullptr);
    EXPECT_NE(engine::testing::findLabelContaining("Connection Failed."), nullptr);
}

}  // namespace
