#include "tools/maker_services/PlayerIdService.h"

#include <vector>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace maker {

namespace {

constexpr int kDeviceNetwork = 24;

// Ids arrive as text or as numbers; both read as their decimal text.
bool idText(const rapidjson::Value& v, std::string& out) {
    if (v.IsString()) {
        out.assign(v.GetString(), v.GetStringLength());
        return !out.empty();
    }
    if (v.IsInt64()) {
        out = std::to_string(v.GetInt64());
        return true;
    }
    return false;
}

bool idMember(const rapidjson::Value& object, const char* name, std::string& out) {
    auto it = object.FindMember(name);
    return it != object.MemberEnd() && idText(it->value, out);
}

bool idList(const rapidjson::Value& object, const char* name, std::vector<std::string>& out) {
    auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsArray()) return false;
    for (const auto& item : it->value.GetArray()) {
        std::string id;
        if (!idText(item, id)) return false;
        out.push_back(id);
    }
    return true;
}

struct Assignment {
    std::string playerId, appId, networkId;
};

bool readAssignment(const std::string& body, Assignment& out) {
    rapidjson::Document doc;
    return parseObject(body, doc) && idMember(doc, "playerId", out.playerId) &&
           idMember(doc, "appId", out.appId) && idMember(doc, "networkId", out.networkId);
}

void writeText(rapidjson::Writer<rapidjson::StringBuffer>& w, const std::string& text) {
    w.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

}  // namespace

void PlayerIdService::addRoutes(RouteTable& routes) {
    routes.add("POST", "/playerid/get", [this](const ServiceRequest& r) { return get(r); });
    // The contacts' lookup sends its path with a leading slash of its own.
    routes.add("POST", "//playerid/get", [this](const ServiceRequest& r) { return get(r); });
    routes.add("POST", "/playerid/assign", [this](const ServiceRequest& r) { return assign(r); });
    routes.add("POST", "/playerid/remove", [this](const ServiceRequest& r) { return remove(r); });
}

ServiceAnswer PlayerIdService::get(const ServiceRequest& request) {
    if (request.caller == 0) return unauthorised();
    rapidjson::Document doc;
    std::vector<std::string> qids, apps;
    if (!parseObject(request.body, doc) || !idList(doc, "networkIds", qids) ||
        !idList(doc, "appIds", apps))
        return errorAnswer(400, "networkIds and appIds are required");
    if (qids.size() * apps.size() > kMaxIds) return errorAnswer(413, "too many ids");
    std::vector<int64_t> numbers;
    for (const std::string& qid : qids) {
        int64_t n = 0;
        if (!parseWholeNumber(qid, n) || n <= 0) return errorAnswer(400, "a qid is out of range");
        numbers.push_back(n);
    }

    Transaction tx(db_, Transaction::Read);
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    w.StartObject();
    w.Key("list");
    w.StartArray();
    for (size_t i = 0; i < qids.size(); ++i) {
        const std::string& qid = qids[i];
        w.StartObject();
        w.Key("networkId");
        w.StartObject();
        w.Key("qid");
        w.Int64(numbers[i]);
        w.EndObject();
        w.Key("playerIds");
        w.StartObject();
        for (const std::string& app : apps) {
            writeText(w, app);
            w.StartObject();
            writeText(w, qid);
            Statement find(db_.handle(),
                           "SELECT player_id FROM player_ids WHERE app_id = ? AND network_id = ?");
            find.bind(1, app).bind(2, qid);
            if (find.step()) {
                w.StartObject();
                w.Key("playerId");
                writeText(w, find.text(0));
                w.EndObject();
            } else {
                w.Null();
            }
            w.EndObject();
        }
        w.EndObject();
        w.Key("otherNetworkIds");
        w.StartArray();
        Statement members(db_.handle(),
                          "SELECT member_qid FROM account_links WHERE owner_qid = ? ORDER BY linked_at");
        members.bind(1, numbers[i]);
        while (members.step()) {
            w.StartObject();
            w.Key("snId");
            w.Int(kDeviceNetwork);
            w.Key("qid");
            w.Int64(members.integer(0));
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return jsonAnswer(200, out.GetString());
}

ServiceAnswer PlayerIdService::assign(const ServiceRequest& request) {
    if (request.caller == 0) return unauthorised();
    Assignment a;
    if (!readAssignment(request.body, a))
        return errorAnswer(400, "playerId, appId and networkId are required");
    if (a.networkId != std::to_string(request.caller)) return forbidden();
    if (!owners_.holds(request.caller, a.appId, a.playerId)) return forbidden();
    Transaction tx(db_);
    Statement find(db_.handle(),
                   "SELECT player_id FROM player_ids WHERE app_id = ? AND network_id = ?");
    find.bind(1, a.appId).bind(2, a.networkId);
    if (find.step()) {
        if (find.text(0) == a.playerId) return jsonAnswer(200, "{\"status\":true}");
        return errorAnswer(409, "the account holds another player id");
    }
    Statement insert(db_.handle(),
                     "INSERT INTO player_ids(app_id, network_id, player_id, assigned_at) "
                     "VALUES(?, ?, ?, ?)");
    insert.bind(1, a.appId).bind(2, a.networkId).bind(3, a.playerId).bind(4, clock_.now());
    if (!insert.run()) return errorAnswer(500, "cannot store the assignment");
    return jsonAnswer(200, "{\"status\":true}");
}

ServiceAnswer PlayerIdService::remove(const ServiceRequest& request) {
    if (request.caller == 0) return unauthorised();
    Assignment a;
    if (!readAssignment(request.body, a))
        return errorAnswer(400, "playerId, appId and networkId are required");
    if (a.networkId != std::to_string(request.caller)) return forbidden();
    Transaction tx(db_);
    Statement del(db_.handle(), "DELETE FROM player_ids WHERE app_id = ? AND network_id = ? AND "
                                "player_id = ?");
    del.bind(1, a.appId).bind(2, a.networkId).bind(3, a.playerId);
    if (!del.run()) return errorAnswer(500, "cannot remove the assignment");
    return jsonAnswer(200, "{\"status\":true,\"removed\":" + std::to_string(db_.changes()) + "}");
}

}  // namespace maker
