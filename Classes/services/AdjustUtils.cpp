#include "services/AdjustUtils.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/standins/AttributionSdk.h"
#include "game/core/GameConfig.h"
#include "game/utils/Utilities.h"
#include "services/AuthManager.h"
#include "services/DeviceInfo.h"
#include "services/StatsManager.h"

std::string AdjustUtils::ADJUST_APP_TOKEN;
std::string AdjustUtils::PREINSTALL_9APPS_TOKEN;
std::string AdjustUtils::TOKEN_APP_OPEN;
std::string AdjustUtils::TOKEN_DEVICE_TRACKING;
std::string AdjustUtils::TOKEN_FTUE_COMPLETE;
std::string AdjustUtils::TOKEN_GAME_UPDATED;
std::string AdjustUtils::TOKEN_PURCHASE;
std::string AdjustUtils::TOKEN_REGISTRATION;

namespace {
AdjustUtils* sAdjust = nullptr;

struct EventRow {
    const char* friendlyName;
    const std::string* token;
};
const EventRow kEvents[] = {
    {"AppOpen", &AdjustUtils::TOKEN_APP_OPEN},
    {"adjust_device_tracking", &AdjustUtils::TOKEN_DEVICE_TRACKING},
    {"FTUEComplete", &AdjustUtils::TOKEN_FTUE_COMPLETE},
    {"GameUpdated", &AdjustUtils::TOKEN_GAME_UPDATED},
    {"Purchase", &AdjustUtils::TOKEN_PURCHASE},
    {"Registration", &AdjustUtils::TOKEN_REGISTRATION},
};
constexpr int kEventCount = sizeof(kEvents) / sizeof(kEvents[0]);

std::string nowText() {
    return std::to_string(static_cast<long long>(engine::Clock::wallSeconds()));
}

void logDetails(const std::string& adid, const std::string& message,
                const std::string& timestamp) {
    engine::log("ADID: %s", adid.c_str());
    engine::log("Message: %s", message.c_str());
    engine::log("Timestamp: %s", timestamp.c_str());
}
}  // namespace

AdjustUtils* AdjustUtils::getInstance() {
    if (!sAdjust) sAdjust = new AdjustUtils();
    return sAdjust;
}

void AdjustUtils::destroyInstance() {
    delete sAdjust;
    sAdjust = nullptr;
}

std::string AdjustUtils::getEventFriendlyName(int type) {
    return type >= 0 && type < kEventCount ? kEvents[type].friendlyName : "n/a";
}

std::string AdjustUtils::getEventToken(int type) {
    return type >= 0 && type < kEventCount ? *kEvents[type].token : "n/a";
}

std::string AdjustUtils::accountId() const {
    return AuthManager::getInstance()->getQid();
}

engine::AttributionEvent AdjustUtils::createEvent(int type) {
    const std::string name = getEventFriendlyName(type);
    const std::string qid = accountId();
    // The token identifies the app's events at the service: kept out of the log.
    engine::log("Adjust Log: Tracking event %s for %s", name.c_str(), qid.c_str());
    engine::AttributionEvent event(getEventToken(type));
    event.addCallbackParameter("event_name", name);
    event.addCallbackParameter("QID", qid);
    event.addCallbackParameter("gameID", std::to_string(GameConfig::Q_GAME_ID));
    event.addCallbackParameter("client_device_ts", nowText());
    return event;
}

void AdjustUtils::initAdjustSession() {
    engine::AttributionConfig config;
    config.appToken = ADJUST_APP_TOKEN;
    config.environment = GameConfig::ADJUST_ENV;
    config.allowSuppressLogLevel = false;
    config.logLevel = 1;
    config.onSessionSuccess = [](const engine::AttributionSessionSuccess& s) {
        engine::log("ADJUST Session successfully tracked!");
        logDetails(s.adid, s.message, s.timestamp);
        engine::log("JSON response: %s", s.jsonResponse.c_str());
        AdjustUtils::getInstance()->trackDevice();
    };
    config.onSessionFailure = [](const engine::AttributionSessionFailure& s) {
        engine::log("ADJUST Session tracking failed!");
        logDetails(s.adid, s.message, s.timestamp);
        engine::log("Will retry: %s", s.willRetry ? "true" : "false");
        engine::log("JSON response: %s", s.jsonResponse.c_str());
        AdjustUtils::getInstance()->trackDevice();
    };
    config.onEventSuccess = [](const engine::AttributionEventSuccess& s) {
        engine::log("Event successfully tracked!");
        logDetails(s.adid, s.message, s.timestamp);
        engine::log("JSON response: %s", s.jsonResponse.c_str());
        AdjustUtils::getInstance()->trackDevice();
    };
    config.onEventFailure = [](const engine::AttributionEventFailure& s) {
        engine::log("Event tracking failed!");
        logDetails(s.adid, s.message, s.timestamp);
        engine::log("Will retry: %s", s.willRetry ? "true" : "false");
        engine::log("JSON response: %s", s.jsonResponse.c_str());
        AdjustUtils::getInstance()->trackDevice();
    };
    engine::AttributionSdk::start(config);
}

void AdjustUtils::pauseAction() { engine::AttributionSdk::onPause(); }

void AdjustUtils::resumeAction() { engine::AttributionSdk::onResume(); }

void AdjustUtils::trackAppOpen() {
    engine::AttributionEvent event = createEvent(ADJUST_EVENT_APP_OPEN);
    event.addCallbackParameter("UASDKVersion", "N/A");
    engine::AttributionSdk::trackEvent(event);
}

void AdjustUtils::trackFtueComplete() {
    engine::AttributionSdk::trackEvent(createEvent(ADJUST_EVENT_FTUE_COMPLETE));
}

void AdjustUtils::trackGameUpdate() {
    engine::AttributionSdk::trackEvent(createEvent(ADJUST_EVENT_GAME_UPDATED));
}

void AdjustUtils::trackPurchase(const std::string& transactionId) {
    engine::AttributionEvent event = createEvent(ADJUST_EVENT_PURCHASE);
    event.addCallbackParameter("transaction_id", transactionId);
    engine::AttributionSdk::trackEvent(event);
}

void AdjustUtils::trackRegistration(int registrar) {
    engine::AttributionEvent event = createEvent(ADJUST_EVENT_REGISTRATION);
    event.addCallbackParameter("registrar", std::to_string(registrar));
    engine::AttributionSdk::trackEvent(event);
}

bool AdjustUtils::isDeviceTracked() {
    std::lock_guard<std::mutex> lock(m_trackedLock);
    return m_deviceTracked;
}

void AdjustUtils::trackDevice() {
    std::string adid;
    {
        // Tested and set together: two SDK callbacks must not both send it.
        std::lock_guard<std::mutex> lock(m_trackedLock);
        if (m_deviceTracked) return;
        adid = engine::AttributionSdk::getAdid();
        if (adid.empty()) return;
        if (!AuthManager::getInstance()->isPlayerRegistered()) return;
        m_deviceTracked = true;
    }
    const std::string seconds = nowText();
    const std::string deviceName = DeviceInfo::getDeviceName();
    const std::string platform = DeviceInfo::getPlatformName();
    const std::string osVersion = DeviceInfo::getOSVersion();
    // The app's version text ("2.7.31.4048" reads "2.7.31"), not the package's version code.
    const std::string version =
        Utilities::truncateByDelimCount(engine::Application::getInstance()->getVersion(), ".", 3);
    std::string deviceId = DeviceInfo::getGPSAdid();
    std::string idKind = "gpsadid";
    if (deviceId.empty()) {
        deviceId = DeviceInfo::getAdvertId();
        idKind = "aid";
    }

    engine::AttributionEvent event = createEvent(ADJUST_EVENT_DEVICE_TRACKING);
    for (auto& param : event.callbackParameters)
        if (param.first == "client_device_ts") param.second = seconds;
    engine::AttributionSdk::trackEvent(event);

    engine::log("Log Associate Call: Adid: %s", adid.c_str());
    StatsManager::associate("adjust_device_tracking", deviceId, "", osVersion, platform,
                            deviceName, idKind, version, "", "", adid, StatsPriority(1));
}
