#include "services/AdjustUtils.h"

std::string AdjustUtils::ADJUST_APP_TOKEN;
std::string AdjustUtils::PREINSTALL_9APPS_TOKEN;
std::string AdjustUtils::TOKEN_APP_OPEN;
std::string AdjustUtils::TOKEN_DEVICE_TRACKING;
std::string AdjustUtils::TOKEN_FTUE_COMPLETE;
std::string AdjustUtils::TOKEN_GAME_UPDATED;
std::string AdjustUtils::TOKEN_PURCHASE;
std::string AdjustUtils::TOKEN_REGISTRATION;
