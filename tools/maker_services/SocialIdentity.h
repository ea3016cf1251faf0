#pragma once

#include <string>

#include "tools/maker_services/RouteTable.h"
#include "tools/maker_services/ServicesDatabase.h"

namespace maker {

// Social identities: "qids/map" gives each (network, social id) an account
// of its own (made on first sight), "identities/associate" accepts a social
// session for an account, and the gateway's "phone-num" keeps phone numbers
// after checking its key.
class SocialIdentity {
public:
    SocialIdentity(ServicesDatabase& db, const ServiceClock& clock);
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
    // The phone number kept for a phone-login account id, or empty.
    std::string phoneFor(const std::string& accKitId);

private:
    ServicesDatabase& db_;
    const ServiceClock& clock_;
    std::mutex mutex_;
    std::string gatewayKey_;
};

}  // namespace maker
