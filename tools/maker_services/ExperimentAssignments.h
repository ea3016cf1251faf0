#pragma once

#include <string>

#include "tools/maker_services/PlayerOwnership.h"
#include "tools/maker_services/RouteTable.h"
#include "tools/maker_services/ServicesDatabase.h"

namespace maker {

// "optimize/v3/assignments": each asked experiment that the assignments file
// names is answered with its variant and variables; others are left out.
// The file is one JSON object: experiment name -> {"variant": text,
// "variables": {...}}. Answers are kept per account once given. The "qid"
// asked for (the game's player id) must be the session's player's.
class ExperimentAssignments {
public:
    ExperimentAssignments(ServicesDatabase& db, PlayerOwnership& owners)
        : db_(db), owners_(owners) {}
    void addRoutes(RouteTable& routes);
    // False when the text is not such an object (nothing changes then).
    bool setAssignments(const std::string& json);
    bool loadFile(const std::string& path);

    ServiceAnswer assign(const ServiceRequest& request);

private:
    ServicesDatabase& db_;
    PlayerOwnership& owners_;
    std::mutex mutex_;
    // Until a file is given, the latency tests stay off: their addresses in
    // the game's defaults are not on this machine.
    std::string assignments_ =
        R"({"swirlet_server_url":{"variant":"local","variables":)"
        R"({"HTTP_SERVER_URL":"NA","WS_SERVER_URL":"NA"}}})";
};

}  // namespace maker
