#pragma once

#include <string>
#include <vector>

#include "services/QAPICallback.h"

// One templated notification to send to another player.
struct pushNotif {
    std::string locale;
    std::string recipient;  // the recipient's server player id in decimal
    int templateId = 0;
    std::string senderName;
};

// The maker's messaging service: this device's push registration and
// templated batch sends.
class PushNotifications {
public:
    static constexpr size_t kMaxSenderNameBytes = 7;

    static PushNotifications* getInstance();
    bool init() { return true; }

    void saveContact(const std::string& token, const std::string& deviceId,
                     const QAPICallback& callback);
    void sendBatchPN(const std::vector<pushNotif>& notifications, const QAPICallback& callback);
    void deleteContact(const QAPICallback& callback);

    static std::string generatePostDataForSaveContact(const std::string& token,
                                                      const std::string& deviceId);
    static std::string generatePostDataForDeleteContact(const std::string& deviceId);
    static std::string generatePostDataForBatch(const std::vector<pushNotif>& notifications);
    static std::string contactUrl(const std::string& id);
    static std::string batchUrl();

private:
    PushNotifications() = default;
};

// The glue between the Java side and the messaging client.
class PushNotificationsUtils {
public:
    static void saveContact();
    static void onSuccess(const std::string& body, const std::string& customData);
    static void onFailure(const std::string& body, const std::string& customData);
    // A tapped notification, reported by the Java side.
    static void logMessageClickSendKey(const std::string& sendKey);
};
