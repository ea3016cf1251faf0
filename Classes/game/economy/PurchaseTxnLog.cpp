/*
 * Keeps purchase transactions in an SQLite table until they are deleted, and rebuilds that table
 * from its readable rows when damage shows. openDB opens or rebuilds the file and prepares three
 * statements; saving, reading and deleting each stop early while their statement is null.
 * saveTxnToDB inserts a row and then runs syncPendingTxns, which reads a batch back and hands on
 * the rows not yet in m_inFlight. Inserts and reads return their SQLite result, so that damage met
 * in either leads to one rebuild and one more try.
 */
#include <sqlite3.h>

#include <algorithm>
#include <climits>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/core/GameManager.h"
#include "game/economy/PurchaseManager.h"
#include "game/model/Player.h"
#include "game/utils/DamagedDatabase.h"

namespace {
constexpr const char kCreateSql[] =
    "create table if not exists txns(txnId INTEGER primary key, txnDataJson TEXT, txnStatus "
    "INTEGER)";
// A plain insert: a row still waiting for its upload is never replaced.
constexpr const char kInsertSql[] =
    "insert into txns(txnId, txnDataJson, txnStatus) values (?,?,?)";
// Rows are read by position, so the columns must stay in the order of kCreateSql: 0 id, 1 JSON, 2
// status.
constexpr const char kFetchSql[] = "select * from txns limit ?";
// The placeholder stands for one id, not a list, so deleteTxnFromDB runs this once for each id.
constexpr const char kDeleteSql[] = "delete from txns where txnId in (?)";
// An aggregate gives one row even for an empty table, with NULL in it.
constexpr const char kHighestSql[] = "select max(txnId) from txns";
constexpr const char kReadFromSql[] =
    "select txnId, txnDataJson, txnStatus from txns where txnId >= ? order by txnId";

// Takes the pointer by reference: a member left pointing at a finalized statement would pass the
// null checks made before use.
void finalize(sqlite3_stmt*& statement) {
    if (statement) sqlite3_finalize(statement);
    statement = nullptr;
}

// Copies every row of the damaged log that can still be read into the fresh
// one. A damaged page ends a scan; the next scan starts past it, further each
// time it fails again.
int copyReadableRows(const std::string& damagedPath, sqlite3* fresh) {
    sqlite3* old = nullptr;
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* write = nullptr;
    int copied = 0;
    if (sqlite3_open_v2(damagedPath.c_str(), &old, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(old, kReadFromSql, -1, &read, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(fresh, kInsertSql, -1, &write, nullptr) == SQLITE_OK) {
        // One transaction around the whole copy spares a commit for each row.
        sqlite3_exec(fresh, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
        sqlite3_int64 from = LLONG_MIN;
        sqlite3_int64 gap = 1;
        while (from <= INT_MAX) {
            sqlite3_bind_int64(read, 1, from);
            bool progressed = false;
            int rc;
            while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
                for (int column = 0; column < 3; ++column)
                    sqlite3_bind_value(write, column + 1, sqlite3_column_value(read, column));
                // A row the fresh table refuses is not counted, and the copy goes on.
                if (sqlite3_step(write) == SQLITE_DONE) ++copied;
                sqlite3_reset(write);
                // Resuming one past the last row read keeps a rescan from offering it twice.
                from = sqlite3_column_int64(read, 0) + 1;
                progressed = true;
            }
            sqlite3_reset(read);
            if (rc == SQLITE_DONE) break;
            // With rows read up to id 41, a failure leaves from at 42; the next scans start at 43,
            // 45 and 49 as the gap grows 1, 2, 4, and reading a row again sets it back to 1.
            // Doubling passes INT_MAX after about 32 failures in a row, where single steps could
            // take billions.
            if (progressed) gap = 1;
            if (from < 0) {
                from = 0;  // ids start at 0
            } else {
                from += gap;
                gap *= 2;
            }
        }
        sqlite3_exec(fresh, "END TRANSACTION", nullptr, nullptr, nullptr);
    }
    // These calls accept null, so this also serves a failed open or prepare; fresh stays open for
    // the caller.
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    sqlite3_close(old);
    return copied;
}
}  // namespace

std::string PurchaseManager::getDBPath() const {
    return engine::FileUtils::getInstance()->getWritablePath() + "txns.db";
}

// Damage can show in the quick check or only when the table is created, and both lead to a
// rebuild. Another create error is just logged; preparing the statements then decides the result.
bool PurchaseManager::openDB() {
    if (!openLogFile()) return false;
    bool damaged = damaged_database::failsQuickCheck(m_db);
    if (!damaged) {
        const int rc = sqlite3_exec(m_db, kCreateSql, nullptr, nullptr, nullptr);
        damaged = damaged_database::isDamage(rc);
        if (rc != SQLITE_OK && !damaged) engine::log("%s: create table failed", "openDB");
    }
    if (damaged && !replaceDamagedLog()) return false;
    return prepareSqlStatements();
}

bool PurchaseManager::openLogFile() {
    if (sqlite3_open_v2(getDBPath().c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        engine::log("%s: open database failed", "openDB");
        // SQLite usually hands out a handle even when opening fails, so it has to be closed here.
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    return true;
}

// Closing comes first, so that no statement or connection still uses the file when it is set
// aside. The statements are null afterwards, whatever the result, until prepareSqlStatements runs.
bool PurchaseManager::replaceDamagedLog() {
    closeDB();
    const std::string kept = damaged_database::setAside(getDBPath(), "IAP Manager: txns.db");
    if (kept.empty() || !openLogFile()) return false;
    if (sqlite3_exec(m_db, kCreateSql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        engine::log("%s: create table failed", "openDB");
        return false;
    }
    const int copied = copyReadableRows(kept, m_db);
    engine::log("IAP Manager: %d readable rows of the damaged log kept", copied);
    return true;
}

bool PurchaseManager::recoverDamagedLog() { return replaceDamagedLog() && prepareSqlStatements(); }

bool PurchaseManager::prepareSqlStatements() {
    const struct {
        const char* sql;
        sqlite3_stmt** statement;
        const char* name;
    } statements[] = {
        {kInsertSql, &m_insertTxnStatement, "mInsertTxnStatement"},
        {kFetchSql, &m_fetchTxnStatement, "mFetchTxnStatement"},
        {kDeleteSql, &m_deleteTxnStatement, "mDeleteTxnStatement"},
    };
    for (const auto& s : statements) {
        if (sqlite3_prepare_v2(m_db, s.sql, -1, s.statement, nullptr) != SQLITE_OK) {
            *s.statement = nullptr;
            engine::log("%s: sqlite3_prepare_v2 failed for %s", "prepareSqlStatements", s.name);
            return false;
        }
    }
    return true;
}

void PurchaseManager::closeDB() {
    // Statements go before the connection: sqlite3_close refuses with SQLITE_BUSY while one is
    // left.
    finalize(m_insertTxnStatement);
    finalize(m_fetchTxnStatement);
    finalize(m_deleteTxnStatement);
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

void PurchaseManager::saveTxnToDB(int status, const std::string& json) {
    if (!m_insertTxnStatement) {
        engine::log("IAP Manager: Init Issue %s", redactedForLog(json).c_str());
        return;
    }
    engine::log("IAP Manager: %s", redactedForLog(json).c_str());
    // The second try asks for a new id against the rebuilt log. The sync below runs whether or not
    // the row went in.
    if (damaged_database::isDamage(insertTxn(status, json)) && recoverDamagedLog())
        insertTxn(status, json);
    syncPendingTxns();
}

// Returns SQLITE_DONE only when the row is committed; any other code means a rollback was issued.
int PurchaseManager::insertTxn(int status, const std::string& json) {
    sqlite3_exec(m_db, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
    // Above the log's highest row: the stored counter alone restarts at 0
    // when the settings store is lost, while older rows wait for upload.
    sqlite3_stmt* highest = nullptr;
    int result = sqlite3_prepare_v2(m_db, kHighestSql, -1, &highest, nullptr);
    int above = 0;
    if (result == SQLITE_OK) {
        // An empty table leaves above at 0, and a highest id of 41 gives 42. The cap at INT_MAX -
        // 1 keeps the addition from overflowing.
        result = sqlite3_step(highest);
        if (result == SQLITE_ROW && sqlite3_column_type(highest, 0) != SQLITE_NULL)
            above = static_cast<int>(std::min<sqlite3_int64>(sqlite3_column_int64(highest, 0),
                                                             INT_MAX - 1)) + 1;
    }
    sqlite3_finalize(highest);
    if (result == SQLITE_ROW) {
        const int txnId = GameManager::getInstance()->getPlayer()->getNewTransactionId(above);
        sqlite3_bind_int(m_insertTxnStatement, 1, txnId);
        sqlite3_bind_text(m_insertTxnStatement, 2, json.c_str(), static_cast<int>(json.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_int(m_insertTxnStatement, 3, status);
        result = sqlite3_step(m_insertTxnStatement);
        if (result == SQLITE_DONE && sqlite3_changes(m_db) != 1) result = SQLITE_CONSTRAINT;
        sqlite3_clear_bindings(m_insertTxnStatement);
        sqlite3_reset(m_insertTxnStatement);
    }
    if (result == SQLITE_DONE) {
        // A commit can fail after a good insert; its error code is taken at once, before the
        // rollback, so that saveTxnToDB can still recognise damage.
        result = sqlite3_exec(m_db, "END TRANSACTION", nullptr, nullptr, nullptr) == SQLITE_OK
                     ? SQLITE_DONE
                     : sqlite3_errcode(m_db);
    }
    if (result == SQLITE_DONE) {
        engine::log("IAP Manager: Insert statement: %d", result);
    } else {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        engine::log("IAP Manager: Insert failed: %d; the record is not in the log", result);
    }
    return result;
}

void PurchaseManager::readTxnFromDB(std::vector<TxnRecord>& records, int count) {
    if (!m_fetchTxnStatement) return;
    if (damaged_database::isDamage(readTxnRows(records, count)) && recoverDamagedLog())
        readTxnRows(records, count);
}

int PurchaseManager::readTxnRows(std::vector<TxnRecord>& records, int count) {
    sqlite3_bind_int(m_fetchTxnStatement, 1, count);
    int result;
    int rows = 0;
    // Rows gather here first: if damage ended the scan after some had reached the caller's list,
    // the repeated read would add them again.
    std::vector<TxnRecord> read;
    std::vector<std::string> texts;
    while ((result = sqlite3_step(m_fetchTxnStatement)) == SQLITE_ROW) {
        TxnRecord record;
        record.txnId = sqlite3_column_int(m_fetchTxnStatement, 0);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_fetchTxnStatement, 1));
        const std::string json = text ? text : "";
        record.status = sqlite3_column_int(m_fetchTxnStatement, 2);
        record.record.Parse(json.c_str(), json.size());
        read.push_back(std::move(record));
        texts.push_back(json);
        ++rows;
    }
    engine::log("IAP Manager: %d %d", rows, result);
    sqlite3_clear_bindings(m_fetchTxnStatement);
    sqlite3_reset(m_fetchTxnStatement);
    // A read that met damage is read again from the rebuilt log.
    if (damaged_database::isDamage(result)) return result;
    for (const std::string& text : texts) engine::log("IAP Manager: %s", redactedForLog(text).c_str());
    for (TxnRecord& record : read) records.push_back(std::move(record));
    return result;
}

void PurchaseManager::deleteTxnFromDB(const std::vector<int>& ids) {
    if (!m_deleteTxnStatement || ids.empty()) return;
    sqlite3_exec(m_db, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
    // Each id is its own step inside one transaction; an id without a row deletes nothing.
    for (int id : ids) {
        engine::log("IAP Manager: Delete Txn: %d", id);
        sqlite3_bind_int(m_deleteTxnStatement, 1, id);
        sqlite3_step(m_deleteTxnStatement);
        sqlite3_clear_bindings(m_deleteTxnStatement);
        sqlite3_reset(m_deleteTxnStatement);
    }
    sqlite3_exec(m_db, "END TRANSACTION", nullptr, nullptr, nullptr);
}

void PurchaseManager::syncPendingTxns() {
    std::vector<TxnRecord> records;
    readTxnFromDB(records, kUploadPassSize);
    for (const TxnRecord& record : records) {
        if (std::find(m_inFlight.begin(), m_inFlight.end(), record.txnId) != m_inFlight.end())
            continue;
        // Marked before it is handed on, so a later pass that reads the same row again skips it.
        m_inFlight.push_back(record.txnId);
        if (record.status == IAP_TXN_STATUS::SUCCESS)
            logSuccessfulTransaction(record);
        else
            logFailedTransaction(record);
    }
}
