#include "engine/platform/SettingsStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

struct Globals {
    std::mutex mutex;
    SettingsStore* instance = nullptr;
    std::string pathOverride;
};

Globals& globals() {
    static Globals g;
    return g;
}

constexpr int kBusyTimeoutMs = 5000;

bool isCorruption(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

bool parseInt64(const std::string& text, int64_t& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0') {
        // A value written as a double still reads as a number.
        double d = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || *end != '\0') return false;
        out = static_cast<int64_t>(d);
        return true;
    }
    out = v;
    return true;
}

bool parseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0') return false;
    out = v;
    return true;
}

std::string formatDouble(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

}  // namespace

SettingsStore* SettingsStore::getInstance() {
    Globals& g = globals();
    std::lock_guard<std::mutex> lock(g.mutex);
    if (!g.instance) {
        std::string path = g.pathOverride.empty()
                               ? FileUtils::getInstance()->getWritablePath() + defaultFileName()
                               : g.pathOverride;
        g.instance = new SettingsStore(path);
    }
    return g.instance;
}

void SettingsStore::destroyInstance() {
    Globals& g = globals();
    std::lock_guard<std::mutex> lock(g.mutex);
    delete g.instance;
    g.instance = nullptr;
}

void SettingsStore::setStorePath(const std::string& path) {
    Globals& g = globals();
    std::lock_guard<std::mutex> lock(g.mutex);
    g.pathOverride = path;
}

SettingsStore::SettingsStore(const std::string& path) : path_(path) {
    std::lock_guard<std::mutex> lock(mutex_);
    open();
}

SettingsStore::~SettingsStore() {
    std::lock_guard<std::mutex> lock(mutex_);
    close();
}

bool SettingsStore::isOpen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return db_ != nullptr;
}

void SettingsStore::close() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    select_ = upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool SettingsStore::open() {
    std::string reason;
    OpenResult r = openFile(reason);
    if (r == OpenResult::OK) return true;
    if (r == OpenResult::UNREADABLE) {
        // Not a store we can read: keep the file for inspection and start afresh.
        setAside(reason.c_str());
        r = openFile(reason);
        if (r == OpenResult::OK) return true;
    }
    // Busy, locked, out of space...: the file is left as it is.
    log("SettingsStore: cannot open %s (%s); settings are not kept", path_.c_str(),
        reason.c_str());
    close();
    return false;
}

namespace {

// Errors that say the file itself is bad, as opposed to the moment.
bool isUnreadable(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT: case SQLITE_NOTADB: case SQLITE_CANTOPEN: case SQLITE_PERM:
        case SQLITE_READONLY: case SQLITE_ERROR: case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

}  // namespace

SettingsStore::OpenResult SettingsStore::openFile(std::string& reason) {
    close();
    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    auto fail = [&](int rc) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return isUnreadable(rc) ? OpenResult::UNREADABLE : OpenResult::TRANSIENT;
    };
    int rc = sqlite3_open_v2(path_.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // WAL with full syncs: every write is committed and on disk before the
    // setter returns; a process killed mid-write loses at most that write.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value TEXT);";
    rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(check);
    std::string verdict = rc == SQLITE_ROW && sqlite3_column_text(check, 0)
                              ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                              : "";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fail(rc);
    if (verdict != "ok") {
        reason = "integrity check: " + verdict;
        return OpenResult::UNREADABLE;
    }
    // A table of that name with other columns is not our store either.
    const char* statements[] = {"SELECT value FROM settings WHERE key = ?1;",
                                "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2);",
                                "DELETE FROM settings WHERE key = ?1;"};
    sqlite3_stmt** targets[] = {&select_, &upsert_, &remove_};
    for (int i = 0; i < 3; ++i) {
        rc = sqlite3_prepare_v2(db_, statements[i], -1, targets[i], nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    return OpenResult::OK;
}

void SettingsStore::setAside(const char* reason) {
    std::string why = reason ? reason : "unknown";
    close();
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;
    std::string target;
    for (int n = 1;; ++n) {
        target = path_ + ".corrupt-" + std::to_string(n);
        if (!fs::exists(target, ec)) break;
    }
    fs::rename(path_, target, ec);
    if (ec) {
        log("SettingsStore: store %s is unreadable (%s) and could not be moved aside: %s",
            path_.c_str(), why.c_str(), ec.message().c_str());
        return;
    }
    // The journal belongs to the old file.
    if (fs::exists(path_ + "-wal", ec)) fs::rename(path_ + "-wal", target + "-wal", ec);
    fs::remove(path_ + "-shm", ec);
    log("SettingsStore: store %s is unreadable (%s); moved aside to %s", path_.c_str(),
        why.c_str(), target.c_str());
}

bool SettingsStore::readValue(const std::string& key, std::string& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!select_) return false;
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(select_);
    bool found = false;
    if (rc == SQLITE_ROW) {
        const void* text = sqlite3_column_blob(select_, 0);
        int n = sqlite3_column_bytes(select_, 0);
        out.assign(text ? static_cast<const char*>(text) : "", static_cast<size_t>(n));
        found = sqlite3_column_type(select_, 0) != SQLITE_NULL;
    } else if (rc != SQLITE_DONE) {
        log("SettingsStore: reading %s failed: %s", key.c_str(), sqlite3_errmsg(db_));
    }
    sqlite3_reset(select_);
    if (isCorruption(rc)) {
        setAside(sqlite3_errstr(rc));
        open();
    }
    return found;
}

void SettingsStore::writeValue(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!upsert_) return;
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(upsert_, 2, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
        int rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        if (rc == SQLITE_DONE) return;
        log("SettingsStore: writing %s failed: %s", key.c_str(), sqlite3_errstr(rc));
        if (!isCorruption(rc)) return;
        setAside(sqlite3_errstr(rc));
        if (!open()) return;
    }
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) {
    std::string v;
    if (!readValue(key, v)) return defaultValue;
    if (v == "true" || v == "1") return true;
    if (v == "false" || v == "0") return false;
    return defaultValue;
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    writeValue(key, value ? "true" : "false");
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
    return static_cast<int>(getInt64ForKey(key, defaultValue));
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    writeValue(key, std::to_string(value));
}

int64_t SettingsStore::getInt64ForKey(const std::string& key, int64_t defaultValue) {
    std::string v;
    int64_t out = 0;
    if (!readValue(key, v) || !parseInt64(v, out)) return defaultValue;
    return out;
}

void SettingsStore::setInt64ForKey(const std::string& key, int64_t value) {
    writeValue(key, std::to_string(value));
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) {
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

void SettingsStore::setFloatForKey(const std::string& key, float value) {
    writeValue(key, formatDouble(value));
}

double SettingsStore::getDoubleForKey(const std::string& key, double defaultValue) {
    std::string v;
    double out = 0;
    if (!readValue(key, v) || !parseDouble(v, out)) return defaultValue;
    return out;
}

void SettingsStore::setDoubleForKey(const std::string& key, double value) {
    writeValue(key, formatDouble(value));
}

std::string SettingsStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) {
    std::string v;
    return readValue(key, v) ? v : defaultValue;
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    writeValue(key, value);
}

bool SettingsStore::hasKey(const std::string& key) {
    std::string v;
    return readValue(key, v);
}

void SettingsStore::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!remove_) return;
    sqlite3_reset(remove_);
    sqlite3_clear_bindings(remove_);
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(remove_);
    sqlite3_reset(remove_);
    if (rc != SQLITE_DONE)
        log("SettingsStore: deleting %s failed: %s", key.c_str(), sqlite3_errstr(rc));
}

}  // namespace engine
