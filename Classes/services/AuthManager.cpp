#include "services/AuthManager.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <random>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/standins/JniBridge.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "game/utils/Utilities.h"
#include "services/DeviceInfo.h"
#include "services/JavaQuery.h"
#include "services/QAPI.h"
#include "services/QAPIHelper.h"
#include "services/StatsManager.h"

bool AuthManager::triggerLoginFlow = false;

namespace {

AuthManager* sInstance = nullptr;

constexpr const char kActivityClass[] = "com/quorvex/swirlet/AppActivity";
constexpr const char kGetDeviceIdSig[] = "()Ljava/lang/String;";
constexpr const char kSetCrashUserSig[] = "(Ljava/lang/String;)V";
constexpr const char kPasswordAlphabet[] =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr unsigned kAlphabetSize = 62;
// The custom data of a request sent by the session step, whose answer ends it.
constexpr const char kForSessionStep[] = "session_step";

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void writeText(Writer& w, const char* name, const std::string& value) {
    w.Key(name);
    w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

Player* player() { return GameManager::getInstance()->getPlayer(); }

std::string gameIdText() { return std::to_string(GameConfig::Q_GAME_ID); }

// Fills the buffer from the kernel's random source; false when it has none.
bool systemRandomBytes(unsigned char* out, size_t n) {
    size_t done = 0;
    while (done < n) {
        ssize_t got = getrandom(out + done, n - done, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(got);
    }
    return true;
}

}  // namespace

AuthManager* AuthManager::getInstance() {
    if (sInstance == nullptr) sInstance = new AuthManager();
    return sInstance;
}

void AuthManager::destroyInstance() {
    if (sInstance == nullptr) return;
    sInstance->endSessionStep();
    delete sInstance;
    sInstance = nullptr;
    triggerLoginFlow = false;
}

namespace {

// A registered player's qid: a positive whole number and nothing else.
bool isRegisteredQid(const std::string& qid) {
    if (qid.empty()) return false;
    try {
        size_t used = 0;
        long long value = std::stoll(qid, &used);
        return used == qid.size() && value > 0;
    } catch (...) {
        return false;
    }
}

}  // namespace

bool AuthManager::isPlayerRegistered() const { return registered.load(); }

void AuthManager::setQid(const std::string& value) {
    qid = value;
    registered.store(isRegisteredQid(value));
}

// ---------------------------------------------------------------- requests

std::string AuthManager::getAPIPath(AUTH_API api) {
    static const char* const kPaths[] = {
        "auth/registerDevice", "auth/issueToken",      "qids/map",
        "qids/map",            "identities/associate", "identities/associate",
        "playerid/get",        "playerid/assign",      "playerid/remove",
    };
    int index = static_cast<int>(api);
    if (index < 0 || index > 8) return GameConfig::QAPI_URL;
    return GameConfig::QAPI_URL + kPaths[index];
}

std::string AuthManager::anonPassword() {
    Player* p = player();
    if (p->getAnonPassword().empty()) {
        char buffer[kPasswordLength + 1];
        GenPassword(buffer, kPasswordLength);
        p->setAnonPassword(buffer);
        p->persistData(false);
    }
    return p->getAnonPassword();
}

std::string AuthManager::generatePostData(AUTH_API api) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    switch (api) {
        case AUTH_REGISTER_DEVICE:
            writeText(w, "password", anonPassword());
            break;
        case AUTH_ISSUE_TOKEN: {
            std::string password = anonPassword();
            writeText(w, "appId", gameIdText());
            writeText(w, "userId", player()->getUserId());
            writeText(w, "password", password);
            break;
        }
        case AUTH_QIDS_MAP_ACCKIT:
        case AUTH_QIDS_MAP_FB:
            w.Key("fromNetwork");
            w.Int(api == AUTH_QIDS_MAP_ACCKIT ? 45 : 1);
            w.Key("uids");
            w.StartArray();
            {
                const std::string& uid = api == AUTH_QIDS_MAP_ACCKIT ? accKitId : fbLoginId;
                w.String(uid.c_str(), static_cast<rapidjson::SizeType>(uid.size()));
            }
            w.EndArray();
            break;
        case AUTH_ASSOCIATE_ACCKIT:
        case AUTH_ASSOCIATE_FB: {
            bool phone = api == AUTH_ASSOCIATE_ACCKIT;
            w.Key("token");
            w.StartObject();
            writeText(w, "userId", phone ? qid : "1:" + fbLoginId);
            writeText(w, "session", session);
            writeText(w, "snId", phone ? "45" : "1");
            writeText(w, "appId", gameIdText());
            w.EndObject();
            if (phone) writeText(w, "qid", player()->getQid());
            break;
        }
        case AUTH_PLAYERID_GET:
            w.Key("networkIds");
            w.StartArray();
            w.String(qid.c_str(), static_cast<rapidjson::SizeType>(qid.size()));
            w.EndArray();
            w.Key("appIds");
            w.StartArray();
            w.Int(GameConfig::Q_GAME_ID);
            w.EndArray();
            break;
        default:
            break;
    }
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void AuthManager::GenPassword(char* buffer, int length) {
    if (buffer == nullptr) return;
    if (length < 0) length = 0;
    int filled = 0;
    unsigned char bytes[64];
    while (filled < length) {
        if (!systemRandomBytes(bytes, sizeof bytes)) {
            // No kernel source: the C++ library's random device instead.
            std::random_device device;
            for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
        }
        for (unsigned char b : bytes) {
            // 248 is the largest multiple of 62 below 256: no letter is favoured.
            if (b >= 248 || filled >= length) continue;
            buffer[filled++] = kPasswordAlphabet[b % kAlphabetSize];
        }
    }
    buffer[length] = '\0';
}

void AuthManager::registerAnonPlayer() { sendRegistration(false); }

void AuthManager::updateAnonSessionTokens() { sendTokenRequest(false); }

void AuthManager::sendRegistration(bool forSessionStep) {
    if (registrationInFlight) {
        engine::log("LogAuth: a registration is already in flight");
        if (forSessionStep) endSessionStep();
        return;
    }
    if (!Utilities::hasInternetConnection()) {
        engine::log("Aborting call, as there is no internet connection");
        if (forSessionStep) endSessionStep();
        return;
    }
    std::string body = generatePostData(AUTH_REGISTER_DEVICE);
    registrationInFlight = true;
    QAPICallback callback{&AuthManager::onAnonRegisterCallbackSuccess,
                          &AuthManager::onAnonRegisterCallbackFailure,
                          forSessionStep ? kForSessionStep : ""};
    QAPI::getInstance()->request(getAPIPath(AUTH_REGISTER_DEVICE), callback, HTTPMethod::POST,
                                 body.c_str(), body.size(), {});
}

void AuthManager::sendTokenRequest(bool forSessionStep) {
    std::string body = generatePostData(AUTH_ISSUE_TOKEN);
    QAPICallback callback{&AuthManager::onAnonUpdateTokenCallbackSuccess,
                          &AuthManager::onAnonUpdateTokenCallbackFailure,
                          forSessionStep ? kForSessionStep : ""};
    QAPI::getInstance()->request(getAPIPath(AUTH_ISSUE_TOKEN), callback, HTTPMethod::POST,
                                 body.c_str(), body.size(), {});
}

// ---------------------------------------------------------------- answers

void AuthManager::onAnonRegisterCallbackSuccess(const std::string& body,
                                                const std::string& customData) {
    getInstance()->onRegistrationAnswer(body, customData == kForSessionStep);
}

void AuthManager::onAnonRegisterCallbackFailure(const std::string& body,
                                                const std::string& customData) {
    AuthManager* self = getInstance();
    self->registrationInFlight = false;
    engine::log("LogAuth: User Registration Failed, %s", body.c_str());
    if (customData == kForSessionStep) self->endSessionStep();
}

void AuthManager::onRegistrationAnswer(const std::string& body, bool forSessionStep) {
    registrationInFlight = false;
    rapidjson::Document doc;
    bool usable = body != "Error" && QAPIHelper::parseAnswer(body, doc) && doc.IsObject();
    auto qidMember = usable ? doc.FindMember("qid") : rapidjson::Value::MemberIterator();
    auto userMember = usable ? doc.FindMember("userId") : rapidjson::Value::MemberIterator();
    usable = usable && qidMember != doc.MemberEnd() && qidMember->value.IsInt64() &&
             qidMember->value.GetInt64() > 0 && userMember != doc.MemberEnd() &&
             userMember->value.IsString();
    if (!usable) {
        engine::log("LogAuth: User Registration Failed, %s",
                    body == "Error" ? "Error" : "the answer lacks a usable qid or userId");
        if (forSessionStep) endSessionStep();
        return;
    }
    Player* p = player();
    p->setQid(std::to_string(qidMember->value.GetInt64()));
    p->setUserId(std::string(userMember->value.GetString(), userMember->value.GetStringLength()));
    p->setPlayerId(p->getQid());
    p->setAccountKitConnected(false);
    p->playerIdUpdated();
    p->playerIdRemoved();
    // Kept at once: an account the device forgets cannot be reached again.
    p->persistData(false);
    setQid(p->getQid());
    playerId = p->getPlayerId();
    sendTokenRequest(false);
    if (forSessionStep) endSessionStep();
}

void AuthManager::onAnonUpdateTokenCallbackSuccess(const std::string& body,
                                                   const std::string& customData) {
    getInstance()->onTokenAnswer(body, customData == kForSessionStep);
}

void AuthManager::onAnonUpdateTokenCallbackFailure(const std::string&,
                                                   const std::string& customData) {
    engine::log("LogAuth: Token updation failed");
    if (customData == kForSessionStep) getInstance()->endSessionStep();
}

void AuthManager::onTokenAnswer(const std::string& body, bool forSessionStep) {
    rapidjson::Document doc;
    bool usable = QAPIHelper::parseAnswer(body, doc) && doc.IsObject();
    auto token = usable ? doc.FindMember("token") : rapidjson::Value::MemberIterator();
    auto expires = usable ? doc.FindMember("expires") : rapidjson::Value::MemberIterator();
    usable = usable && token != doc.MemberEnd() && token->value.IsString() &&
             token->value.GetStringLength() > 0 && expires != doc.MemberEnd() &&
             expires->value.IsInt64();
    if (!usable) {
        engine::log("LogAuth: Token updation failed (the answer lacks a usable token or expiry)");
        if (forSessionStep) endSessionStep();
        return;
    }
    Player* p = player();
    p->setSessionToken(std::string(token->value.GetString(), token->value.GetStringLength()));
    p->setSessionExpiryTS(static_cast<long>(expires->value.GetInt64()));
    p->setPlayerRegistered(true);
    p->persistData(false);
    onSessionInit();
    if (triggerLoginFlow) login();
    if (forSessionStep) endSessionStep();
}

// ---------------------------------------------------------------- session step

void AuthManager::endSessionStep() {
    if (!stepRunning) return;
    stepRunning = false;
    sessionLock.unlock();
}

void AuthManager::initSession() {
    if (!sessionLock.try_lock()) return;
    stepRunning = true;
    triggerLoginFlow = false;

    Player* p = player();
    setQid(p->getQid());
    playerId = p->getPlayerId();
    session = p->getSessionToken();
    sessionExpiry = p->getSessionExpityTS();
    deviceId = p->getDeviceId();

    initDeviceId();
    if (p->isFbLoginConnected()) getInvitableFriendsList();

    if (!isPlayerRegistered()) {
        sendRegistration(true);
        return;
    }
    p->setPlayerRegistered(true);

    if (p->isAccountKitConnected() || p->isFbLoginConnected()) {
        if (p->isPlayerIdUpdated()) {
            checkAndAssignPlayerId();
        } else {
            if (p->isFbLoginConnected()) {
                p->setFbLoginId(p->getPlayerId());
            } else {
                p->setAccKitId(p->getPlayerId());
            }
            fixPlayerIdInfo();
        }
        if (!p->isPhoneNumEncrypted()) encryptPlayerPhoneNum();
        onSessionInit();
        endSessionStep();
        p->updateLeaderboards();
        return;
    }

    if (!p->isPlayerIdUpdated()) {
        p->setUserId("24:" + p->getPlayerId());
        p->setPlayerId(p->getQid());
        playerId = p->getPlayerId();
        p->playerIdUpdated();
    }

    long now = static_cast<long>(engine::Clock::wallSeconds());
    if (p->getSessionToken().empty() || now >= sessionExpiry - kTokenRefreshMargin) {
        // The token request goes out without the old "Authorization" line.
        p->setPlayerRegistered(false);
        sendTokenRequest(true);
        return;
    }

    if (!p->isPlayerIdRemoved()) removePlayerIdforAnon();
    onSessionInit();
    endSessionStep();
}

void AuthManager::onSessionInit() { GameManager::getInstance()->onAuthSessionInit(); }

// ---------------------------------------------------------------- Java side

void AuthManager::initDeviceId() {
    if (!java_query::exists(kActivityClass, "getDeviceId", kGetDeviceIdSig)) return;
    std::string id = java_query::bounded(
        engine::JniBridge::callStaticStringMethod(kActivityClass, "getDeviceId", kGetDeviceIdSig));
    player()->setDeviceId(id);
    deviceId = id;
}

void AuthManager::updateCrashalyticsUserName() {
    if (!java_query::exists(kActivityClass, "setCrashalyticsUserName", kSetCrashUserSig)) return;
    engine::JniBridge::callStaticVoidMethod(kActivityClass, "setCrashalyticsUserName",
                                            kSetCrashUserSig, player()->getQid());
}

void AuthManager::logAssociateSnid() {
    Player* p = player();
    bool facebook = p->isFbLoginConnected();
    StatsManager::associate("snuid_device_mapping", "google_aid", facebook ? "1" : "24",
                            DeviceInfo::getOSVersion(), DeviceInfo::getPlatformName(),
                            DeviceInfo::getDeviceName(),
                            DeviceInfo::getGPSAdid().empty() ? "aid" : "gpsadid",
                            engine::Application::getInstance()->getVersion(),
                            facebook ? "24" : "", facebook ? previousQid : "",
                            DeviceInfo::getAdvertId(), 1);
}
