#pragma once

#include <mutex>
#include <string>

namespace engine {
struct AttributionEvent;
}

// The attribution events the game tracks.
enum AdjustEventTypes {
    ADJUST_EVENT_APP_OPEN = 0,
    ADJUST_EVENT_DEVICE_TRACKING = 1,
    ADJUST_EVENT_FTUE_COMPLETE = 2,
    ADJUST_EVENT_GAME_UPDATED = 3,
    ADJUST_EVENT_PURCHASE = 4,
    ADJUST_EVENT_REGISTRATION = 5,
};

// The attribution SDK's session and the game's named events. The tokens are
// settings, filled from the settings file at launch (GameConfig::loadSettings)
// and empty until then. SDK callbacks arrive on the SDK's own thread.
class AdjustUtils {
public:
    static std::string ADJUST_APP_TOKEN;  // 12 lowercase letters and digits
    static std::string PREINSTALL_9APPS_TOKEN;
    static std::string TOKEN_APP_OPEN;
    static std::string TOKEN_DEVICE_TRACKING;
    static std::string TOKEN_FTUE_COMPLETE;
    static std::string TOKEN_GAME_UPDATED;
    static std::string TOKEN_PURCHASE;
    static std::string TOKEN_REGISTRATION;

    static AdjustUtils* getInstance();
    // Ends the instance (tests start a new run with it).
    static void destroyInstance();

    static bool isEnabled() { return true; }

    void initAdjustSession();
    void pauseAction();
    void resumeAction();

    void trackAppOpen();
    // At most once per run, once the SDK has an ad id and the player is
    // registered; mirrored as an "associate" analytics event.
    void trackDevice();
    void trackFtueComplete();
    void trackGameUpdate();
    void trackPurchase(const std::string& transactionId);
    void trackRegistration(int registrar);

    bool isDeviceTracked();

    static std::string getEventFriendlyName(int type);
    static std::string getEventToken(int type);
    // The event with its common callback parameters, in order.
    engine::AttributionEvent createEvent(int type);

private:
    AdjustUtils() = default;
    AdjustUtils(const AdjustUtils&) = delete;
    AdjustUtils& operator=(const AdjustUtils&) = delete;

    std::string accountId() const;

    std::mutex m_trackedLock;
    bool m_deviceTracked = false;
};
