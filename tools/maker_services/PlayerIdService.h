#pragma once

#include "tools/maker_services/RouteTable.h"
#include "tools/maker_services/ServicesDatabase.h"

namespace maker {

// Which player id (the storage name of a player's data) each account holds
// in each app: "playerid/get" answers them, "playerid/assign" gives an
// account one, "playerid/remove" takes it back.
class PlayerIdService {
public:
    PlayerIdService(ServicesDatabase& db, const ServiceClock& clock) : db_(db), clock_(clock) {}
    void addRoutes(RouteTable& routes);

    // {"networkIds": [qid, ...], "appIds": [app, ...]} ->
    // {"list": [{"networkId": {"qid": qid as a number}, "playerIds": {app: {qid: {"playerId": id} or null}},
    //            "otherNetworkIds": []}, ...]}, one element per asked qid.
    ServiceAnswer get(const ServiceRequest& request);
    // {"playerId": id, "appId": app, "networkId": qid}; an account that holds
    // another player id in the app is refused.
    ServiceAnswer assign(const ServiceRequest& request);
    // The same body; removing what is not held succeeds and changes nothing.
    ServiceAnswer remove(const ServiceRequest& request);

private:
    ServicesDatabase& db_;
    const ServiceClock& clock_;
};

}  // namespace maker
