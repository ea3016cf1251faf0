#include "tools/maker_services/ServicesDatabase.h"

#include <sqlite3.h>

#include <cstdio>

namespace maker {

Statement::Statement(sqlite3* db, const char* sql) {
    if (db == nullptr || sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "maker services: cannot prepare \"%s\": %s\n", sql,
                     db ? sqlite3_errmsg(db) : "no database");
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::bind(int index, const std::string& value) {
    if (stmt_ && sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                                   SQLITE_TRANSIENT) != SQLITE_OK)
        failed_ = true;
    return *this;
}

Statement& Statement::bind(int index, int64_t value) {
    if (stmt_ && sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) failed_ = true;
    return *this;
}

Statement& Statement::bindNull(int index) {
    if (stmt_ && sqlite3_bind_null(stmt_, index) != SQLITE_OK) failed_ = true;
    return *this;
}

Statement& Statement::bindBlob(int index, const std::string& bytes) {
    if (stmt_ && sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()),
                                   SQLITE_TRANSIENT) != SQLITE_OK)
        failed_ = true;
    return *this;
}

bool Statement::step() {
    if (!stmt_ || failed_) return false;
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) failed_ = true;
    return false;
}

bool Statement::run() {
    if (!stmt_ || failed_) return false;
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    failed_ = true;
    return false;
}

std::string Statement::text(int column) const {
    const unsigned char* p = sqlite3_column_text(stmt_, column);
    if (p == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(p),
                       static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::string Statement::blob(int column) const {
    const void* p = sqlite3_column_blob(stmt_, column);
    if (p == nullptr) return {};
    return std::string(static_cast<const char*>(p),
                       static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

bool Statement::isNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

const char* const ServicesDatabase::kSchema[] = {
    "CREATE TABLE IF NOT EXISTS accounts(qid INTEGER PRIMARY KEY AUTOINCREMENT, "
    "user_id TEXT UNIQUE, password_salt BLOB, password_hash BLOB, created_at INTEGER)",
    "CREATE TABLE IF NOT EXISTS tokens(digest TEXT PRIMARY KEY, qid INTEGER NOT NULL, "
    "expires INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS blobs(app_id TEXT, name TEXT, player_id TEXT, value TEXT, "
    "cas INTEGER NOT NULL, ttl INTEGER, updated_at INTEGER, PRIMARY KEY(app_id, name, player_id))",
    "CREATE TABLE IF NOT EXISTS append_blobs(app_id TEXT, name TEXT, player_id TEXT, value TEXT, "
    "cas INTEGER NOT NULL, updated_at INTEGER, PRIMARY KEY(app_id, name, player_id))",
    "CREATE TABLE IF NOT EXISTS leaderboards(app_id TEXT, board TEXT, qid TEXT, score INTEGER, "
    "updated_at INTEGER, PRIMARY KEY(app_id, board, qid))",
    "CREATE TABLE IF NOT EXISTS player_ids(app_id TEXT, network_id TEXT, player_id TEXT, "
    "assigned_at INTEGER, PRIMARY KEY(app_id, network_id))",
    "CREATE TABLE IF NOT EXISTS id_maps(network INTEGER, uid TEXT, qid INTEGER, "
    "PRIMARY KEY(network, uid))",
    "CREATE TABLE IF NOT EXISTS experiment_assignments(qid TEXT, experiment TEXT, variant TEXT, "
    "variables_json TEXT, PRIMARY KEY(qid, experiment))",
    "CREATE TABLE IF NOT EXISTS analytics_batches(id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "endpoint TEXT, qid TEXT, body TEXT, received_at INTEGER)",
    "CREATE TABLE IF NOT EXISTS analytics_events(id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "batch_id INTEGER, event TEXT, qid TEXT, data_json TEXT)",
    "CREATE TABLE IF NOT EXISTS purchases(id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT, "
    "qid TEXT, body TEXT, received_at INTEGER)",
    "CREATE TABLE IF NOT EXISTS push_registrations(app_id TEXT, player_id TEXT, body TEXT, "
    "updated_at INTEGER, PRIMARY KEY(app_id, player_id))",
    "CREATE TABLE IF NOT EXISTS push_batches(id INTEGER PRIMARY KEY AUTOINCREMENT, app_id TEXT, "
    "body TEXT, sent_at INTEGER)",
    nullptr,
};

ServicesDatabase::ServicesDatabase(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "maker services: cannot open the state file: %s\n",
                     db_ ? sqlite3_errmsg(db_) : "out of memory");
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_busy_timeout(db_, 2000);
    if (!createTables()) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

ServicesDatabase::~ServicesDatabase() { sqlite3_close(db_); }

bool ServicesDatabase::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    std::fprintf(stderr, "maker services: \"%s\" failed: %s\n", sql, error ? error : "?");
    sqlite3_free(error);
    return false;
}

bool ServicesDatabase::createTables() {
    for (const char* const* sql = kSchema; *sql != nullptr; ++sql)
        if (!exec(*sql)) return false;
    // A fresh file: accounts start at kFirstQid.
    Statement seeded(db_, "SELECT COUNT(*) FROM sqlite_sequence WHERE name = 'accounts'");
    if (seeded.step() && seeded.integer(0) == 0) {
        Statement seed(db_, "INSERT INTO sqlite_sequence(name, seq) VALUES('accounts', ?)");
        seed.bind(1, kFirstQid - 1);
        if (!seed.run()) return false;
    }
    return true;
}

int64_t ServicesDatabase::changes() const { return sqlite3_changes(db_); }

int64_t ServicesDatabase::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

}  // namespace maker
