/*
 * Exchanges gift requests and gifts between friends through append blobs, one per recipient. A
 * timer fetches the player's own blob, and onRequestMessagesSuccess parses its entries and merges
 * them into the stored messages; the sending side appends an entry to the friend's blob and then
 * sends a push. The messages live in Player, so each change takes a copy through getMessages and
 * writes the whole list back with setMessages. ContactsManager translates between Facebook ids and
 * player ids in both directions.
 */
#include "game/core/GiftManager.h"

#include <rapidjson/document.h>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Scene.h"
#include "game/core/ContactsManager.h"
#include "game/core/GameManager.h"
#include "game/core/MessageAlertScreen.h"
#include "game/model/Player.h"
#include "game/utils/ESceneTags.h"
#include "services/PushNotifications.h"
#include "services/QAPIHelper.h"
#include "services/StorageManager.h"

namespace {

// Together with the instance pointer this key identifies the timer; scheduling, the isPolling test
// and the destructor must use the same pair.
constexpr const char kPollKey[] = "GiftManager::requestMessages";
GiftManager* instance = nullptr;

Player* player() { return GameManager::getInstance()->getPlayer(); }

bool allDigits(const std::string& text) {
    // Eighteen digits always fit a signed 64-bit integer, nineteen may not. Empty text is refused
    // too, so a missing field never passes as a number.
    if (text.empty() || text.size() > 18) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Empty parts are kept: "a,,b" gives "a", "" and "b", and empty text gives one empty part.
// parseEntry relies on this to count fields exactly, and the blob loop skips empty pieces itself.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// Both texts are used as format strings, so each must contain exactly one %s, which takes the
// body. They are copied because the callbacks may run after this call has returned.
QAPICallback logged(const char* success, const char* failure) {
    QAPICallback callback;
    std::string s = success, f = failure;
    callback.success = [s](const std::string& body, const std::string&) { engine::log(s.c_str(), body.c_str()); };
    callback.failure = [f](const std::string& body, const std::string&) { engine::log(f.c_str(), body.c_str()); };
    return callback;
}

void sendPushes(const std::vector<pushNotif>& batch) {
    PushNotifications::getInstance()->sendBatchPN(
        batch, logged("Gifting Manager: Send Notif Success %s", "Gifting Manager: Send Notif Failure %s"));
}

}  // namespace

GiftManager* GiftManager::getInstance() {
    if (instance == nullptr) {
        instance = new GiftManager();
        // Tried only once, at creation. If the player connects to Facebook later,
        // initMessagePoller has to be called again for polling to start.
        instance->initMessagePoller();
    }
    return instance;
}

void GiftManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

GiftManager::GiftManager() = default;

GiftManager::~GiftManager() {
    // The scheduled function captures this object, so the timer must be removed before the object
    // is gone.
    if (engine::Director* director = engine::Director::getInstance())
        director->getScheduler()->unschedule(kPollKey, this);
}

void GiftManager::initMessagePoller() {
    Player* p = player();
    // The isPolling test makes repeated calls harmless: a second timer is never added.
    if (p == nullptr || !p->isFbLoginConnected() || isPolling()) return;
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { requestMessages(dt); }, this,
                                                              kPollSeconds, false, kPollKey);
}

bool GiftManager::isPolling() const {
    return engine::Director::getInstance()->getScheduler()->isScheduled(kPollKey, this);
}

void GiftManager::requestMessages(float) {
    QAPICallback callback;
    // The callbacks look the manager up again instead of capturing this, so an answer that arrives
    // after destroyInstance does not touch the deleted object.
    callback.success = [](const std::string& b, const std::string& c) { getInstance()->onRequestMessagesSuccess(b, c); };
    callback.failure = [](const std::string& b, const std::string& c) { getInstance()->onRequestMessagesFailure(b, c); };
    StorageManager::getInstance()->getAppendBlob(kBlobName, true, callback);
}

void GiftManager::onRequestMessagesFailure(const std::string& body, const std::string&) {
    engine::log("Gifting Manager: Request MEssage Failure %s", body.c_str());
}

// Player 1234 asking for gift type 1 writes "1234-0-1", and sending that gift writes "1234-1-1".
// parseEntry reads the same three fields back, so the two must change together.
std::string GiftManager::entryFor(int kind, int giftType) {
    return player()->getPlayerId() + "-" + std::to_string(kind) + "-" + std::to_string(giftType);
}

bool GiftManager::parseEntry(const std::string& piece, std::string& senderId, int& kind, int& giftType) {
    std::vector<std::string> parts = split(piece, '-');
    // "12-34-0-1" has four parts and is dropped. The nine-digit limit keeps std::stoi in range, as
    // 999999999 is below the 32-bit maximum. The outputs are written only after all checks have
    // passed.
    if (parts.size() != 3 || !allDigits(parts[0]) || (parts[1] != "0" && parts[1] != "1") ||
        !allDigits(parts[2]) || parts[2].size() > 9) {
        engine::log("Gifting Manager: entry dropped: %s", piece.c_str());
        return false;
    }
    senderId = parts[0];
    kind = parts[1] == "1" ? 1 : 0;
    giftType = std::stoi(parts[2]);
    return true;
}

void GiftManager::onRequestMessagesSuccess(const std::string& body, const std::string&) {
    engine::log("Gifting Manager: Request MEssage Success %s", body.c_str());
    Player* p = player();
    std::vector<GiftTemplate> arrived;
    rapidjson::Document doc;
    const bool parsed = QAPIHelper::parseAnswer(body, doc);
    const std::string own = p->getPlayerId();
    if (parsed && doc.IsObject()) {
        const rapidjson::Value* v = &doc;
        // Descends one object level per name. A missing member or a non-object on the way makes v
        // null, and the answer then counts as having no entries.
        for (const char* name : {"data", kBlobName, own.c_str(), "data", "blob"}) {
            if (v == nullptr || !v->IsObject()) {
                v = nullptr;
                break;
            }
            auto it = v->FindMember(name);
            v = it == v->MemberEnd() ? nullptr : &it->value;
        }
        if (v != nullptr && v->IsString()) {
            ContactsManager* contacts = ContactsManager::getInstance();
            for (const std::string& piece : split(std::string(v->GetString(), v->GetStringLength()), ',')) {
                if (piece.empty()) continue;
                std::string sender;
                int kind = 0, giftType = 0;
                if (!parseEntry(piece, sender, kind, giftType)) continue;
                // Resolves the sender from player id to qid to Facebook id, the reverse of
                // recipientFor. The message id comes from the player and is what deleteGiftMessage
                // later searches for.
                arrived.emplace_back(kind, giftType, contacts->getSnUidForQid(contacts->getQidForPlayerId(sender)),
                                     p->getMessageId());
            }
        }
    }
    if (!arrived.empty()) {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (running != nullptr && running->getTag() == ESceneTags::MAP)
            if (auto* map = dynamic_cast<MessageAlertScreen*>(running)) map->showMsgAlert(true);
    }
    // Stored messages go ahead of the new ones, so when gifts exceed the limit the older ones stay
    // and the latest arrivals are dropped. This runs even when the answer could not be parsed.
    std::vector<GiftTemplate> all = getMessages();
    all.insert(all.end(), arrived.begin(), arrived.end());
    std::vector<GiftTemplate> kept;
    size_t gifts = 0;
    for (const GiftTemplate& message : all) {
        // Requests do not count towards the limit; only gifts, kind 1, do.
        if (message.kind != 1) {
            kept.push_back(message);
        } else if (gifts < kMaxKeptGifts) {
            ++gifts;
            kept.push_back(message);
        } else {
            // The gift is lost here, so the friend's last request time is cleared and canSendGift
            // no longer makes the player wait because of it.
            ContactsManager::getInstance()->setLastGiftTS(message.friendId, 0);
        }
    }
    setMessages(std::move(kept));
}

std::string GiftManager::recipientFor(const std::string& fbId) {
    ContactsManager* contacts = ContactsManager::getInstance();
    const std::string qid = contacts->getQidForSnUid(fbId);
    // An empty result means that the friend has no known player id; both callers test for that
    // before they write anything.
    const std::string recipient = contacts->getPlayerIdForQid(qid);
    engine::log("Gifting: fbid:%s, qid:%s, playerid:%s", fbId.c_str(), qid.c_str(), recipient.c_str());
    return recipient;
}

void GiftManager::batchRequestGifts(const std::vector<GiftTemplate>& templates) {
    std::vector<pushNotif> batch;
    const std::string name = player()->getPlayerName();
    for (const GiftTemplate& t : templates) {
        const std::string recipient = recipientFor(t.friendId);
        if (recipient.empty()) {
            engine::log("Gifting: no player id for %s: not asked", t.friendId.c_str());
            continue;
        }
        QAPICallback callback;
        const std::string fbId = t.friendId;
        // Taken when the request is made and captured, so a slow answer still records the time of
        // asking.
        const int64_t now = static_cast<int64_t>(engine::Clock::wallSeconds());
        // The friend counts as asked only once the entry is stored.
        callback.success = [fbId, now](const std::string& body, const std::string&) {
            engine::log("Gifting Manager: Send Gift Success %s", body.c_str());
            ContactsManager::getInstance()->setLastGiftTS(fbId, now);
        };
        callback.failure = [](const std::string& body, const std::string&) {
            engine::log("Gifting Manager: Send Gift Failure %s", body.c_str());
        };
        // A friend whose append is refused at once gets no push. The push does not wait for the
        // success callback, which only records the time.
        if (!StorageManager::getInstance()->appendToBlob(kBlobName, recipient, entryFor(0, t.giftType), callback))
            continue;
        batch.push_back({"en_US", recipient, kRequestTemplateId, name});
    }
    if (batch.empty()) return;
    sendPushes(batch);
}

void GiftManager::sendGift(const GiftTemplate& message) {
    const std::string recipient = recipientFor(message.friendId);
    if (recipient.empty()) {
        engine::log("Gifting: no player id for %s: the request stays", message.friendId.c_str());
        return;
    }
    // A refused append returns before the push and the deletion, so the request stays in the list
    // and can be answered again.
    if (!StorageManager::getInstance()->appendToBlob(
            kBlobName, recipient, entryFor(1, message.giftType),
            logged("Gifting Manager: Send Gift Success %s", "Gifting Manager: Send Gift Failure %s")))
        return;
    sendPushes({{"en_US", recipient, kGiftTemplateId, player()->getPlayerName()}});
    deleteGiftMessage(message.messageId);
}

void GiftManager::acceptGift(const GiftTemplate& message) {
    if (message.kind != 1) return;
    // Only gift type 1 grants something, one life. A gift of another type is just removed from the
    // list.
    if (message.giftType == 1) player()->addLife(1);
    deleteGiftMessage(message.messageId);
}

bool GiftManager::canSendGift(const FBContact& contact, int) {
    return engine::Clock::wallSeconds() - static_cast<double>(contact.lastgiftts) > kAskAgainSeconds;
}

void GiftManager::deleteGiftMessage(int messageId) {
    std::vector<GiftTemplate> messages = getMessages();
    // Searches from the newest message and removes one match only. The i-- > 0 form lets the
    // unsigned index stop at zero and handles an empty list; an unknown id writes nothing back.
    for (size_t i = messages.size(); i-- > 0;) {
        if (messages[i].messageId == messageId) {
            messages.erase(messages.begin() + static_cast<long>(i));
            setMessages(std::move(messages));
            return;
        }
    }
}

void GiftManager::addGiftMessage(const GiftTemplate& message) {
    std::vector<GiftTemplate> messages = getMessages();
    // The gift limit is not applied here; the next merge in onRequestMessagesSuccess enforces it.
    messages.push_back(message);
    setMessages(std::move(messages));
}

std::vector<GiftTemplate> GiftManager::getMessages() const { return player()->getGiftMessages(); }

void GiftManager::setMessages(std::vector<GiftTemplate> messages) { player()->setGiftMessages(std::move(messages)); }
