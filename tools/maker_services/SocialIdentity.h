#pragma once

#include <string>

#include "tools/maker_services/AccountService.h"
#include "tools/maker_services/PlayerOwnership.h"
#include "tools/maker_services/RouteTable.h"
#include "tools/maker_services/ServicesDatabase.h"

namespace maker {

// Social identities: "qids/map" gives each (network, social id) an account
// of its own (made on first sight); the gateway's "login-session" issues the
// session of a social login (the login provider's part) and
// "identities/associate" takes it once, making the caller's device account
// part of the social one, whose composed token "nat|<snId>|<app>|<session>"
// is a session token from then on; the gateway's "phone-num" keeps phone
// numbers. Gateway routes check its key.
class SocialIdentity {
public:
    SocialIdentity(ServicesDatabase& db, const ServiceClock& clock, AccountService& accounts,
                   PlayerOwnership& owners);
    void addRoutes(RouteTable& routes);
    // The gateway's key (an empty key refuses every gateway request).
    void setGatewayKey(const std::string& key);
    // Whether a request's "X-API-KEY" is the gateway's (never for an unset key).
    bool gatewayKeyMatches(const std::string& key);

    // {"fromNetwork": n, "uids": [uid, ...]} -> {uid: {"18": "<qid>"}, ...}
    ServiceAnswer map(const ServiceRequest& request);
    // {"token": {"userId", "session", "snId", "appId"}, ...}: an empty session
    // is refused.
    ServiceAnswer associate(const ServiceRequest& request);
    // {"table_name", "phone_num", "fbaccid"} with the "X-API-KEY" header.
    ServiceAnswer phoneNum(const ServiceRequest& request);
    // {"snId": "45" or "1", "uid": social id} with the "X-API-KEY" header
    // -> {"session": text}.
    ServiceAnswer loginSession(const ServiceRequest& request);
    static constexpr int64_t kFacebookNetwork = 1;
    static constexpr int64_t kPhoneNetwork = 45;
    // The phone number kept for a phone-login account id, or empty.
    std::string phoneFor(const std::string& accKitId);

private:
    // The account that a mapped social id has; 0 when none.
    int64_t mappedAccount(int64_t network, const std::string& uid);

    ServicesDatabase& db_;
    const ServiceClock& clock_;
    AccountService& accounts_;
    PlayerOwnership& owners_;
    std::mutex mutex_;
    std::string gatewayKey_;
};

}  // namespace maker
