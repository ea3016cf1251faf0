#include "tools/maker_services/SocialIdentity.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace maker {

SocialIdentity::SocialIdentity(ServicesDatabase& db, const ServiceClock& clock)
    : db_(db), clock_(clock) {
    std::lock_guard<std::mutex> lock(db_.lock());
    db_.exec("CREATE TABLE IF NOT EXISTS phone_numbers(acckit_id TEXT PRIMARY KEY, "
             "phone_num TEXT, table_name TEXT, updated_at INTEGER)");
}

void SocialIdentity::addRoutes(RouteTable& routes) {
    routes.add("POST", "/qids/map", [this](const ServiceRequest& r) { return map(r); });
    routes.add("POST", "/identities/associate",
               [this](const ServiceRequest& r) { return associate(r); });
    routes.add("POST", "/prod/phone-num", [this](const ServiceRequest& r) { return phoneNum(r); });
}

void SocialIdentity::setGatewayKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    gatewayKey_ = key;
}

bool SocialIdentity::gatewayKeyMatches(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    return !gatewayKey_.empty() && key == gatewayKey_;
}

ServiceAnswer SocialIdentity::map(const ServiceRequest& request) {
    rapidjson::Document body;
    if (!parseObject(request.body, body)) return errorAnswer(400, "the body is not a JSON object");
    auto network = body.FindMember("fromNetwork");
    auto uids = body.FindMember("uids");
    if (network == body.MemberEnd() || !network->value.IsInt() || uids == body.MemberEnd() ||
        !uids->value.IsArray())
        return errorAnswer(400, "fromNetwork and uids are needed");
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    w.StartObject();
    std::lock_guard<std::mutex> lock(db_.lock());
    for (const auto& uid : uids->value.GetArray()) {
        if (!uid.IsString() || uid.GetStringLength() == 0) continue;
        std::string id(uid.GetString(), uid.GetStringLength());
        Statement find(db_.handle(), "SELECT qid FROM id_maps WHERE network = ? AND uid = ?");
        find.bind(1, static_cast<int64_t>(network->value.GetInt())).bind(2, id);
        int64_t qid = 0;
        if (find.step()) {
            qid = find.integer(0);
        } else {
            Statement account(db_.handle(),
                              "INSERT INTO accounts(user_id, created_at) VALUES(?, ?)");
            account.bind(1, std::to_string(network->value.GetInt()) + ":" + id)
                .bind(2, clock_.now());
            if (!account.run()) return errorAnswer(500, "cannot make the account");
            qid = db_.lastInsertId();
            Statement keep(db_.handle(), "INSERT INTO id_maps(network, uid, qid) VALUES(?, ?, ?)");
            keep.bind(1, static_cast<int64_t>(network->value.GetInt())).bind(2, id).bind(3, qid);
            if (!keep.run()) return errorAnswer(500, "cannot keep the mapping");
        }
        w.Key(id.c_str(), static_cast<rapidjson::SizeType>(id.size()));
        w.StartObject();
        w.Key("18");
        std::string text = std::to_string(qid);
        w.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
        w.EndObject();
    }
    w.EndObject();
    return jsonAnswer(200, out.GetString());
}

ServiceAnswer SocialIdentity::associate(const ServiceRequest& request) {
    rapidjson::Document body;
    if (!parseObject(request.body, body)) return errorAnswer(400, "the body is not a JSON object");
    auto token = body.FindMember("token");
    std::string userId, session;
    if (token == body.MemberEnd() || !token->value.IsObject() ||
        !textMember(token->value, "userId", userId) ||
        !textMember(token->value, "session", session) || userId.empty() || session.empty())
        return errorAnswer(401, "the social session is missing");
    return jsonAnswer(200, "{\"status\":true}");
}

ServiceAnswer SocialIdentity::phoneNum(const ServiceRequest& request) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (gatewayKey_.empty() || request.header("X-API-KEY") != gatewayKey_)
            return errorAnswer(403, "Forbidden");
    }
    rapidjson::Document body;
    std::string table, phone, accKit;
    if (!parseObject(request.body, body) || !textMember(body, "table_name", table) ||
        !textMember(body, "phone_num", phone) || !textMember(body, "fbaccid", accKit))
        return errorAnswer(400, "table_name, phone_num and fbaccid are needed");
    std::lock_guard<std::mutex> lock(db_.lock());
    Statement keep(db_.handle(),
                   "INSERT OR REPLACE INTO phone_numbers(acckit_id, phone_num, table_name, "
                   "updated_at) VALUES(?, ?, ?, ?)");
    keep.bind(1, accKit).bind(2, phone).bind(3, table).bind(4, clock_.now());
    if (!keep.run()) return errorAnswer(500, "cannot keep the number");
    return jsonAnswer(200, "{\"status\":true}");
}

std::string SocialIdentity::phoneFor(const std::string& accKitId) {
    std::lock_guard<std::mutex> lock(db_.lock());
    Statement find(db_.handle(), "SELECT phone_num FROM phone_numbers WHERE acckit_id = ?");
    find.bind(1, accKitId);
    return find.step() ? find.text(0) : std::string();
}

}  // namespace maker
