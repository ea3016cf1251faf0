// GameManager's session bookkeeping: the visit by how the app was opened,
// the steps after an account session, the connection tests, first-run
// handling, and the managers it holds before their services exist.
#include "game/core/GameManager.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/standins/JavaSide.h"
#include "game/scenes/SceneLoading.h"
#include "game/scenes/StartupFixture.h"
#include "services/DeviceInfo.h"

namespace {

constexpr const char* kActivity = "com/quorvex/swirlet/AppActivity";
constexpr const char* kString = "()Ljava/lang/String;";

class GameManagerLifecycleTest : public velmora_test::StartupTest {
protected:
    void openedBy(const std::string& source, const std::string& tracking) {
        engine::JavaSide::registerValue(kActivity, "getAppOpenSrc", kString, engine::JavaValue(source));
        engine::JavaSide::registerValue(kActivity, "getAppOpenTracking", kString, engine::JavaValue(tracking));
    }
};

TEST_F(GameManagerLifecycleTest, TheVisitIsCountedByHowTheAppWasOpened) {
    struct Case {
        const char* source;
        std::vector<std::string> calls;
    } cases[] = {
        {"direct", {"StatsManager::visit direct"}},
        {"deep-link", {"StatsManager::visit direct"}},
        {"local-notif", {"StatsManager::visit local-notif", "count:local_notif|click|lives_full||||"}},
        {"push-notif", {"StatsManager::visit push-notif", "count:push_notif|click|||||"}},
    };
    GameManager* gm = GameManager::getInstance();
    for (const Case& c : cases) {
        openedBy(c.source, "lives_full");
        services.calls.clear();
        gm->trackVisit();
        EXPECT_EQ(services.calls, c.calls) << c.source;
    }
}

TEST_F(GameManagerLifecycleTest, AnEstablishedSessionRunsItsStepsInOrder) {
    GameManager* gm = GameManager::getInstance();
    services.calls.clear();
    gm->onAuthSessionInit();
    EXPECT_EQ(services.calls, (std::vector<std::string>{
                                  "AuthManager::setSessionInit",
                                  "QXPManager::fetchExperiments",
                                  "Storage::processMetaDataFromServer",
                                  "PushNotificationsUtils::saveContact",
                                  "AuthManager::updateCrashalyticsUserName",
                                  "AdjustUtils::trackDevice",
                                  "QadeManager::setQadeUserAuth",
                              }));
}

TEST_F(GameManagerLifecycleTest, TheConnectionTestsStartWebSocketFirst) {
    GameManager* gm = GameManager::getInstance();
    services.calls.clear();
    gm->startConnectionRequest();
    EXPECT_EQ(services.calls, (std::vector<std::string>{"ConnectionTestManager::startWebSocketConnection",
                                                        "ConnectionTestManager::startHttpRequest"}));
}

TEST_F(GameManagerLifecycleTest, TheManagersOfServicesNotYetBuiltAreNull) {
    GameManager* gm = GameManager::getInstance();
    EXPECT_NE(gm->getPlayer(), nullptr);
    EXPECT_EQ(gm->getNeighborManager(), nullptr);
    EXPECT_EQ(gm->getAuthManager(), nullptr);
    EXPECT_EQ(gm->getQadeManager(), nullptr);
    EXPECT_EQ(gm->getPurchaseManager(), nullptr);
    EXPECT_EQ(gm->getConnectionTestManager(), nullptr);
}

TEST_F(GameManagerLifecycleTest, AnOldPlayerIsNotInstalledAgainAndGetsTheLaunchScene) {
    Player* p = player();
    p->setInstallTimeFlag(1);
    p->setLevelProgressionType(1);
    p->setFtueType(3);
    services.calls.clear();
    GameManager::getInstance()->handleInitialPlayerAction(p);
    EXPECT_EQ(services.countsStartingWith("StatsManager::install"), 0u);
    EXPECT_EQ(services.countOf("AuthManager::logAssociateSnid"), 0u);
    EXPECT_TRUE(engine::LogCapture::contains("Old player"));
    EXPECT_EQ(CoreLibrary::LevelProgressionType, 1);
    EXPECT_EQ(CoreLibrary::FTUEType, 3);
    frame();
    EXPECT_NE(dynamic_cast<SceneLoading*>(running()), nullptr);
}

TEST_F(GameManagerLifecycleTest, TheAdvertisingIdIsAskedForOnEveryReturnUntilItArrives) {
    GameManager* gm = GameManager::getInstance();
    gm->onAppEnteringForeground(true);
    const size_t cold = engine::JavaSide::callCount(DeviceInfo::JAVA_CLASS, "getGPSAdid");
    EXPECT_EQ(cold, 1u);
    gm->onAppEnteringForeground(false);
    EXPECT_EQ(engine::JavaSide::callCount(DeviceInfo::JAVA_CLASS, "getGPSAdid"), 2u);
    DeviceInfo::setGPSAdid("ad-id");
    gm->onAppEnteringForeground(false);
    EXPECT_EQ(engine::JavaSide::callCount(DeviceInfo::JAVA_CLASS, "getGPSAdid"), 2u);
}

TEST_F(GameManagerLifecycleTest, TheBackgroundStepSchedulesTheLocalNotifications) {
    GameManager* gm = GameManager::getInstance();
    engine::JavaSide::clearCalls();
    gm->onAppEnteringBackground(false);
    EXPECT_GT(engine::JavaSide::callCount("com/quorvex/swirlet/notifications/LNManager", "showLocalNotification"),
              0u);
}

}  // namespace
