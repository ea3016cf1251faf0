/*
 * Fetches the experiment assignments and serves lookups by experiment. fetchExperiments builds the
 * body and gives it to makeQAPICall, which lets one request through at a time by means of
 * waitingForResult and posts it through QAPI. The answer arrives later in a static callback, which
 * finds the instance again and clears the flag. applyFetchAnswer then stores each accepted element
 * whole in experimentData and its variables in the flat experimentValues table, both under
 * experimentsLock. Lookups that name an experiment read the stored elements, not the flat table.
 */
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Log.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "game/utils/Utilities.h"
#include "services/HTTPMethod.h"
#include "services/QAPI.h"
#include "services/QAPIHelper.h"
#include "services/QXPManager.h"
#include "services/QXPProperties.h"

namespace {

constexpr const char kAssignmentsPath[] = "optimize/v3/assignments";

std::string text(const rapidjson::Value& v) {
    return std::string(v.GetString(), v.GetStringLength());
}

// The "message" text of an error member, when it is an object holding one.
std::string errorMessage(const rapidjson::Value& error) {
    if (!error.IsObject()) return std::string();
    auto it = error.FindMember("message");
    return it != error.MemberEnd() && it->value.IsString() ? text(it->value) : std::string();
}

// An explicit null counts as absent, so an answer with "error": null is still read as a good one.
bool hasNonNull(const rapidjson::Value& object, const char* name) {
    auto it = object.FindMember(name);
    return it != object.MemberEnd() && !it->value.IsNull();
}

}  // namespace

std::string QXPManager::generateFetchBody() {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    const std::string playerId = GameManager::getInstance()->getPlayer()->getPlayerId();
    const std::string& clientId = QAPIHelper::getClientId();
    w.StartObject();
    w.Key(QXPProperties::appId.c_str());
    w.Int(GameConfig::Q_GAME_ID);
    w.Key(QXPProperties::qid.c_str());
    w.String(playerId.c_str(), static_cast<rapidjson::SizeType>(playerId.size()));
    w.Key(QXPProperties::clientId.c_str());
    w.String(clientId.c_str(), static_cast<rapidjson::SizeType>(clientId.size()));
    w.Key(QXPProperties::includeGamewideExperiments.c_str());
    w.Bool(true);
    w.Key(QXPProperties::environment.c_str());
    w.String("production");
    w.Key(QXPProperties::assignments.c_str());
    w.StartArray();
    // One object per known experiment, in ascending number order because std::map is sorted by
    // key. An entry added to the name table is requested without a change here.
    for (const auto& entry : getExperimentNameMap()) {
        w.StartObject();
        w.Key(QXPProperties::experiment.c_str());
        w.String(entry.second.c_str(), static_cast<rapidjson::SizeType>(entry.second.size()));
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void QXPManager::fetchExperiments() {
    rapidjson::Document body;
    // The temporary text lives until the end of this statement, and Parse copies the strings it
    // keeps, so body does not refer to it afterwards. The text is built before makeQAPICall runs
    // its checks, so a player must already exist even when the call is then refused.
    body.Parse(generateFetchBody().c_str());
    QAPICallback callback;
    callback.success = &QXPManager::onQAPIfetchExperimentsSuccess;
    callback.failure = &QXPManager::onQAPIFailure;
    makeQAPICall(kAssignmentsPath, body, callback);
}

bool QXPManager::makeQAPICall(const std::string& path, const rapidjson::Value& body,
                              QAPICallback callback) {
    // Held from the test of waitingForResult until it is set, so two threads cannot both pass. It
    // is still held during request(), which works because the answer comes on a later frame: a
    // callback run inside request() would try to lock this non-recursive mutex again.
    std::lock_guard<std::mutex> guard(experimentsLock);
    if (waitingForResult) {
        engine::log("Already waiting for QAPI call result");
        return false;
    }
    if (!Utilities::hasInternetConnection()) {
        engine::log("Aborting call, as there is no internet connection");
        return false;
    }
    if (GameManager::getInstance()->getPlayer()->getPlayerId() == "-1") {
        engine::log("Aborting call, due to invalid qid");
        return false;
    }
    // A success or failure function given by the caller replaces the one that clears
    // waitingForResult, so it must see to that itself, for instance by calling onQAPISuccess.
    // Otherwise every later call is refused.
    if (!callback.success) callback.success = &QXPManager::onQAPISuccess;
    if (!callback.failure) callback.failure = &QXPManager::onQAPIFailure;
    const std::string data = QAPIHelper::jsonToString(body);
    // Set only after the checks have passed, so a refused call does not block the next one.
    waitingForResult = true;
    QAPI::getInstance()->request(GameConfig::QAPI_URL + path, callback, HTTPMethod::POST,
                                 data.c_str(), data.size(), {});
    return true;
}

void QXPManager::onQAPISuccess(const std::string&, const std::string&) {
    QXPManager* self = getInstance();
    std::lock_guard<std::mutex> guard(self->experimentsLock);
    self->waitingForResult = false;
}

// Neither table is touched, so lookups go on with the values they had before the fetch.
void QXPManager::onQAPIFailure(const std::string&, const std::string&) {
    QXPManager* self = getInstance();
    std::lock_guard<std::mutex> guard(self->experimentsLock);
    self->waitingForResult = false;
}

bool QXPManager::isWaitingForResult() {
    std::lock_guard<std::mutex> guard(experimentsLock);
    return waitingForResult;
}

bool QXPManager::applyFetchAnswer(const std::string& body) {
    std::lock_guard<std::mutex> guard(experimentsLock);
    // Cleared before the body is looked at, so that each return below leaves the next fetch
    // possible.
    waitingForResult = false;
    rapidjson::Document doc = QAPIHelper::stringToJson(body);
    // Only a top-level error makes the result false. The body "[]" returns true here, and a body
    // that does not parse becomes an empty object and returns true at the missing "data"; in both
    // cases the tables stay unchanged and the caller still saves.
    if (!doc.IsObject()) return true;
    if (hasNonNull(doc, "error")) {
        engine::log("QXP.FetchExperiment Error: %s", errorMessage(doc["error"]).c_str());
        return false;
    }
    auto data = doc.FindMember("data");
    if (data == doc.MemberEnd() || !data->value.IsArray()) return true;
    for (const auto& element : data->value.GetArray()) {
        if (!element.IsObject()) continue;
        auto name = element.FindMember(QXPProperties::experiment.c_str());
        if (name == element.MemberEnd() || !name->value.IsString()) continue;
        const std::string experiment = text(name->value);
        if (hasNonNull(element, "error")) {
            engine::log("QXP.FetchExperiment Error %s : %s", experiment.c_str(),
                        errorMessage(element["error"]).c_str());
            // An error in one element skips that element alone. Whatever an earlier fetch stored
            // for the experiment is kept.
            continue;
        }
        // The new element replaces the experiment's old one whole, whereas the flat table is
        // merged: variables the answer does not mention keep their values.
        experimentData[experiment] = QAPIHelper::jsonToString(element);
        auto variables = element.FindMember("variables");
        if (variables == element.MemberEnd() || !variables->value.IsObject()) continue;
        for (auto it = variables->value.MemberBegin(); it != variables->value.MemberEnd(); ++it) {
            // Written directly because setExperimentValue would lock experimentsLock a second
            // time. A variable sent as 5 is stored as {"val":5}; one sent as a list is stored as
            // {}, which replaces an earlier value and reads as the default. If two experiments
            // share a variable name, the later element wins.
            experimentValues[text(it->name)] = makeValueDocument(it->value);
        }
    }
    return true;
}

void QXPManager::onQAPIfetchExperimentsSuccess(const std::string& body, const std::string&) {
    // The lock is given back before saving: the save reads the table itself.
    if (!getInstance()->applyFetchAnswer(body)) return;
    GameManager::getInstance()->getPlayer()->persistData(false);
    GameManager::getInstance()->startConnectionRequest();
}

std::map<std::string, std::string> QXPManager::getExperimentDataMap() {
    std::lock_guard<std::mutex> guard(experimentsLock);
    return experimentData;
}

std::string QXPManager::getExperimentVariant(const std::string& experiment) {
    std::string stored;
    {
        std::lock_guard<std::mutex> guard(experimentsLock);
        auto it = experimentData.find(experiment);
        if (it == experimentData.end()) return std::string();
        stored = it->second;
    }
    // Stored texts are written only from elements that passed IsObject(), so the parsed document
    // is an object, as FindMember requires.
    rapidjson::Document doc = QAPIHelper::stringToJson(stored);
    auto it = doc.FindMember("variant");
    return it != doc.MemberEnd() && it->value.IsString() ? text(it->value) : std::string();
}

bool QXPManager::readExperimentValue(const std::string& experiment, const std::string& name,
                                     rapidjson::Document& doc) {
    std::string stored;
    {
        std::lock_guard<std::mutex> guard(experimentsLock);
        auto it = experimentData.find(experiment);
        if (it == experimentData.end()) return false;
        stored = it->second;
    }
    rapidjson::Document element = QAPIHelper::stringToJson(stored);
    auto vars = element.FindMember("variables");
    if (vars == element.MemberEnd() || !vars->value.IsObject()) return false;
    auto value = vars->value.FindMember(name.c_str());
    if (value == vars->value.MemberEnd()) return false;
    // Passing the value through makeValueDocument applies the same kept kinds as the flat table: a
    // list gives {} and so false below. Parsing the text again also gives doc its own memory,
    // since element is destroyed on return.
    doc.Parse(makeValueDocument(value->value).c_str());
    return !doc.HasParseError() && doc.IsObject() && doc.HasMember("val");
}

// There is no fallback to the flat table: an experiment without a stored element gives 0, even
// when a default of that variable name exists.
int QXPManager::getExperimentVariableInt(const std::string& experiment, const std::string& name) {
    rapidjson::Document doc;
    return readExperimentValue(experiment, name, doc) && doc["val"].IsInt() ? doc["val"].GetInt()
                                                                             : 0;
}

bool QXPManager::getExperimentVariableBool(const std::string& experiment,
                                           const std::string& name) {
    rapidjson::Document doc;
    return readExperimentValue(experiment, name, doc) && doc["val"].IsBool() &&
           doc["val"].GetBool();
}

double QXPManager::getExperimentVariableDouble(const std::string& experiment,
                                               const std::string& name) {
    rapidjson::Document doc;
    // A variable the service sends as 1 is an integer and gives 0.0; 1.5 is returned as it is.
    return readExperimentValue(experiment, name, doc) && doc["val"].IsDouble()
               ? doc["val"].GetDouble()
               : 0.0;
}

std::string QXPManager::getExperimentVariableString(const std::string& experiment,
                                                    const std::string& name) {
    rapidjson::Document doc;
    if (!readExperimentValue(experiment, name, doc) || !doc["val"].IsString()) return std::string();
    // The text is copied out with its stored length before doc, which owns the characters, is
    // destroyed.
    return text(doc["val"]);
}
