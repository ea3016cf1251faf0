#include "tools/maker_services/AnalyticsIntake.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace maker {

namespace {

std::string compact(const rapidjson::Value& value) {
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    value.Accept(w);
    return out.GetString();
}

}  // namespace

void AnalyticsIntake::addRoutes(RouteTable& routes) {
    routes.add("POST", "/track/log([A-Za-z0-9_]+)",
               [this](const ServiceRequest& r) { return log(r); });
}

ServiceAnswer AnalyticsIntake::log(const ServiceRequest& request) {
    const std::string endpoint = request.captures.at(0);
    rapidjson::Document body;
    if (!parseObject(request.body, body)) return errorAnswer(400, "the body is not a JSON object");
    std::string qid;
    textMember(body, "qid", qid);

    // An event's own name: the endpoint's, or in a batch its "qtrackEvent".
    std::vector<std::pair<std::string, const rapidjson::Value*>> events;
    if (endpoint == "multi") {
        auto data = body.FindMember("data");
        if (data == body.MemberEnd() || !data->value.IsArray())
            return errorAnswer(400, "a batch needs a \"data\" array");
        for (const auto& item : data->value.GetArray()) {
            std::string name;
            textMember(item, "qtrackEvent", name);
            events.emplace_back(name, &item);
        }
    } else {
        events.emplace_back(endpoint, &body);
    }

    std::lock_guard<std::mutex> lock(db_.lock());
    db_.exec("BEGIN");
    Statement batch(db_.handle(),
                    "INSERT INTO analytics_batches(endpoint, qid, body, received_at) "
                    "VALUES(?, ?, ?, ?)");
    batch.bind(1, endpoint).bind(2, qid).bind(3, request.body).bind(4, clock_.now());
    bool stored = batch.run();
    int64_t batchId = db_.lastInsertId();
    for (const auto& [name, value] : events) {
        if (!stored) break;
        std::string eventQid = qid;
        textMember(*value, "qid", eventQid);
        Statement insert(db_.handle(),
                         "INSERT INTO analytics_events(batch_id, event, qid, data_json) "
                         "VALUES(?, ?, ?, ?)");
        insert.bind(1, batchId).bind(2, name).bind(3, eventQid).bind(4, compact(*value));
        stored = insert.run();
    }
    db_.exec(stored ? "COMMIT" : "ROLLBACK");
    if (!stored) return errorAnswer(500, "cannot store the events");
    return jsonAnswer(200, "{\"status\":true,\"count\":" + std::to_string(events.size()) + "}");
}

std::vector<AnalyticsEvent> AnalyticsIntake::events() const {
    std::lock_guard<std::mutex> lock(db_.lock());
    Statement all(db_.handle(), "SELECT event, qid, data_json FROM analytics_events ORDER BY id");
    std::vector<AnalyticsEvent> out;
    while (all.step()) out.push_back(AnalyticsEvent{all.text(0), all.text(1), all.text(2)});
    return out;
}

}  // namespace maker
