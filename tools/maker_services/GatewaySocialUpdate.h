#pragma once

#include "tools/maker_services/RouteTable.h"
#include "tools/maker_services/ServicesDatabase.h"
#include "tools/maker_services/SocialIdentity.h"

namespace maker {

// The gateway's "social-update": which phone-login account owns each of a
// batch of phone numbers, from the numbers "phone-num" has kept. The same
// "X-API-KEY" check as "phone-num".
class GatewaySocialUpdate {
public:
    GatewaySocialUpdate(ServicesDatabase& db, SocialIdentity& identity) : db_(db), identity_(identity) {}
    void addRoutes(RouteTable& routes);

    // {"RequestItems": {table: {"Keys": [{"phone_num": {"S": n}}, ...]}}} ->
    // {"Responses": {table: [{"phone_num": {"S": n}, "fbaccid": {"S": id}}, ...]}},
    // only numbers with an owner, in the order asked.
    ServiceAnswer lookup(const ServiceRequest& request);

private:
    ServicesDatabase& db_;
    SocialIdentity& identity_;
};

}  // namespace maker
