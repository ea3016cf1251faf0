#pragma once

#include <string>

// The attribution service's tokens: the app's token and one per tracked
// event. They are settings, filled from the settings file at launch
// (GameConfig::loadSettings) and empty until then.
class AdjustUtils {
public:
    AdjustUtils() = delete;

    static std::string ADJUST_APP_TOKEN;  // 12 lowercase letters and digits
    static std::string PREINSTALL_9APPS_TOKEN;
    static std::string TOKEN_APP_OPEN;
    static std::string TOKEN_DEVICE_TRACKING;
    static std::string TOKEN_FTUE_COMPLETE;
    static std::string TOKEN_GAME_UPDATED;
    static std::string TOKEN_PURCHASE;
    static std::string TOKEN_REGISTRATION;
};
