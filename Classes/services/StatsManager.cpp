/*
 * Buffers analytics records in memory, moves them to a database and uploads them in batches. One
 * timer empties m_pending into the store, another reads rows back and passes them through
 * logMulti() to logToQTrack(). The ids of the uploaded rows travel with the request as text and
 * return in onQAPISuccess(), which deletes exactly those rows. m_statsLock guards the pending list
 * and the waiting flag; it is not recursive, so code running under it must not call anything that
 * takes it again.
 */
#include "services/StatsManager.h"

#include <atomic>
#include <mutex>
#include <sstream>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "game/utils/Utilities.h"
#include "services/QAPI.h"
#include "services/QAPIHelper.h"
#include "services/StatsApiNames.h"
#include "services/StatsProperties.h"

// Events can carry this text while the player's id is unknown. rewriteQids() finds it by exact
// comparison, so records already holding it would no longer match if it were changed.
const std::string StatsManager::QID_INVALID = "%%%%QID%%%";

namespace {

std::atomic<StatsManager*> sInstance{nullptr};
// Events may arrive from Java threads before the engine thread first asks.
std::mutex sCreationLock;

constexpr const char kSaveTimer[] = "batchSaveToDB";
constexpr const char kSendTimer[] = "batchSendToQTrack";
// The largest 32-bit signed value, used as the upper time bound so that the read leaves out no row
// for its age.
constexpr int kLatestTimeStamp = 2147483647;

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

// Walks arrays and objects to any depth and replaces just those "qid" strings that equal the
// placeholder; a real id stays as it is. The new text is copied with the allocator, which must
// belong to the document that owns the value.
void rewriteQids(rapidjson::Value& value, const std::string& qid,
                 rapidjson::Document::AllocatorType& allocator) {
    if (value.IsArray()) {
        for (auto& item : value.GetArray()) rewriteQids(item, qid, allocator);
        return;
    }
    if (!value.IsObject()) return;
    for (auto& member : value.GetObject()) {
        if (member.name == StatsProperties::qid && member.value.IsString() &&
            member.value.GetString() == StatsManager::QID_INVALID) {
            member.value.SetString(qid.c_str(), static_cast<rapidjson::SizeType>(qid.size()),
                                   allocator);
        } else {
            rewriteQids(member.value, qid, allocator);
        }
    }
}

// Ids 3, 7 and 12 become "3 7 12", the form onQAPISuccess() splits again; no rows give an empty
// string.
std::string joinIds(const std::vector<StatsManager::StatsRecord>& rows) {
    std::string ids;
    for (const auto& row : rows) {
        if (!ids.empty()) ids += ' ';
        ids += std::to_string(row.id);
    }
    return ids;
}

}  // namespace

// A rapidjson Document cannot be copied implicitly, so the JSON is cloned into this record's own
// allocator. A new field has to be added both here and in the assignment below.
StatsManager::StatsRecord::StatsRecord(const StatsRecord& other)
    : id(other.id), name(other.name), timeStamp(other.timeStamp), priority(other.priority) {
    data.CopyFrom(other.data, data.GetAllocator());
}

StatsManager::StatsRecord& StatsManager::StatsRecord::operator=(const StatsRecord& other) {
    if (this == &other) return *this;
    id = other.id;
    name = other.name;
    timeStamp = other.timeStamp;
    priority = other.priority;
    // Copying straight into data would leave the old content's memory in its pool. Swap exchanges
    // the allocators too, so the old pool goes away with the temporary.
    rapidjson::Document fresh;
    fresh.CopyFrom(other.data, fresh.GetAllocator());
    data.Swap(fresh);
    return *this;
}

StatsManager* StatsManager::getInstance() {
    StatsManager* instance = sInstance.load(std::memory_order_acquire);
    if (instance != nullptr) return instance;
    std::lock_guard<std::mutex> lock(sCreationLock);
    // Another thread may have created the instance while this one waited for the lock, hence the
    // second look. The pointer is published only after init(), so the lock-free path above never
    // sees a half-built manager; init() itself must not call getInstance(), which would block on
    // the same mutex.
    instance = sInstance.load(std::memory_order_relaxed);
    if (instance == nullptr) {
        instance = new StatsManager();
        instance->init();
        sInstance.store(instance, std::memory_order_release);
    }
    return instance;
}

void StatsManager::destroyInstance() {
    // The pointer is cleared first, so an upload answer that arrives later finds null and does
    // nothing.
    StatsManager* instance = sInstance.exchange(nullptr);
    if (instance == nullptr) return;
    instance->release();
}

StatsManager::StatsManager() = default;

StatsManager::~StatsManager() {
    closeDB();
    // The timer callbacks hold a bare this pointer, so they must not outlive the object.
    unscheduleBatchSaveToDB();
    unscheduleBatchSendToQTrack();
}

void StatsManager::init() {
    openDB();
    scheduleBatchSaveToDB();
    scheduleBatchSendToQTrack();
}

// ---------------------------------------------------------------- timers

void StatsManager::scheduleBatchSaveToDB() {
    // The timer is identified by its name together with this; unscheduling has to pass the same
    // pair.
    scheduler()->schedule([this](float dt) { batchSaveToDB(dt); }, this, kSaveInterval, false,
                          kSaveTimer);
}

void StatsManager::unscheduleBatchSaveToDB() { scheduler()->unschedule(kSaveTimer, this); }

void StatsManager::scheduleBatchSendToQTrack() {
    scheduler()->schedule([this](float dt) { batchSendToQTrack(dt); }, this, kSendInterval, false,
                          kSendTimer);
}

void StatsManager::unscheduleBatchSendToQTrack() { scheduler()->unschedule(kSendTimer, this); }

void StatsManager::batchSaveToDB(float) {
    std::vector<StatsRecord> taken;
    {
        std::lock_guard<std::mutex> lock(m_statsLock);
        // Swapping keeps the lock short: threads that log wait for the swap, not for the database
        // write, and their new events go into the next round.
        taken.swap(m_pending);
    }
    saveStatsToDB(taken);
}

void StatsManager::batchSendToQTrack(float dt) {
    if (!Utilities::hasInternetConnection()) return;
    std::vector<StatsRecord> rows;
    // Rows are read but not removed. An upload still in flight is noticed only in logToQTrack();
    // the rows read here are then simply dropped and remain stored for a later round.
    readStatsFromDB(rows, kBatchSize, stats_priority::kHighest, stats_priority::kLowest, 0,
                    kLatestTimeStamp);
    (void)dt;  // the forced send and the timer's alike
    logMulti(rows);
}

void StatsManager::forceSyncStats(bool) {
    // Saving comes first so that events logged just now can already be part of the batch.
    batchSaveToDB(0);
    batchSendToQTrack(0);
}

// ---------------------------------------------------------------- logging

StatsManager::StatsRecord StatsManager::newRecord(const char* name,
                                                  StatsPriority priority) const {
    StatsRecord record;
    record.name = name;
    record.timeStamp = static_cast<int>(engine::Clock::wallSeconds());
    record.priority = priority;
    return record;
}

void StatsManager::logInternal(const StatsRecord& record) {
    std::lock_guard<std::mutex> lock(m_statsLock);
    m_pending.push_back(record);
}

std::vector<StatsManager::StatsRecord> StatsManager::pendingRecords() {
    std::lock_guard<std::mutex> lock(m_statsLock);
    return m_pending;
}

bool StatsManager::isWaitingForUpload() {
    std::lock_guard<std::mutex> lock(m_statsLock);
    return m_waiting;
}

std::string StatsManager::getQid() {
    Player* player = GameManager::getInstance()->getPlayer();
    std::string id = player != nullptr ? player->getPlayerId() : std::string();
    // A missing player, an empty id and "-1" all count as unknown.
    if (id.empty() || id == "-1") return QID_INVALID;
    return id;
}

std::string StatsManager::getClientID() { return QAPIHelper::getClientId(); }

bool StatsManager::replaceInvalidQid(rapidjson::Value& value,
                                     rapidjson::Document::AllocatorType& allocator) {
    std::string qid = getQid();
    if (qid == QID_INVALID) return false;
    rewriteQids(value, qid, allocator);
    return true;
}

// ---------------------------------------------------------------- upload

void StatsManager::logMulti(const std::vector<StatsRecord>& rows) {
    if (rows.empty()) return;
    StatsRecord batch = newRecord(StatsApiNames::multi, 1);
    auto& alloc = batch.data.GetAllocator();
    std::string qid = getQid();
    std::string clientId = getClientID();
    // StringRef keeps a pointer to the member name without copying it, so the names must outlive
    // the batch; the values are copied into its allocator.
    batch.data.AddMember(rapidjson::StringRef(StatsProperties::qid),
                         rapidjson::Value(qid.c_str(), alloc), alloc);
    batch.data.AddMember(rapidjson::StringRef(StatsProperties::clientId),
                         rapidjson::Value(clientId.c_str(), alloc), alloc);
    rapidjson::Value events(rapidjson::kArrayType);
    for (const auto& row : rows) {
        rapidjson::Value event(rapidjson::kObjectType);
        // A row whose data is not an object still goes out, as an event holding just its name, and
        // its id is still listed for deletion.
        if (row.data.IsObject()) event.CopyFrom(row.data, alloc);
        event.AddMember(rapidjson::StringRef(StatsProperties::qtrackEvent),
                        rapidjson::Value(row.name.c_str(), alloc), alloc);
        events.PushBack(event, alloc);
    }
    // AddMember moves the array into the batch, so events is empty of content afterwards.
    batch.data.AddMember(rapidjson::StringRef(StatsProperties::data), events, alloc);

    // The rows leave the store only once the server took them: a send that
    // fails or never gets its answer (the app ended meanwhile) goes again.
    logToQTrack(batch, joinIds(rows));
}

bool StatsManager::logToQTrack(const StatsRecord& record, const std::string& customData) {
    // The lock is held from the check of m_waiting until it is set, so two threads cannot both
    // start an upload.
    std::lock_guard<std::mutex> lock(m_statsLock);
    if (m_waiting) {
        engine::log("StatsManager: Already waiting for QAPI call result");
        return false;
    }
    if (!Utilities::hasInternetConnection()) {
        engine::log("Aborting call, as there is no internet connection");
        return false;
    }
    if (getQid() == QID_INVALID) {
        engine::log("StatsManager: Aborting call, due to invalid qid");
        return false;
    }
    // The name is appended without a separator: a "multi" record goes to "track/logmulti".
    std::string url = GameConfig::QAPI_URL + "track/log" + record.name;
    // The id goes in as a JSON value: an id holding a quote stays one text.
    rapidjson::Document body;
    // The record is const, so placeholders are rewritten in a copy. This reaches events logged
    // before the id was known, nested inside the batch.
    body.CopyFrom(record.data, body.GetAllocator());
    if (!replaceInvalidQid(body, body.GetAllocator())) {
        engine::log("StatsManager: Aborting call, cannot replace qid since there is no valid qid");
        return false;
    }
    std::string text = QAPIHelper::jsonToString(body);
    QAPICallback callback{&StatsManager::onQAPISuccess, &StatsManager::onQAPIFailure,
                          customData};
    // Both callbacks take the stats lock, so they must not run on this thread before request()
    // returns. An answer on another thread waits for the lock and therefore clears m_waiting after
    // it is set below.
    QAPI::getInstance()->request(url, callback, HTTPMethod::POST, text.c_str(), text.size(), {});
    m_waiting = true;
    return true;
}

void StatsManager::onQAPISuccess(const std::string&, const std::string& customData) {
    StatsManager* instance = sInstance.load();
    if (instance == nullptr) return;
    std::lock_guard<std::mutex> lock(instance->m_statsLock);
    std::istringstream in(customData);
    std::vector<int> ids;
    int id = 0;
    while (in >> id) ids.push_back(id);
    // The rows go before the flag falls and under the lock, so no new upload can start while they
    // are still stored. deleteStatsFromDB() must therefore not take the stats lock itself.
    if (!ids.empty()) instance->deleteStatsFromDB(ids);
    instance->m_waiting = false;
}

void StatsManager::onQAPIFailure(const std::string&, const std::string&) {
    StatsManager* instance = sInstance.load();
    if (instance == nullptr) return;
    std::lock_guard<std::mutex> lock(instance->m_statsLock);
    // Only the flag is cleared; the rows stay in the store for a later send.
    instance->m_waiting = false;
}
