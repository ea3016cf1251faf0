// Utilities: the player-support link and its parameter scramble.
#include "game/utils/Utilities.h"

#include <cctype>
#include <map>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/Application.h"
#include "game/core/GameConfig.h"
#include "game/model/Player.h"
#include "services/DeviceInfo.h"

namespace {

// Fractions are cut off, so a frame of 1080.0 by 1920.0 gives "1080x1920". Without a view the
// result is "0x0".
std::string frameResolution() {
    auto* view = engine::Director::getInstance()->getOpenGLView();
    if (view == nullptr) return "0x0";
    engine::Size frame = view->getFrameSize();
    return std::to_string(static_cast<int>(frame.width)) + "x" +
           std::to_string(static_cast<int>(frame.height));
}

}  // namespace

std::string Utilities::encodeHelpShiftURL(const std::string& text) {
    // Each byte becomes its quotient by the alphabet size in decimal followed
    // by the alphabet letter of its remainder.
    const std::string& alphabet = GameConfig::SUPPORT_LINK_ALPHABET;
    // An empty alphabet would make the divisions below divide by zero.
    if (alphabet.empty()) return "";
    const unsigned base = static_cast<unsigned>(alphabet.size());
    std::string out;
    // unsigned char keeps bytes above 127 positive, which the quotient and the index need. With an
    // alphabet of 20 letters, byte 65 becomes "3" followed by the letter at index 5.
    for (unsigned char byte : text) {
        out += std::to_string(byte / base);
        out += alphabet[byte % base];
    }
    return out;
}

// Reverses encodeHelpShiftURL by collecting digits until a letter closes the byte. Digits are
// tested first, so the alphabet must not contain any. With 20 letters, "3" and the letter at index
// 5 give 3 * 20 + 5 = 65. Malformed code gives an empty string, never a partial one.
std::string Utilities::decodeHelpShiftURL(const std::string& code) {
    const std::string& alphabet = GameConfig::SUPPORT_LINK_ALPHABET;
    const unsigned base = static_cast<unsigned>(alphabet.size());
    std::string out;
    unsigned quotient = 0;
    bool haveDigit = false;
    for (char c : code) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            quotient = quotient * 10 + static_cast<unsigned>(c - '0');
            // Stops a long run of digits before the quotient can overflow.
            if (quotient > 255) return "";
            haveDigit = true;
            continue;
        }
        size_t remainder = alphabet.find(c);
        // A letter needs at least one digit before it and must belong to the alphabet.
        if (!haveDigit || remainder == std::string::npos) return "";
        unsigned value = quotient * base + static_cast<unsigned>(remainder);
        if (value > 255) return "";
        out += static_cast<char>(value);
        quotient = 0;
        haveDigit = false;
    }
    // Digits left over without a closing letter make the whole code invalid.
    return haveDigit ? "" : out;
}

// The locale appears twice in the link, once readable and once inside the encoded id.
std::string Utilities::getPlayerSupportLink(Player* player) {
    std::string locale = getLocaleId();
    std::map<std::string, std::string> fields;  // ordered by name, byte-wise
    fields["gameid"] = std::to_string(GameConfig::Q_GAME_ID);
    fields["layoutid"] = "2";
    fields["apptypeid"] = "5";
    fields["targetid"] = "3";
    fields["locale"] = locale;
    std::string device = DeviceInfo::getDeviceName();
    // A slash separates names and values in the parameter text, so one inside the device name
    // would split the field.
    replaceAllStrings(device, "/", "-");
    fields["deviceid"] = device;
    fields["ts"] = std::to_string(static_cast<long long>(engine::Clock::wallSeconds()));
    fields["gamebuildver"] = engine::Application::getInstance()->getVersion();
    fields["resolution"] = frameResolution();
    fields["clientos"] = "android";
    fields["clientosver"] = DeviceInfo::getOSVersion();
    // Without a player the link is still built, just without these fields.
    if (player != nullptr) {
        fields["sn"] = std::to_string(player->getCurrentSnId());
        fields["uid"] = player->getPlayerId();
        fields["gameusername"] = player->getPlayerName();
        fields["fn"] = player->getFirstName();
        fields["ln"] = player->getLastName();
        fields["email"] = player->getEmail();
        fields["payer"] = player->isPayer() ? "true" : "false";
    }
    std::string params;
    // The map's order makes the text start with "apptypeid/5/clientos/android/".
    for (const auto& field : fields) params += field.first + "/" + field.second + "/";
    return GameConfig::PLAYER_SUPPORT_LINK + "?locale=" + locale + "&id=" +
           encodeHelpShiftURL(params);
}
