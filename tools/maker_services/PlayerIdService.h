#pragma once

#include "tools/maker_services/PlayerOwnership.h"
#include "tools/maker_services/RouteTable.h"
#include "tools/maker_services/ServicesDatabase.h"

namespace maker {

// Which player id (the storage name of a player's data) each account holds
// in each app: "playerid/get" answers them, "playerid/assign" gives an
// account one, "playerid/remove" takes it back. Any session may look ids up;
// an account assigns and removes only its own, and assigns only a player id
// it may claim (its qid, or an associated device account's).
class PlayerIdService {
public:
    PlayerIdService(ServicesDatabase& db, const ServiceClock& clock, PlayerOwnership& owners)
        : db_(db), clock_(clock), owners_(owners) {}
    void addRoutes(RouteTable& routes);

    // {"networkIds": [qid, ...], "appIds": [app, ...]} ->
    // {"list": [{"networkId": {"qid": qid as a number}, "playerIds": {app: {qid: {"playerId": id} or null}},
    //            "otherNetworkIds": [{"snId": 24, "qid": n}, ...]}, ...]}, one element per
    //            asked qid; the other network ids are the device accounts associated into it.
    ServiceAnswer get(const ServiceRequest& request);
    // {"playerId": id, "appId": app, "networkId": qid}; an account that holds
    // another player id in the app is refused.
    ServiceAnswer assign(const ServiceRequest& request);
    // The same body; removing what is not held succeeds and changes nothing.
    ServiceAnswer remove(const ServiceRequest& request);

private:
    ServicesDatabase& db_;
    const ServiceClock& clock_;
    PlayerOwnership& owners_;
};

}  // namespace maker
