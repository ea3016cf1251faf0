#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tools/maker_services/AnalyticsEvent.h"
#include "tools/maker_services/ServiceLimits.h"

namespace maker {

// One request as it reached the services.
struct RecordedRequest {
    std::string method;
    // The request target exactly as sent, query included, nothing normalised
    // ("//a" stays "//a").
    std::string path;
    std::string body;  // at most kRecordedBodyBytes of it
    // Sorted by name (any case); lines of one name in the order sent.
    std::vector<std::pair<std::string, std::string>> headers;
    int status = 0;  // the status answered
};

// The maker's web services on 127.0.0.1: accounts and tokens, player ids,
// analytics intake, blobs and append blobs, push registrations and batches,
// with their state in one SQLite file. Every request is recorded before its
// answer goes out (unless recording is off). Every route but the account
// ones and the product list needs "Authorization: token T" naming a live
// session (401 without) and touches only that account's own data (403
// otherwise); the gateway's routes need its key, the admin route the admin
// key. Bodies larger than the
// limit are refused before they are read (413), and so are two
// Content-Length headers (400). Unknown routes answer 404.
class MakerServices {
public:
    explicit MakerServices(const std::string& databasePath);  // SQLite state file
    ~MakerServices();
    MakerServices(const MakerServices&) = delete;
    MakerServices& operator=(const MakerServices&) = delete;

    static constexpr size_t kRecordedBodyBytes = 64u << 10;

    // Binds 127.0.0.1 on the given port (0: an ephemeral one) and returns
    // it; 0 on failure. Limits and keys are set before.
    int start(int port = 0);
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
    // Whether answered requests are kept for requests() (on by default; a
    // long-running server turns it off).
    void setRecording(bool on);
    void setLimits(const ServiceLimits& limits);  // before start()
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
    // The admin route's "X-Admin-Key"; until set, the route refuses all.
    void setAdminKey(const std::string& key);

    // ---- accounts made in-process, as the routes would make them ----
    struct SignedIn {
        int64_t qid = 0;
        std::string token;  // a session token of the account
    };
    // A new device account with a live session: the next qid, or the given
    // one when it is free.
    SignedIn signInNewAccount(int64_t qid = 0);
    // A session for an account that exists (empty for any other qid).
    std::string newTokenFor(int64_t qid);
    // Gives the account a player id, as "playerid/assign" would.
    bool assignPlayerId(int64_t app, int64_t qid, const std::string& playerId);
    // The session a social login hands the game (network 45: phone login,
    // 1: Facebook), issued for one social id as the gateway's
    // "login-session" route issues it.
    std::string issueLoginSession(int network, const std::string& uid);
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
