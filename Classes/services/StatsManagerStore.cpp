/*
 * Keeps analytics events in a SQLite table until they are deleted by row id. openDB() has to
 * succeed first: it opens the file, creates the table and prepares the insert, fetch and delete
 * statements that saving, reading and deleting share. A null statement means that operation is
 * unavailable, and the methods then return without doing anything. When SQLite reports the file
 * unusable, recoverUnusableDB() renames it, starts an empty store and prepares the statements
 * again, so row ids obtained earlier no longer apply.
 */
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/utils/DamagedDatabase.h"
#include "services/QAPIHelper.h"
#include "services/StatsManager.h"

namespace {

// The column order is part of the contract: readStatsFromDB() reads "select *" by position, 0 for
// id to 4 for priority. The autoincrement keyword makes SQLite track the highest id in
// sqlite_sequence, which resetStats() relies on.
constexpr const char kCreateTable[] =
    "create table if not exists stats2(id INTEGER primary key autoincrement, statsName TEXT, "
    "statsDataJson TEXT, timeStamp INTEGER, priority INTEGER)";
constexpr const char kInsert[] =
    "insert or replace into stats2(statsName, statsDataJson, timeStamp, priority) values "
    "(?,?,?,?)";
// Both ranges include their ends. Priority outranks age: rows with (priority, time) of (2, 10),
// (1, 50) and (1, 20) come back as (1, 20), (1, 50), (2, 10).
constexpr const char kFetch[] =
    "select * from stats2 where timeStamp between ? and ? and priority between ? and ? order "
    "by priority, timeStamp ASC limit ?";
// One placeholder binds one value, so this deletes a single id per run and is stepped once for
// each id.
constexpr const char kDelete[] = "delete from stats2 where id in (?)";
constexpr const char kDropTable[] = "drop table stats2";
constexpr const char kReadSequence[] = "select seq from sqlite_sequence where name = 'stats2'";
constexpr const char kWriteSequence[] =
    "insert into sqlite_sequence(name, seq) values ('stats2', ?)";

// A file that is no database, or whose pages no longer read as one; or a path
// where no database can be made (a folder in its place).
bool isUnusable(int rc) {
    // SQLite's extended result codes keep the primary code in the low byte: 779 & 0xff is 11,
    // SQLITE_CORRUPT. Codes for a passing condition, such as a busy or full database, are not
    // matched, so they do not cause the file to be replaced.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr) return {};
    // The byte count is asked for after the text, since fetching the text may convert the value
    // and change its length.
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

}  // namespace

std::string StatsManager::getDBPath() {
    // "/data" and "/data/" both give "/data/stats.db"; an empty folder gives the relative name
    // "stats.db".
    std::string dir = engine::FileUtils::getInstance()->getWritablePath();
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + "stats.db";
}

bool StatsManager::openDB() {
    const char* failed = nullptr;
    int rc = openStore(&failed);
    if (rc == SQLITE_OK) return prepareSqlStatements();
    // Something stands at the path that is no usable store; with nothing
    // there, the folder itself cannot hold one.
    std::error_code ec;
    // symlink_status looks at the link itself, so a link that leads nowhere still counts as
    // something standing at the path.
    if (isUnusable(rc) && std::filesystem::exists(std::filesystem::symlink_status(getDBPath(), ec)))
        return recoverUnusableDB();
    engine::log("openDB: %s", failed);
    // SQLite usually hands back a handle even when opening fails, and it still has to be closed.
    closeDB();
    return false;
}

// Sets *failed whenever the result is not SQLITE_OK and leaves it alone otherwise. On failure the
// handle stays in m_db, so the caller must close it or go on to recovery, which does.
int StatsManager::openStore(const char** failed) {
    closeDB();
    int rc = sqlite3_open_v2(getDBPath().c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
        *failed = "open database failed";
        return rc;
    }
    // A damaged page found later would take the events saved meanwhile with it.
    if (damaged_database::failsQuickCheck(m_db)) rc = SQLITE_CORRUPT;
    if (rc == SQLITE_OK) rc = sqlite3_exec(m_db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) *failed = "create table failed";
    return rc;
}

// Makes one attempt: it calls openStore() and not openDB(), so a fresh file that also fails cannot
// lead back here in a loop. The old file must be closed before it is renamed. On a false return
// from either failure branch below, m_db and the statements are null.
bool StatsManager::recoverUnusableDB() {
    closeDB();
    std::string path = getDBPath();
    std::string kept = path + ".damaged-" +
                       std::to_string(static_cast<long long>(engine::Clock::wallSeconds()));
    // A journal left by the damaged file must not be replayed into the new one.
    std::rename((path + "-journal").c_str(), (kept + "-journal").c_str());
    if (std::rename(path.c_str(), kept.c_str()) != 0) {
        engine::log("openDB: stats.db is damaged or cannot be opened, and cannot be set aside");
        return false;
    }
    engine::log("openDB: stats.db is damaged or cannot be opened; kept as %s, starting a fresh one",
                kept.c_str());
    const char* failed = nullptr;
    if (openStore(&failed) != SQLITE_OK) {
        engine::log("openDB: %s", failed);
        closeDB();
        return false;
    }
    return prepareSqlStatements();
}

// The table must exist by now, because SQLite checks the SQL against the schema while preparing
// it.
bool StatsManager::prepareSqlStatements() {
    struct Slot {
        const char* sql;
        sqlite3_stmt** statement;
        const char* name;
    } slots[] = {
        {kInsert, &m_insertStatement, "mInsertStatsStatement"},
        {kFetch, &m_fetchStatement, "mFetchStatsStatement"},
        {kDelete, &m_deleteStatement, "mDeleteStatsStatement"},
    };
    for (Slot& slot : slots) {
        if (sqlite3_prepare_v2(m_db, slot.sql, -1, slot.statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(*slot.statement);
            *slot.statement = nullptr;
            engine::log("prepareSqlStatements: sqlite3_prepare_v2 failed for %s", slot.name);
            return false;
        }
    }
    return true;
}

void StatsManager::finalizeStatements() {
    for (sqlite3_stmt** statement : {&m_insertStatement, &m_fetchStatement, &m_deleteStatement}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
}

void StatsManager::closeDB() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones. Finalizing a null statement does nothing, so closing twice is harmless.
    finalizeStatements();
    if (m_db != nullptr) sqlite3_close(m_db);
    m_db = nullptr;
}

void StatsManager::saveStatsToDB(const std::vector<StatsRecord>& records) {
    if (m_insertStatement == nullptr || records.empty()) return;
    // A store found damaged on the way is replaced, and the events go into the new one.
    if (isUnusable(insertRecords(records)) && recoverUnusableDB()) insertRecords(records);
}

// Writes the batch in one transaction and returns the code that decides on recovery. An unusable
// store rolls the batch back, so the caller can insert all of it again into the new file. Another
// error on a row skips that row and the loop goes on.
int StatsManager::insertRecords(const std::vector<StatsRecord>& records) {
    int worst = sqlite3_exec(m_db, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
    if (isUnusable(worst)) return worst;
    for (const StatsRecord& record : records) {
        std::string json = QAPIHelper::jsonToString(record.data);
        sqlite3_bind_text(m_insertStatement, 1, record.name.c_str(),
                          static_cast<int>(record.name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(m_insertStatement, 2, json.c_str(), static_cast<int>(json.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_int(m_insertStatement, 3, record.timeStamp);
        sqlite3_bind_int(m_insertStatement, 4, record.priority);
        int rc = sqlite3_step(m_insertStatement);
        sqlite3_clear_bindings(m_insertStatement);
        // Without the reset, the next round's binds would be refused, as the statement would still
        // count as running.
        sqlite3_reset(m_insertStatement);
        if (isUnusable(rc)) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return rc;
        }
    }
    return sqlite3_exec(m_db, "END TRANSACTION", nullptr, nullptr, nullptr);
}

void StatsManager::readStatsFromDB(std::vector<StatsRecord>& records, int limit,
                                   int priorityFrom, int priorityTo, int timeFrom, int timeTo) {
    if (m_fetchStatement == nullptr) return;
    // Reversed bounds collapse onto the upper one: from 50 to 20 becomes 20 to 20. Times start at
    // 0 and priorities at 1, whatever the caller passes.
    sqlite3_bind_int(m_fetchStatement, 1, std::max(0, std::min(timeFrom, timeTo)));
    sqlite3_bind_int(m_fetchStatement, 2, timeTo);
    sqlite3_bind_int(m_fetchStatement, 3, std::max(1, std::min(priorityFrom, priorityTo)));
    sqlite3_bind_int(m_fetchStatement, 4, priorityTo);
    sqlite3_bind_int(m_fetchStatement, 5, limit);
    // Rows are appended, so this marks where the caller's own records end; recovery below drops
    // just those added by this call.
    const size_t before = records.size();
    int rc;
    while ((rc = sqlite3_step(m_fetchStatement)) == SQLITE_ROW) {
        StatsRecord record;
        record.id = sqlite3_column_int(m_fetchStatement, 0);
        record.name = columnText(m_fetchStatement, 1);
        rapidjson::Document parsed = QAPIHelper::stringToJson(columnText(m_fetchStatement, 2));
        // A row that no longer holds an object goes out as an empty one.
        if (parsed.IsObject()) record.data.Swap(parsed);
        record.timeStamp = sqlite3_column_int(m_fetchStatement, 3);
        record.priority = sqlite3_column_int(m_fetchStatement, 4);
        records.push_back(record);
    }
    sqlite3_clear_bindings(m_fetchStatement);
    sqlite3_reset(m_fetchStatement);
    if (!isUnusable(rc)) return;
    // Ids read from a damaged store would name other rows in its successor.
    records.resize(before);
    recoverUnusableDB();
}

void StatsManager::deleteStatsFromDB(const std::vector<int>& ids) {
    if (m_deleteStatement == nullptr || ids.empty()) return;
    int worst = sqlite3_exec(m_db, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
    for (int id : ids) {
        // A damaged store ends the loop and skips the commit. The deletion is not repeated after
        // recovery, since the ids belong to the file that was set aside.
        if (isUnusable(worst)) break;
        sqlite3_bind_int(m_deleteStatement, 1, id);
        worst = sqlite3_step(m_deleteStatement);
        sqlite3_clear_bindings(m_deleteStatement);
        sqlite3_reset(m_deleteStatement);
    }
    if (!isUnusable(worst)) worst = sqlite3_exec(m_db, "END TRANSACTION", nullptr, nullptr, nullptr);
    if (isUnusable(worst)) recoverUnusableDB();
}

void StatsManager::resetStats() {
    {
        std::lock_guard<std::mutex> lock(m_statsLock);
        m_pending.clear();
    }
    if (m_db == nullptr) return;
    // Row ids keep rising across the reset, so an upload still in flight
    // cannot delete the new rows by their ids.
    sqlite3_int64 lastId = 0;
    // No row here means nothing has been inserted yet, and lastId stays 0.
    sqlite3_stmt* read = nullptr;
    if (sqlite3_prepare_v2(m_db, kReadSequence, -1, &read, nullptr) == SQLITE_OK &&
        sqlite3_step(read) == SQLITE_ROW) {
        lastId = sqlite3_column_int64(read, 0);
    }
    // An unfinished read would keep the table locked and make the drop below fail.
    sqlite3_finalize(read);

    finalizeStatements();
    sqlite3_exec(m_db, kDropTable, nullptr, nullptr, nullptr);
    int rc = sqlite3_exec(m_db, kCreateTable, nullptr, nullptr, nullptr);
    if (isUnusable(rc)) {
        recoverUnusableDB();
        return;
    }
    if (rc != SQLITE_OK) {
        engine::log("openDB: create table failed");
        return;
    }
    // Dropping the table also removed its sqlite_sequence row, so it is written anew. With a last
    // id of 120, the next event gets 121 instead of 1.
    if (lastId > 0) {
        sqlite3_stmt* write = nullptr;
        if (sqlite3_prepare_v2(m_db, kWriteSequence, -1, &write, nullptr) == SQLITE_OK) {
            sqlite3_bind_int64(write, 1, lastId);
            sqlite3_step(write);
        }
        sqlite3_finalize(write);
    }
    // The old statements were finalized before the drop, so saving and reading work again from
    // here on.
    prepareSqlStatements();
}
