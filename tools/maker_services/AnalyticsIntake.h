#pragma once

#include <string>
#include <vector>

#include "tools/maker_services/AnalyticsEvent.h"
#include "tools/maker_services/RouteTable.h"
#include "tools/maker_services/ServicesDatabase.h"

namespace maker {

// "track/log" followed by an event name: one event, or for "multi" a batch
// whose "data" array holds events each naming itself in "qtrackEvent".
class AnalyticsIntake {
public:
    AnalyticsIntake(ServicesDatabase& db, const ServiceClock& clock) : db_(db), clock_(clock) {}
    void addRoutes(RouteTable& routes);

    ServiceAnswer log(const ServiceRequest& request);
    // Every event taken so far, in arrival order.
    std::vector<AnalyticsEvent> events() const;

private:
    ServicesDatabase& db_;
    const ServiceClock& clock_;
};

}  // namespace maker
