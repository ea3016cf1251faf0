#include <sqlite3.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/core/GameManager.h"
#include "game/economy/PurchaseManager.h"
#include "game/model/Player.h"

namespace {
constexpr const char kCreateSql[] =
    "create table if not exists txns(txnId INTEGER primary key, txnDataJson TEXT, txnStatus "
    "INTEGER)";
constexpr const char kInsertSql[] =
    "insert or replace into txns(txnId, txnDataJson, txnStatus) values (?,?,?)";
constexpr const char kFetchSql[] = "select * from txns limit ?";
constexpr const char kDeleteSql[] = "delete from txns where txnId in (?)";

void finalize(sqlite3_stmt*& statement) {
    if (statement) sqlite3_finalize(statement);
    statement = nullptr;
}
}  // namespace

std::string PurchaseManager::getDBPath() const {
    return engine::FileUtils::getInstance()->getWritablePath() + "txns.db";
}

bool PurchaseManager::openDB() {
    if (sqlite3_open_v2(getDBPath().c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        engine::log("%s: open database failed", "openDB");
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    if (sqlite3_exec(m_db, kCreateSql, nullptr, nullptr, nullptr) != SQLITE_OK)
        engine::log("%s: create table failed", "openDB");
    return prepareSqlStatements();
}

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
    const int txnId = GameManager::getInstance()->getPlayer()->getNewTransactionId();
    sqlite3_exec(m_db, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
    sqlite3_bind_int(m_insertTxnStatement, 1, txnId);
    sqlite3_bind_text(m_insertTxnStatement, 2, json.c_str(), static_cast<int>(json.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_int(m_insertTxnStatement, 3, status);
    const int result = sqlite3_step(m_insertTxnStatement);
    engine::log("IAP Manager: Insert statement: %d", result);
    sqlite3_clear_bindings(m_insertTxnStatement);
    sqlite3_reset(m_insertTxnStatement);
    sqlite3_exec(m_db, "END TRANSACTION", nullptr, nullptr, nullptr);
    syncPendingTxns();
}

void PurchaseManager::readTxnFromDB(std::vector<TxnRecord>& records, int count) {
    if (!m_fetchTxnStatement) return;
    sqlite3_bind_int(m_fetchTxnStatement, 1, count);
    int result;
    int rows = 0;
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
    for (const std::string& text : texts) engine::log("IAP Manager: %s", redactedForLog(text).c_str());
    sqlite3_clear_bindings(m_fetchTxnStatement);
    sqlite3_reset(m_fetchTxnStatement);
    for (TxnRecord& record : read) records.push_back(std::move(record));
}

void PurchaseManager::deleteTxnFromDB(const std::vector<int>& ids) {
    if (!m_deleteTxnStatement || ids.empty()) return;
    sqlite3_exec(m_db, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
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
        m_inFlight.push_back(record.txnId);
        if (record.status == IAP_TXN_STATUS::SUCCESS)
            logSuccessfulTransaction(record);
        else
            logFailedTransaction(record);
    }
}
