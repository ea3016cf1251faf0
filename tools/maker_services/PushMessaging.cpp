#include "tools/maker_services/PushMessaging.h"

namespace maker {

void PushMessaging::addRoutes(RouteTable& routes) {
    routes.add("PUT", "/messaging/v1/app/([0-9]+)/channel/pn/id/([^/?]+)",
               [this](const ServiceRequest& r) { return registerDevice(r); });
    routes.add("POST", "//messaging/v1/app/([0-9]+)/channel/pn/batchsend",
               [this](const ServiceRequest& r) { return batchSend(r); });
}

ServiceAnswer PushMessaging::registerDevice(const ServiceRequest& request) {
    if (request.caller == 0) return unauthorised();
    if (!owners_.holds(request.caller, request.captures.at(0), request.captures.at(1)))
        return forbidden();
    rapidjson::Document body;
    if (!parseObject(request.body, body)) return errorAnswer(400, "the body is not a JSON object");
    Transaction tx(db_);
    Statement upsert(db_.handle(),
                     "INSERT INTO push_registrations(app_id, player_id, body, updated_at) "
                     "VALUES(?, ?, ?, ?) ON CONFLICT(app_id, player_id) DO UPDATE SET "
                     "body = excluded.body, updated_at = excluded.updated_at");
    upsert.bind(1, request.captures.at(0)).bind(2, request.captures.at(1));
    upsert.bind(3, request.body).bind(4, clock_.now());
    if (!upsert.run()) return errorAnswer(500, "cannot store the registration");
    return jsonAnswer(200, "{\"status\":true}");
}

ServiceAnswer PushMessaging::batchSend(const ServiceRequest& request) {
    if (request.caller == 0) return unauthorised();
    rapidjson::Document body;
    if (!parseJson(request.body, body) || !body.IsArray())
        return errorAnswer(400, "the body is not a JSON array");
    if (body.Size() > kMaxIds) return errorAnswer(413, "too many messages");
    Transaction tx(db_);
    Statement insert(db_.handle(),
                     "INSERT INTO push_batches(app_id, body, sent_at) VALUES(?, ?, ?)");
    insert.bind(1, request.captures.at(0)).bind(2, request.body).bind(3, clock_.now());
    if (!insert.run()) return errorAnswer(500, "cannot store the batch");
    return jsonAnswer(200, "{\"status\":true,\"count\":" + std::to_string(body.Size()) + "}");
}

}  // namespace maker
