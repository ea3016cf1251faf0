/*
 * Keeps the flat table of experiment variables as JSON text and answers typed lookups from it. A
 * lookup goes through readValue, which copies the text under experimentsLock and parses the copy
 * after releasing it; the setters likewise build their text first and lock only to store it. The
 * static helpers bring bare values into the {"val": value} form that lookups expect and touch no
 * table, so they need no lock.
 */
#include "services/QXPManager.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

QXPManager* sInstance = nullptr;

std::string toCompactText(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// IsInt() holds only for numbers that fit a 32-bit signed integer: 3000000000 is not kept, and
// neither are null, arrays or objects.
bool isKeptKind(const rapidjson::Value& value) {
    return value.IsInt() || value.IsBool() || value.IsDouble() || value.IsString();
}

}  // namespace

QXPManager* QXPManager::getInstance() {
    if (!sInstance) {
        sInstance = new QXPManager();
        sInstance->init();
    }
    return sInstance;
}

void QXPManager::destroyInstance() {
    if (sInstance) {
        sInstance->release();
        sInstance = nullptr;
    }
}

bool QXPManager::readValue(const std::string& name, rapidjson::Document& doc) {
    std::string text;
    {
        std::lock_guard<std::mutex> guard(experimentsLock);
        auto it = experimentValues.find(name);
        if (it == experimentValues.end()) return false;
        text = it->second;
    }
    doc.Parse(text.c_str(), text.size());
    return !doc.HasParseError() && doc.IsObject() && doc.HasMember("val");
}

int QXPManager::getExperimentVariableInt(const std::string& name) {
    rapidjson::Document doc;
    if (!readValue(name, doc) || !doc["val"].IsInt()) return 0;
    return doc["val"].GetInt();
}

bool QXPManager::getExperimentVariableBool(const std::string& name) {
    rapidjson::Document doc;
    return readValue(name, doc) && doc["val"].IsBool() && doc["val"].GetBool();
}

double QXPManager::getExperimentVariableDouble(const std::string& name) {
    rapidjson::Document doc;
    // No conversion between number kinds: {"val":2} holds an integer and gives 0.0 here, while
    // {"val":2.0} gives 2.0.
    if (!readValue(name, doc) || !doc["val"].IsDouble()) return 0.0;
    return doc["val"].GetDouble();
}

std::string QXPManager::getExperimentVariableString(const std::string& name) {
    rapidjson::Document doc;
    if (!readValue(name, doc) || !doc["val"].IsString()) return std::string();
    return std::string(doc["val"].GetString(), doc["val"].GetStringLength());
}

std::map<std::string, std::string> QXPManager::getExperimentValueMap() {
    std::lock_guard<std::mutex> guard(experimentsLock);
    // The copy is made before the guard is released, so the caller gets one consistent state of
    // the table.
    return experimentValues;
}

void QXPManager::setExperimentValueJson(const std::string& name, const std::string& jsonText) {
    rapidjson::Document doc;
    doc.Parse(jsonText.c_str(), jsonText.size());
    std::string stored = doc.HasParseError() ? std::string("null") : toCompactText(doc);
    std::lock_guard<std::mutex> guard(experimentsLock);
    experimentValues[name] = stored;
}

void QXPManager::setExperimentValue(const std::string& name, const rapidjson::Value& document) {
    std::string stored = toCompactText(document);
    std::lock_guard<std::mutex> guard(experimentsLock);
    experimentValues[name] = stored;
}

// Empties the flat table only; the fetched elements in experimentData stay.
void QXPManager::clearExperimentValues() {
    std::lock_guard<std::mutex> guard(experimentsLock);
    experimentValues.clear();
}

std::string QXPManager::makeValueDocument(const rapidjson::Value& value) {
    rapidjson::Document doc;
    doc.SetObject();
    if (isKeptKind(value)) {
        // AddMember moves from its arguments and value is const, so a deep copy in doc's own
        // allocator is added. 5 becomes {"val":5}; [1] is skipped and leaves {}.
        rapidjson::Value copy(value, doc.GetAllocator());
        doc.AddMember("val", copy, doc.GetAllocator());
    }
    return toCompactText(doc);
}

std::string QXPManager::normalizeSavedValue(const std::string& savedText) {
    rapidjson::Document doc;
    doc.Parse(savedText.c_str(), savedText.size());
    if (doc.HasParseError()) return "null";
    // Any object passes through, even one without "val". A bare 7 becomes {"val":7}, while [1]
    // stays [1] and then reads as the defaults, because readValue accepts only objects.
    if (doc.IsObject()) return toCompactText(doc);
    if (isKeptKind(doc)) return makeValueDocument(doc);
    return toCompactText(doc);
}

const std::map<int, std::string>& QXPManager::getExperimentNameMap() {
    // The numbers must match QXPExperiments, because getExperimentName casts the enum value to
    // this key. The names are also what generateFetchBody sends and what answers are stored under.
    static const std::map<int, std::string> names = {
        {1, "swirlet_accountkit"},
        {2, "swirlet_dynamic_tuning"},
        {3, "swirlet_ad_banner"},
        {4, "swirlet_shareit_incentivization"},
        {5, "swirlet_hintsystem"},
        {6, "swirlet_iap_and_economy"},
        {7, "swirlet_rewarded_ads"},
        {8, "swirlet_update_dialog"},
        {9, "swirlet_reward_ln"},
        {10, "swirlet_engagement_ln"},
        {11, "swirlet_ftue_ln"},
        {12, "swirlet_player_feedback"},
        {13, "swirlet_starter_pack"},
        {14, "swirlet_server_url"},
        {15, "swirlet_sunset"},
    };
    return names;
}

const std::map<int, std::string>& QXPManager::sExperimentNameMap =
    QXPManager::getExperimentNameMap();

std::string QXPManager::getExperimentName(QXPExperiments experiment) {
    const auto& names = getExperimentNameMap();
    auto it = names.find(static_cast<int>(experiment));
    return it == names.end() ? std::string() : it->second;
}

int QXPManager::getExperimentType(const std::string& name) {
    // The map is keyed by number, so a name needs a walk through the entries. Numbers start at 1,
    // which leaves 0 free to mean an unknown name.
    for (const auto& entry : getExperimentNameMap()) {
        if (entry.second == name) return entry.first;
    }
    return 0;
}
