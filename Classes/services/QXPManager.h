#pragma once

#include <map>
#include <mutex>
#include <string>

#include <rapidjson/document.h>

#include "engine/base/Ref.h"
#include "services/QAPICallback.h"

// The known experiments, numbered as the experiment service knows them.
enum class QXPExperiments {
    ACCOUNTKIT = 1,
    DYNAMIC_TUNING = 2,
    AD_BANNER = 3,
    SHAREIT_INCENTIVIZATION = 4,
    HINTSYSTEM = 5,
    IAP_AND_ECONOMY = 6,
    REWARDED_ADS = 7,
    UPDATE_DIALOG = 8,
    REWARD_LN = 9,
    ENGAGEMENT_LN = 10,
    FTUE_LN = 11,
    PLAYER_FEEDBACK = 12,
    STARTER_PACK = 13,
    SERVER_URL = 14,
    SUNSET = 15,
};

// Holds the experiment variables: one flat table, variable name -> the JSON
// document {"val": value}. Defaults come from the experiments file, saved
// values and fetched answers overwrite them. Every access takes the lock:
// lookups also arrive from Java-side threads.
//
// The table keeps each document as its compact JSON text, so a copy of the
// table is a plain map and a lookup never shares a parsed tree across threads.
class QXPManager : public engine::Ref {
public:
    static QXPManager* getInstance();
    // Drops the instance, as a process end would (tests restart with it).
    static void destroyInstance();

    bool init() { return true; }

    // Typed lookups by variable name; an unknown name, a document without
    // "val" or a "val" of another type gives the default of the type.
    int getExperimentVariableInt(const std::string& name);
    bool getExperimentVariableBool(const std::string& name);
    double getExperimentVariableDouble(const std::string& name);
    std::string getExperimentVariableString(const std::string& name);

    // Variable name -> compact JSON text of its document.
    std::map<std::string, std::string> getExperimentValueMap();
    // Stores a document given as JSON text (inserting or replacing). Text that
    // is not JSON is stored as null, which reads as every default.
    void setExperimentValueJson(const std::string& name, const std::string& jsonText);
    void setExperimentValue(const std::string& name, const rapidjson::Value& document);
    // Replaces the whole table (the save chooser and tests).
    void clearExperimentValues();

    // {"val": value} for a value of a kept kind (32-bit integer, boolean,
    // floating-point number, text); {} for anything else.
    static std::string makeValueDocument(const rapidjson::Value& value);
    // A saved value in either form: a document with "val" stays as it is; a bare
    // kept value (as older saves hold it) is wrapped in {"val": value}.
    static std::string normalizeSavedValue(const std::string& savedText);

    // ---- fetching ----
    // Asks the experiment service for every known experiment; the answer
    // fills both tables, saves the player and starts the connection tests.
    void fetchExperiments();
    // The shared sender: false (nothing sent) while a fetch is in flight,
    // offline, or for the player id "-1". A callback function left empty
    // only clears the in-flight flag.
    bool makeQAPICall(const std::string& path, const rapidjson::Value& body,
                      QAPICallback callback);
    // The request body of a fetch (compact JSON).
    static std::string generateFetchBody();
    static void onQAPIfetchExperimentsSuccess(const std::string& body,
                                              const std::string& customData);
    static void onQAPISuccess(const std::string& body, const std::string& customData);
    static void onQAPIFailure(const std::string& body, const std::string& customData);
    bool isWaitingForResult();

    // Experiment name -> compact JSON text of the element the service sent.
    std::map<std::string, std::string> getExperimentDataMap();
    // The experiment's "variant" text, or the empty text.
    std::string getExperimentVariant(const std::string& experiment);
    // Lookups in one experiment's "variables", with the same type rules.
    int getExperimentVariableInt(const std::string& experiment, const std::string& name);
    bool getExperimentVariableBool(const std::string& experiment, const std::string& name);
    double getExperimentVariableDouble(const std::string& experiment, const std::string& name);
    std::string getExperimentVariableString(const std::string& experiment,
                                            const std::string& name);
    int getExperimentVariableInt(QXPExperiments experiment, const std::string& name) {
        return getExperimentVariableInt(getExperimentName(experiment), name);
    }
    bool getExperimentVariableBool(QXPExperiments experiment, const std::string& name) {
        return getExperimentVariableBool(getExperimentName(experiment), name);
    }
    double getExperimentVariableDouble(QXPExperiments experiment, const std::string& name) {
        return getExperimentVariableDouble(getExperimentName(experiment), name);
    }
    std::string getExperimentVariableString(QXPExperiments experiment, const std::string& name) {
        return getExperimentVariableString(getExperimentName(experiment), name);
    }

    static const std::map<int, std::string>& getExperimentNameMap();
    // The same table under its shared name. Read it only once static
    // initialisation is over; code that may run earlier uses the getter.
    static const std::map<int, std::string>& sExperimentNameMap;
    static std::string getExperimentName(QXPExperiments experiment);
    static int getExperimentType(const std::string& name);

private:
    QXPManager() = default;
    // Parses the stored document of a name into doc; false when absent or
    // without "val".
    bool readValue(const std::string& name, rapidjson::Document& doc);

    // The "variables" member `name` of the experiment's stored element into
    // doc["val"]; false when absent.
    bool readExperimentValue(const std::string& experiment, const std::string& name,
                             rapidjson::Document& doc);
    // Stores the answer's elements; false for an error answer.
    bool applyFetchAnswer(const std::string& body);

    std::mutex experimentsLock;
    bool waitingForResult = false;
    std::map<std::string, std::string> experimentData;
    std::map<std::string, std::string> experimentValues;
};
