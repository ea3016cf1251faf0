// The social road of the account manager: phone and Facebook logins, their
// mapping to a maker account, the identity association and the player-id
// bookkeeping that decides whether another copy of progress is offered.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/standins/JniBridge.h"
#include "game/core/ContactsManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressManager.h"
#include "game/core/TitleScreen.h"
#include "game/model/Player.h"
#include "game/core/GiftManager.h"
#include "services/AWS.h"
#include "services/AdjustUtils.h"
#include "services/AuthManager.h"
#include "services/JavaQuery.h"
#include "services/QAPI.h"
#include "services/QAPIHelper.h"
#include "services/QXPManager.h"

namespace {

constexpr const char kActivityClass[] = "com/quorvex/swirlet/AppActivity";
constexpr const char kVoidSig[] = "()V";
constexpr const char kEncryptSig[] = "(Ljava/lang/String;)Ljava/lang/String;";
constexpr const char kLoginResultEvent[] = "fb_login_result";
// Custom data of a player-id request sent by the session step, which reports
// the session ready itself.
constexpr const char kFromSessionStep[] = "session_step";
constexpr int kPhoneNetwork = 45;
constexpr int kFacebookNetwork = 1;

Player* player() { return GameManager::getInstance()->getPlayer(); }
std::string gameIdText() { return std::to_string(GameConfig::Q_GAME_ID); }

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void writeText(Writer& w, const char* name, const std::string& value) {
    w.Key(name);
    w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

void callJava(const char* method, const char* logLine) {
    engine::log("%s", logLine);
    if (java_query::exists(kActivityClass, method, kVoidSig)) {
        engine::JniBridge::callStaticVoidMethod(kActivityClass, method, kVoidSig);
    }
}

const rapidjson::Value* member(const rapidjson::Value* object, const char* name) {
    if (object == nullptr || !object->IsObject()) return nullptr;
    auto it = object->FindMember(name);
    return it == object->MemberEnd() ? nullptr : &it->value;
}

std::string text(const rapidjson::Value* v) {
    return v != nullptr && v->IsString() ? std::string(v->GetString(), v->GetStringLength())
                                         : std::string();
}

// Neighbours built elsewhere, reached through one call each.
void refreshContacts() { ContactsManager::getInstance()->updateContactsInfo(); }
// The attribution service learns of the joined account and its network.
void trackRegistration(int network) {
    AdjustUtils::getInstance()->trackDevice();
    AdjustUtils::getInstance()->trackRegistration(network);
}
void startGiftPoller() { GiftManager::getInstance()->initMessagePoller(); }

// The player-id entry of a "playerid/get" answer: list[0].playerIds.<game>.<qid>.
const rapidjson::Value* playerIdEntry(const rapidjson::Document& doc, const std::string& qid,
                                      const rapidjson::Value** first) {
    *first = nullptr;
    const rapidjson::Value* list = member(&doc, "list");
    if (list == nullptr || !list->IsArray() || list->Empty()) return nullptr;
    *first = &(*list)[0];
    const rapidjson::Value* game = member(member(*first, "playerIds"), gameIdText().c_str());
    return member(game, qid.c_str());
}

}  // namespace

// ---------------------------------------------------------------- starting

void AuthManager::login() {
    if (!isPlayerRegistered() && !player()->isPlayerRegistered()) {
        // The login goes on once the first token has arrived.
        triggerLoginFlow = true;
        registerAnonPlayer();
        return;
    }
    QXPManager* xp = QXPManager::getInstance();
    if (xp->getExperimentVariableBool("ACCOUNTKIT_CONNECT")) {
        loginInProgress = true;
        initiateAccountKitLogin();
    } else if (xp->getExperimentVariableBool("FBLOGIN_CONNECT")) {
        loginInProgress = true;
        initiateFbLogin();
    }
}

void AuthManager::initiateAccountKitLogin() { callJava("startLogin", "Triggering login flow.."); }

void AuthManager::initiateFbLogin() {
    callJava("startFacebookLogin", "FBLOGIN Triggering login flow..");
}

void AuthManager::initiateFbInviteFriend() {
    callJava("initFacebookFriendInvite", "FBINVITEFRIEND Triggering fb invite flow..");
}

void AuthManager::getInvitableFriendsList() {
    callJava("getInvitableFriendsList", "Getting invitable friends..");
}

void AuthManager::sendLoginResult(bool success, bool firstLogin) {
    unsigned char bytes[2] = {static_cast<unsigned char>(success ? 1 : 0),
                              static_cast<unsigned char>(firstLogin ? 1 : 0)};
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kLoginResultEvent,
                                                                               bytes);
}

void AuthManager::reportIfLogin(bool success, bool firstLogin) {
    if (loginInProgress) sendLoginResult(success, firstLogin);
}

void AuthManager::sendSocial(AUTH_API, const std::string& url, const std::string& body,
                             QAPICallback callback) {
    QAPI::getInstance()->request(url, callback, HTTPMethod::POST, body.c_str(), body.size(), {});
}

// ---------------------------------------------------------------- the phone road

void AuthManager::onAccKitRegistered(const std::string& phone, const std::string& accKit,
                                     const std::string& sessionText) {
    TitleScreen::ensureTitleSceneWithWait();
    player()->setPhoneNumber(phone);
    accKitId = accKit;
    session = sessionText;
    registerAccKitVerifiedPlayer();
}

void AuthManager::registerAccKitVerifiedPlayer() {
    QAPICallback cb;
    cb.success = [](const std::string& body, const std::string&) {
        getInstance()->onQidsMapAnswer(body, true);
    };
    cb.failure = [](const std::string& body, const std::string&) {
        engine::log("LogAuth: AccKit Mapping failed, %s", body.c_str());
    };
    sendSocial(AUTH_QIDS_MAP_ACCKIT, getAPIPath(AUTH_QIDS_MAP_ACCKIT),
               generatePostData(AUTH_QIDS_MAP_ACCKIT), cb);
}

void AuthManager::registerFbLoginVerifiedPlayer() {
    QAPICallback cb;
    cb.success = [](const std::string& body, const std::string&) {
        getInstance()->onQidsMapAnswer(body, false);
    };
    cb.failure = [](const std::string& body, const std::string&) {
        engine::log("FBLOGIN FbLogin mapping failed, %s", body.c_str());
        sendLoginResult(false, false);
    };
    sendSocial(AUTH_QIDS_MAP_FB, getAPIPath(AUTH_QIDS_MAP_FB), generatePostData(AUTH_QIDS_MAP_FB),
               cb);
}

void AuthManager::onQidsMapAnswer(const std::string& body, bool phone) {
    rapidjson::Document doc;
    const bool parsed = QAPIHelper::parseAnswer(body, doc);
    const std::string& uid = phone ? accKitId : fbLoginId;
    std::string mapped = !parsed ? std::string() : text(member(member(&doc, uid.c_str()), "18"));
    if (mapped.empty()) {
        if (phone) {
            engine::log("LogAuth: AccKit Mapping failed, %s", "the answer lacks the id");
        } else {
            engine::log("FBLOGIN FbLogin mapping failed, %s", "the answer lacks the id");
            sendLoginResult(false, false);
        }
        return;
    }
    // Held aside: the manager's qid changes only once the association succeeds.
    pendingQid = mapped;
    if (phone) {
        socialRegistration();
    } else {
        associateQidsFbLogin();
    }
}

std::string AuthManager::phoneNumBody(const std::string& phone, const std::string& accKit) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    writeText(w, "table_name", GameConfig::DYNAMODB_TABLE);
    writeText(w, "phone_num", phone);
    writeText(w, "fbaccid", accKit);
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void AuthManager::socialRegistration() {
    const std::string body = phoneNumBody(player()->getPhoneNumber(), accKitId);
    AWSCallback cb;
    cb.success = [](const std::string&, const std::string&) {
        engine::log("LogAuth: Social Registration Complete");
        getInstance()->associateQids();
    };
    cb.failure = [](const std::string&, const std::string&) {
        engine::log("LogAuth: Social Registration failed");
        player()->setAccountKitConnected(false);
    };
    AWS::getInstance()->request(GameConfig::AWS_LINK + "phone-num", cb, HTTPMethod::POST,
                                body.c_str(), body.size());
}

std::string AuthManager::getEncryptedPhoneNum(const std::string& number) {
    if (!java_query::exists(kActivityClass, "encryptPhoneNum", kEncryptSig)) return std::string();
    return java_query::bounded(engine::JniBridge::callStaticStringMethod(
        kActivityClass, "encryptPhoneNum", kEncryptSig, number));
}

void AuthManager::encryptPlayerPhoneNum() {
    Player* p = player();
    const std::string encrypted = getEncryptedPhoneNum(p->getPhoneNumber());
    if (encrypted.empty()) {
        // Stored as an empty text it would replace the only copy of the number.
        engine::log("LogAuth: no encrypted phone number; the registration waits");
        return;
    }
    const std::string body = phoneNumBody(encrypted, p->getAccKitId());
    AWSCallback cb;
    cb.success = [](const std::string&, const std::string& number) {
        player()->setPhoneNumber(number);
        player()->setPhoneNumEncrypted();
    };
    cb.failure = [](const std::string&, const std::string&) {
        engine::log("LogAuth: update encrypted entry in aws call failed");
    };
    cb.customData = encrypted;
    AWS::getInstance()->request(GameConfig::AWS_LINK + "phone-num", cb, HTTPMethod::POST,
                                body.c_str(), body.size());
}

void AuthManager::associateQids() {
    QAPICallback cb;
    cb.success = [](const std::string&, const std::string&) { getInstance()->onAssociated(true); };
    cb.failure = [](const std::string&, const std::string&) {
        engine::log("LogAuth: Qid Association Failed");
        player()->setAccountKitConnected(false);
    };
    // The association names the account being joined.
    std::string kept = qid;
    qid = pendingQid;
    std::string body = generatePostData(AUTH_ASSOCIATE_ACCKIT);
    qid = kept;
    sendSocial(AUTH_ASSOCIATE_ACCKIT, getAPIPath(AUTH_ASSOCIATE_ACCKIT), body, cb);
}

void AuthManager::associateQidsFbLogin() {
    QAPICallback cb;
    cb.success = [](const std::string&, const std::string&) {
        getInstance()->onAssociated(false);
    };
    cb.failure = [](const std::string& body, const std::string&) {
        engine::log("FBLOGIN: onFbLoginQidAssociateCallbackFailure %s", body.c_str());
        sendLoginResult(false, false);
    };
    sendSocial(AUTH_ASSOCIATE_FB, getAPIPath(AUTH_ASSOCIATE_FB),
               generatePostData(AUTH_ASSOCIATE_FB), cb);
}

void AuthManager::onAssociated(bool phone) {
    setQid(pendingQid);
    pendingQid.clear();
    const int network = phone ? kPhoneNetwork : kFacebookNetwork;
    session = "nat|" + std::to_string(network) + "|" + gameIdText() + "|" + session;
    Player* p = player();
    if (phone) {
        p->setAccountKitConnected(true);
        p->setQid(qid);
        p->setAccKitId(accKitId);
    } else {
        p->setFbLoginConnected(true);
        previousQid = p->getQid();
        p->setQid(qid);
        p->setFbLoginId(fbLoginId);
    }
    p->setPlayerRegistered(true);
    p->setSessionToken(session);
    p->playerIdUpdated();
    if (phone) {
        p->setPhoneNumEncrypted();
        p->setContactsDBEncrypted();
    }
    p->persistData(false);
    refreshContacts();
    QXPManager::getInstance()->fetchExperiments();
    checkAndAssignPlayerId();
    if (!phone) {
        logAssociateSnid();
        startGiftPoller();
    }
    updateCrashalyticsUserName();
    trackRegistration(network);
}

void AuthManager::onFbRegistrationSuccess(const std::string& fbUserId,
                                          const std::string& sessionText) {
    TitleScreen::ensureTitleSceneWithWait();
    fbLoginId = fbUserId;
    session = sessionText;
    registerFbLoginVerifiedPlayer();
}

// ---------------------------------------------------------------- player ids

void AuthManager::checkAndAssignPlayerId() {
    QAPICallback cb;
    cb.success = [](const std::string& body, const std::string& data) {
        AuthManager* self = getInstance();
        bool fromStep = data == kFromSessionStep;
        rapidjson::Document doc;
        const bool parsed = QAPIHelper::parseAnswer(body, doc);
        const rapidjson::Value* first = nullptr;
        const rapidjson::Value* entry = !parsed ? nullptr : playerIdEntry(doc, self->qid, &first);
        if (entry == nullptr) {
            self->reportIfLogin(false, false);
            return;
        }
        if (entry->IsNull()) {
            self->assignPlayerId(self->playerId, self->qid);
            return;
        }
        std::string found = text(member(entry, "playerId"));
        if (found.empty()) {
            self->reportIfLogin(false, false);
            return;
        }
        if (found != self->playerId) {
            self->reportIfLogin(true, false);
            self->remotePlayerId = found;
            ProgressManager::getInstance()->getBlob(ProgressManager::kBlobName, found);
            return;
        }
        self->reportIfLogin(true, true);
        // The session step reports the session ready once, itself.
        if (!fromStep) self->onSessionInit();
    };
    cb.failure = [](const std::string& body, const std::string&) {
        getInstance()->reportIfLogin(false, false);
        engine::log("LogAuth: GetPlayerIdAssignment call failed %s", body.c_str());
    };
    cb.customData = stepRunning ? kFromSessionStep : "";
    sendSocial(AUTH_PLAYERID_GET, getAPIPath(AUTH_PLAYERID_GET),
               generatePostData(AUTH_PLAYERID_GET), cb);
}

void AuthManager::fixPlayerIdInfo() {
    QAPICallback cb;
    cb.success = [](const std::string& body, const std::string& data) {
        AuthManager* self = getInstance();
        bool fromStep = data == kFromSessionStep;
        rapidjson::Document doc;
        if (!QAPIHelper::parseAnswer(body, doc)) return;
        const rapidjson::Value* first = nullptr;
        const rapidjson::Value* entry = playerIdEntry(doc, self->qid, &first);
        Player* p = player();
        std::string found = entry != nullptr ? text(member(entry, "playerId")) : std::string();
        if (!found.empty()) {
            p->setPlayerId(found);
            self->playerId = found;
            p->playerIdUpdated();
            if (!fromStep) self->onSessionInit();
            return;
        }
        const rapidjson::Value* others = member(first, "otherNetworkIds");
        if (others == nullptr || !others->IsArray()) return;
        for (const auto& other : others->GetArray()) {
            const rapidjson::Value* sn = member(&other, "snId");
            bool device = sn != nullptr && ((sn->IsInt() && sn->GetInt() == 24) ||
                                            (sn->IsString() && text(sn) == "24"));
            const rapidjson::Value* q = member(&other, "qid");
            if (!device || q == nullptr || !q->IsInt64()) continue;
            std::string id = std::to_string(q->GetInt64());
            p->setPlayerId(id);
            self->playerId = id;
            p->playerIdUpdated();
            self->assignPlayerId(id, p->getQid());
            return;
        }
    };
    cb.failure = [](const std::string&, const std::string&) {
        engine::log("LogAuth: GetPlayerId call failed");
    };
    cb.customData = stepRunning ? kFromSessionStep : "";
    sendSocial(AUTH_PLAYERID_GET, getAPIPath(AUTH_PLAYERID_GET),
               generatePostData(AUTH_PLAYERID_GET), cb);
}

namespace {
std::string playerIdBody(const std::string& playerId, const std::string& networkId) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    writeText(w, "playerId", playerId);
    w.Key("appId");
    w.Int(GameConfig::Q_GAME_ID);
    writeText(w, "networkId", networkId);
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}
}  // namespace

void AuthManager::assignPlayerId(const std::string& id, const std::string& networkId) {
    QAPICallback cb;
    cb.success = [](const std::string&, const std::string& data) {
        AuthManager* self = getInstance();
        self->reportIfLogin(true, true);
        if (data != kFromSessionStep) self->onSessionInit();
    };
    cb.failure = [](const std::string&, const std::string&) {
        getInstance()->reportIfLogin(false, false);
    };
    cb.customData = stepRunning ? kFromSessionStep : "";
    sendSocial(AUTH_PLAYERID_ASSIGN, getAPIPath(AUTH_PLAYERID_ASSIGN), playerIdBody(id, networkId),
               cb);
}

void AuthManager::removePlayerId() {
    QAPICallback cb;
    cb.success = [](const std::string&, const std::string&) {
        getInstance()->assignPlayerId(player()->getPlayerId(), player()->getQid());
    };
    cb.failure = [](const std::string&, const std::string&) {
        engine::log("LogAuth: Remove PlayerID Failed");
    };
    sendSocial(AUTH_PLAYERID_REMOVE, getAPIPath(AUTH_PLAYERID_REMOVE),
               playerIdBody(remotePlayerId, qid), cb);
}

void AuthManager::removePlayerIdforAnon() {
    QAPICallback cb;
    cb.success = [](const std::string&, const std::string&) { player()->playerIdRemoved(); };
    cb.failure = [](const std::string&, const std::string&) {
        engine::log("LogAuth: Remove PlayerID for Anon failed");
    };
    sendSocial(AUTH_PLAYERID_REMOVE, getAPIPath(AUTH_PLAYERID_REMOVE), playerIdBody(qid, qid), cb);
}
