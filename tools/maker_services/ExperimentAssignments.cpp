/*
 * Answers which variant of each asked experiment a player gets, from a JSON table kept in memory
 * as text. setAssignments checks and swaps that text under the mutex, and each assign call parses
 * its own table from it. For an experiment found there, assign writes a database row and adds an
 * entry to the answer.
 */
#include "tools/maker_services/ExperimentAssignments.h"

#include <fstream>
#include <sstream>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace maker {

void ExperimentAssignments::addRoutes(RouteTable& routes) {
    routes.add("POST", "/optimize/v3/assignments",
               [this](const ServiceRequest& r) { return assign(r); });
}

bool ExperimentAssignments::setAssignments(const std::string& json) {
    rapidjson::Document doc;
    // The parsed document is dropped and the text kept. This check is what lets assign parse the
    // text again without testing for errors.
    if (!parseObject(json, doc)) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    assignments_ = json;
    return true;
}

bool ExperimentAssignments::loadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    return setAssignments(text.str());
}

ServiceAnswer ExperimentAssignments::assign(const ServiceRequest& request) {
    if (request.caller == 0) return unauthorised();
    rapidjson::Document body;
    if (!parseObject(request.body, body)) return errorAnswer(400, "the body is not a JSON object");
    std::string qid;
    if (!textMember(body, "qid", qid)) return errorAnswer(400, "no qid");
    // kGameApp applies when appId is absent or not an integer. The app serves only the ownership
    // test below.
    std::string app = kGameApp;
    auto appId = body.FindMember("appId");
    if (appId != body.MemberEnd() && appId->value.IsInt64())
        app = std::to_string(appId->value.GetInt64());
    if (!owners_.holds(request.caller, app, qid)) return forbidden();
    auto asked = body.FindMember("assignments");
    if (asked == body.MemberEnd() || !asked->value.IsArray())
        return errorAnswer(400, "no assignments");
    // Tested before the table is parsed and the transaction opened; exactly kMaxIds entries still
    // pass.
    if (asked->value.Size() > kMaxIds) return errorAnswer(413, "too many experiments");

    rapidjson::Document table;
    {
        // The lock covers only the parse, which copies the strings into `table`. A later
        // setAssignments therefore cannot disturb this answer.
        std::lock_guard<std::mutex> lock(mutex_);
        table.Parse(assignments_.c_str(), assignments_.size());
    }
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    w.StartObject();
    w.Key("data");
    w.StartArray();
    Transaction tx(db_);
    for (const auto& entry : asked->value.GetArray()) {
        std::string name;
        // Malformed and unknown entries are skipped, so the answer can be shorter than the
        // question and must be matched by name, not by position.
        if (!entry.IsObject() || !textMember(entry, "experiment", name)) continue;
        auto found = table.FindMember(name.c_str());
        if (found == table.MemberEnd() || !found->value.IsObject()) continue;
        std::string variant;
        textMember(found->value, "variant", variant);
        std::string variables = "{}";
        auto vars = found->value.FindMember("variables");
        if (vars != found->value.MemberEnd() && vars->value.IsObject()) {
            rapidjson::StringBuffer v;
            rapidjson::Writer<rapidjson::StringBuffer> vw(v);
            vars->value.Accept(vw);
            variables = v.GetString();
        }
        Statement keep(db_.handle(),
                       "INSERT OR REPLACE INTO experiment_assignments(qid, experiment, variant, "
                       "variables_json) VALUES(?, ?, ?, ?)");
        keep.bind(1, qid).bind(2, name).bind(3, variant).bind(4, variables);
        keep.run();
        w.StartObject();
        w.Key("experiment");
        w.String(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
        w.Key("variant");
        w.String(variant.c_str(), static_cast<rapidjson::SizeType>(variant.size()));
        w.Key("variables");
        // The variables are already serialised JSON; String() would turn them into quoted text.
        w.RawValue(variables.c_str(), variables.size(), rapidjson::kObjectType);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return jsonAnswer(200, out.GetString());
}

}  // namespace maker
