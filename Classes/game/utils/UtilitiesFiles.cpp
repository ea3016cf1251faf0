// Utilities: resource reading, the key files the Java side reads, and the
// registration helpers kept from the development server days.
#include "game/utils/Utilities.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/standins/JniBridge.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "services/JavaQuery.h"
#include "services/MD5.h"

// Both the pin file and the install file are written to this one path.
const char* const Utilities::SHARE_IT_KEY_FILE = "/storage/emulated/0/velmora_key.txt";

namespace {

// JNI form of the class name, with slashes for dots. The signature below stands for a static
// method that takes one String and returns a String.
constexpr const char kEncryptionClass[] = "com/quorvex/swirlet/EncryptionManager";
constexpr const char kEncryptSig[] = "(Ljava/lang/String;)Ljava/lang/String;";
constexpr int kShareItPinLength = 6;
constexpr size_t kInstallFileEchoBytes = 99;

// A JSON string literal (quotes included) with every special character escaped.
std::string jsonString(const std::string& text) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    // The explicit length keeps text after an embedded NUL, which a plain C string would cut off.
    writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
    return std::string(buffer.GetString(), buffer.GetSize());
}

// A failed write is logged here, so callers only pass the result on.
bool writeKeyFile(const std::string& content) {
    if (!engine::FileUtils::getInstance()->writeStringToFile(content, Utilities::SHARE_IT_KEY_FILE)) {
        engine::log("*** EROR: can not open file %s ***", Utilities::SHARE_IT_KEY_FILE);
        return false;
    }
    return true;
}

void logFileInit() {
    engine::log("********* FILE INIT CALLED HERE***********");
    engine::log("File Path: %s", Utilities::SHARE_IT_KEY_FILE);
}

// May be null, so callers test the result before using it.
Player* currentPlayer() { return GameManager::getInstance()->getPlayer(); }

}  // namespace

// A missing file and an empty file both give "", so callers treat empty text as nothing to load.
std::string Utilities::readFileContents(std::string path) {
    auto* files = engine::FileUtils::getInstance();
    if (path.empty() || !files->isFileExist(path)) return "";
    return files->getStringFromFile(path);
}

// Draws a 6-character pin, records it on the player, wraps it with the device id in JSON, has the
// Java side encrypt that and writes the result. The pin is recorded before the write, so it stays
// on the player even when false is returned. Without a player the id is an empty string.
bool Utilities::updateShareItIncentiveFile() {
    logFileInit();
    const std::string pin = genSecureRandomString(kShareItPinLength);
    Player* player = currentPlayer();
    std::string deviceId;
    if (player != nullptr) {
        player->addShareITPin(pin);
        deviceId = player->getDeviceId();
    }
    // The device id comes from outside: escaped, so it cannot break the JSON.
    std::string json = "{\"pin\": " + jsonString(pin) + ",\"id\":" + jsonString(deviceId) + "}";

    // Stays empty when the Java method does not exist, so the unencrypted JSON never reaches the
    // file.
    std::string content;
    if (java_query::exists(kEncryptionClass, "encryptData", kEncryptSig)) {
        content = java_query::bounded(engine::JniBridge::callStaticStringMethod(
            kEncryptionClass, "encryptData", kEncryptSig, json));
    } else {
        engine::log("not able to encrypt data");
    }
    return writeKeyFile(content);
}

bool Utilities::onGameInstall() { return initInstallFile(); }

// jsonString supplies the quotes around the hash, so the literal pieces must not add their own.
std::string Utilities::installFileContent() {
    return "{\"Name\":\"Velmora\",\"Hash\":" + jsonString(GameConfig::INSTALL_FILE_HASH) + "}\n";
}

// Only the write decides the result. The file is read back just to log how much arrived, and that
// outcome does not change the return value.
bool Utilities::initInstallFile() {
    logFileInit();
    if (!writeKeyFile(installFileContent())) return false;
    std::string back = engine::FileUtils::getInstance()->getStringFromFile(SHARE_IT_KEY_FILE);
    // Caps the logged size: a 150-byte file is reported as 99 bytes.
    if (back.size() > kInstallFileEchoBytes) back.resize(kInstallFileEchoBytes);
    // The content carries the install hash: its size is logged, not the text.
    engine::log("Content read from file - <%zu bytes>", back.size());
    return true;
}

bool Utilities::initCheckInstallIncentivizer() { return false; }

std::string Utilities::getOSName() { return "android"; }

// The player supplies the level and name for the logged address, so without one nothing is logged.
void Utilities::registerPlayer() {
    Player* player = currentPlayer();
    if (player == nullptr) return;
    // Nothing is sent, and the phone number (the "uid") stays out of the log.
    std::string shown = GameConfig::setting("DEV_SERVER_URL", "http://localhost/") +
                        "register_user.php?uid=<redacted>&level=" +
                        std::to_string(player->getCurrentLevel()) + "&name=" +
                        player->getPlayerName();
    engine::log("Making call to %s", shown.c_str());
}

void Utilities::syncServerStats() {}

void Utilities::registerUserCallback() { engine::log("Register user callback.."); }

void Utilities::syncServerStatsCallback() { engine::log("Sync server stats callback.."); }

// The suffix is joined to the number before hashing, so a number keeps its hash only as long as
// the suffix stays the same.
std::string Utilities::hashPhoneNum(std::string phone) {
    return md5(phone + GameConfig::DEVICE_ID_MD5_SUFFIX);
}
