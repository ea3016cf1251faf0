/*
 * Takes posted analytics events, checks that they belong to the calling player, counts them
 * against a daily quota and stores them. log turns a single event and a batch into the same list,
 * so the later steps treat both alike. Ownership is settled before anything is written; quota,
 * batch row and event rows then follow under one transaction. takeQuota opens a Transaction inside
 * that of log, so it depends on these being nestable.
 */
#include "tools/maker_services/AnalyticsIntake.h"

#include <set>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace maker {

namespace {


// Writing the parsed value out again drops the whitespace of the request. The writer escapes
// control characters, so no zero byte can cut the returned text short.
std::string compact(const rapidjson::Value& value) {
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    value.Accept(w);
    return out.GetString();
}

}  // namespace

void AnalyticsIntake::addRoutes(RouteTable& routes) {
    // The captured part becomes the endpoint: "/track/logvisit" gives "visit", and
    // "/track/logmulti" selects the batch form.
    routes.add("POST", "/track/log([A-Za-z0-9_]+)",
               [this](const ServiceRequest& r) { return log(r); });
}

ServiceAnswer AnalyticsIntake::log(const ServiceRequest& request) {
    if (request.caller == 0) return unauthorised();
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
        // The list keeps pointers into the parsed body, so body must stay alive and unchanged
        // until the last event is stored.
        for (const auto& item : data->value.GetArray()) {
            std::string name;
            textMember(item, "qtrackEvent", name);
            events.emplace_back(name, &item);
        }
    } else {
        events.emplace_back(endpoint, &body);
    }
    // Each qid named is the session's player's (the game sends its player id).
    std::set<std::string> named{qid};
    for (const auto& event : events) {
        std::string eventQid = qid;
        textMember(*event.second, "qid", eventQid);
        named.insert(eventQid);
    }
    for (const std::string& id : named)
        if (!owners_.holds(request.caller, kGameApp, id)) return forbidden();

    Transaction tx(db_);
    // The quota is taken for the whole request at once: a batch that does not fit is refused
    // entirely, not trimmed.
    if (!takeQuota(request.caller, static_cast<int64_t>(events.size())))
        return errorAnswer(429, "too many events today");
    // The events are kept one by one; the batch row only says where they
    // came from (the body itself is not kept a second time).
    Statement batch(db_.handle(),
                    "INSERT INTO analytics_batches(endpoint, qid, body, received_at) "
                    "VALUES(?, ?, NULL, ?)");
    batch.bind(1, endpoint).bind(2, qid).bind(3, clock_.now());
    bool stored = batch.run();
    // Read before the event inserts, which would replace the last id.
    int64_t batchId = db_.lastInsertId();
    for (const auto& [name, value] : events) {
        if (!stored) break;
        // The qid of the body is the fallback for an event that names none, as in the ownership
        // check above; the two must stay alike or an unchecked id could be stored.
        std::string eventQid = qid;
        textMember(*value, "qid", eventQid);
        Statement insert(db_.handle(),
                         "INSERT INTO analytics_events(batch_id, event, qid, data_json) "
                         "VALUES(?, ?, ?, ?)");
        insert.bind(1, batchId).bind(2, name).bind(3, eventQid).bind(4, compact(*value));
        stored = insert.run();
    }
    if (!stored) {
        // One failed insert undoes the rows before it, so a batch is not left half stored.
        tx.rollback();
        return errorAnswer(500, "cannot store the events");
    }
    return jsonAnswer(200, "{\"status\":true,\"count\":" + std::to_string(events.size()) + "}");
}

bool AnalyticsIntake::takeQuota(int64_t account, int64_t events) {
    // Whole days since the epoch: 1,700,000,000 / 86400 gives 19675. A new day has no row yet, so
    // its count starts at 0 with no reset step.
    const int64_t day = clock_.now() / 86400;
    Transaction tx(db_);
    Statement used(db_.handle(), "SELECT rows FROM analytics_quota WHERE qid = ? AND day = ?");
    used.bind(1, account).bind(2, day);
    const int64_t before = used.step() ? used.integer(0) : 0;
    // Reaching the limit exactly is allowed. With a limit of 100 and 95 used, 5 more fit; 6 are
    // refused and the count stays at 95.
    if (before + events > limits_.analyticsRowsPerDay) return false;
    Statement count(db_.handle(), "INSERT OR REPLACE INTO analytics_quota(qid, day, rows) "
                                  "VALUES(?, ?, ?)");
    count.bind(1, account).bind(2, day).bind(3, before + events);
    return count.run();
}

// Ordering by id keeps the events of a batch in the order of its array, since log inserts them one
// after another.
std::vector<AnalyticsEvent> AnalyticsIntake::events() const {
    Transaction tx(db_, Transaction::Read);
    Statement all(db_.handle(), "SELECT event, qid, data_json FROM analytics_events ORDER BY id");
    std::vector<AnalyticsEvent> out;
    while (all.step()) out.push_back(AnalyticsEvent{all.text(0), all.text(1), all.text(2)});
    return out;
}

}  // namespace maker
