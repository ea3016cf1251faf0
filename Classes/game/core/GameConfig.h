#pragma once

#include <string>

// Service settings. Fixed identifiers are set at library load; deployment
// values (hosts, links) and every secret (the gateway key, the two encryption
// keys, the device-id hash suffix, the install-file hash) come from the
// settings file, read once at launch by GameConfig::loadSettings before
// anything talks to a service.
//
// The settings file is "config/game_settings.json" among the assets: one JSON
// object of string members named like the members below. A build replaces the
// file to ship other values; members it leaves out keep their current value
// (secrets are empty until the file supplies them). The attribution tokens
// fill AdjustUtils' members; other extra members are kept and read through
// GameConfig::setting.
// Nothing here ever logs a value.
class GameConfig {
public:
    GameConfig() = delete;

    static std::string QAPI_URL;  // maker web API, https, ends in "/"
    static const int Q_GAME_ID;   // 7213390
    static const std::string CLIENT_ID;
    static const std::string DYNAMODB_TABLE;
    static const std::string UNITY_ADS_ID;
    static const std::string SNS_PROD_ID;
    static std::string PRIVACY_POLICY_LINK;
    static std::string TERMS_OF_SERVICE_LINK;
    static std::string RATE_US_LINK;
    static std::string LIKE_US_LINK;
    static std::string PLAYER_SUPPORT_LINK;  // ends in "/prod/cs/"
    static std::string AWS_LINK;             // ends in "/prod/"
    static const std::string ADJUST_ENV;     // "production"

    // Secrets: handed only to the code that needs each one.
    static std::string AWS_KEY;               // "X-API-KEY" header of the gateway client
    static std::string PHONE_NUM_ENCR_KEY;    // to the Java side on request
    static std::string SHAREIT_ENCR_KEY;      // to the Java side on request
    static std::string DEVICE_ID_MD5_SUFFIX;  // appended before hashing a device id
    static std::string INSTALL_FILE_HASH;     // "Hash" of the install key file

    // Alphabet of the support-link scramble, agreed with the support page.
    static std::string SUPPORT_LINK_ALPHABET;

    static const char* const SETTINGS_FILE;  // "config/game_settings.json"

    // Reads SETTINGS_FILE through the engine's file utilities. False (and the
    // values unchanged) when the file is missing or is not a JSON object.
    static bool loadSettings();
    // Applies one settings text; the same rules as loadSettings.
    static bool applySettings(const std::string& json);
    // A setting without a member of its own (the attribution tokens), or the
    // fallback; the members above are not answered here.
    static std::string setting(const std::string& name, const std::string& fallback = "");
};
