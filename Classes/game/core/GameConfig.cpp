/*
 * Holds the built-in service values and lays the string members of one JSON object over them.
 * loadSettings reads the file's text and passes it to applySettings, which sends each member by
 * name either to the static string bound to it, here or in AdjustUtils, or to a side map that
 * setting() reads. The values are overwritten in place, so code that reads one before loading sees
 * the built-in value.
 */
#include "game/core/GameConfig.h"

#include <map>

#include <rapidjson/document.h>

#include "engine/platform/FileUtils.h"
#include "services/AdjustUtils.h"


namespace {

// The attribution SDK's name of its production environment.
constexpr const char kAdjustProduction[] = "production";

// The map is built on the first call, so it can be used from another source file's static
// initialisers whatever order those run in.
std::map<std::string, std::string>& extraSettings() {
    static std::map<std::string, std::string> values;
    return values;
}

struct SettingSlot {
    const char* name;
    std::string* target;
};

}  // namespace

std::string GameConfig::QAPI_URL = "https://api.quorvex.com/";
// The const values have no slot in applySettings. A file member named "CLIENT_ID" lands in the
// side map and leaves the constant as it is.
const int GameConfig::Q_GAME_ID = 7213390;
const std::string GameConfig::CLIENT_ID = "3";
const std::string GameConfig::DYNAMODB_TABLE = "sm_social_map";
const std::string GameConfig::UNITY_ADS_ID = "4802761";
const std::string GameConfig::SNS_PROD_ID = "730264918551";
std::string GameConfig::PRIVACY_POLICY_LINK = "https://www.quorvex.com/privacy-policy";
std::string GameConfig::TERMS_OF_SERVICE_LINK = "https://www.quorvex.com/terms-of-service";
std::string GameConfig::RATE_US_LINK = "https://play.google.com/store/apps/details?id=com.quorvex.swirlet";
std::string GameConfig::LIKE_US_LINK = "https://www.quorvex.com/";
std::string GameConfig::PLAYER_SUPPORT_LINK = "https://support.quorvex.com/prod/cs/";
std::string GameConfig::AWS_LINK = "https://gateway.quorvex.com/prod/";
const std::string GameConfig::ADJUST_ENV = kAdjustProduction;

std::string GameConfig::AWS_KEY;
std::string GameConfig::PHONE_NUM_ENCR_KEY;
std::string GameConfig::SHAREIT_ENCR_KEY;
std::string GameConfig::DEVICE_ID_MD5_SUFFIX;
std::string GameConfig::INSTALL_FILE_HASH;
std::string GameConfig::SUPPORT_LINK_ALPHABET = "bvORhAJijXDCSTmcdEIVKMLwunkBG";

const char* const GameConfig::SETTINGS_FILE = "config/game_settings.json";

bool GameConfig::applySettings(const std::string& json) {
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    // Nothing has been written up to this point, so a text that fails here leaves all values
    // unchanged.
    if (doc.HasParseError() || !doc.IsObject()) return false;

    // Each slot points at the static string itself, so assigning through the pointer changes the
    // member. A new setting that the file may replace needs a row here, or its value goes to the
    // side map instead.
    const SettingSlot slots[] = {
        {"QAPI_URL", &QAPI_URL},
        {"PRIVACY_POLICY_LINK", &PRIVACY_POLICY_LINK},
        {"TERMS_OF_SERVICE_LINK", &TERMS_OF_SERVICE_LINK},
        {"RATE_US_LINK", &RATE_US_LINK},
        {"LIKE_US_LINK", &LIKE_US_LINK},
        {"PLAYER_SUPPORT_LINK", &PLAYER_SUPPORT_LINK},
        {"AWS_LINK", &AWS_LINK},
        {"AWS_KEY", &AWS_KEY},
        {"PHONE_NUM_ENCR_KEY", &PHONE_NUM_ENCR_KEY},
        {"SHAREIT_ENCR_KEY", &SHAREIT_ENCR_KEY},
        {"DEVICE_ID_MD5_SUFFIX", &DEVICE_ID_MD5_SUFFIX},
        {"INSTALL_FILE_HASH", &INSTALL_FILE_HASH},
        {"SUPPORT_LINK_ALPHABET", &SUPPORT_LINK_ALPHABET},
        {"ADJUST_APP_TOKEN", &AdjustUtils::ADJUST_APP_TOKEN},
        {"PREINSTALL_9APPS_TOKEN", &AdjustUtils::PREINSTALL_9APPS_TOKEN},
        {"TOKEN_APP_OPEN", &AdjustUtils::TOKEN_APP_OPEN},
        {"TOKEN_DEVICE_TRACKING", &AdjustUtils::TOKEN_DEVICE_TRACKING},
        {"TOKEN_FTUE_COMPLETE", &AdjustUtils::TOKEN_FTUE_COMPLETE},
        {"TOKEN_GAME_UPDATED", &AdjustUtils::TOKEN_GAME_UPDATED},
        {"TOKEN_PURCHASE", &AdjustUtils::TOKEN_PURCHASE},
        {"TOKEN_REGISTRATION", &AdjustUtils::TOKEN_REGISTRATION},
    };
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        // A number, null or nested object is skipped without failing the load. An empty string is
        // still a string and does overwrite, and when a name occurs twice the later value wins.
        if (!it->value.IsString()) continue;
        std::string name(it->name.GetString(), it->name.GetStringLength());
        std::string value(it->value.GetString(), it->value.GetStringLength());
        bool own = false;
        for (const SettingSlot& slot : slots) {
            if (name == slot.name) {
                *slot.target = value;
                own = true;
            }
        }
        // Named members (the secrets among them) are reachable only there.
        if (!own) extraSettings()[name] = value;
    }
    return true;
}

bool GameConfig::loadSettings() {
    auto* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(SETTINGS_FILE)) return false;
    return applySettings(files->getStringFromFile(SETTINGS_FILE));
}

// Names with a slot never enter this map, the AdjustUtils tokens included: asking for
// "TOKEN_PURCHASE" gives the fallback even when the file supplies it.
std::string GameConfig::setting(const std::string& name, const std::string& fallback) {
    auto& values = extraSettings();
    auto it = values.find(name);
    return it == values.end() ? fallback : it->second;
}
