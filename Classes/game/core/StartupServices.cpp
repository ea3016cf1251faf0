/*
 * Forwards each start-up request to the real service behind it, through virtual methods that a
 * replacement object can intercept. Callers reach the methods through get(), which yields the
 * installed object or the built-in default. Nearly all defaults first hand the name of the call to
 * passes() and touch the service only when it answers true. Overriding passes() alone can
 * therefore silence those defaults, while overriding a single method changes just that one. The
 * only state kept here is the pointer to the installed object.
 */
#include "game/core/StartupServices.h"

#include "engine/base/Log.h"
#include "game/core/ContactsManager.h"
#include "game/core/GiftManager.h"
#include "game/core/NeighborManager.h"
#include "game/core/ProgressManager.h"
#include "game/economy/PurchaseManager.h"
#include "services/AdjustUtils.h"
#include "services/AuthManager.h"
#include "services/ConnectionTestManager.h"
#include "services/PerformanceCounters.h"
#include "services/PushNotifications.h"
#include "services/QXPManager.h"
#include "services/Storage.h"
#include "services/QadeManager.h"
#include "services/StatsManager.h"

namespace {

// Used while nothing is installed, so get() can return a reference and callers need no null check.
StartupServices defaultServices;
StartupServices* installed = nullptr;

}  // namespace

// The choice is made on every call, so a reference kept from before a set() still points to the
// earlier object.
StartupServices& StartupServices::get() { return installed != nullptr ? *installed : defaultServices; }

// Stores the bare pointer. The caller must keep the object alive while it is installed, and call
// set(nullptr) before destroying it, or get() would return a dangling reference.
void StartupServices::set(StartupServices* services) { installed = services; }

void StartupServices::note(const std::string& call) { engine::log("Startup: %s", call.c_str()); }

// The default lets every call through and ignores the name. The name matters to overrides, which
// can record it or decide by it.
bool StartupServices::passes(const std::string&) { return true; }

// Null here can mean that passes() refused, so callers of the methods that return a manager have
// to allow for null.
NeighborManager* StartupServices::neighborManagerInitList() {
    return passes("NeighborManager::InitList") ? NeighborManager::InitList() : nullptr;
}

AuthManager* StartupServices::authManagerGetInstance() {
    return passes("AuthManager::getInstance") ? AuthManager::getInstance() : nullptr;
}
// The check comes before getInstance(), so a refused call does not even reach the singleton. The
// other methods that go through an instance keep the same order.
void StartupServices::authInitSession() {
    if (passes("AuthManager::initSession")) AuthManager::getInstance()->initSession();
}
void StartupServices::authSetSessionInit(bool initialised) {
    if (passes("AuthManager::setSessionInit")) AuthManager::getInstance()->setSessionInit(initialised);
}
void StartupServices::authLogAssociateSnid() {
    if (passes("AuthManager::logAssociateSnid")) AuthManager::getInstance()->logAssociateSnid();
}
void StartupServices::authUpdateCrashalyticsUserName() {
    if (passes("AuthManager::updateCrashalyticsUserName")) AuthManager::getInstance()->updateCrashalyticsUserName();
}
void StartupServices::authLogin() {
    if (passes("AuthManager::login")) AuthManager::getInstance()->login();
}
void StartupServices::authGetInvitableFriendsList() {
    if (passes("AuthManager::getInvitableFriendsList")) AuthManager::getInstance()->getInvitableFriendsList();
}
// Writes a static flag directly, so unlike the methods above it needs no AuthManager instance. The
// name given to passes() is not the member's exact name, so an override that compares names must
// match the text used here.
void StartupServices::authClearLoginFlow() {
    if (passes("AuthManager::loginFlow = false")) AuthManager::triggerLoginFlow = false;
}

QadeManager* StartupServices::qadeManagerGetInstance() {
    return passes("QadeManager::getInstance") ? QadeManager::getInstance() : nullptr;
}
void StartupServices::qadeInitQade() {
    if (passes("QadeManager::initQade")) QadeManager::getInstance()->initQade();
}
void StartupServices::qadeSetQadeUserAuth() {
    if (passes("QadeManager::setQadeUserAuth")) QadeManager::getInstance()->setQadeUserAuth();
}
void StartupServices::qadeHideBannerAd() {
    if (passes("QadeManager::hideBannerAd")) QadeManager::getInstance()->hideBannerAd();
}

// Only fetches the manager. Its init() is a separate request, purchaseManagerInit(), so the caller
// decides when that happens.
PurchaseManager* StartupServices::purchaseManagerGetInstance() {
    return passes("PurchaseManager::getInstance") ? PurchaseManager::getInstance() : nullptr;
}
void StartupServices::purchaseManagerInit() {
    if (passes("PurchaseManager::init")) PurchaseManager::getInstance()->init();
}

ConnectionTestManager* StartupServices::connectionTestManagerGetInstance() {
    return passes("ConnectionTestManager::getInstance") ? ConnectionTestManager::getInstance() : nullptr;
}
void StartupServices::connectionTestStartWebSocketConnection() {
    if (passes("ConnectionTestManager::startWebSocketConnection"))
        ConnectionTestManager::getInstance()->startWebSocketConnection();
}
void StartupServices::connectionTestStartHttpRequest() {
    if (passes("ConnectionTestManager::startHttpRequest")) ConnectionTestManager::getInstance()->startHttpRequest();
}

// The returned instance is dropped: the call is made only for what getInstance() itself does.
void StartupServices::giftManagerGetInstance() {
    if (passes("GiftManager::getInstance")) GiftManager::getInstance();
}
void StartupServices::contactsUpdateContactsInfo() {
    if (passes("ContactsManager::updateContactsInfo")) ContactsManager::getInstance()->updateContactsInfo();
}

// Does not ask passes(), unlike its neighbours. An override of passes() alone therefore neither
// sees nor stops counts, and a recorder that wants them must override this method as well.
void StartupServices::statsCount(const std::string& counter, const std::string& kingdom,
                                 const std::string& phylum, const std::string& klass,
                                 const std::string& family, const std::string& genus, int value,
                                 const std::string& attribute, const std::string& milestone,
                                 int priority) {
    StatsManager::count(counter, kingdom, phylum, klass, family, genus, value, attribute, milestone,
                        priority);
}
// The source is added to the name, so a recorder can tell visits apart: a source of "menu" gives
// "StatsManager::visit menu". statsInstall() and the counter methods build their names in the same
// way.
void StartupServices::statsVisit(const std::string& source, const std::string& tracking, int priority) {
    if (passes("StatsManager::visit " + source)) StatsManager::visit(source, tracking, priority);
}
void StartupServices::statsInstall(const std::string& source, int priority) {
    if (passes("StatsManager::install " + source)) StatsManager::install(source, priority);
}
void StartupServices::statsLogSession(int priority) {
    if (passes("StatsManager::logSession")) StatsManager::getInstance()->logSession(priority);
}
void StartupServices::statsForceSyncStats(bool flag) {
    if (passes("StatsManager::forceSyncStats")) StatsManager::getInstance()->forceSyncStats(flag);
}
void StartupServices::statsDemographicData(int priority) {
    if (passes("StatsManager::demographicData")) StatsManager::demographicData(priority);
}

void StartupServices::perfStartCounter(const std::string& name, const std::string& kingdom) {
    if (passes("PerformanceCounters::startCounter " + name)) PerformanceCounters::startCounter(name, kingdom);
}
// Counters are matched by name, so stop one with the same text that started it.
void StartupServices::perfStopCounter(const std::string& name) {
    if (passes("PerformanceCounters::stopCounter " + name)) PerformanceCounters::stopCounter(name);
}
void StartupServices::perfStartMemoryTracking(const std::string& name, const std::string& kingdom, int flag) {
    if (passes("PerformanceCounters::startMemoryTracking " + name))
        PerformanceCounters::startMemoryTracking(name, kingdom, flag);
}

void StartupServices::adjustInitAdjustSession() {
    if (passes("AdjustUtils::initAdjustSession")) AdjustUtils::getInstance()->initAdjustSession();
}
void StartupServices::adjustPauseAction() {
    if (passes("AdjustUtils::pauseAction")) AdjustUtils::getInstance()->pauseAction();
}
void StartupServices::adjustResumeAction() {
    if (passes("AdjustUtils::resumeAction")) AdjustUtils::getInstance()->resumeAction();
}
void StartupServices::adjustTrackAppOpen() {
    if (passes("AdjustUtils::trackAppOpen")) AdjustUtils::getInstance()->trackAppOpen();
}
void StartupServices::adjustTrackDevice() {
    if (passes("AdjustUtils::trackDevice")) AdjustUtils::getInstance()->trackDevice();
}

void StartupServices::qxpFetchExperiments() {
    if (passes("QXPManager::fetchExperiments")) QXPManager::getInstance()->fetchExperiments();
}
void StartupServices::storageProcessMetaDataFromServer() {
    if (passes("Storage::processMetaDataFromServer")) Storage::processMetaDataFromServer();
}
void StartupServices::pushSaveContact() {
    if (passes("PushNotificationsUtils::saveContact")) PushNotificationsUtils::saveContact();
}

// Tries the lock without waiting. The && keeps a refused call from touching the lock, and false
// then looks the same as a lock that is already held. After true the caller holds the lock and
// must release it, as nothing here does.
bool StartupServices::progressTryLockChoice() {
    return passes("ProgressManager choice lock try_lock") && ProgressManager::getInstance()->choiceLock().try_lock();
}
