#pragma once

#include "tools/maker_services/RouteTable.h"
#include "tools/maker_services/ServicesDatabase.h"

namespace maker {

// "leaderboards/v2/app/<app>/leaderboard/<board>/": PUT "id/<qid>" keeps
// {"score": n}; POST "ids/get" with {"ids": [...]} answers
// {"data": {board: {qid: {"score": n}, ...}}} for the ids that have one.
// A session sets only its own account's score and reads anyone's.
class LeaderboardService {
public:
    LeaderboardService(ServicesDatabase& db, const ServiceClock& clock) : db_(db), clock_(clock) {}
    void addRoutes(RouteTable& routes);
    ServiceAnswer setScore(const ServiceRequest& request);
    ServiceAnswer getScores(const ServiceRequest& request);

private:
    ServicesDatabase& db_;
    const ServiceClock& clock_;
};

}  // namespace maker
