#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tools/maker_services/AnalyticsEvent.h"

namespace maker {

// One request as it reached the services.
struct RecordedRequest {
    std::string method;
    // The request target exactly as sent, query included, nothing normalised
    // ("//a" stays "//a").
    std::string path;
    std::string body;
    // Sorted by name (any case); lines of one name in the order sent.
    std::vector<std::pair<std::string, std::string>> headers;
    int status = 0;  // the status answered
};

// The maker's web services on 127.0.0.1: accounts and tokens, player ids,
// analytics intake, blobs and append blobs, push registrations and batches, with their state in one SQLite file. Every
// request is recorded before its answer goes out. Only "auth/issueToken"
// checks a credential (the password); nothing is refused for a missing
// token. Unknown routes answer 404. Player-id assignments are kept too.
class MakerServices {
public:
    explicit MakerServices(const std::string& databasePath);  // SQLite state file
    ~MakerServices();
    MakerServices(const MakerServices&) = delete;
    MakerServices& operator=(const MakerServices&) = delete;

    int start();  // binds 127.0.0.1 on an ephemeral port, returns it (0 on failure)
    void stop();  // for good: a stopped server does not start again
    std::string baseUrl() const;     // "http://127.0.0.1:<port>/", the form of GameConfig::QAPI_URL
    std::vector<RecordedRequest> requests() const;
    std::string gatewayUrl() const;  // "http://127.0.0.1:<port>/prod/", the form of GameConfig::AWS_LINK

    int port() const;
    // Waits (real time) until at least n requests were answered.
    bool waitForRequests(size_t n, double timeoutSeconds = 5.0) const;
    void clearRequests();
    // Called with each request once answered, on the server's thread.
    void setRequestObserver(std::function<void(const RecordedRequest&)> observer);
    // Wall-clock seconds for stamps and token expiry (empty: the system clock).
    void setClock(std::function<int64_t()> nowSeconds);
    void setTokenLifetime(int64_t seconds);
    // The qid a session token was issued to, while it has not expired; 0 for
    // any other text.
    int64_t accountForToken(const std::string& token) const;
    // Every analytics event taken, in arrival order.
    std::vector<AnalyticsEvent> analyticsEvents() const;

    // ---- experiments, metadata grants, social ids, the gateway ----
    // The experiment assignments answered (experiment name -> {"variant",
    // "variables"}); false for text that is not a JSON object.
    bool setAssignments(const std::string& json);
    bool loadAssignmentsFile(const std::string& path);
    // The gateway's "X-API-KEY"; until set, every gateway request is refused.
    void setGatewayKey(const std::string& key);
    // The salts of the grants' check values (they must match the game's).
    void setGrantSalts(const std::string& itemSalt, const std::string& coinSalt);
    // Adds a grant to the player's "metadata" blob; its key is its time stamp.
    bool grantItems(int64_t app, const std::string& playerId, int64_t ts,
                    const std::map<int, int>& counts);
    bool grantCoins(int64_t app, const std::string& playerId, int64_t ts, int coins);
    bool setCoppaBlocked(int64_t app, const std::string& playerId, bool blocked);
    // The phone number the gateway keeps for a phone-login account id.
    std::string phoneNumberFor(const std::string& accKitId) const;
    // Every push batch body taken, oldest first.
    std::vector<std::string> pushBatches() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace maker
