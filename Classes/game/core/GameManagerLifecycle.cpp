// GameManager: the session bookkeeping of cold and warm starts and of going
// to the background.
#include "game/core/GameManager.h"

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "game/core/CoreLibrary.h"
#include "game/core/LocalNotifManager.h"
#include "game/core/ScreenRoutes.h"
#include "game/core/ContactsManager.h"
#include "game/core/GiftManager.h"
#include "game/economy/PurchaseManager.h"
#include "game/model/Player.h"
#include "game/utils/Utilities.h"
#include "services/AdjustUtils.h"
#include "services/AuthManager.h"
#include "services/ConnectionTestManager.h"
#include "services/DeviceInfo.h"
#include "services/PerformanceCounters.h"
#include "services/PushNotifications.h"
#include "services/QXPManager.h"
#include "services/QadeManager.h"
#include "services/StatsManager.h"
#include "services/Storage.h"

namespace {

// Fixes both numeric arguments at 1 and leaves the one after the attribute empty, so callers name
// only the counter and its levels, from the widest to the narrowest.
void countEvent(const std::string& counter, const std::string& kingdom, const std::string& phylum = "",
           const std::string& klass = "", const std::string& family = "", const std::string& genus = "",
           const std::string& attribute = "") {
    StatsManager::count(counter, kingdom, phylum, klass, family, genus, 1, attribute, "", 1);
}

const char* const kLocalNotif = "local-notif";
const char* const kPushNotif = "push-notif";

}  // namespace

void GameManager::initSession() {
    // The count is raised before the services start, so whatever reads it from here on, the "sku"
    // event of a cold start included, sees the new session's number.
    m_player->setSessionCount(m_player->getSessionCount() + 1);
    QadeManager::getInstance()->initQade();
    AuthManager::getInstance()->initSession();
    PurchaseManager::getInstance()->init();
    // Called for its side effect: the first call creates the gift manager, which starts polling if
    // the player is connected to Facebook. Later calls only return it.
    GiftManager::getInstance();
    StatsManager::demographicData(1);
}

void GameManager::onAuthSessionInit() {
    // Set first, so that a call below which checks the flag finds the session ready.
    AuthManager::getInstance()->setSessionInit(true);
    m_player->updateLeaderboards();
    QXPManager::getInstance()->fetchExperiments();
    Storage::processMetaDataFromServer();
    PushNotificationsUtils::saveContact();
    AuthManager::getInstance()->updateCrashalyticsUserName();
    AdjustUtils::getInstance()->trackDevice();
    QadeManager::getInstance()->setQadeUserAuth();
}

void GameManager::startConnectionRequest() {
    ConnectionTestManager::getInstance()->startWebSocketConnection();
    ConnectionTestManager::getInstance()->startHttpRequest();
}

void GameManager::trackVisit() {
    const std::string source = Utilities::getAppOpenSrc();
    // Any source other than the two notification kinds, an empty one included, counts as a direct
    // visit and produces no click event.
    if (source != kLocalNotif && source != kPushNotif) {
        StatsManager::visit("direct", "", 1);
        return;
    }
    const std::string tracking = Utilities::getAppOpenRefTracking();
    if (source == kLocalNotif) {
        StatsManager::visit(source, tracking, 1);
        countEvent("local_notif", "click", tracking);
    } else {
        // Unlike a local notification, a push visit is reported without its tracking reference, in
        // the visit as well as in the click event.
        StatsManager::visit(source, "", 1);
        countEvent("push_notif", "click");
    }
}

void GameManager::handleInitialPlayerAction(Player* player) {
    if (player->isNewPlayer()) {
        AuthManager::getInstance()->logAssociateSnid();
        StatsManager::install("direct", 1);
        engine::log("New Player");
    } else {
        engine::log("Old player");
    }
    // Both values must be copied before the launch scene runs, so that code started by it reads
    // this player's settings. onAppEnteringForeground also reads LevelProgressionType right after
    // this method returns.
    CoreLibrary::LevelProgressionType = player->getLevelProgressionType();
    CoreLibrary::FTUEType = player->getFtueType();
    // The route is a hook that may be unset; the start then goes on without a launch scene.
    if (ScreenRoutes::get().runLaunchScene) ScreenRoutes::get().runLaunchScene();
}

// A cold start sets up the services, counts a new session and runs the launch scene. A warm start
// keeps all that and only renews the account session. The steps after the branch run for both.
void GameManager::onAppEnteringForeground(bool coldStart) {
    engine::log("App Entering foreground..");
    setSessionStartTime();
    trackVisit();
    Utilities::InitStatic();
    if (coldStart) {
        PerformanceCounters::startMemoryTracking("memory_launch", "", 1);
        // The attribution session is opened ahead of initSession and of the trackAppOpen call that
        // ends this method.
        AdjustUtils::getInstance()->initAdjustSession();
        initSession();
        DeviceInfo::updateGPSAdid();
        ContactsManager::getInstance()->updateContactsInfo();
        handleInitialPlayerAction(m_player);
        // Depends on handleInitialPlayerAction having copied the progression type; placed earlier,
        // it would choose the label from the value CoreLibrary held before.
        PerformanceCounters::startCounter("launch_to_start_loading", CoreLibrary::LevelProgressionType != 0
                                                                   ? "ftue_level_set_scores"
                                                                   : "ftue_level_set_FTR");
        countEvent("session", "started", "cold_start");
        countEvent("sku", engine::Application::getInstance()->getVersion(), DeviceInfo::getOSVersion(),
              DeviceInfo::getDeviceName(), DeviceInfo::getCarrierName(), DeviceInfo::getConnectionType(),
              std::to_string(m_player->getSessionCount()));
    } else {
        // The last session's time is taken from the last sync, not from the current clock, and is
        // read before the account session is renewed.
        m_player->setLastSessionTS(m_player->getLastSyncTS());
        setSessionStartTime();
        AuthManager::getInstance()->initSession();
        // The advertising id is asked for on every return, until the Java
        // side has delivered one.
        DeviceInfo::updateGPSAdid();
        countEvent("session", "started", "warm_start");
    }
    m_player->checkAndRegenLife();
    m_player->checkAndUpdateAppVersionCode();
    // Counterpart of the scheduling at the end of onAppEnteringBackground: notifications planned
    // for the player's absence are cleared once the player is back.
    LocalNotifManager::clearAllNotifs();
    ContactsManager::getInstance()->updateContactsInfo();
    AdjustUtils::getInstance()->trackAppOpen();
}

void GameManager::onAppEnteringBackground(bool coldClose) {
    engine::log("App entering background..");
    // Saving comes first, so the player's data is handed over before the analytics work, in case
    // the process ends soon after.
    m_player->persistData(true);
    countEvent("session", "ended", coldClose ? "cold_close" : "background");
    // This and the "ended" event are recorded before the forced send below, so that they can go
    // out with it.
    StatsManager::getInstance()->logSession(1);
    // Both values send at once; the analytics service's callers pass false.
    StatsManager::getInstance()->forceSyncStats(false);
    LocalNotifManager::scheduleNotifs(m_player);
}
