#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "tools/maker_services/RouteTable.h"
#include "tools/maker_services/ServicesDatabase.h"

namespace maker {

// Anonymous device accounts and their session tokens: "auth/registerDevice"
// gives a new qid and user id for a password, "auth/issueToken" gives a token
// with its expiry to whoever proves that password.
class AccountService {
public:
    AccountService(ServicesDatabase& db, const ServiceClock& clock) : db_(db), clock_(clock) {}
    void addRoutes(RouteTable& routes);

    void setTokenLifetime(int64_t seconds) { tokenLifetime_ = seconds; }
    static constexpr int64_t kDefaultTokenLifetime = 7 * 24 * 3600;
    // The social network number of a device account, the prefix of its user id.
    static constexpr int kDeviceNetwork = 24;

    ServiceAnswer registerDevice(const ServiceRequest& request);
    ServiceAnswer issueToken(const ServiceRequest& request);
    // The qid a token was issued to while it has not expired; 0 otherwise.
    int64_t accountForToken(const std::string& token) const;
    // The account named by an "Authorization: token T" header value; 0 for
    // any other text.
    int64_t accountForHeader(const std::string& authorization) const;
    // Makes `token` (a composed social token) a session of the account.
    bool keepToken(const std::string& token, int64_t qid);
    // A fresh token for an account, as issueToken would answer it.
    std::string newTokenFor(int64_t qid);

    // Login sessions of a social network's login, issued for one social id
    // and taken once by the association that proves the login.
    std::string issueLoginSession(int64_t network, const std::string& uid);
    bool takeLoginSession(int64_t network, const std::string& uid, const std::string& session);
    static constexpr int64_t kLoginSessionLifetime = 3600;

private:
    ServicesDatabase& db_;
    const ServiceClock& clock_;
    std::atomic<int64_t> tokenLifetime_{kDefaultTokenLifetime};
};

}  // namespace maker
