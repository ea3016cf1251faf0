/*
 * Keeps one score for each app, board and account, and reads scores back in batches. setScore
 * compares the account in the path with the session's and then upserts the row. getScores looks up
 * each asked id in one read transaction and writes the hits into a single object keyed by id. The
 * two share the path prefix, so captures 0 and 1 mean app and board in both.
 */
#include "tools/maker_services/LeaderboardService.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace maker {

void LeaderboardService::addRoutes(RouteTable& routes) {
    const std::string board = "/leaderboards/v2/app/([0-9]+)/leaderboard/([^/?]+)";
    routes.add("PUT", board + "/id/([^/?]+)", [this](const ServiceRequest& r) { return setScore(r); });
    routes.add("POST", board + "/ids/get", [this](const ServiceRequest& r) { return getScores(r); });
}

ServiceAnswer LeaderboardService::setScore(const ServiceRequest& request) {
    if (request.caller == 0) return unauthorised();
    // Compared as text: for caller 42 the path must say "42", and "042" is forbidden.
    if (request.captures.at(2) != std::to_string(request.caller)) return forbidden();
    rapidjson::Document body;
    if (!parseObject(request.body, body)) return errorAnswer(400, "the body is not a JSON object");
    auto score = body.FindMember("score");
    // 12 passes; 12.5, "12" and numbers beyond 64 bits are refused.
    if (score == body.MemberEnd() || !score->value.IsInt64())
        return errorAnswer(400, "score must be an integer");
    Transaction tx(db_);
    // The latest score wins whatever its size: 900 followed by 300 leaves 300.
    Statement upsert(db_.handle(),
                     "INSERT INTO leaderboards(app_id, board, qid, score, updated_at) "
                     "VALUES(?, ?, ?, ?, ?) ON CONFLICT(app_id, board, qid) DO UPDATE SET "
                     "score = excluded.score, updated_at = excluded.updated_at");
    upsert.bind(1, request.captures.at(0)).bind(2, request.captures.at(1));
    upsert.bind(3, request.captures.at(2)).bind(4, score->value.GetInt64()).bind(5, clock_.now());
    if (!upsert.run()) return errorAnswer(500, "cannot keep the score");
    return jsonAnswer(200, "{\"status\":true}");
}

ServiceAnswer LeaderboardService::getScores(const ServiceRequest& request) {
    if (request.caller == 0) return unauthorised();
    rapidjson::Document body;
    if (!parseObject(request.body, body)) return errorAnswer(400, "the body is not a JSON object");
    auto ids = body.FindMember("ids");
    if (ids == body.MemberEnd() || !ids->value.IsArray()) return errorAnswer(400, "ids are needed");
    // Bounds the number of queries one request can cause, since each id below runs its own.
    if (ids->value.Size() > kMaxIds) return errorAnswer(413, "too many ids");
    const std::string& board = request.captures.at(1);
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    w.StartObject();
    w.Key("data");
    w.StartObject();
    w.Key(board.c_str(), static_cast<rapidjson::SizeType>(board.size()));
    w.StartObject();
    Transaction tx(db_, Transaction::Read);
    for (const auto& id : ids->value.GetArray()) {
        // Ids must be strings: 42 is passed over without an error, while "42" is looked up.
        if (!id.IsString()) continue;
        std::string qid(id.GetString(), id.GetStringLength());
        Statement find(db_.handle(), "SELECT score FROM leaderboards WHERE app_id = ? AND "
                                     "board = ? AND qid = ?");
        find.bind(1, request.captures.at(0)).bind(2, board).bind(3, qid);
        // An id without a row is left out instead of being given 0, so a client can tell "no
        // score" from a score of zero.
        if (!find.step()) continue;
        w.Key(qid.c_str(), static_cast<rapidjson::SizeType>(qid.size()));
        w.StartObject();
        w.Key("score");
        w.Int64(find.integer(0));
        w.EndObject();
    }
    w.EndObject();
    w.EndObject();
    w.EndObject();
    return jsonAnswer(200, out.GetString());
}

}  // namespace maker
