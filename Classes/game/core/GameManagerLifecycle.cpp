// GameManager: the session bookkeeping of cold and warm starts and of going
// to the background.
#include "game/core/GameManager.h"

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "game/core/CoreLibrary.h"
#include "game/core/LocalNotifManager.h"
#include "game/core/ScreenRoutes.h"
#include "game/core/StartupServices.h"
#include "game/model/Player.h"
#include "game/utils/Utilities.h"
#include "services/DeviceInfo.h"

namespace {

StartupServices& services() { return StartupServices::get(); }

void countEvent(const std::string& counter, const std::string& kingdom, const std::string& phylum = "",
           const std::string& klass = "", const std::string& family = "", const std::string& genus = "",
           const std::string& attribute = "") {
    services().statsCount(counter, kingdom, phylum, klass, family, genus, 1, attribute, "", 1);
}

const char* const kLocalNotif = "local-notif";
const char* const kPushNotif = "push-notif";

}  // namespace

void GameManager::initSession() {
    m_player->setSessionCount(m_player->getSessionCount() + 1);
    services().qadeInitQade();
    services().authInitSession();
    services().purchaseManagerInit();
    services().giftManagerGetInstance();
    services().statsDemographicData(1);
}

void GameManager::onAuthSessionInit() {
    services().authSetSessionInit(true);
    m_player->updateLeaderboards();
    services().qxpFetchExperiments();
    services().storageProcessMetaDataFromServer();
    services().pushSaveContact();
    services().authUpdateCrashalyticsUserName();
    services().adjustTrackDevice();
    services().qadeSetQadeUserAuth();
}

void GameManager::startConnectionRequest() {
    services().connectionTestStartWebSocketConnection();
    services().connectionTestStartHttpRequest();
}

void GameManager::trackVisit() {
    const std::string source = Utilities::getAppOpenSrc();
    if (source != kLocalNotif && source != kPushNotif) {
        services().statsVisit("direct", "", 1);
        return;
    }
    const std::string tracking = Utilities::getAppOpenRefTracking();
    if (source == kLocalNotif) {
        services().statsVisit(source, tracking, 1);
        countEvent("local_notif", "click", tracking);
    } else {
        services().statsVisit(source, "", 1);
        countEvent("push_notif", "click");
    }
}

void GameManager::handleInitialPlayerAction(Player* player) {
    if (player->isNewPlayer()) {
        services().authLogAssociateSnid();
        services().statsInstall("direct", 1);
        engine::log("New Player");
    } else {
        engine::log("Old player");
    }
    CoreLibrary::LevelProgressionType = player->getLevelProgressionType();
    CoreLibrary::FTUEType = player->getFtueType();
    if (ScreenRoutes::get().runLaunchScene) ScreenRoutes::get().runLaunchScene();
}

void GameManager::onAppEnteringForeground(bool coldStart) {
    engine::log("App Entering foreground..");
    setSessionStartTime();
    trackVisit();
    Utilities::InitStatic();
    if (coldStart) {
        services().perfStartMemoryTracking("memory_launch", "", 1);
        services().adjustInitAdjustSession();
        initSession();
        DeviceInfo::updateGPSAdid();
        services().contactsUpdateContactsInfo();
        handleInitialPlayerAction(m_player);
        services().perfStartCounter("launch_to_start_loading", CoreLibrary::LevelProgressionType != 0
                                                                   ? "ftue_level_set_scores"
                                                                   : "ftue_level_set_FTR");
        countEvent("session", "started", "cold_start");
        countEvent("sku", engine::Application::getInstance()->getVersion(), DeviceInfo::getOSVersion(),
              DeviceInfo::getDeviceName(), DeviceInfo::getCarrierName(), DeviceInfo::getConnectionType(),
              std::to_string(m_player->getSessionCount()));
    } else {
        m_player->setLastSessionTS(m_player->getLastSyncTS());
        setSessionStartTime();
        services().authInitSession();
        // The advertising id is asked for on every return, until the Java
        // side has delivered one.
        DeviceInfo::updateGPSAdid();
        countEvent("session", "started", "warm_start");
    }
    m_player->checkAndRegenLife();
    m_player->checkAndUpdateAppVersionCode();
    LocalNotifManager::clearAllNotifs();
    services().contactsUpdateContactsInfo();
    services().adjustTrackAppOpen();
}

void GameManager::onAppEnteringBackground(bool coldClose) {
    engine::log("App entering background..");
    m_player->persistData(true);
    countEvent("session", "ended", coldClose ? "cold_close" : "background");
    services().statsLogSession(1);
    // Both values send at once; the analytics service's callers pass false.
    services().statsForceSyncStats(false);
    LocalNotifManager::scheduleNotifs(m_player);
}
