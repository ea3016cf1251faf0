#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace maker {

// One prepared statement; every outside value goes in through bind().
class Statement {
public:
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    // Parameters are numbered from 1, in the order they appear.
    Statement& bind(int index, const std::string& value);
    Statement& bind(int index, int64_t value);
    Statement& bindNull(int index);
    Statement& bindBlob(int index, const std::string& bytes);
    // True while a row is ready; false at the end or on an error.
    bool step();
    // Runs a statement that returns no rows; false on an error.
    bool run();
    std::string text(int column) const;
    std::string blob(int column) const;
    int64_t integer(int column) const;
    bool isNull(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    bool failed_ = false;
};

// The services' state: one SQLite file in WAL mode with every table created
// on opening. Secrets are not kept: passwords as salted hashes, tokens as
// digests. Each request works on a connection of its own, inside a
// Transaction, so that a long read never holds up the rest of the server and
// a read-modify-write is seen whole by concurrent requests.
class ServicesDatabase {
public:
    explicit ServicesDatabase(const std::string& path);
    ~ServicesDatabase();
    ServicesDatabase(const ServicesDatabase&) = delete;
    ServicesDatabase& operator=(const ServicesDatabase&) = delete;

    bool isOpen() const { return open_; }
    // The connection of the calling thread's innermost Transaction on this
    // database; null outside one.
    sqlite3* handle() const;
    // Rows changed by the last statement on handle().
    int64_t changes() const;
    int64_t lastInsertId() const;
    bool exec(const char* sql);
    // Copies the write-ahead log into the main file and empties it.
    void checkpoint();

    // The schema, one statement per table; the account counter starts above
    // small numbers so that a qid never looks like a count or a level.
    static const char* const kSchema[];
    static constexpr int64_t kFirstQid = 10001;

private:
    friend class Transaction;
    sqlite3* checkout();
    void giveBack(sqlite3* connection);
    sqlite3* openConnection();
    bool createTables(sqlite3* db);

    std::string path_;
    bool open_ = false;
    std::mutex poolMutex_;
    std::vector<sqlite3*> idle_;
};

// One SQLite transaction on a pooled connection, committed when it ends.
// Write transactions take the write lock at once (BEGIN IMMEDIATE) so that a
// read-modify-write never fails half-way; read ones see one snapshot and do
// not stop writers. A transaction opened inside another on the same thread
// joins it.
class Transaction {
public:
    enum Kind { Read, Write };
    explicit Transaction(ServicesDatabase& db, Kind kind = Write);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool ok() const { return connection_ != nullptr; }
    // Undo everything of the outermost transaction at its end.
    void rollback() { rollback_ = true; }

private:
    ServicesDatabase& db_;
    sqlite3* connection_ = nullptr;
    bool outermost_ = false;
    bool rollback_ = false;
};

}  // namespace maker
