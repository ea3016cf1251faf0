// GameManager's session bookkeeping: the visit by how the app was opened,
// the steps after an account session, the connection tests, first-run
// handling, and the managers it holds before their services exist.
#include "game/core/GameManager.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/standins/JavaSide.h"
#include "game/scenes/SceneLoading.h"
#include "game/scenes/StartupFixture.h"
#include "engine/platform/HttpClient.h"
#include "game/economy/PurchaseManager.h"
#include "services/ConnectionTestManager.h"
#include "services/DeviceInfo.h"
#include "services/PerformanceCounters.h"
#include "services/QadeManager.h"

namespace {

// The class and the signature are in JNI form: slashes between the package parts, and an empty
// parameter list followed by the String return type.
constexpr const char* kActivity = "com/quorvex/swirlet/AppActivity";
constexpr const char* kString = "()Ljava/lang/String;";

class GameManagerLifecycleTest : public velmora_test::StartupTest {
protected:
    // Sets what the Java side answers when asked how the app was opened. Call it before
    // trackVisit; registering again replaces the answers of the previous case.
    void openedBy(const std::string& source, const std::string& tracking) {
        engine::JavaSide::registerValue(kActivity, "getAppOpenSrc", kString, engine::JavaValue(source));
        engine::JavaSide::registerValue(kActivity, "getAppOpenTracking", kString, engine::JavaValue(tracking));
    }
};

TEST_F(GameManagerLifecycleTest, TheVisitIsCountedByHowTheAppWasOpened) {
    // The tracking text "lives_full" is registered for every case but shows up only for a local
    // notification. A deep link is counted as a direct visit, and the two notification sources add
    // a click line after the visit.
    struct Case {
        const char* source;
        std::vector<std::string> lines;
    } cases[] = {
        {"direct", {"visit direct||1"}},
        {"deep-link", {"visit direct||1"}},
        {"local-notif", {"visit local-notif|lives_full|1", "count local_notif|click|lives_full||||1|||1"}},
        {"push-notif", {"visit push-notif||1", "count push_notif|click|||||1|||1"}},
    };
    GameManager* gm = GameManager::getInstance();
    for (const Case& c : cases) {
        openedBy(c.source, "lives_full");
        // The queue keeps the lines of earlier cases, so the comparison starts at the size it had
        // before this call.
        const size_t before = velmora_test::queuedStats().size();
        gm->trackVisit();
        const std::vector<std::string> all = velmora_test::queuedStats();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.lines) << c.source;
    }
}

TEST_F(GameManagerLifecycleTest, AnEstablishedSessionRunsItsStepsInOrder) {
    ASSERT_TRUE(makerServices.signIn(player()));
    engine::JavaSide::registerValue(kActivity, "setCrashalyticsUserName", "(Ljava/lang/String;)V",
                                    engine::JavaValue());
    GameManager* gm = GameManager::getInstance();
    // Signing in has its own requests and Java calls. They are dropped here so that index 0 below
    // is the first step of onAuthSessionInit.
    makerServices->clearRequests();
    engine::JavaSide::clearCalls();
    gm->onAuthSessionInit();
    EXPECT_TRUE(AuthManager::getInstance()->isSessionInited());
    // The crash reports are named after the account.
    const auto named = engine::JavaSide::callsTo(kActivity, "setCrashalyticsUserName");
    // These two stop the test before the elements are read, since a missing call would leave
    // nothing to index.
    ASSERT_EQ(named.size(), 1u);
    ASSERT_EQ(named[0].args.size(), 1u);
    EXPECT_EQ(named[0].args[0].asString(), player()->getQid());
    // Responses are handled while the loop is pumped, so the test waits until no request is
    // pending, for at most 10 seconds, before it reads the list.
    ASSERT_TRUE(engine::testing::pumpUntil(
        [] { return engine::HttpClient::getInstance()->pendingCount() == 0; }, 10.0));
    // The experiments, then the stored metadata, then the push contact.
    std::vector<std::string> paths;
    for (const auto& r : makerServices->requests()) paths.push_back(r.path);
    ASSERT_GE(paths.size(), 3u);
    EXPECT_EQ(paths[0], "/optimize/v3/assignments");
    // rfind with position 0 can match only at the start, so this is a prefix test. The paths
    // contain parts that vary, so only their fixed pieces are compared.
    EXPECT_EQ(paths[1].rfind("/storage/v1/", 0), 0u);
    EXPECT_NE(paths[1].find("/blob/metadata/"), std::string::npos);
    EXPECT_EQ(paths[2].rfind("/messaging/v1/", 0), 0u);
}

TEST_F(GameManagerLifecycleTest, TheConnectionTestsStartWebSocketFirst) {
    engine::JavaSide::registerValue(kActivity, "startWebSocketTest", "(Ljava/lang/String;I)V", engine::JavaValue());
    // The experiment value is JSON text, which is why the address carries its own escaped quotes.
    setExperiment("HTTP_SERVER_URL", "\"" + makerServices->baseUrl() + "ping\"");
    setExperiment("WS_SERVER_URL", "\"ws://127.0.0.1:1/ws\"");
    engine::JavaSide::clearCalls();
    makerServices->clearRequests();
    GameManager::getInstance()->startConnectionRequest();
    // The WebSocket test is handed to the Java side at once; the timed
    // request follows on the network.
    EXPECT_EQ(engine::JavaSide::callCount(kActivity, "startWebSocketTest"), 1u);
    // Nothing has pumped the network since the start, so the timed request is still waiting and
    // can be counted.
    EXPECT_EQ(engine::HttpClient::getInstance()->pendingCount(), 1u);
}

TEST_F(GameManagerLifecycleTest, TheManagersAreTheServicesOwn) {
    GameManager* gm = GameManager::getInstance();
    EXPECT_NE(gm->getPlayer(), nullptr);
    EXPECT_NE(gm->getNeighborManager(), nullptr);
    // Compares pointers: the game manager must hand out the same instance as the service's own
    // getInstance, or the two sides would work on different state.
    EXPECT_EQ(gm->getAuthManager(), AuthManager::getInstance());
    EXPECT_EQ(gm->getQadeManager(), QadeManager::getInstance());
    EXPECT_EQ(gm->getPurchaseManager(), PurchaseManager::getInstance());
    EXPECT_EQ(gm->getConnectionTestManager(), ConnectionTestManager::getInstance());
}

TEST_F(GameManagerLifecycleTest, AnOldPlayerIsNotInstalledAgainAndGetsTheLaunchScene) {
    Player* p = player();
    // The install flag is what makes this player an old one, so no install line may be queued.
    p->setInstallTimeFlag(1);
    p->setLevelProgressionType(1);
    p->setFtueType(3);
    GameManager::getInstance()->handleInitialPlayerAction(p);
    EXPECT_TRUE(queuedStartingWith("install").empty());
    EXPECT_TRUE(engine::LogCapture::contains("Old player"));
    // Both values are copied from the player into the static fields of CoreLibrary, where game
    // code reads them without a player at hand.
    EXPECT_EQ(CoreLibrary::LevelProgressionType, 1);
    EXPECT_EQ(CoreLibrary::FTUEType, 3);
    // The launch scene becomes the running one only with the next frame.
    frame();
    EXPECT_NE(dynamic_cast<SceneLoading*>(running()), nullptr);
}

TEST_F(GameManagerLifecycleTest, ANewPlayerIsInstalled) {
    Player* p = player();
    // A precondition: with a player already marked as installed, the check below would fail for
    // the wrong reason.
    ASSERT_TRUE(p->isNewPlayer());
    GameManager::getInstance()->handleInitialPlayerAction(p);
    EXPECT_EQ(queuedStartingWith("install"), (std::vector<std::string>{"install direct|1"}));
    EXPECT_TRUE(engine::LogCapture::contains("New Player"));
}

TEST_F(GameManagerLifecycleTest, AColdStartStartsTheSessionBeforeRefreshingTheContacts) {
    // Set before the cold start, because the friend lists are requested for a player with a
    // connected login.
    player()->setFbLoginConnected(true);
    engine::JavaSide::clearCalls();
    GameManager::getInstance()->onAppEnteringForeground(true);
    // The session asks for the friends to invite; the contacts refresh (once
    // with the managers, once more with every return) comes after.
    std::vector<std::string> order;
    // Other Java calls happen in between and are skipped; only the relative order of these two
    // methods matters.
    for (const auto& call : engine::JavaSide::calls())
        if (call.method == "getInvitableFriendsList" || call.method == "getFBConnectedFriends")
            order.push_back(call.method);
    EXPECT_EQ(order, (std::vector<std::string>{"getInvitableFriendsList", "getFBConnectedFriends",
                                               "getFBConnectedFriends"}));
    ASSERT_TRUE(engine::testing::pumpUntil(
        [] { return engine::HttpClient::getInstance()->pendingCount() == 0; }, 10.0));
    const auto auth = requestsTo("/auth/");
    // Guards the access to auth[0]. The first account request of a cold start has to be the device
    // registration.
    ASSERT_FALSE(auth.empty());
    EXPECT_EQ(auth[0], "POST /auth/registerDevice");
}

TEST_F(GameManagerLifecycleTest, TheColdStartsLoadCounterStopsOnTheTitle) {
    GameManager::getInstance()->onAppEnteringForeground(true);
    EXPECT_TRUE(PerformanceCounters::getInstance()->isMemoryTracking());
    // While the counter is still running no performance line may be queued, which ties the report
    // below to the title scene.
    EXPECT_TRUE(queuedStartingWith("perf").empty());
    // Building the title scene is what stops the counter; no frame has to run. The RefPtr keeps
    // the scene alive until the test ends.
    engine::RefPtr<SceneStart> title(SceneStart::build());
    // Stopped once: the title's start reports it.
    const auto reported = queuedStartingWith("perf");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("|launch_to_start_loading|ftue_level_set_FTR|"), std::string::npos) << reported[0];
    engine::RefPtr<SceneStart> again(SceneStart::build());
    // The counter has already been stopped, so a second title scene adds no further line.
    EXPECT_EQ(queuedStartingWith("perf").size(), 1u);
}

TEST_F(GameManagerLifecycleTest, TheAdvertisingIdIsAskedForOnEveryReturnUntilItArrives) {
    GameManager* gm = GameManager::getInstance();
    gm->onAppEnteringForeground(true);
    const size_t cold = engine::JavaSide::callCount(DeviceInfo::JAVA_CLASS, "getGPSAdid");
    EXPECT_EQ(cold, 1u);
    gm->onAppEnteringForeground(false);
    // No answer has arrived yet, so the return to the foreground asks again and the total goes
    // from 1 to 2.
    EXPECT_EQ(engine::JavaSide::callCount(DeviceInfo::JAVA_CLASS, "getGPSAdid"), 2u);
    // Delivers the id as the Java side would. From here on the count must stay at 2, because a
    // known id is not requested again.
    DeviceInfo::setGPSAdid("ad-id");
    gm->onAppEnteringForeground(false);
    EXPECT_EQ(engine::JavaSide::callCount(DeviceInfo::JAVA_CLASS, "getGPSAdid"), 2u);
}

TEST_F(GameManagerLifecycleTest, TheBackgroundStepSchedulesTheLocalNotifications) {
    GameManager* gm = GameManager::getInstance();
    // Forgets the calls made while the fixture started up, so that the count below comes from the
    // background step alone.
    engine::JavaSide::clearCalls();
    gm->onAppEnteringBackground(false);
    EXPECT_GT(engine::JavaSide::callCount("com/quorvex/swirlet/notifications/LNManager", "showLocalNotification"),
              0u);
}

}  // namespace
