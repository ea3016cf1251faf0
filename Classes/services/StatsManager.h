#pragma once

#include <mutex>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/base/Ref.h"
#include "services/StatsPriority.h"

struct sqlite3;
struct sqlite3_stmt;

// The game's analytics pipeline. Events become JSON objects kept in memory,
// written every 4 s to the table stats2 of "stats.db" and sent every 10 s in
// batches of at most 40 as one "multi" record to the maker's intake. A row
// leaves the database only when the server took it, forced send or not. One
// upload is in flight at a time.
//
// The event calls may come from any thread (Java callbacks too): the pending
// list and the waiting flag are guarded by the stats lock. The database is
// used on the engine thread only.
class StatsManager : public engine::Ref {
public:
    struct StatsRecord {
        StatsRecord() { data.SetObject(); }
        StatsRecord(const StatsRecord& other);
        StatsRecord& operator=(const StatsRecord& other);

        int id = 0;  // row id in stats2; 0 until stored
        std::string name;
        rapidjson::Document data;
        int timeStamp = 0;
        int priority = 1;
    };

    static const std::string QID_INVALID;  // "%%%%QID%%%"
    static constexpr int kBatchSize = 40;
    static constexpr float kSaveInterval = 4.0f;
    static constexpr float kSendInterval = 10.0f;

    static StatsManager* getInstance();
    // Closes the database and drops the instance, as a process end would
    // (tests restart with it).
    static void destroyInstance();

    // ---- event calls (thin forms of the log... operations below) ----
    static void count(const std::string& counter, const std::string& kingdom,
                      const std::string& phylum, const std::string& clazz,
                      const std::string& family, const std::string& genus, int value,
                      const std::string& attribute, const std::string& milestone,
                      StatsPriority priority);
    static void visit(const std::string& channel, const std::string& kingdom,
                      StatsPriority priority);
    static void install(const std::string& channel, StatsPriority priority);
    static void payment(const std::string& provider, const std::string& currency1, int amount1,
                        float paid, float amount2, const std::string& localCurrencyCode,
                        const std::string& kingdom, const std::string& transId,
                        StatsPriority priority);
    static void associate(const std::string& attribute, const std::string& value1,
                          const std::string& snUid, const std::string& kingdom,
                          const std::string& phylum, const std::string& clazz,
                          const std::string& family, const std::string& genus,
                          const std::string& value2, const std::string& value3,
                          const std::string& value4, StatsPriority priority);
    static void perf(const std::string& metric, int value, const std::string& kingdom,
                     const std::string& phylum, const std::string& clazz,
                     const std::string& family, const std::string& genus,
                     const std::string& attribute, const std::string& milestone,
                     StatsPriority priority);
    static void economy(const std::string& kingdom, const std::string& phylum,
                        const std::string& clazz, const std::string& family,
                        const std::string& genus, const std::string& currencyFlow,
                        int totalAmount, int amount1, int amount2, int amount3, int amount4,
                        const std::string& currency1, const std::string& currency2,
                        const std::string& currency3, const std::string& currency4,
                        StatsPriority priority);
    static void level(const std::string& level, StatsPriority priority);
    static void messageClickSendKey(const std::string& sendKey, const std::string& clickType1,
                                    StatsPriority priority);
    static void demographicData(StatsPriority priority);

    void logCount(const std::string& counter, const std::string& kingdom,
                  const std::string& phylum, const std::string& clazz, const std::string& family,
                  const std::string& genus, int value, const std::string& attribute,
                  const std::string& milestone, StatsPriority priority);
    void logVisit(const std::string& channel, const std::string& kingdom, StatsPriority priority);
    void logSession(StatsPriority priority);
    void logInstall(const std::string& channel, StatsPriority priority);
    void logPayment(const std::string& provider, const std::string& currency1, int amount1,
                    float paid, float amount2, const std::string& localCurrencyCode,
                    const std::string& kingdom, const std::string& transId,
                    StatsPriority priority);
    void logAssociate(const std::string& attribute, const std::string& value1,
                      const std::string& snUid, const std::string& kingdom,
                      const std::string& phylum, const std::string& clazz,
                      const std::string& family, const std::string& genus,
                      const std::string& value2, const std::string& value3,
                      const std::string& value4, StatsPriority priority);
    void logPerf(const std::string& metric, int value, const std::string& kingdom,
                 const std::string& phylum, const std::string& clazz, const std::string& family,
                 const std::string& genus, const std::string& attribute,
                 const std::string& milestone, StatsPriority priority);
    void logEconomy(const std::string& kingdom, const std::string& phylum,
                    const std::string& clazz, const std::string& family, const std::string& genus,
                    const std::string& currencyFlow, int totalAmount, int amount1, int amount2,
                    int amount3, int amount4, const std::string& currency1,
                    const std::string& currency2, const std::string& currency3,
                    const std::string& currency4, StatsPriority priority);
    void logLevel(const std::string& level, StatsPriority priority);
    void logMessageClickSendKey(const std::string& sendKey, const std::string& clickType1,
                                StatsPriority priority);
    void logDemographicData(StatsPriority priority);

    // Saves the pending events and sends a batch at once (both values alike);
    // its rows are deleted when the server answers with success.
    void forceSyncStats(bool unused);
    // Forgets every stored and pending event; events logged afterwards are
    // kept.
    void resetStats();

    // ---- timers ----
    void batchSaveToDB(float dt);
    void batchSendToQTrack(float dt);
    void scheduleBatchSaveToDB();
    void unscheduleBatchSaveToDB();
    void scheduleBatchSendToQTrack();
    void unscheduleBatchSendToQTrack();

    // ---- store ----
    bool openDB();
    bool prepareSqlStatements();
    void closeDB();
    void saveStatsToDB(const std::vector<StatsRecord>& records);
    void readStatsFromDB(std::vector<StatsRecord>& records, int limit, int priorityFrom,
                         int priorityTo, int timeFrom, int timeTo);
    void deleteStatsFromDB(const std::vector<int>& ids);
    static std::string getDBPath();

    // ---- upload ----
    // One "multi" upload of the rows, deleted from the store on success.
    void logMulti(const std::vector<StatsRecord>& rows);
    // False when nothing was sent (an upload in flight, offline, no id).
    bool logToQTrack(const StatsRecord& record, const std::string& customData);
    static void onQAPISuccess(const std::string& body, const std::string& customData);
    static void onQAPIFailure(const std::string& body, const std::string& customData);

    // ---- helpers ----
    // The player's server id, or the placeholder while it is empty or "-1".
    static std::string getQid();
    static std::string getClientID();
    // Rewrites every "qid" member holding the placeholder to the current id,
    // as a JSON value; false (nothing changed) while the id is unknown.
    static bool replaceInvalidQid(rapidjson::Value& value,
                                  rapidjson::Document::AllocatorType& allocator);

    // Copies of the pending list and the waiting flag (tests, tools).
    std::vector<StatsRecord> pendingRecords();
    bool isWaitingForUpload();

    ~StatsManager() override;

private:
    StatsManager();
    void init();
    void logInternal(const StatsRecord& record);
    StatsRecord newRecord(const char* name, StatsPriority priority) const;
    // Opens the file and makes the table: the code of the step that failed
    // (named in failed), else SQLITE_OK.
    int openStore(const char** failed);
    void finalizeStatements();
    // Moves a store that cannot be opened or read aside (one log line) and
    // starts a fresh one.
    bool recoverUnusableDB();
    // The records in one transaction: the first code that says the store is
    // unusable, else the commit's.
    int insertRecords(const std::vector<StatsRecord>& records);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insertStatement = nullptr;
    sqlite3_stmt* m_fetchStatement = nullptr;
    sqlite3_stmt* m_deleteStatement = nullptr;

    std::mutex m_statsLock;
    std::vector<StatsRecord> m_pending;
    bool m_waiting = false;
};
