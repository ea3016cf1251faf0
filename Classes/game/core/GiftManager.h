#pragma once

#include <string>
#include <vector>

#include "game/model/GiftTemplate.h"
#include "game/core/FBContact.h"

// Life requests and gifts between Facebook friends. Each player's
// "social_gifting" append blob collects the entries friends append; a poller
// reads (and so empties) the player's own blob every 30 s. The messages are
// the player's saved list of gift messages.
class GiftManager {
public:
    static constexpr float kPollSeconds = 30.0f;
    static constexpr size_t kMaxKeptGifts = 10;
    static constexpr int64_t kAskAgainSeconds = 86400;
    static constexpr int kRequestTemplateId = 1403919454;
    static constexpr int kGiftTemplateId = 1403919298;
    static constexpr const char* kBlobName = "social_gifting";

    static GiftManager* getInstance();
    // Test seam: stops the poller and forgets the manager.
    static void destroyInstance();

    void initMessagePoller();
    bool isPolling() const;
    void requestMessages(float dt);
    void onRequestMessagesSuccess(const std::string& body, const std::string& customData);
    void onRequestMessagesFailure(const std::string& body, const std::string& customData);

    void batchRequestGifts(const std::vector<GiftTemplate>& templates);
    void sendGift(const GiftTemplate& message);
    void acceptGift(const GiftTemplate& message);
    static bool canSendGift(const FBContact& contact, int type);
    void deleteGiftMessage(int messageId);
    void addGiftMessage(const GiftTemplate& message);
    std::vector<GiftTemplate> getMessages() const;

    // The entry text without its ending comma: "<id>-<kind>-<type>".
    static std::string entryFor(int kind, int giftType);
    // One blob piece read back; false (with a log line) for any other form.
    static bool parseEntry(const std::string& piece, std::string& senderId, int& kind, int& giftType);

private:
    GiftManager();
    ~GiftManager();
    // The friend's server player id; empty when not mapped.
    static std::string recipientFor(const std::string& fbId);
    void setMessages(std::vector<GiftTemplate> messages);
};
