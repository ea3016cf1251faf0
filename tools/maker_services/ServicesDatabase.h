#pragma once

#include <cstdint>
#include <mutex>
#include <string>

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

// The services' state: one SQLite file with every table created on opening.
// Secrets are not kept: passwords as salted hashes, tokens as digests.
// Callers hold lock() across a read-modify-write so that concurrent requests
// see each other's changes whole.
class ServicesDatabase {
public:
    explicit ServicesDatabase(const std::string& path);
    ~ServicesDatabase();
    ServicesDatabase(const ServicesDatabase&) = delete;
    ServicesDatabase& operator=(const ServicesDatabase&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; }
    std::mutex& lock() { return mutex_; }
    // Rows changed by the last statement.
    int64_t changes() const;
    int64_t lastInsertId() const;
    bool exec(const char* sql);

    // The schema, one statement per table; the account counter starts above
    // small numbers so that a qid never looks like a count or a level.
    static const char* const kSchema[];
    static constexpr int64_t kFirstQid = 10001;

private:
    bool createTables();

    sqlite3* db_ = nullptr;
    std::mutex mutex_;
};

}  // namespace maker
