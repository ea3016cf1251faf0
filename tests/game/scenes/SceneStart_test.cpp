// The title scene: its buttons by the login switches, Play with and without
// the narrative video, the video's pause, double pause and completion, and
// the back key.
#include "game/scenes/SceneStart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "engine/ui/VideoPlayer.h"
#include "game/core/GameConfig.h"
#include "game/scenes/SceneHandOver.h"
#include "game/scenes/StartupFixture.h"

namespace {

using engine::testing::tapNode;

// These cases drive the title scene through the director with simulated frames: a test sets
// experiments and player state first, then builds the title, taps or fires player events, and lets
// time pass with advance. The order matters, since the title's buttons and notices are checked
// against the settings made before it was built. Cases that loop over a table reset the director
// after each pass, because SetUp runs once per test and not once per row.
class SceneStartTest : public velmora_test::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        player();  // experiment defaults read before a test sets its own
    }

    // Runs one frame after handing the scene over, so callers find it on screen. The plain pointer
    // carries no reference of its own; a test that reads the title after another scene has taken
    // over must wrap it in a RefPtr.
    SceneStart* showTitle() {
        SceneStart* title = SceneStart::build();
        SceneHandOver::runFirst(title);
        frame();
        return title;
    }
    void supplyVideo() {
        // The directories have to exist first, as an ofstream creates the file but not its folders
        // and would fail without a word.
        std::filesystem::create_directories(tempDir() + "/media/narrative");
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement. Its content is only a placeholder: the tests move the player along with
        // fireCompleted and firePaused.
        std::ofstream(tempDir() + "/media/" + SceneStart::kVideoFile) << "video";
        engine::FileUtils::getInstance()->addSearchPath(tempDir() + "/media", true);
    }
    // A player on level 1 who has never tried it, with the video at hand.
    SceneStart* titleBeforeTheVideo() {
        supplyVideo();
        engine::RefPtr<SceneStart> held(showTitle());  // kept: read after it is replaced
        SceneStart* title = held.get();
        tapNode(title->getPlayButton());
        advance(0.3);
        // The local reference ends with this return, so the pointer stays good only while
        // something else holds the title.
        return title;
    }
};

// Login shows when at least one switch is on and neither account is connected. In the fourth row
// both switches are on, yet the Facebook connection alone hides the button; in the fifth only
// Facebook login is on, and the phone connection hides it just the same.
TEST_F(SceneStartTest, TheLoginSwitchesPlaceLoginAndPlay) {
    struct Case {
        bool accountKit, fbLogin, phoneConnected, fbConnected;
        bool loginShown;
    } cases[] = {
        {false, false, false, false, false}, {true, false, false, false, true}, {false, true, false, false, true},
        {true, true, false, true, false},    {false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.accountKit << c.fbLogin << c.phoneConnected << c.fbConnected);
        setExperiment("ACCOUNTKIT_CONNECT", c.accountKit ? "true" : "false");
        setExperiment("FBLOGIN_CONNECT", c.fbLogin ? "true" : "false");
        player()->setAccountKitConnected(c.phoneConnected);
        player()->setFbLoginConnected(c.fbConnected);
        engine::RefPtr<SceneStart> held(showTitle());  // kept: read after it is replaced
        SceneStart* title = held.get();
        EXPECT_EQ(title->getLoginButton()->isVisible(), c.loginShown);
        EXPECT_EQ(title->getLoginButton()->isEnabled(), c.loginShown);
        // Play sits in the middle at 0.5 when it is alone and moves to 0.7 when Login is shown;
        // its height stays the same.
        EXPECT_FLOAT_EQ(title->getPlayButton()->getPositionNormalized().x, c.loginShown ? 0.7f : 0.5f);
        EXPECT_FLOAT_EQ(title->getPlayButton()->getPositionNormalized().y, 0.45f);
        // Drops this row's scene and makes a new director for the next row. The title itself lives
        // until held goes out of scope at the end of the pass.
        engine::Director::reset();
        engine::Director::getInstance();
    }
}

TEST_F(SceneStartTest, DuringALoginEveryButtonIgnoresTaps) {
    setExperiment("FBLOGIN_CONNECT", "true");
    engine::RefPtr<SceneStart> held(showTitle());  // kept: read after it is replaced
    SceneStart* title = held.get();
    // Clears what startup asked for, so the list compared at the end holds only requests made from
    // the tap on.
    makerServices->clearRequests();
    tapNode(title->getLoginButton());
    frame();
    // Not registered yet: the login goes on after the device's registration.
    EXPECT_TRUE(AuthManager::triggerLoginFlow);
    EXPECT_TRUE(title->isLoginBusy());
    EXPECT_FALSE(title->isLoginEnabled());
    EXPECT_EQ(title->getWaitScreen(), nullptr);  // the account manager shows it
    tapNode(title->getPlayButton());
    tapNode(title->getLoginButton());
    advance(0.5);
    // A Play tap that takes effect queues one such line, as the level two test shows, so an empty
    // list means the tap was ignored.
    EXPECT_TRUE(queuedStartingWith("count play_game|").empty());
    EXPECT_EQ(shown(), title);
    ASSERT_TRUE(engine::testing::pumpUntil(
        [] { return engine::HttpClient::getInstance()->pendingCount() == 0; }, 10.0));
    // The whole list is compared, so a second registration set off by the second Login tap would
    // fail here too.
    EXPECT_EQ(requestsTo("/auth/registerDevice"), (std::vector<std::string>{"POST /auth/registerDevice"}));
}

TEST_F(SceneStartTest, TheLegalLinksOpenTheirPages) {
    engine::RefPtr<SceneStart> held(showTitle());  // kept: read after it is replaced
    SceneStart* title = held.get();
    std::vector<engine::ui::Button*> links;
    for (auto* button : engine::testing::findAllByType<engine::ui::Button>(title->getMenuNode()))
        if (button->getActionTag() == SceneStart::kTermsTag || button->getActionTag() == SceneStart::kPrivacyTag)
            links.push_back(button);
    ASSERT_EQ(links.size(), 2u);
    // Calls the handler directly, without a touch. The pages are expected as terms, then privacy,
    // so the check also depends on the order in which the search finds the buttons.
    for (auto* link : links) title->buttonPressed(link);
    EXPECT_EQ(engine::Application::openedURLs(),
              (std::vector<std::string>{GameConfig::TERMS_OF_SERVICE_LINK, GameConfig::PRIVACY_POLICY_LINK}));
}

TEST_F(SceneStartTest, PlayFromLevelTwoGoesToTheMapWithoutTheVideo) {
    // With the file at hand, a missing player below can only come from the level and not from a
    // missing video.
    supplyVideo();
    player()->setCurrentLevelForce(2);
    engine::RefPtr<SceneStart> held(showTitle());  // kept: read after it is replaced
    SceneStart* title = held.get();
    tapNode(title->getPlayButton());
    // A single frame shows the state between the tap and the map: menu hidden, loading label up.
    frame();
    EXPECT_FALSE(title->getMenuNode()->isVisible());
    EXPECT_TRUE(title->getLoadingLabel()->isVisible());
    EXPECT_EQ(queuedStartingWith("count play_game|").size(), 1u);
    advance(0.3);
    EXPECT_EQ(title->getVideoPlayer(), nullptr);
    EXPECT_EQ(shownName(), "SceneMap");
    EXPECT_EQ(Constants::_previousScene, title);
}

TEST_F(SceneStartTest, PlayOnATriedLevelOneSkipsTheVideo) {
    supplyVideo();
    // One try is enough to skip the video, even though the player is still on level 1.
    player()->addLevelTry(1);
    engine::RefPtr<SceneStart> held(showTitle());  // kept: read after it is replaced
    SceneStart* title = held.get();
    tapNode(title->getPlayButton());
    advance(0.3);
    EXPECT_EQ(title->getVideoPlayer(), nullptr);
    EXPECT_EQ(shownName(), "SceneMap");
}

TEST_F(SceneStartTest, WithoutTheVideoFileTheRouteGoesOnToTheMap) {
    engine::RefPtr<SceneStart> held(showTitle());  // kept: read after it is replaced
    SceneStart* title = held.get();
    // Cleared after the title is up, so the single message counted below comes from the Play
    // route.
    engine::LogCapture::clear();
    tapNode(title->getPlayButton());
    advance(0.5);
    EXPECT_EQ(title->getVideoPlayer(), nullptr);
    EXPECT_EQ(shownName(), "SceneMap");
    EXPECT_EQ(engine::LogCapture::count("no narrative video"), 1u);
}

TEST_F(SceneStartTest, TheVideoPlaysWithTheBackKeyOffAndItsCompletionLeadsToTheMap) {
    SceneStart* title = titleBeforeTheVideo();
    engine::ui::VideoPlayer* video = title->getVideoPlayer();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->getFileName(), SceneStart::kVideoFile);
    EXPECT_TRUE(video->isPlaying());
    EXPECT_TRUE(title->isVideoPlaying());
    EXPECT_TRUE(CoreLibrary::isBackButtonDisabled);
    engine::testing::pressBack();
    frame();
    EXPECT_FALSE(title->isExitOverlayOpen());

    video->fireCompleted();
    advance(0.5);
    EXPECT_EQ(shown(), title);  // 0.1 s, the stop, then 0.5 s
    EXPECT_FALSE(CoreLibrary::isBackButtonDisabled);
    EXPECT_FALSE(title->isVideoPlaying());
    // That makes 0.8 s since completion, past the 0.6 s the route needs. shownName reports the
    // incoming scene, so a fade still under way counts as the map.
    advance(0.3);
    EXPECT_EQ(shownName(), "SceneMap");
}

// The window is 300 ms and its end is excluded: a second pause 299 ms after the first skips the
// video, one at 300 ms just resumes it.
TEST_F(SceneStartTest, APauseResumesTheVideoAndTwoWithinTheWindowSkipIt) {
    struct Case {
        int gapMs;
        bool skipped;
    } cases[] = {{299, true}, {300, false}, {1000, false}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gapMs);
        SceneStart* title = titleBeforeTheVideo();
        engine::ui::VideoPlayer* video = title->getVideoPlayer();
        ASSERT_NE(video, nullptr);
        engine::RefPtr<engine::ui::VideoPlayer> keep(video);  // read after a skip lets the title go
        const int64_t t = engine::Clock::monotonicMillis();
        video->firePaused();
        EXPECT_TRUE(video->isPlaying());  // a single pause lasts an instant
        // No frame runs between the two pauses, so the gap is set by the clock alone: for the
        // first row the second pause comes at t + 299.
        engine::Clock::setMonotonicMillis(t + c.gapMs);
        video->firePaused();
        EXPECT_EQ(video->isPlaying(), !c.skipped);
        advance(0.9);
        EXPECT_EQ(shownName(), c.skipped ? "SceneMap" : "SceneStart");
        if (c.skipped) {
            EXPECT_EQ(video->getPosition(), 0.f);
        }
        keep.reset();
        engine::Director::reset();
        engine::Director::getInstance();
        // A row that does not skip ends with the video still playing and the back key off. The
        // flag is static, so it would carry over into the next row.
        CoreLibrary::isBackButtonDisabled = false;
    }
}

TEST_F(SceneStartTest, AVideoThatNeverEndsIsCutOffAfterAnHour) {
    SceneStart* title = titleBeforeTheVideo();
    engine::RefPtr<SceneStart> kept(title);
    // Frame times add up in single precision over an hour: poll around the
    // limit instead of pinning a frame.
    advance(3500.0);
    EXPECT_EQ(shown(), title);
    // Together with the 3500 s above, this accepts a cut-off between 3500 and 3700 s, which leaves
    // room for rounding on both sides of 3600.
    EXPECT_TRUE(engine::testing::runUntil([] { return shownName() == "SceneMap"; }, 200.0));
}

class SceneStartBackKeyTest : public SceneStartTest {
protected:
    // Counts tagged children of the running scene, not of the title passed in, so any fade must be
    // over before it is called.
    size_t overlays(SceneStart* title) {
        size_t n = 0;
        for (engine::Node* child : running()->getChildren())
            if (child->getTag() == SceneStart::kOverlayTag) ++n;
        (void)title;
        return n;
    }
};

TEST_F(SceneStartBackKeyTest, WithoutANoticeTheBackKeyAsksToQuitOnce) {
    engine::RefPtr<SceneStart> held(showTitle());  // kept: read after it is replaced
    SceneStart* title = held.get();
    engine::testing::pressBack();
    advance(0.7);
    EXPECT_TRUE(title->isExitOverlayOpen());
    EXPECT_NE(engine::testing::findLabelContaining("Are you sure you want to quit?"), nullptr);
    engine::testing::pressBack();
    advance(0.7);
    // The second press must not stack another overlay on the first.
    EXPECT_EQ(overlays(title), 1u);
}

// Each row switches on one notice and leaves the other two off. Back closes all three, but only
// the forced update goes on to the exit overlay.
TEST_F(SceneStartBackKeyTest, TheBackKeyClosesEachNoticeItsOwnWay) {
    struct Case {
        const char* what;
        int hard, soft;
        bool sunset;
        bool exitOverlayAfter;
        const char* closeCount;  // "" when no count; the start of the queued line
    } cases[] = {
        {"forced", 200, -1, false, true, "count dialog|forced_update|100|click_close|"},
        {"optional", -1, 200, false, false, "count dialog|optional_update|100|click_close|"},
        {"sunset", -1, -1, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setExperiment("HARD_MIN_VERSION", std::to_string(c.hard));
        setExperiment("SOFT_MIN_VERSION", std::to_string(c.soft));
        setExperiment("SHOW_SUNSET_MESSAGE", c.sunset ? "true" : "false");
        // setExperiment pastes its text into the JSON as it is, so a string needs its own quotes:
        // this gives {"val":"We are closing."}, while numbers and booleans go in bare.
        setExperiment("SUNSET_MESSAGE", "\"We are closing.\"");
        // The stored timestamp and the static flag below outlast a pass, so both are put back to
        // let every row start alike.
        settings().setIntegerForKey(SceneStart::kSoftUpdateTimestampKey, 0);
        CoreLibrary::sunsetMessageShown = false;
        engine::RefPtr<SceneStart> held(showTitle());  // kept: read after it is replaced
        SceneStart* title = held.get();
        advance(0.8);
        ASSERT_TRUE(title->isUpdateLayerShown());
        engine::testing::pressBack();
        advance(1.5);
        EXPECT_FALSE(title->isUpdateLayerShown());
        EXPECT_EQ(title->isExitOverlayOpen(), c.exitOverlayAfter);
        EXPECT_EQ(overlays(title), c.exitOverlayAfter ? 1u : 0u);
        if (*c.closeCount) {
            EXPECT_EQ(queuedStartingWith(c.closeCount).size(), 1u);
        }
        engine::Director::reset();
        engine::Director::getInstance();
        StatsManager::getInstance()->forceSyncStats(false);  // the next case counts afresh
    }
}

}  // namespace
