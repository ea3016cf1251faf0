#pragma once

#include <string>
#include <vector>

#include "tools/maker_services/PlayerOwnership.h"
#include "tools/maker_services/RouteTable.h"
#include "tools/maker_services/ServicesDatabase.h"

namespace maker {

// "messaging/v1/app/<app>/channel/pn/id/<player>": PUT registers the
// player's push device (the body is kept as sent). The batch send is reached
// at "//messaging/v1/app/<app>/channel/pn/batchsend", its double slash as the
// game sends it; each batch is kept as sent. A session registers only its
// own player's device; any session may send a batch (to friends).
class PushMessaging {
public:
    PushMessaging(ServicesDatabase& db, const ServiceClock& clock, PlayerOwnership& owners)
        : db_(db), clock_(clock), owners_(owners) {}
    void addRoutes(RouteTable& routes);

    ServiceAnswer registerDevice(const ServiceRequest& request);
    ServiceAnswer batchSend(const ServiceRequest& request);
    // Every batch body kept, oldest first.
    std::vector<std::string> batches();

private:
    ServicesDatabase& db_;
    const ServiceClock& clock_;
    PlayerOwnership& owners_;
};

}  // namespace maker
