// The app-init entry and the application object: the GL attributes, the
// launch hook with its content-scale table, cold and warm starts and going to
// the background.
#include "AppDelegate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AppInitEntry.h"
#include "engine/base/Log.h"
#include "engine/director/GLView.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/standins/AndroidLog.h"
#include "engine/standins/PurchasePlugin.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "engine/ui/VideoPlayer.h"
#include "game/scenes/SceneLoading.h"
#include "game/core/NeighborManager.h"
#include "game/economy/PurchaseManager.h"
#include "game/scenes/StartupFixture.h"
#include "services/AdjustUtils.h"
#include "services/ConnectionTestManager.h"
#include "services/PerformanceCounters.h"
#include "services/QadeManager.h"

namespace {

using velmora_test::queuedStats;

// Class path that registerValue pairs with a method name and a JNI signature, so a test can choose
// what the device side answers for that method.
constexpr const char* kDeviceInfo = "com/quorvex/swirlet/DeviceInfo";

// The delegate is a plain member, so each test gets a new one, built before SetUp runs and
// destroyed after TearDown.
class AppDelegateTest : public velmora_test::StartupTest {
protected:
    // The start's own lines among the queued analytics: visits, installs,
    // the device association, demographics and the session, sku and device
    // counts.
    static std::vector<std::string> ofKinds(const std::vector<std::string>& lines) {
        // Keeps the queue's order, which the start tests compare. rfind(kind, 0) matches at
        // position 0 only, and no kind is a prefix of another, so a line is copied at most once.
        // The trailing bar in the count kinds keeps out counters whose names merely begin with the
        // same word.
        std::vector<std::string> out;
        for (const std::string& line : lines)
            for (const char* kind : {"visit", "install", "associate", "demographic", "count session|", "count sku|",
                                     "count device_info|"})
                if (line.rfind(kind, 0) == 0) out.push_back(line);
        return out;
    }

    // A device screen, as the platform makes it before the launch hook.
    engine::GLView* deviceView(float width, float height) {
        // Must be called before launch(), which keeps a view it finds in the director and
        // otherwise makes its own.
        engine::GLView* view = engine::GLView::create("device");
        view->setFrameSize(width, height);
        engine::Director::getInstance()->setOpenGLView(view);
        return view;
    }
    bool launch() { return app.run(); }

    AppDelegate app;
};

TEST_F(AppDelegateTest, TheContentScaleFollowsTheFrameHeight) {
    // The rows sit in pairs on both sides of each limit: height 769 gives 1.0666667 and 768 gives
    // 0.5333333, then 321 gives 0.5333333 and 320 gives 0.25. Widths vary within one result, as
    // with 2000x1600 and 720x1280, to show that they do not decide it.
    struct Case {
        float w, h, scale;
    } cases[] = {
        {1080, 2160, 1.07f},      {1080, 1920, 1.0666667f}, {1536, 2048, 1.0666667f}, {2000, 1600, 1.0666667f},
        {720, 1280, 1.0666667f},  {1024, 769, 1.0666667f},  {1024, 768, 0.5333333f},  {480, 800, 1.0666667f},
        {400, 700, 0.5333333f},   {480, 321, 0.5333333f},   {480, 320, 0.25f},        {240, 320, 0.25f},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the printed size
    // tells which row failed.
    for (const Case& c : cases)
        EXPECT_NEAR(AppDelegate::contentScaleFactorFor(engine::Size(c.w, c.h)), c.scale, 1e-6) << c.w << "x" << c.h;
}

TEST_F(AppDelegateTest, AskForEightBitColourTwentyFourBitDepthAndEightBitStencil) {
    launch();
    // The attributes are static state of Application, so they are read back from the class and not
    // from the delegate.
    const engine::GLContextAttrs attrs = engine::Application::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.greenBits, 8);
    EXPECT_EQ(attrs.blueBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
}

TEST_F(AppDelegateTest, AnExistingViewIsKeptAndSetUpForThePortraitDesign) {
    engine::GLView* view = deviceView(1080, 2160);
    // The frame is 1080x2160 while the design stays 1080x1920, so the size checks below would fail
    // if the launch simply copied the frame size.
    ASSERT_TRUE(launch());
    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(director->getOpenGLView(), view);
    EXPECT_EQ(view->getViewName(), "device");
    EXPECT_EQ(view->getDesignResolutionSize().width, 1080.f);
    EXPECT_EQ(view->getDesignResolutionSize().height, 1920.f);
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::NO_BORDER);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    // Height 2160 is the first row of the scale table, hence 1.07; the aspect ratio is height over
    // width, 2160 / 1080 = 2.
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 1.07f);
    EXPECT_FLOAT_EQ(CoreLibrary::aspectRatio, 2.f);
}

TEST_F(AppDelegateTest, WithoutAViewTheLaunchMakesOne) {
    // Checks the precondition: with a view already in place the launch would keep it and this test
    // would prove nothing.
    ASSERT_EQ(engine::Director::getInstance()->getOpenGLView(), nullptr);
    launch();
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), AppDelegate::kViewName);
}

TEST_F(AppDelegateTest, TheAppInitEntryLogsOneLineAndMakesTheApplication) {
    // Emptied first, so that the count of exactly one line covers the entry call alone.
    engine::AndroidLog::clear();
    appInitEntry();
    const auto entries = engine::AndroidLog::entries();
    // ASSERT, because the next lines index entry 0 and must not run on an empty list.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].priority, engine::ANDROID_LOG_DEBUG);
    EXPECT_EQ(entries[0].tag, "main");
    EXPECT_EQ(entries[0].text, "appInitEntry");
    ASSERT_NE(appInitApplication(), nullptr);
    // The entry's object has to be the one getInstance reports, even though the fixture already
    // holds a delegate of its own.
    EXPECT_EQ(engine::Application::getInstance(), appInitApplication());
    EXPECT_EQ(GameManager::getInstance()->getPlayer()->getSessionCount(), 0);  // nothing launched yet
}

TEST_F(AppDelegateTest, AColdStartMakesTheManagersAndCountsInOrderAndRunsTheLaunchSceneNextFrame) {
    // The scripted array reappears in the device_info line below: 1536 << 20 bytes is reported as
    // 1536, the 1 as true and 4096 << 20 as 4096. The int64_t cast matters, since 4096 << 20 is
    // 2^32 and does not fit in 32 bits.
    engine::JavaSide::registerValue(kDeviceInfo, "getDeviceMemoryInfo", "()[J",
                                    std::vector<int64_t>{int64_t(1536) << 20, 1, int64_t(4096) << 20});
    GameManager::destroyInstance();  // the game starts with the launch
    deviceView(1080, 1920);
    launch();
    // Fetched after the launch, because a pointer taken earlier would refer to the destroyed
    // instance.
    GameManager* gm = GameManager::getInstance();
    EXPECT_NE(gm->getNeighborManager(), nullptr);
    // Comparing pointers shows that the game hands out the shared singletons and not second copies
    // of them.
    EXPECT_EQ(gm->getAuthManager(), AuthManager::getInstance());
    EXPECT_EQ(gm->getQadeManager(), QadeManager::getInstance());
    EXPECT_EQ(gm->getPurchaseManager(), PurchaseManager::getInstance());
    EXPECT_EQ(gm->getConnectionTestManager(), ConnectionTestManager::getInstance());

    // The analytics of the start, in the order they were logged.
    EXPECT_EQ(ofKinds(queuedStats()), (std::vector<std::string>{
                                          "visit direct||1",
                                          "demographic",
                                          "associate",
                                          "install direct|1",
                                          "count session|started|cold_start||||1|||1",
                                          "count sku|1.0.0|9|Desktop Linux|none|WIFI|1|1||1",
                                          "count device_info|1536|true|4096|1080x1920|app_load|1|||1",
                                      }));
    EXPECT_TRUE(PerformanceCounters::getInstance()->isMemoryTracking());
    // The attribution session opens before the app-open event.
    const auto records = engine::AttributionSdk::records();
    // Guards the two indexed reads that follow.
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[0].op, "start");
    EXPECT_EQ(records[1].op, "trackEvent");
    // Counted instead of searched for, so an app-open event sent twice fails as well as a missing
    // one.
    size_t appOpens = 0;
    for (const auto& event : engine::AttributionSdk::trackedEvents())
        if (event.eventToken == AdjustUtils::getEventToken(ADJUST_EVENT_APP_OPEN)) ++appOpens;
    EXPECT_EQ(appOpens, 1u);
    EXPECT_EQ(player()->getSessionCount(), 1);
    EXPECT_GT(gm->getSessionStartTime(), 0);
    EXPECT_TRUE(engine::PurchasePlugin::isInitialized());
    EXPECT_EQ(CoreLibrary::internetStatusOnStart, "WIFI");
    EXPECT_EQ(app.getPlayer(), player());

    // The launch only hands the scene over; the director makes it the running one when the next
    // frame is processed.
    EXPECT_EQ(running(), nullptr);
    frame();
    EXPECT_NE(dynamic_cast<SceneLoading*>(running()), nullptr);
    EXPECT_EQ(Constants::_currentScene, running());

    // The account session started: a new device is registered and given a token.
    ASSERT_TRUE(sessionReady());
    // The requests are read only after sessionReady() has succeeded, and registration has to come
    // before the token request.
    const auto auth = requestsTo("/auth/");
    ASSERT_GE(auth.size(), 2u);
    EXPECT_EQ(auth[0], "POST /auth/registerDevice");
    EXPECT_EQ(auth[1], "POST /auth/issueToken");
    EXPECT_TRUE(player()->isPlayerRegistered());
}

TEST_F(AppDelegateTest, GoingToTheBackgroundSavesClosesTheSessionAndStopsTheLoop) {
    launch();
    ASSERT_TRUE(sessionReady());
    advance(0.5);
    makerServices->clearRequests();
    // The stored player data is overwritten first, so the check after the call looks at what the
    // background step itself wrote.
    settings().setStringForKey(Player::kPlayerDataKey, "");
    app.applicationDidEnterBackground();
    EXPECT_FALSE(settings().getStringForKey(Player::kPlayerDataKey, "").empty());
    // Saved and sent at once: nothing stays queued, and the services receive
    // the ended count before the session.
    EXPECT_TRUE(queuedStats().empty());
    // Delivery goes on after the call has returned, so the test pumps until a session event has
    // arrived, with a bound on the wait. The ended count is expected earlier, so it should be
    // there by then too.
    ASSERT_TRUE(engine::testing::pumpUntil(
        [this] {
            for (const auto& e : makerServices->analyticsEvents())
                if (e.event == "session") return true;
            return false;
        },
        10.0));
    // Positions of the first match of each kind, with -1 for not seen. The check that ended is at
    // least 0 is needed because a session at 0 would otherwise pass as later than a missing ended
    // count at -1.
    int ended = -1, session = -1, i = 0;
    for (const auto& e : makerServices->analyticsEvents()) {
        if (e.event == "count" && e.json.find("\"ended\"") != std::string::npos &&
            e.json.find("\"background\"") != std::string::npos && ended < 0)
            ended = i;
        if (e.event == "session" && session < 0) session = i;
        ++i;
    }
    EXPECT_GE(ended, 0);
    EXPECT_GT(session, ended);
    EXPECT_TRUE(engine::AttributionSdk::isPaused());
    EXPECT_EQ(engine::AttributionSdk::records().back().op, "pause");
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    engine::Scene* scene = running();
    advance(5.0);  // time passes, no frame runs
    EXPECT_EQ(running(), scene);
    EXPECT_TRUE(engine::LogCapture::contains("Entering background.."));
}

TEST_F(AppDelegateTest, AWarmStartRefreshesTheSessionWithoutRebuildingAnything) {
    launch();
    // Long enough for the loading scene to give way to SceneStart, which the cast below confirms.
    advance(2.0);
    engine::Scene* title = running();
    ASSERT_NE(dynamic_cast<SceneStart*>(title), nullptr);
    ASSERT_TRUE(sessionReady());
    GameManager* gm = GameManager::getInstance();
    // Kept to compare identity later: a warm start must leave the same manager object in place.
    NeighborManager* neighbours = gm->getNeighborManager();
    app.applicationDidEnterBackground();
    // An empty queue here means that the lines compared further down were all logged by the return
    // to the foreground.
    ASSERT_TRUE(queuedStats().empty());
    // The warm start is expected to turn this sync time into the last session time. No time is
    // advanced between here and the check, so now() - 50 gives the same number in both places.
    player()->setLastSyncTS(now() - 50);
    // Differs from the WIFI seen at a cold start, so the status can only become MOBILE if the warm
    // start asks the device again.
    engine::JavaSide::registerValue(kDeviceInfo, "getConnectionType", "()Ljava/lang/String;",
                                    engine::JavaValue(std::string("MOBILE")));
    // The SDK's records pile up from the launch on, so the warm start's two entries are found at
    // this index and the one after it.
    const size_t attributionBefore = engine::AttributionSdk::records().size();
    makerServices->clearRequests();
    app.applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    // Still 1 after the launch's own count: coming back is not counted as a new session.
    EXPECT_EQ(player()->getSessionCount(), 1);
    EXPECT_EQ(player()->getLastSessionTS(), now() - 50);
    EXPECT_EQ(CoreLibrary::internetStatusOnStart, "MOBILE");
    // Compared as a whole list, so an install, associate, demographic, sku or device_info line
    // repeated by the warm start would fail here.
    EXPECT_EQ(ofKinds(queuedStats()),
              (std::vector<std::string>{"visit direct||1", "count session|started|warm_start||||1|||1"}));
    EXPECT_EQ(gm, GameManager::getInstance());
    EXPECT_EQ(gm->getNeighborManager(), neighbours);
    // The app-open event, then the attribution SDK resumes.
    const auto records = engine::AttributionSdk::records();
    ASSERT_EQ(records.size(), attributionBefore + 2);
    EXPECT_EQ(records[attributionBefore].op, "trackEvent");
    EXPECT_EQ(records[attributionBefore + 1].op, "resume");
    EXPECT_FALSE(engine::AttributionSdk::isPaused());
    // The account session is checked again: its steps ask for the experiments anew.
    ASSERT_TRUE(sessionReady());
    EXPECT_FALSE(requestsTo("/optimize/v3/assignments").empty());
    advance(2.0);
    EXPECT_EQ(running(), title);  // no launch scene again
}

TEST_F(AppDelegateTest, MusicComesBackOnlyWhereThePlayersSettingHasItOn) {
    launch();
    frame();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    for (bool musicOn : {true, false}) {
        // Started anew in each round, so the second round does not depend on the state in which
        // the first one left the player.
        audio->playBackgroundMusic("sounds/music/map.ogg", true);
        // The music follows this setting here: with true the return resumes it, with false it
        // stays paused, though going to the background pauses it in both rounds.
        player()->setSoundOn(musicOn);
        app.applicationDidEnterBackground();
        EXPECT_TRUE(audio->isMusicPaused());
        app.applicationWillEnterForeground();
        EXPECT_EQ(audio->isMusicPaused(), !musicOn) << musicOn;
    }
}

TEST_F(AppDelegateTest, TheNarrativeVideoPausesWithTheAppAndPlaysOnReturn) {
    // The directory has to exist first, because an ofstream does not create one and would fail
    // without a message.
    std::filesystem::create_directories(tempDir() + "/media/narrative");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the game looks for it. Its content is a mere word; playback state is all this test looks at.
    std::ofstream(tempDir() + "/media/" + SceneStart::kVideoFile) << "video";
    // Added before the launch, so the file can already be found when the title scene needs it.
    engine::FileUtils::getInstance()->addSearchPath(tempDir() + "/media", true);
    launch();
    advance(2.0);
    auto* title = dynamic_cast<SceneStart*>(running());
    ASSERT_NE(title, nullptr);
    engine::testing::tapNode(title->getPlayButton());
    advance(0.5);
    // The same player object is followed through both calls, so the last check is about this video
    // resuming and not about a new one.
    engine::ui::VideoPlayer* video = title->getVideoPlayer();
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(video->isPlaying());
    app.applicationDidEnterBackground();
    EXPECT_FALSE(video->isPlaying());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(video->isPlaying());
}

}  // namespace
