/*
 * Builds the URLs and JSON bodies for push notification requests and sends them through QAPI:
 * storing a device's contact, deleting it, and sending a batch of messages. Registration starts in
 * PushNotificationsUtils::saveContact, which asks the Java activity for the token and the device
 * id, gives up if either is empty, and otherwise passes them on with callbacks that only log. The
 * generate methods return text and send nothing. Storing a contact needs a player in GameManager,
 * since the player's id is part of the URL.
 */
#include "services/PushNotifications.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Log.h"
#include "engine/standins/JniBridge.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "game/utils/Utilities.h"
#include "services/AuthManager.h"
#include "services/JavaQuery.h"
#include "services/QAPI.h"
#include "services/StatsManager.h"
#include "services/UrlEncode.h"

namespace {

constexpr const char kActivityClass[] = "com/quorvex/swirlet/AppActivity";
// The JNI signature of a method that takes no arguments and returns a String; both activity
// getters called below must have this shape.
constexpr const char kStringSig[] = "()Ljava/lang/String;";

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// The explicit length means the text is not cut at a zero byte, and the writer escapes quotes and
// control characters.
void writeText(Writer& w, const char* name, const std::string& value) {
    w.Key(name);
    w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

// The whole text has to be a number: "123" gives 123, but "123x" gives 0 because only three of its
// four characters were used. Empty or out-of-range text makes stoll throw, which also ends as 0.
long long decimalOrZero(const std::string& text) {
    try {
        size_t used = 0;
        long long v = std::stoll(text, &used);
        return used == text.size() ? v : 0;
    } catch (...) {
        return 0;
    }
}

std::string messagingBase() {
    return "messaging/v1/app/" + std::to_string(GameConfig::Q_GAME_ID);
}

}  // namespace

PushNotifications* PushNotifications::getInstance() {
    static PushNotifications* instance = new PushNotifications();
    return instance;
}

// The id is encoded as a single path component, so a "/" inside it cannot add another segment to
// the URL.
std::string PushNotifications::contactUrl(const std::string& id) {
    return GameConfig::QAPI_URL + messagingBase() + "/channel/pn/id/" + urlEncodeComponent(id);
}

std::string PushNotifications::batchUrl() {
    // The path keeps its leading "/": the service is reached on "//messaging".
    return GameConfig::QAPI_URL + "/" + messagingBase() + "/channel/pn/batchsend";
}

std::string PushNotifications::generatePostDataForSaveContact(const std::string& token,
                                                              const std::string& deviceId) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    writeText(w, "platform", "GCM");
    writeText(w, "token", token);
    writeText(w, "product_id", GameConfig::SNS_PROD_ID);
    w.Key("client_id");
    // Sent as a JSON number while the other fields are strings; a setting that is not purely
    // decimal goes out as 0.
    w.Int(static_cast<int>(decimalOrZero(GameConfig::CLIENT_ID)));
    writeText(w, "device_id", deviceId);
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Carries no token: the contact is described by platform, product and device id alone.
std::string PushNotifications::generatePostDataForDeleteContact(const std::string& deviceId) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    writeText(w, "platform", "GCM");
    writeText(w, "product_id", GameConfig::SNS_PROD_ID);
    writeText(w, "device_id", deviceId);
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Produces one object per notification, in list order, such as
// [{"locale":"en","qid":42,"template_id":7,"params":{"name":"Ann"}}]. An empty list gives []. The
// recipient is held as text but written as a number, so "42" becomes 42 and text that is not a
// number becomes 0.
std::string PushNotifications::generatePostDataForBatch(
    const std::vector<pushNotif>& notifications) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartArray();
    for (const pushNotif& n : notifications) {
        w.StartObject();
        writeText(w, "locale", n.locale);
        w.Key("qid");
        w.Int64(decimalOrZero(n.recipient));
        w.Key("template_id");
        w.Int(n.templateId);
        w.Key("params");
        w.StartObject();
        // Cut at a character boundary: a split character is not valid text.
        writeText(w, "name", java_query::bounded(n.senderName, kMaxSenderNameBytes));
        w.EndObject();
        w.EndObject();
    }
    w.EndArray();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Without a connection it returns before any request, and neither callback runs, so a caller must
// not wait for an answer.
void PushNotifications::saveContact(const std::string& token, const std::string& deviceId,
                                    const QAPICallback& callback) {
    if (!Utilities::hasInternetConnection()) {
        engine::log("Aborting call, as there is no internet connection");
        return;
    }
    const std::string url = contactUrl(GameManager::getInstance()->getPlayer()->getPlayerId());
    engine::log("PUSH_NOTIF request url: %s", url.c_str());
    const std::string body = generatePostDataForSaveContact(token, deviceId);
    // The body carries the device's push token: only its size is logged.
    engine::log("PUSH_NOTIF post data: %zu bytes", body.size());
    QAPI::getInstance()->request(url, callback, HTTPMethod::PUT, body.c_str(), body.size(), {});
}

// Makes no connection check of its own and does not skip an empty list, which is posted as [].
void PushNotifications::sendBatchPN(const std::vector<pushNotif>& notifications,
                                    const QAPICallback& callback) {
    const std::string body = generatePostDataForBatch(notifications);
    QAPI::getInstance()->request(batchUrl(), callback, HTTPMethod::POST, body.c_str(),
                                 body.size(), {});
}

// As in saveContact, being offline ends the call with a log line and no callback.
void PushNotifications::deleteContact(const QAPICallback& callback) {
    if (!Utilities::hasInternetConnection()) {
        engine::log("Aborting call, as there is no internet connection");
        return;
    }
    const std::string qid = AuthManager::getInstance()->getQid();
    const std::string body = generatePostDataForDeleteContact(qid);
    QAPI::getInstance()->request(contactUrl(qid), callback, HTTPMethod::PUT, body.c_str(),
                                 body.size(), {});
}

void PushNotificationsUtils::saveContact() {
    const std::string token = java_query::callString(kActivityClass, "getPNDeviceToken",
                                                     kStringSig, "");
    // Only the presence of the token is logged, which keeps its value out of the log; the device
    // id below is treated the same way.
    engine::log("PUSH_NOTIF Device Token: %s", token.empty() ? "(none)" : "(present)");
    const std::string deviceId = java_query::callString(kActivityClass, "getAndroidDeviceId",
                                                        kStringSig, "");
    engine::log("PUSH_NOTIF Device ID: %s", deviceId.empty() ? "(none)" : "(present)");
    // A contact needs both values, so one missing value stops the registration. Nothing here tries
    // again; a later attempt needs a new call.
    if (token.empty() || deviceId.empty()) {
        engine::log("PUSH_NOTIF device token (or) device id is null. Can't register device");
        return;
    }
    engine::log("PUSH_NOTIF registering device");
    // The two handlers are static and the third field is empty, so no object has to stay alive
    // until the answer arrives.
    QAPICallback callback{&PushNotificationsUtils::onSuccess, &PushNotificationsUtils::onFailure,
                          ""};
    PushNotifications::getInstance()->saveContact(token, deviceId, callback);
}

void PushNotificationsUtils::onSuccess(const std::string&, const std::string&) {
    engine::log("PUSH_NOTIF Device Register Success");
}

// The response body is the only clue to the cause, so it is logged in full; the registration is
// not repeated.
void PushNotificationsUtils::onFailure(const std::string& body, const std::string&) {
    engine::log("PUSH_NOTIF Device Register Failed %s", body.c_str());
}

// Applies the bound itself, so a caller that passes raw text directly gets the same limit as one
// coming through OnlineNatives.
void PushNotificationsUtils::logMessageClickSendKey(const std::string& sendKey) {
    StatsManager::messageClickSendKey(java_query::bounded(sendKey), "", 1);
}
