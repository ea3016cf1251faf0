/*
 * Checks that values written through SettingsStore come back unchanged after reopening, under
 * concurrent writers, after a killed process and after injected write faults, and that unusable
 * files are set aside while locked ones are waited for. Tests share one pattern: write through
 * store(), drop the instance, then let the next store() call open the file again, so that the
 * answer comes from disk. Where a test prepares the file by hand, it does so while no instance is
 * open. The last part adds an SQLite file-system wrapper that makes waiting for a lock visible.
 */
#include "engine/platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineTest.h"

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

class SettingsStoreTest : public velmora_test::EngineTest {
protected:
    SettingsStore* store() { return SettingsStore::getInstance(); }
    // Destroying the instance forces the following reads to come from the file and not from
    // anything the old instance held. It also ends the refusal of writes after an injected KILL.
    void reopen() {
        SettingsStore::destroyInstance();
        ASSERT_TRUE(store()->isOpen());
    }
    // The fixture sets no path of its own; this works out where the store should put its file by
    // default, and the first test compares the two.
    std::string storePath() const { return tempDir() + "/" + SettingsStore::defaultFileName(); }
};

TEST_F(SettingsStoreTest, LivesInTheWritablePath) {
    store()->setIntegerForKey("game_level", 3);
    EXPECT_EQ(store()->getStorePath(), storePath());
    EXPECT_TRUE(fs::exists(storePath()));
}

TEST_F(SettingsStoreTest, AbsentKeysAnswerTheirDefaults) {
    EXPECT_FALSE(store()->getBoolForKey("coppa_blocked"));
    EXPECT_TRUE(store()->getBoolForKey("coppa_blocked", true));
    EXPECT_EQ(store()->getIntegerForKey("game_level", 7), 7);
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("install_time", 2.5), 2.5);
    EXPECT_EQ(store()->getStringForKey("player_data", "none"), "none");
    // Reading with a default must not store that default, so the key is still absent after the
    // read above.
    EXPECT_FALSE(store()->hasKey("player_data"));
}

TEST_F(SettingsStoreTest, EveryTypeSurvivesReopening) {
    // The length is passed because the literal contains a zero byte, at which the string would
    // otherwise end after "a". The byte 0xff cannot occur in UTF-8, so the value must survive as
    // raw bytes.
    const std::string binary("a\0b\xff", 4);
    store()->setBoolForKey("flag", true);
    store()->setIntegerForKey("level", -42);
    // This is 2^53 + 1, which a double cannot hold. A store that passed it through a double would
    // give back 9007199254740992.
    store()->setInt64ForKey("big", 9007199254740993LL);
    store()->setDoubleForKey("time", 1767225600.125);
    store()->setFloatForKey("volume", 0.25f);
    // The quotes and semicolons would break, or run as, a statement that had the value pasted into
    // its text.
    store()->setStringForKey("text", "Grüße, 'quoted'; DROP TABLE settings;--");
    store()->setStringForKey("binary", binary);
    store()->setStringForKey("empty", "");
    reopen();
    EXPECT_TRUE(store()->getBoolForKey("flag"));
    EXPECT_EQ(store()->getIntegerForKey("level"), -42);
    EXPECT_EQ(store()->getInt64ForKey("big"), 9007199254740993LL);
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("time"), 1767225600.125);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("volume"), 0.25f);
    EXPECT_EQ(store()->getStringForKey("text"), "Grüße, 'quoted'; DROP TABLE settings;--");
    EXPECT_EQ(store()->getStringForKey("binary"), binary);
    EXPECT_TRUE(store()->hasKey("empty"));
    EXPECT_EQ(store()->getStringForKey("empty", "default"), "");
}

TEST_F(SettingsStoreTest, OverwriteAndDelete) {
    store()->setStringForKey("k", "one");
    store()->setStringForKey("k", "two");
    EXPECT_EQ(store()->getStringForKey("k"), "two");
    store()->deleteValueForKey("k");
    EXPECT_FALSE(store()->hasKey("k"));
    reopen();
    // Checked again after reopening, so a delete that took effect only in memory would show.
    EXPECT_FALSE(store()->hasKey("k"));
}

TEST_F(SettingsStoreTest, ValueOfAnotherTypeReadsAsDefault) {
    store()->setStringForKey("k", "not a number");
    EXPECT_EQ(store()->getIntegerForKey("k", 5), 5);
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("k", 1.5), 1.5);
    EXPECT_TRUE(store()->getBoolForKey("k", true));
    store()->setDoubleForKey("d", 12.75);
    // A stored fraction is still readable as an integer; 12.75 loses its fraction and gives 12.
    EXPECT_EQ(store()->getIntegerForKey("d"), 12);
}

TEST_F(SettingsStoreTest, ConcurrentWritersKeepEveryValue) {
    constexpr int kThreads = 8;
    constexpr int kWrites = 250;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([this, t] {
            for (int i = 0; i < kWrites; ++i) {
                // The thread and loop numbers make each key unique, 8 x 250 = 2000 in all, so a
                // lost write shows as a missing key. The "shared" key is the contested one.
                store()->setIntegerForKey("t" + std::to_string(t) + "_" + std::to_string(i), i);
                store()->setIntegerForKey("shared", t);
                (void)store()->getIntegerForKey("shared");
            }
        });
    // The threads must be finished before reopen() destroys the instance they are using.
    for (auto& th : threads) th.join();
    reopen();
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kWrites; ++i)
            ASSERT_EQ(store()->getIntegerForKey("t" + std::to_string(t) + "_" + std::to_string(i), -1), i)
                << t << " " << i;
    // Which thread wrote last is not determined, so 0 to 7 are all accepted. The default of -1
    // would mean that the key was lost.
    int shared = store()->getIntegerForKey("shared", -1);
    EXPECT_GE(shared, 0);
    EXPECT_LT(shared, kThreads);
}

// A child process writes a long value over and over and reports each write
// that returned; it is killed mid-stream. The store must open with a whole
// value no older than the last reported one.
TEST_F(SettingsStoreTest, KilledWriterLeavesTheLastCompleteValue) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const std::string path = storePath();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With its copy of the read end closed, the child's write fails once the parent is gone,
        // which ends the otherwise endless loop.
        close(pipeFds[0]);
        // A connection of the child's own; nothing is shared with the parent.
        SettingsStore::setStorePath(path);
        SettingsStore* s = SettingsStore::getInstance();
        for (int i = 1;; ++i) {
            // The filler letter changes from one round to the next, so a value mixed from two
            // writes would not match. Round 57 uses 57 % 26 = 5, the letter f.
            std::string value = std::to_string(i) + ":" + std::string(20000, static_cast<char>('a' + i % 26));
            s->setStringForKey("player_data", value);
            // The number is sent only after the write has returned, so a number in the pipe stands
            // for a finished save. _exit leaves without running the exit handlers inherited from
            // the test process.
            if (write(pipeFds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(1);
        }
    }
    // The parent must close its own write end, or the draining loop below would never see the end
    // of the pipe.
    close(pipeFds[1]);
    int last = 0, n = 0;
    while (last < 40 && read(pipeFds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = n;
    kill(child, SIGKILL);
    int status = 0;
    // Once the child has been reaped no further reports can arrive. The loop below then empties
    // the pipe, and last ends as the final reported number.
    waitpid(child, &status, 0);
    while (read(pipeFds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = n;
    close(pipeFds[0]);
    // Rules out a child that left by itself through _exit(1), in which case nothing was
    // interrupted.
    ASSERT_TRUE(WIFSIGNALED(status));

    std::string value = store()->getStringForKey("player_data");
    size_t colon = value.find(':');
    ASSERT_NE(colon, std::string::npos) << value.substr(0, 40);
    int index = std::stoi(value.substr(0, colon));
    EXPECT_GE(index, last);
    // One write may have finished without its report getting out. If the last report was 57, the
    // store may hold 57 or 58.
    EXPECT_LE(index, last + 1);
    EXPECT_EQ(value.substr(colon + 1), std::string(20000, static_cast<char>('a' + index % 26)));
}

TEST_F(SettingsStoreTest, CorruptFileIsSetAsideNotTruncated) {
    SettingsStore::destroyInstance();
    const std::string garbage(8192, 'x');
    {
        // The inner scope closes the stream, so all bytes are in the file before the store opens
        // it.
        std::ofstream out(storePath(), std::ios::binary);
        out << garbage;
    }
    store()->setIntegerForKey("game_level", 4);
    EXPECT_EQ(store()->getIntegerForKey("game_level"), 4);
    EXPECT_EQ(engine::LogCapture::count("moved aside"), 1u);
    const std::string aside = storePath() + ".corrupt-1";
    ASSERT_TRUE(fs::exists(aside));
    std::ifstream in(aside, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, garbage);
}

TEST_F(SettingsStoreTest, DamagedPagesAreSetAside) {
    store()->setStringForKey("a", std::string(50000, 'q'));
    SettingsStore::destroyInstance();
    // Overwrite part of the file after the header with noise.
    {
        std::fstream f(storePath(), std::ios::in | std::ios::out | std::ios::binary);
        // The start of the file stays intact, so the damage lies deeper than the header. The
        // 50000-byte value makes the file longer than the 12288 bytes where the noise ends.
        f.seekp(4096);
        std::string noise(8192, '\x5a');
        f.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }
    // A left-over log could supply good copies of the damaged pages and hide the noise.
    fs::remove(storePath() + "-wal");
    EXPECT_FALSE(store()->hasKey("a"));
    store()->setBoolForKey("fresh", true);
    EXPECT_TRUE(store()->getBoolForKey("fresh"));
    EXPECT_TRUE(fs::exists(storePath() + ".corrupt-1"));
    EXPECT_TRUE(engine::LogCapture::contains("SettingsStore: store"));
}

// A batch lands whole or not at all, whichever of its writes a fault stops.
TEST_F(SettingsStoreTest, ABatchLandsWholeOrNotAtAll) {
    using Fault = SettingsStore::WriteFault;
    for (Fault fault : {Fault::FAIL, Fault::KILL}) {
        SCOPED_TRACE(fault == Fault::FAIL ? "failed write" : "killed store");
        reopen();
        // Puts the old pair back in each round, because the previous round ends with the new one
        // stored.
        ASSERT_TRUE(store()->setStringsForKeys({{"text", "old"}, {"sum", "old-sum"}}));
        SettingsStore::setWriteFaultHook(
            [fault](const std::string& key) { return key == "sum" ? fault : Fault::NONE; });
        EXPECT_FALSE(store()->setStringsForKeys({{"text", "new"}, {"sum", "new-sum"}}));
        // Removed before the next write, so a refusal from here on comes from the state of the
        // store and not from the hook.
        SettingsStore::setWriteFaultHook(nullptr);
        // A failed write stops only itself; a killed store takes nothing more.
        store()->setStringForKey("after", "x");
        EXPECT_EQ(store()->hasKey("after"), fault == Fault::FAIL);
        reopen();
        EXPECT_EQ(store()->getStringForKey("text"), "old");
        EXPECT_EQ(store()->getStringForKey("sum"), "old-sum");
        // The FAIL round stores this key, and the KILL round expects it to be absent, so it must
        // not carry over.
        store()->deleteValueForKey("after");
        ASSERT_TRUE(store()->setStringsForKeys({{"text", "new"}, {"sum", "new-sum"}}));
        reopen();
        EXPECT_EQ(store()->getStringForKey("text"), "new");
        EXPECT_EQ(store()->getStringForKey("sum"), "new-sum");
    }
}

TEST_F(SettingsStoreTest, AKilledStoreDropsSingleWritesAndDeletesUntilReopened) {
    store()->setStringForKey("kept", "1");
    SettingsStore::setWriteFaultHook([](const std::string& key) {
        return key == "fatal" ? SettingsStore::WriteFault::KILL : SettingsStore::WriteFault::NONE;
    });
    store()->setStringForKey("before", "1");
    store()->setStringForKey("fatal", "1");
    // The hook lets this key through; it is dropped because the write before it killed the store.
    // The delete that follows must be dropped too, which is why "kept" is still there at the end.
    store()->setStringForKey("later", "1");
    store()->deleteValueForKey("kept");
    SettingsStore::setWriteFaultHook(nullptr);
    // Repeated without a hook: clearing the hook does not revive the store, reopening does.
    store()->setStringForKey("later", "1");
    reopen();
    EXPECT_TRUE(store()->hasKey("before"));
    EXPECT_FALSE(store()->hasKey("fatal"));
    EXPECT_FALSE(store()->hasKey("later"));
    EXPECT_TRUE(store()->hasKey("kept"));
    store()->setStringForKey("later", "1");
    EXPECT_TRUE(store()->hasKey("later"));
}

TEST_F(SettingsStoreTest, ExplicitPathIsUsed) {
    SettingsStore::destroyInstance();
    // The test does not create the "other" directory, so the store has to make it before opening
    // the file.
    SettingsStore::setStorePath(tempDir() + "/other/prefs.sqlite");
    store()->setIntegerForKey("x", 1);
    EXPECT_TRUE(fs::exists(tempDir() + "/other/prefs.sqlite"));
    EXPECT_FALSE(fs::exists(storePath()));
}

}  // namespace

namespace {

// The file is a sound SQLite database with a table of the expected name, so the difference lies in
// its columns alone. Such a file must be kept under another name and a new store started.
TEST_F(SettingsStoreTest, ForeignDatabaseWithAnotherSettingsTableIsSetAside) {
    SettingsStore::destroyInstance();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storePath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings (name TEXT); INSERT INTO settings VALUES ('x');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    store()->setStringForKey("k", "v");
    EXPECT_EQ(store()->getStringForKey("k"), "v");
    EXPECT_TRUE(fs::exists(storePath() + ".corrupt-1"));
}

// SQLite's default file system with its sleeps counted: a connection that
// waits out a lock sleeps in its busy handler. Registered as the default, so
// connections opened while it lives use it.
class SleepCountingVfs {
public:
    SleepCountingVfs() {
        // Looked up before registering, while the default is still the real file system. Otherwise
        // base_ could be this wrapper and sleep() would call itself.
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "sleep-counting";
        vfs_.xSleep = &SleepCountingVfs::sleep;
        sleeps_ = 0;
        // The 1 makes it the default. SQLite keeps the pointer and does not copy the struct, so
        // vfs_ must stay in place while it is registered.
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~SleepCountingVfs() { sqlite3_vfs_unregister(&vfs_); }
    int sleeps() const { return sleeps_; }

private:
    // xSleep is a plain function pointer without an object, so the state lives in static members
    // and just one instance can be in use at a time.
    static int sleep(sqlite3_vfs*, int microseconds) {
        ++sleeps_;
        return base_->xSleep(base_, microseconds);
    }
    static sqlite3_vfs* base_;
    static sqlite3_vfs vfs_;
    // Atomic because the waiting thread counts up while the test thread polls.
    static std::atomic<int> sleeps_;
};
sqlite3_vfs* SleepCountingVfs::base_ = nullptr;
sqlite3_vfs SleepCountingVfs::vfs_;
std::atomic<int> SleepCountingVfs::sleeps_{0};

// A store another process holds locked is waited for, not taken for a bad file.
TEST_F(SettingsStoreTest, LockedStoreIsWaitedFor) {
    store()->setIntegerForKey("game_level", 9);
    SettingsStore::destroyInstance();
    // Created after the old instance is gone and before the reader opens a new one, so that the
    // reader's connection goes through the counter.
    SleepCountingVfs counting;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storePath().c_str(), &db), SQLITE_OK);
    // An exclusive lock keeps readers out as well, so a plain read has to wait.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    std::atomic<bool> done{false};
    // A plain int is enough, since the test reads it only after join().
    int level = -1;
    std::thread reader([&] {
        level = store()->getIntegerForKey("game_level");
        done = true;
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Ends at the first counted sleep, when the reader finishes early, or after ten seconds, so a
    // store that does not wait fails the test instead of hanging it.
    while (counting.sleeps() == 0 && !done && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GT(counting.sleeps(), 0) << "the read never waited for the lock";
    EXPECT_FALSE(done) << "the read returned while the store was locked";
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    // In exclusive locking mode the commit alone keeps the file lock; closing the connection
    // releases it and lets the reader go on.
    sqlite3_close(db);
    reader.join();
    EXPECT_EQ(level, 9);
    EXPECT_FALSE(fs::exists(storePath() + ".corrupt-1"));
    SettingsStore::destroyInstance();  // its connection uses the counting file system
}

}  // namespace
