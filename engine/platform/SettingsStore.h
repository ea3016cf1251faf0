#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The engine's key-value settings store: one SQLite table in the writable
// path ("settings.sqlite" unless a path is set), every write committed before
// the call returns, so a killed process loses at most the write under way.
// Safe to use from any thread. A store that opens with fewer records than it
// last held is logged. A file that is not a readable store is logged
// and renamed aside ("<name>.corrupt-<n>"), never truncated, and a fresh store
// is started in its place.
class SettingsStore {
public:
    static SettingsStore* getInstance();
    // Closes the store; the next getInstance() opens it again.
    static void destroyInstance();
    // The file the next opening uses (tests, tools). Empty: the default in the
    // writable path. Takes effect at the next getInstance() after
    // destroyInstance().
    static void setStorePath(const std::string& path);
    static std::string defaultFileName() { return "settings.sqlite"; }

    // Tests: a fault asked for before each write and delete (key by key, inside
    // a batch too). FAIL: that write, or its whole batch, does not land; later
    // ones do. KILL: nothing lands from that write on until the store is closed
    // (destroyInstance), as after a process killed at that point; a batch
    // under way is rolled back. The hook outlives the instance and must not use
    // the store itself; null removes it.
    enum class WriteFault { NONE, FAIL, KILL };
    using WriteFaultHook = std::function<WriteFault(const std::string& key)>;
    static void setWriteFaultHook(WriteFaultHook hook);

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setBoolForKey(const std::string& key, bool value);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setIntegerForKey(const std::string& key, int value);
    int64_t getInt64ForKey(const std::string& key, int64_t defaultValue = 0);
    void setInt64ForKey(const std::string& key, int64_t value);
    float getFloatForKey(const std::string& key, float defaultValue = 0.f);
    void setFloatForKey(const std::string& key, float value);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    void setDoubleForKey(const std::string& key, double value);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    void setStringForKey(const std::string& key, const std::string& value);
    // Writes every pair in one transaction: all of them land or none does.
    // Answers whether they landed.
    bool setStringsForKeys(const std::vector<std::pair<std::string, std::string>>& values);

    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);
    // Writes are durable already; kept for callers used to flushing.
    void flush() {}

    std::string getStorePath() const { return path_; }
    bool isOpen() const;

    ~SettingsStore();

private:
    explicit SettingsStore(const std::string& path);
    enum class OpenResult { OK, UNREADABLE, TRANSIENT };
    bool open();
    OpenResult openFile(std::string& reason);
    void close();
    void setAside(const char* reason);
    // Raw access: the stored text of a key, or false when absent.
    bool readValue(const std::string& key, std::string& out);
    bool writeValue(const std::string& key, const std::string& value);
    // One step of the upsert statement; answers the SQLite result.
    int upsert(const std::string& key, const std::string& value);
    enum class BatchResult { DONE, FAILED, DAMAGED };
    BatchResult writeBatch(const std::vector<std::pair<std::string, std::string>>& values);
    // The test fault for a write of key; false when the write must not land.
    bool passesWriteFault(const std::string& key);
    std::string recordCountPath() const;
    int64_t countRecords();
    void writeRecordCount(int64_t n);
    void checkRecordCount();
    void noteRecordCount();

    std::string path_;
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* count_ = nullptr;
    int64_t records_ = -1;
    bool killed_ = false;  // a test fault ended this store's writes
};

}  // namespace engine
