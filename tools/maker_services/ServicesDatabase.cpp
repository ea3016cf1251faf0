/*
 * Pools SQLite connections and ties each transaction to the thread that opened it. A Transaction
 * checks a connection out, begins on it and records it in a thread-local list; handle() looks
 * there, so a Statement made from handle() runs inside that transaction. The Transaction's
 * destructor commits or rolls back and returns the connection. Errors come back as false or null:
 * a Statement that fails to prepare, bind or run stays failed, and a database that did not open
 * hands out no connections. Threads share the idle list, guarded by poolMutex_.
 */
#include "tools/maker_services/ServicesDatabase.h"

#include <sqlite3.h>

#include <cstdio>

namespace maker {

// A failed prepare leaves stmt_ null, which bind(), step() and run() check, so a caller may chain
// its binds and test only the final result. Read columns only after step() has returned true.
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
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller may pass a
    // temporary string.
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
    // Running out of rows is no failure, but an error sticks: later calls of step() and run() then
    // return false without touching the statement.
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
    // The text is fetched before its length, because fetching may convert the value and
    // sqlite3_column_bytes() then counts the converted bytes. NULL and empty text both come back
    // as an empty string; isNull() tells them apart.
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

// Ask this before text() or blob() on the same column: SQLite leaves the type undefined once a
// value has been converted.
bool Statement::isNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

// createTables() runs these in order up to the closing nullptr, which must stay last. With IF NOT
// EXISTS a table already in the file keeps its old columns, so editing a statement here changes
// new files only.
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
    // A device account associated into a social one: the social account
    // holds the device's player id from then on.
    "CREATE TABLE IF NOT EXISTS account_links(member_qid INTEGER PRIMARY KEY, "
    "owner_qid INTEGER NOT NULL, linked_at INTEGER)",
    // Login sessions the gateway issued, kept as digests until used once.
    "CREATE TABLE IF NOT EXISTS login_sessions(digest TEXT PRIMARY KEY, network INTEGER NOT NULL, "
    "uid TEXT NOT NULL, expires INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS analytics_quota(qid INTEGER, day INTEGER, rows INTEGER NOT NULL, "
    "PRIMARY KEY(qid, day))",
    nullptr,
};

namespace {

// How long a connection waits for another's lock before SQLite reports it busy: 10000 ms is 10
// seconds.
constexpr int kBusyMilliseconds = 10000;

// The transactions open on this thread, innermost last.
struct OpenTransaction {
    const ServicesDatabase* db;
    sqlite3* connection;
    // Set by a joined transaction that wants everything undone; the outermost one reads it when it
    // ends.
    bool rollback;
};
// Being per thread, the list needs no lock, but a Transaction must end on the thread that began
// it, and work handed to another thread does not join it.
thread_local std::vector<OpenTransaction> openTransactions;

// The pointer is good only until the next push or pop on the list.
OpenTransaction* innermost(const ServicesDatabase* db) {
    for (auto it = openTransactions.rbegin(); it != openTransactions.rend(); ++it)
        if (it->db == db) return &*it;
    return nullptr;
}

bool execOn(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    std::fprintf(stderr, "maker services: \"%s\" failed: %s\n", sql, error ? error : "?");
    sqlite3_free(error);
    return false;
}

}  // namespace

ServicesDatabase::ServicesDatabase(const std::string& path) : path_(path) {
    sqlite3* first = openConnection();
    if (first == nullptr) return;
    // WAL lets readers go on while one request writes; a committed write
    // survives the process.
    bool ready = execOn(first, "PRAGMA journal_mode=WAL") && createTables(first);
    // On failure open_ stays false, so checkout() returns null and Transaction::ok() is false from
    // then on.
    if (!ready) {
        sqlite3_close(first);
        return;
    }
    open_ = true;
    idle_.push_back(first);
}

ServicesDatabase::~ServicesDatabase() {
    std::lock_guard<std::mutex> lock(poolMutex_);
    for (sqlite3* c : idle_) sqlite3_close(c);
}

sqlite3* ServicesDatabase::openConnection() {
    sqlite3* db = nullptr;
    // NOMUTEX leaves out SQLite's own lock on the connection. That holds because the pool lends a
    // connection to one transaction at a time.
    if (sqlite3_open_v2(path_.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "maker services: cannot open the state file: %s\n",
                     db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyMilliseconds);
    // This setting belongs to the connection, not the file, so each new one needs it; the WAL mode
    // set in the constructor is stored in the file.
    execOn(db, "PRAGMA synchronous=NORMAL");
    return db;
}

sqlite3* ServicesDatabase::checkout() {
    if (!open_) return nullptr;
    {
        std::lock_guard<std::mutex> lock(poolMutex_);
        if (!idle_.empty()) {
            sqlite3* c = idle_.back();
            idle_.pop_back();
            return c;
        }
    }
    // The file is opened outside the lock so that other threads can use the pool meanwhile. The
    // pool therefore grows to the largest number of connections in use at once, and they stay open
    // until the destructor.
    return openConnection();
}

void ServicesDatabase::giveBack(sqlite3* connection) {
    std::lock_guard<std::mutex> lock(poolMutex_);
    idle_.push_back(connection);
}

sqlite3* ServicesDatabase::handle() const {
    const OpenTransaction* t = innermost(this);
    return t ? t->connection : nullptr;
}

bool ServicesDatabase::exec(const char* sql) {
    sqlite3* db = handle();
    return db != nullptr && execOn(db, sql);
}

bool ServicesDatabase::createTables(sqlite3* db) {
    for (const char* const* sql = kSchema; *sql != nullptr; ++sql)
        if (!execOn(db, *sql)) return false;
    // A fresh file: accounts start at kFirstQid.
    Statement seeded(db, "SELECT COUNT(*) FROM sqlite_sequence WHERE name = 'accounts'");
    // SQLite adds this row at the first insert into accounts, so a count of 0 means no account was
    // ever made. The next id is seq + 1: storing 10000 makes the first qid 10001.
    if (seeded.step() && seeded.integer(0) == 0) {
        Statement seed(db, "INSERT INTO sqlite_sequence(name, seq) VALUES('accounts', ?)");
        seed.bind(1, kFirstQid - 1);
        if (!seed.run()) return false;
    }
    return true;
}

void ServicesDatabase::checkpoint() {
    sqlite3* c = checkout();
    if (c == nullptr) return;
    // TRUNCATE waits for other connections' transactions, up to the busy time. The result is not
    // needed: a log that could not be emptied stays valid and is still read.
    sqlite3_wal_checkpoint_v2(c, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    giveBack(c);
}

int64_t ServicesDatabase::changes() const { return sqlite3_changes(handle()); }

// SQLite counts this per connection, so inserts by concurrent requests do not disturb it. Read it
// inside the same Transaction, before the next insert.
int64_t ServicesDatabase::lastInsertId() const { return sqlite3_last_insert_rowid(handle()); }

Transaction::Transaction(ServicesDatabase& db, Kind kind) : db_(db) {
    // A joined transaction ignores its kind: a Write inside a Read does not take the write lock up
    // front.
    if (OpenTransaction* outer = innermost(&db)) {
        connection_ = outer->connection;
        return;
    }
    connection_ = db.checkout();
    if (connection_ == nullptr) return;
    // BEGIN IMMEDIATE fails when another writer holds the lock past the busy time. The connection
    // goes back unused and ok() is false.
    if (!execOn(connection_, kind == Write ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED")) {
        db.giveBack(connection_);
        connection_ = nullptr;
        return;
    }
    outermost_ = true;
    openTransactions.push_back(OpenTransaction{&db, connection_, false});
}

Transaction::~Transaction() {
    if (!outermost_) {
        // A joined transaction ends nothing itself. If it asked for a rollback, the flag moves to
        // the outermost entry, whose destructor then undoes the work of both.
        if (rollback_)
            if (OpenTransaction* outer = innermost(&db_)) outer->rollback = true;
        return;
    }
    bool undo = rollback_ || openTransactions.back().rollback;
    openTransactions.pop_back();
    // A failed COMMIT can leave the transaction open, so it is rolled back before the connection
    // returns to the pool, where the next BEGIN would otherwise fail.
    if (undo || !execOn(connection_, "COMMIT")) execOn(connection_, "ROLLBACK");
    db_.giveBack(connection_);
}

}  // namespace maker
