/*
 * Links social ids to accounts and lets a device account join a social one. The steps depend on
 * each other: map() stores the (network, uid) row, loginSession() issues a session for the same
 * pair, and associate() needs both before it links the accounts and keeps the composed token.
 * Mappings and phone numbers live in the database, each method opening its own transaction; the
 * gateway key is held in memory under mutex_, since requests may read it while it is being set.
 */
#include "tools/maker_services/SocialIdentity.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "tools/maker_services/Credentials.h"

namespace maker {

SocialIdentity::SocialIdentity(ServicesDatabase& db, const ServiceClock& clock,
                               AccountService& accounts, PlayerOwnership& owners)
    : db_(db), clock_(clock), accounts_(accounts), owners_(owners) {
    // The table is committed when tx ends with the constructor, before a route can use it.
    Transaction tx(db_);
    db_.exec("CREATE TABLE IF NOT EXISTS phone_numbers(acckit_id TEXT PRIMARY KEY, "
             "phone_num TEXT, table_name TEXT, updated_at INTEGER)");
}

void SocialIdentity::addRoutes(RouteTable& routes) {
    // The handlers hold this pointer, so the object must outlive the routes' last call.
    routes.add("POST", "/qids/map", [this](const ServiceRequest& r) { return map(r); });
    routes.add("POST", "/identities/associate",
               [this](const ServiceRequest& r) { return associate(r); });
    routes.add("POST", "/prod/phone-num", [this](const ServiceRequest& r) { return phoneNum(r); });
    routes.add("POST", "/prod/login-session",
               [this](const ServiceRequest& r) { return loginSession(r); });
}

void SocialIdentity::setGatewayKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    gatewayKey_ = key;
}

bool SocialIdentity::gatewayKeyMatches(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    return credentials::sameSecret(gatewayKey_, key);
}

ServiceAnswer SocialIdentity::map(const ServiceRequest& request) {
    if (request.caller == 0) return unauthorised();
    rapidjson::Document body;
    if (!parseObject(request.body, body)) return errorAnswer(400, "the body is not a JSON object");
    auto network = body.FindMember("fromNetwork");
    auto uids = body.FindMember("uids");
    if (network == body.MemberEnd() || !network->value.IsInt() || uids == body.MemberEnd() ||
        !uids->value.IsArray())
        return errorAnswer(400, "fromNetwork and uids are needed");
    // The size is checked before the transaction starts, so an oversized list never takes the
    // write lock.
    if (uids->value.Size() > kMaxIds) return errorAnswer(413, "too many uids");
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    w.StartObject();
    // One write transaction covers finding and inserting, so two requests that bring the same new
    // uid cannot both make an account for it. If it cannot begin, handle() is null and the first
    // insert answers 500.
    Transaction tx(db_);
    for (const auto& uid : uids->value.GetArray()) {
        // Entries that are not text, or are empty, are left out of the answer instead of failing
        // the request.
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
            // The user_id joins network and uid, so equal uids of two networks stay apart. In a
            // fresh file, network 1 with uid "77" makes account 10001 named "1:77", and the answer
            // is {"77":{"18":"10001"}}.
            account.bind(1, std::to_string(network->value.GetInt()) + ":" + id)
                .bind(2, clock_.now());
            if (!account.run()) return errorAnswer(500, "cannot make the account");
            // This must come before the insert into id_maps, which sets the last row id anew.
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

// 0 can stand for no mapping because account ids start at kFirstQid. A failed query gives 0 as
// well.
int64_t SocialIdentity::mappedAccount(int64_t network, const std::string& uid) {
    Transaction tx(db_, Transaction::Read);
    Statement find(db_.handle(), "SELECT qid FROM id_maps WHERE network = ? AND uid = ?");
    find.bind(1, network).bind(2, uid);
    return find.step() ? find.integer(0) : 0;
}

ServiceAnswer SocialIdentity::associate(const ServiceRequest& request) {
    if (request.caller == 0) return unauthorised();
    rapidjson::Document body;
    if (!parseObject(request.body, body)) return errorAnswer(400, "the body is not a JSON object");
    auto token = body.FindMember("token");
    std::string userId, session, snId, appId;
    if (token == body.MemberEnd() || !token->value.IsObject() ||
        !textMember(token->value, "userId", userId) ||
        !textMember(token->value, "session", session) ||
        !textMember(token->value, "snId", snId) || !textMember(token->value, "appId", appId) ||
        userId.empty() || session.empty())
        return errorAnswer(401, "the social session is missing");
    // The device account joining is the caller's own.
    std::string deviceQid;
    // The member is optional; when it is present it must name the caller, so no one can join
    // another's device account.
    if (textMember(body, "qid", deviceQid) && deviceQid != std::to_string(request.caller))
        return forbidden();

    // The social id the login proved: the phone account's qid names it
    // through its mapping, a Facebook user id comes as "1:<id>".
    int64_t network = 0, social = 0;
    std::string uid;
    if (snId == "45") {
        network = kPhoneNetwork;
        if (!parseWholeNumber(userId, social)) return errorAnswer(400, "userId is no qid");
        // This read transaction closes with the branch. Were it still open further down, a write
        // transaction begun there would join it.
        Transaction tx(db_, Transaction::Read);
        Statement find(db_.handle(), "SELECT uid FROM id_maps WHERE network = ? AND qid = ?");
        // Looking up by network as well as qid means that a qid mapped under another network finds
        // nothing and ends in the 401 below.
        find.bind(1, network).bind(2, social);
        if (find.step()) uid = find.text(0);
    } else if (snId == "1" && userId.compare(0, 2, "1:") == 0) {
        network = kFacebookNetwork;
        // "1:77" gives uid "77". A bare "1:" gives an empty uid, which is refused below.
        uid = userId.substr(2);
        social = mappedAccount(network, uid);
    } else {
        return errorAnswer(400, "unknown social network");
    }
    if (uid.empty() || social == 0) return errorAnswer(401, "the social id is not mapped");
    // Taking the session uses it up, so it waits until the request has passed the other checks; a
    // malformed request does not cost the player the login.
    if (!accounts_.takeLoginSession(network, uid, session))
        return errorAnswer(401, "the login session was not issued for this id");
    const std::string composed = "nat|" + snId + "|" + appId + "|" + session;
    // The token is kept only once the link is stored, so a failed link leaves no token for the
    // social account. With snId "1", appId "a" and session "s" it is "nat|1|a|s".
    if (!owners_.link(request.caller, social, clock_.now()) || !accounts_.keepToken(composed, social))
        return errorAnswer(500, "cannot keep the association");
    return jsonAnswer(200, "{\"status\":true}");
}

ServiceAnswer SocialIdentity::loginSession(const ServiceRequest& request) {
    // The key is checked before the body is parsed, so a caller without it gets 403 whatever was
    // sent.
    if (!gatewayKeyMatches(request.header("X-API-KEY"))) return errorAnswer(403, "Forbidden");
    rapidjson::Document body;
    std::string snId, uid;
    if (!parseObject(request.body, body) || !textMember(body, "snId", snId) ||
        !textMember(body, "uid", uid) || uid.empty() || (snId != "45" && snId != "1"))
        return errorAnswer(400, "snId (45 or 1) and uid are needed");
    std::string session =
        accounts_.issueLoginSession(snId == "45" ? kPhoneNetwork : kFacebookNetwork, uid);
    if (session.empty()) return errorAnswer(500, "cannot issue a session");
    return jsonAnswer(200, "{\"session\":\"" + session + "\"}");
}

ServiceAnswer SocialIdentity::phoneNum(const ServiceRequest& request) {
    if (!gatewayKeyMatches(request.header("X-API-KEY"))) return errorAnswer(403, "Forbidden");
    rapidjson::Document body;
    std::string table, phone, accKit;
    if (!parseObject(request.body, body) || !textMember(body, "table_name", table) ||
        !textMember(body, "phone_num", phone) || !textMember(body, "fbaccid", accKit))
        return errorAnswer(400, "table_name, phone_num and fbaccid are needed");
    Transaction tx(db_);
    // acckit_id is the primary key, so a second number for the same id replaces the first along
    // with its table name and time.
    Statement keep(db_.handle(),
                   "INSERT OR REPLACE INTO phone_numbers(acckit_id, phone_num, table_name, "
                   "updated_at) VALUES(?, ?, ?, ?)");
    keep.bind(1, accKit).bind(2, phone).bind(3, table).bind(4, clock_.now());
    if (!keep.run()) return errorAnswer(500, "cannot keep the number");
    return jsonAnswer(200, "{\"status\":true}");
}

// The empty result covers an unknown id and a failed query alike.
std::string SocialIdentity::phoneFor(const std::string& accKitId) {
    Transaction tx(db_, Transaction::Read);
    Statement find(db_.handle(), "SELECT phone_num FROM phone_numbers WHERE acckit_id = ?");
    find.bind(1, accKitId);
    return find.step() ? find.text(0) : std::string();
}

}  // namespace maker
