/*
 * Keeps settings as text in one SQLite table behind a singleton. Typed getters go through
 * readValue and parse the text, falling back to the caller's default; setters format the value and
 * go through writeValue, or writeBatch for several keys at once. Database work runs under mutex_,
 * which helpers such as open, close, setAside and upsert expect to be held already. A file found
 * damaged is renamed aside and replaced by an empty store, and a side file holding the record
 * count reveals a store that came back smaller. While no store is open the statements are null, so
 * reads give defaults and writes do nothing.
 */
#include "engine/platform/SettingsStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cfloat>
#include <cinttypes>
#include <climits>
#include <cmath>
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
    SettingsStore::WriteFaultHook writeFault;
};

Globals& globals() {
    static Globals g;
    return g;
}

constexpr int kBusyTimeoutMs = 5000;

// The low byte is the primary result code, so extended codes match too: SQLITE_CORRUPT_VTAB is
// 267, and 267 & 0xff is 11, SQLITE_CORRUPT.
bool isCorruption(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// How a stored text reads as a number of the type asked for.
enum class NumberRead { OK, NOT_A_NUMBER, DOES_NOT_FIT };

// The whole text must be a number: "12abc" stops at 'a' and is NOT_A_NUMBER. `out` is written only
// when the result is OK.
NumberRead parseDouble(const std::string& text, double& out) {
    if (text.empty()) return NumberRead::NOT_A_NUMBER;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0') return NumberRead::NOT_A_NUMBER;
    // "nan", "inf" and texts past the double range ("1e400") parse but are no value.
    if (!std::isfinite(v)) return NumberRead::DOES_NOT_FIT;
    out = v;
    return NumberRead::OK;
}

NumberRead parseInt64(const std::string& text, int64_t& out) {
    if (text.empty()) return NumberRead::NOT_A_NUMBER;
    // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // reject a good value.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (end != text.c_str() && *end == '\0') {
        if (errno == ERANGE) return NumberRead::DOES_NOT_FIT;
        out = v;
        return NumberRead::OK;
    }
    // A value written as a double still reads as a number, cut toward zero,
    // when it lies inside the 64-bit range (converting one outside is undefined).
    double d = 0;
    // "3.9" stops strtoll at the dot, reads here as 3.9 and ends up as 3; "-3.9" becomes -3 and
    // "1e3" becomes 1000.
    const NumberRead r = parseDouble(text, d);
    if (r != NumberRead::OK) return r;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // The bounds differ because -2^63 is a valid int64_t while 2^63 is one past the largest.
    if (d >= kLimit || d < -kLimit) return NumberRead::DOES_NOT_FIT;
    out = static_cast<int64_t>(d);
    return NumberRead::OK;
}

// The value is never logged: some keys hold secrets.
void logUnfit(const std::string& key, const char* type) {
    log("SettingsStore: the value under %s does not fit %s; the default is used", key.c_str(),
        type);
}

// 17 significant digits bring any finite double back exactly: 0.1 is written as
// 0.10000000000000001. The longest finite result takes 24 characters, well inside the buffer.
std::string formatDouble(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

}  // namespace

// The path is settled when the instance is created, so a later setStorePath counts only after
// destroyInstance. Construction opens and checks the file under the global lock; an object is
// returned even if opening failed, which isOpen tells.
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

void SettingsStore::setWriteFaultHook(WriteFaultHook hook) {
    Globals& g = globals();
    std::lock_guard<std::mutex> lock(g.mutex);
    g.writeFault = std::move(hook);
}

// Asked before a write or delete, with mutex_ held. KILL is sticky: killed_ stays set in this
// object, so later writes are refused while reads go on.
bool SettingsStore::passesWriteFault(const std::string& key) {
    if (killed_) return false;
    WriteFaultHook hook;
    {
        Globals& g = globals();
        std::lock_guard<std::mutex> lock(g.mutex);
        // Copied so that the hook runs without the global mutex and may itself call
        // setWriteFaultHook. The store's own mutex_ is still held, so a hook that reads or writes
        // this store would deadlock.
        hook = g.writeFault;
    }
    const WriteFault fault = hook ? hook(key) : WriteFault::NONE;
    if (fault == WriteFault::KILL) killed_ = true;
    return fault == WriteFault::NONE;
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

// Statements go first, because sqlite3_close refuses with SQLITE_BUSY while any is left.
// Finalizing null does nothing, so this also serves a half-finished openFile and repeated calls.
void SettingsStore::close() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    sqlite3_finalize(count_);
    select_ = upsert_ = remove_ = count_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Tries at most twice: an unreadable file is set aside and the second openFile creates a new one.
// If it could not be moved, the second try meets the same file and the store stays closed.
bool SettingsStore::open() {
    std::string reason;
    OpenResult r = openFile(reason);
    if (r == OpenResult::UNREADABLE) {
        // Not a store we can read: keep the file for inspection and start afresh.
        setAside(reason.c_str());
        r = openFile(reason);
    }
    if (r == OpenResult::OK) {
        checkRecordCount();
        return true;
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

// May return with db_ and some statements set when a step fails; open() then cleans up through
// setAside or close.
SettingsStore::OpenResult SettingsStore::openFile(std::string& reason) {
    close();
    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    auto fail = [&](int rc) {
        // SQLite's message on the handle is more specific than the generic text for the code, but
        // needs a handle to exist.
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return isUnreadable(rc) ? OpenResult::UNREADABLE : OpenResult::TRANSIENT;
    };
    int rc = sqlite3_open_v2(path_.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    // Set before the setup statements, since switching the journal mode and creating the table can
    // both meet another connection's lock.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // A rollback journal with full syncs: every write is in the database file
    // itself before the setter returns, so a damaged or lost journal never
    // takes confirmed writes with it (a write-ahead log keeps them outside the
    // file until a checkpoint). Opening a store left in WAL mode folds its log
    // in first.
    const char* setup =
        "PRAGMA journal_mode=DELETE;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value TEXT);";
    rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(check);
    // quick_check gives the single row "ok" or rows describing problems; the first row is enough.
    // It is copied because finalizing the statement frees the column text.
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
                                "DELETE FROM settings WHERE key = ?1;",
                                "SELECT count(*) FROM settings;"};
    // Same order as `statements`; the two arrays are paired by index.
    sqlite3_stmt** targets[] = {&select_, &upsert_, &remove_, &count_};
    for (int i = 0; i < 4; ++i) {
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
    // Takes the first free number so that earlier files are kept: with ".corrupt-1" present the
    // store becomes ".corrupt-2".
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
    // The journal and the record count belong to the old file.
    for (const char* journal : {"-wal", "-journal", ".records"}) {
        // Left in place, an old journal could be applied to the new database, and the old
        // ".records" would make checkRecordCount report the fresh, empty store as having lost
        // records.
        if (fs::exists(path_ + journal, ec)) fs::rename(path_ + journal, target + journal, ec);
    }
    // The shared-memory file is only an index that SQLite rebuilds from the log, so it is not
    // worth keeping.
    fs::remove(path_ + "-shm", ec);
    log("SettingsStore: store %s is unreadable (%s); moved aside to %s", path_.c_str(),
        why.c_str(), target.c_str());
}

// Returns false for a missing key, a NULL value, a closed store or a read error, so callers use
// `out` only on true. On corruption the store is replaced by an empty one and this read still
// reports not found.
bool SettingsStore::readValue(const std::string& key, std::string& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!select_) return false;
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(select_);
    bool found = false;
    if (rc == SQLITE_ROW) {
        // Reading by pointer and byte count keeps NULs inside a value. The pointer is null for an
        // empty value, which still counts as found.
        const void* text = sqlite3_column_blob(select_, 0);
        int n = sqlite3_column_bytes(select_, 0);
        out.assign(text ? static_cast<const char*>(text) : "", static_cast<size_t>(n));
        found = sqlite3_column_type(select_, 0) != SQLITE_NULL;
    } else if (rc != SQLITE_DONE) {
        log("SettingsStore: reading %s failed: %s", key.c_str(), sqlite3_errmsg(db_));
    }
    // Ends the read and releases its lock on the file. It must come before setAside, which
    // finalizes select_.
    sqlite3_reset(select_);
    if (isCorruption(rc)) {
        setAside(sqlite3_errstr(rc));
        open();
    }
    return found;
}

// Returns the step's own code, SQLITE_DONE on success. The caller has checked upsert_. Outside a
// transaction the row is committed by the step itself; inside writeBatch it waits for COMMIT.
int SettingsStore::upsert(const std::string& key, const std::string& value) {
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert_, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    return rc;
}

bool SettingsStore::writeValue(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!passesWriteFault(key)) return false;
    // The second attempt is for damage only: the bad file is set aside and the value goes into the
    // new store, which then holds just this record. Other errors return at once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!upsert_) return false;
        const int rc = upsert(key, value);
        if (rc == SQLITE_DONE) {
            noteRecordCount();
            return true;
        }
        log("SettingsStore: writing %s failed: %s", key.c_str(), sqlite3_errstr(rc));
        if (!isCorruption(rc)) return false;
        setAside(sqlite3_errstr(rc));
        if (!open()) return false;
    }
    return false;
}

// Writes all pairs or none. After damage the whole batch is replayed into the new store, because
// the rollback dropped the rows already written. An empty list succeeds on an open store.
bool SettingsStore::setStringsForKeys(
    const std::vector<std::pair<std::string, std::string>>& values) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const BatchResult r = writeBatch(values);
        if (r == BatchResult::DONE) {
            noteRecordCount();
            return true;
        }
        if (r == BatchResult::FAILED) return false;
        setAside("damaged during a write");
        if (!open()) return false;
    }
    return false;
}

SettingsStore::BatchResult SettingsStore::writeBatch(
    const std::vector<std::pair<std::string, std::string>>& values) {
    if (!upsert_ || killed_) return BatchResult::FAILED;
    // IMMEDIATE takes the write lock up front, so a competing writer shows here and not halfway
    // through the pairs.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
    // Captures rc by reference and so judges the latest step. The rollback's result is ignored, as
    // there may be no transaction when BEGIN itself failed.
    auto fail = [&](const std::string& key) {
        if (rc != SQLITE_OK && rc != SQLITE_DONE)
            log("SettingsStore: writing %s failed: %s", key.c_str(), sqlite3_errstr(rc));
        sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
        return isCorruption(rc) ? BatchResult::DAMAGED : BatchResult::FAILED;
    };
    if (rc != SQLITE_OK) return fail("a batch");
    for (const auto& kv : values) {
        if (!passesWriteFault(kv.first)) {
            // rc still holds the last success; SQLITE_OK keeps fail() from logging a database
            // error and yields FAILED, not DAMAGED, so no file is set aside.
            rc = SQLITE_OK;
            return fail(kv.first);
        }
        rc = upsert(kv.first, kv.second);
        if (rc != SQLITE_DONE) return fail(kv.first);
    }
    rc = sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail("a batch");
    return BatchResult::DONE;
}

// Only these four exact texts count; anything else, such as "TRUE" or "yes", gives the default
// without a log line.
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
    std::string v;
    int64_t out = 0;
    if (!readValue(key, v)) return defaultValue;
    const NumberRead r = parseInt64(v, out);
    // 3000000000 parses as a 64-bit value but exceeds INT_MAX, and a plain cast would change it
    // silently.
    if (r == NumberRead::OK && (out < INT_MIN || out > INT_MAX)) {
        logUnfit(key, "an integer");
        return defaultValue;
    }
    if (r == NumberRead::DOES_NOT_FIT) logUnfit(key, "an integer");
    return r == NumberRead::OK ? static_cast<int>(out) : defaultValue;
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    writeValue(key, std::to_string(value));
}

int64_t SettingsStore::getInt64ForKey(const std::string& key, int64_t defaultValue) {
    std::string v;
    int64_t out = 0;
    if (!readValue(key, v)) return defaultValue;
    const NumberRead r = parseInt64(v, out);
    if (r == NumberRead::DOES_NOT_FIT) logUnfit(key, "a 64-bit integer");
    return r == NumberRead::OK ? out : defaultValue;
}

void SettingsStore::setInt64ForKey(const std::string& key, int64_t value) {
    writeValue(key, std::to_string(value));
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) {
    std::string v;
    double out = 0;
    if (!readValue(key, v)) return defaultValue;
    NumberRead r = parseDouble(v, out);
    // Checked before narrowing: "1e39" is a valid double but beyond FLT_MAX, and converting it
    // would be undefined.
    if (r == NumberRead::OK && std::fabs(out) > FLT_MAX) r = NumberRead::DOES_NOT_FIT;
    if (r == NumberRead::DOES_NOT_FIT) logUnfit(key, "a float");
    return r == NumberRead::OK ? static_cast<float>(out) : defaultValue;
}

void SettingsStore::setFloatForKey(const std::string& key, float value) {
    // The float is widened first, so 0.1f is stored as 0.10000000149011612 and narrows back to the
    // same float.
    writeValue(key, formatDouble(value));
}

double SettingsStore::getDoubleForKey(const std::string& key, double defaultValue) {
    std::string v;
    double out = 0;
    if (!readValue(key, v)) return defaultValue;
    const NumberRead r = parseDouble(v, out);
    if (r == NumberRead::DOES_NOT_FIT) logUnfit(key, "a double");
    return r == NumberRead::OK ? out : defaultValue;
}

void SettingsStore::setDoubleForKey(const std::string& key, double value) {
    writeValue(key, formatDouble(value));
}

// A stored empty string is returned as it is; the default stands in only when readValue finds
// nothing.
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

// Deleting an absent key also ends in SQLITE_DONE; the count is then unchanged and the side file
// is not rewritten.
void SettingsStore::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!remove_ || !passesWriteFault(key)) return;
    sqlite3_reset(remove_);
    sqlite3_clear_bindings(remove_);
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(remove_);
    sqlite3_reset(remove_);
    if (rc != SQLITE_DONE)
        log("SettingsStore: deleting %s failed: %s", key.c_str(), sqlite3_errstr(rc));
    else
        noteRecordCount();
}

// ---------------------------------------------------------------- record count

// The number of records is kept beside the store, outside the database and its
// journal, so a store that comes back smaller than it was (a journal or log
// discarded, an older copy put back) is noticed.
std::string SettingsStore::recordCountPath() const { return path_ + ".records"; }

// Returns -1 when the count is unknown, which both callers take as a reason to leave the side file
// alone.
int64_t SettingsStore::countRecords() {
    if (!count_) return -1;
    sqlite3_reset(count_);
    int64_t n = sqlite3_step(count_) == SQLITE_ROW ? sqlite3_column_int64(count_, 0) : -1;
    sqlite3_reset(count_);
    return n;
}

// Writes a temporary file and renames it over the old one, so an interrupted write does not leave
// a half-written number. The result of fclose matters because buffered data may fail only there.
void SettingsStore::writeRecordCount(int64_t n) {
    records_ = n;
    const std::string tmp = recordCountPath() + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return;
    const bool ok = std::fprintf(f, "%" PRId64 "\n", n) > 0;
    if (std::fclose(f) != 0 || !ok) return;
    std::error_code ec;
    fs::rename(tmp, recordCountPath(), ec);
}

// Only reports a loss; it restores nothing. With 12 on file and 9 in the store it logs, then
// records 9, so the next opening is quiet. A missing or unreadable count stays -1 and is simply
// written anew.
void SettingsStore::checkRecordCount() {
    const int64_t now = countRecords();
    if (now < 0) return;
    int64_t before = -1;
    if (FILE* f = std::fopen(recordCountPath().c_str(), "rb")) {
        long long v = -1;
        if (std::fscanf(f, "%lld", &v) == 1 && v >= 0) before = v;
        std::fclose(f);
    }
    if (before > now) {
        log("SettingsStore: store %s opened with %" PRId64 " records where it had %" PRId64
            "; recent writes were lost (a damaged journal was discarded?)",
            path_.c_str(), now, before);
    }
    if (before != now) writeRecordCount(now);
    records_ = now;
}

// Called after a successful change. Overwriting an existing key leaves the count alone, so the
// side file is rewritten only when records are added or removed.
void SettingsStore::noteRecordCount() {
    const int64_t n = countRecords();
    if (n >= 0 && n != records_) writeRecordCount(n);
}

}  // namespace engine
