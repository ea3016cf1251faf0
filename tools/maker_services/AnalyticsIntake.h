#pragma once

#include <string>
#include <vector>

#include "tools/maker_services/AnalyticsEvent.h"
#include "tools/maker_services/PlayerOwnership.h"
#include "tools/maker_services/RouteTable.h"
#include "tools/maker_services/ServiceLimits.h"
#include "tools/maker_services/ServicesDatabase.h"

namespace maker {

// "track/log" followed by an event name: one event, or for "multi" a batch
// whose "data" array holds events each naming itself in "qtrackEvent".
// Every "qid" (the player id) must be the session's player's, and a player's
// events per UTC day are capped.
class AnalyticsIntake {
public:
    AnalyticsIntake(ServicesDatabase& db, const ServiceClock& clock, PlayerOwnership& owners,
                    const ServiceLimits& limits)
        : db_(db), clock_(clock), owners_(owners), limits_(limits) {}
    void addRoutes(RouteTable& routes);

    ServiceAnswer log(const ServiceRequest& request);
    // Every event taken so far, in arrival order.
    std::vector<AnalyticsEvent> events() const;

private:
    // Counts the events against today's quota; false when they do not fit.
    bool takeQuota(int64_t account, int64_t events);

    ServicesDatabase& db_;
    const ServiceClock& clock_;
    PlayerOwnership& owners_;
    const ServiceLimits& limits_;
};

}  // namespace maker
