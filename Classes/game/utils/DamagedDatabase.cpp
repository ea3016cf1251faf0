/*
 * Tells lasting damage in an SQLite file from passing errors, and renames a damaged file with its
 * journals to a free name.
 */
#include "game/utils/DamagedDatabase.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace damaged_database {

// Extended codes carry the primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool failsQuickCheck(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(check);
        return isDamage(rc);
    }
    rc = sqlite3_step(check);
    const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    // A sound file answers with the single row "ok". Without a row the result code decides, so a
    // busy database does not count as damaged.
    const bool damaged = rc == SQLITE_ROW ? verdict == nullptr || std::string(
                                                reinterpret_cast<const char*>(verdict)) != "ok"
                                          : isDamage(rc);
    sqlite3_finalize(check);
    return damaged;
}

std::string setAside(const std::string& path, const char* what) {
    std::error_code ec;
    std::string kept;
    for (int n = 1;; ++n) {
        kept = path + ".damaged-" + std::to_string(n);
        if (!fs::exists(kept, ec)) break;
    }
    // The main file moves first; if that fails, the journals are still untouched beside it.
    fs::rename(path, kept, ec);
    if (ec) {
        engine::log("%s is damaged and could not be set aside: %s", what, ec.message().c_str());
        return {};
    }
    // A journal of the damaged file must not be replayed into the fresh one.
    for (const char* journal : {"-journal", "-wal"}) {
        // The suffix is kept after the new name, so SQLite can still match the journal to the kept
        // file.
        if (fs::exists(path + journal, ec)) fs::rename(path + journal, kept + journal, ec);
    }
    fs::remove(path + "-shm", ec);
    engine::log("%s is damaged; kept as %s, starting a fresh one", what, kept.c_str());
    return kept;
}

}  // namespace damaged_database
