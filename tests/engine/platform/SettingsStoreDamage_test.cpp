/*
 * Puts SettingsStore in front of values that do not fit the type asked for, damaged or left-over
 * journals, and files that lost records, then checks both the answer and the log. The fixture
 * points the store at a file in the test's temporary directory, and the next store() call after
 * destroyInstance() opens whatever file the path then names. Tests that swap or edit files
 * therefore follow one order: drop the instance, set the path or change the file, then read
 * through store(). LogCapture is cleared just before the reads whose messages matter.
 */
#include "engine/platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "support/EngineTest.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::SettingsStore;

namespace {

class SettingsStoreDamageTest : public velmora_test::EngineTest {
protected:
    // The base goes first because storePath() builds on its tempDir(). The old instance is dropped
    // before the path changes, so the next getInstance() opens the new file.
    void SetUp() override {
        EngineTest::SetUp();
        SettingsStore::destroyInstance();
        SettingsStore::setStorePath(storePath());
    }
    void TearDown() override {
        SettingsStore::destroyInstance();
        SettingsStore::setStorePath("");
        EngineTest::TearDown();
    }
    SettingsStore* store() { return SettingsStore::getInstance(); }
    std::string storePath() const { return tempDir() + "/settings.sqlite"; }

    // The files of a store as a killed process leaves them: copied while the
    // store is still open, journals included.
    std::string copyAsKilled(const std::string& from, const std::string& dir) {
        fs::create_directories(dir);
        const std::string to = dir + "/settings.sqlite";
        // The empty suffix stands for the database file itself. Journals that do not exist are
        // skipped, so the copy has the same set of files as the source. copy_file throws when the
        // target exists, so each copy needs a fresh directory.
        for (const char* suffix : {"", "-wal", "-journal", "-shm"}) {
            if (fs::exists(from + suffix)) fs::copy_file(from + suffix, to + suffix);
        }
        return to;
    }

    // Overwrites everything after a journal's header with noise.
    static void damageJournals(const std::string& db) {
        for (const char* suffix : {"-wal", "-journal"}) {
            const std::string path = db + suffix;
            // A file of 32 bytes or fewer has nothing behind the header to damage, and the
            // unsigned subtraction below would wrap for a shorter one.
            if (!fs::exists(path) || fs::file_size(path) <= 32) continue;
            // Opening for both in and out keeps the existing contents; out alone would truncate
            // the file and lose the header.
            std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(32);
            const std::string noise(static_cast<size_t>(fs::file_size(path) - 32), '\x5a');
            f.write(noise.data(), static_cast<std::streamsize>(noise.size()));
        }
    }

    // A failed ASSERT leaves this helper and not the calling test, which goes on with the failure
    // recorded.
    static void exec(sqlite3* db, const char* sql) {
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    }
};

// Numbers that parse as text but are no value of the type asked for.
TEST_F(SettingsStoreDamageTest, NumbersThatDoNotFitReadAsTheDefault) {
    struct Case {
        const char* stored;
        bool fitsInt;
        bool fitsInt64;
        bool fitsFloat;
        bool fitsDouble;
    };
    // Rows sit on both sides of the type limits. 2147483648 is one more than the largest 32-bit
    // int, 9223372036854775808 is 2^63 and so one more than the largest int64_t, and 1e39 exceeds
    // the largest float, about 3.4e38, but not the largest double.
    const Case cases[] = {
        {"nan", false, false, false, false},
        {"inf", false, false, false, false},
        {"-inf", false, false, false, false},
        {"1e300", false, false, false, true},
        {"-1e300", false, false, false, true},
        {"1e400", false, false, false, false},
        {"2147483648", false, true, true, true},
        {"-2147483649", false, true, true, true},
        {"9223372036854775808", false, false, true, true},
        {"9.3e18", false, false, true, true},
        {"1e39", false, false, false, true},
        {"2147483647", true, true, true, true},
        {"-12.75", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store()->setStringForKey("game_level", c.stored);
        // Cleared after the write, so the count below covers just the four reads.
        LogCapture::clear();
        const int i = store()->getIntegerForKey("game_level", 7);
        const int64_t i64 = store()->getInt64ForKey("game_level", 7);
        const float f = store()->getFloatForKey("game_level", 7.f);
        const double d = store()->getDoubleForKey("game_level", 7.0);
        const double asDouble = std::strtod(c.stored, nullptr);
        // The cast happens only when the value fits, since converting an out-of-range double to
        // int is undefined. It drops the fraction, so -12.75 is expected as -12.
        EXPECT_EQ(i, c.fitsInt ? static_cast<int>(asDouble) : 7);
        if (!c.fitsInt64) {
            EXPECT_EQ(i64, 7);
        }
        EXPECT_FLOAT_EQ(f, c.fitsFloat ? static_cast<float>(asDouble) : 7.f);
        EXPECT_DOUBLE_EQ(d, c.fitsDouble ? asDouble : 7.0);
        // Each refused read must log one line. For 1e39 the int, int64 and float reads are refused
        // and the double one is not, so 1 + 1 + 1 + 0 gives 3 lines.
        const size_t unfit = !c.fitsInt + !c.fitsInt64 + !c.fitsFloat + !c.fitsDouble;
        EXPECT_EQ(LogCapture::count("game_level"), unfit);
    }
}

TEST_F(SettingsStoreDamageTest, TheLineNamesTheKeyNeverTheValue) {
    // About 1.2e308: a valid double but far outside int, so the integer read is refused and logs.
    // The later search uses just the leading digits, which also catches a value logged in part.
    store()->setStringForKey("session_token", "123456789e300");
    LogCapture::clear();
    EXPECT_EQ(store()->getIntegerForKey("session_token", -1), -1);
    EXPECT_TRUE(LogCapture::contains("session_token"));
    EXPECT_FALSE(LogCapture::contains("123456789"));
}

// Unlike a number out of range, text that does not parse as a number gives the default without a
// log line, even when it contains digits.
TEST_F(SettingsStoreDamageTest, TextThatIsNoNumberStaysQuiet) {
    store()->setStringForKey("name", "Anon123");
    LogCapture::clear();
    EXPECT_EQ(store()->getIntegerForKey("name", 4), 4);
    EXPECT_EQ(LogCapture::count("name"), 0u);
}

// A process killed after several saves, its journal damaged on the way back.
TEST_F(SettingsStoreDamageTest, ADamagedJournalAfterSeveralSavesKeepsTheLastSave) {
    for (int i = 1; i <= 12; ++i) {
        store()->setStringForKey("player_data", "save " + std::to_string(i) + std::string(3000, 'p'));
        store()->setIntegerForKey("game_level", i);
    }
    // Copied while the instance is still open, because a clean close may finish or remove the
    // journal that the test wants to damage.
    const std::string copy = copyAsKilled(storePath(), tempDir() + "/killed");
    damageJournals(copy);
    SettingsStore::destroyInstance();
    SettingsStore::setStorePath(copy);
    // The eighth character is the first of the filler, so the match shows the number ended at 12
    // and the padding followed it.
    EXPECT_EQ(store()->getStringForKey("player_data").substr(0, 8), "save 12p");
    EXPECT_EQ(store()->getIntegerForKey("game_level"), 12);
}

// A store an older build left in write-ahead-log mode, process killed: the
// log is folded into the file on the first opening, and kept there.
TEST_F(SettingsStoreDamageTest, AStoreLeftInLogModeIsFoldedInWhole) {
    const std::string old = tempDir() + "/old/settings.sqlite";
    fs::create_directories(tempDir() + "/old");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(old.c_str(), &db), SQLITE_OK);
    exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value TEXT);");
    // With automatic checkpoints off, SQLite leaves the inserts below in the log instead of moving
    // them into the main file.
    exec(db, "PRAGMA wal_autocheckpoint=0;");
    for (int i = 0; i < 20; ++i) {
        const std::string sql = "INSERT OR REPLACE INTO settings VALUES ('k" + std::to_string(i) +
                                "', 'v" + std::to_string(i) + "');";
        exec(db, sql.c_str());
    }
    // The copy comes before sqlite3_close, since closing the last connection folds the log in and
    // deletes it. The assertion below confirms that the copy still has one.
    const std::string copy = copyAsKilled(old, tempDir() + "/killed");
    sqlite3_close(db);
    ASSERT_TRUE(fs::exists(copy + "-wal"));

    SettingsStore::destroyInstance();
    SettingsStore::setStorePath(copy);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(store()->getStringForKey("k" + std::to_string(i)), "v" + std::to_string(i));
    SettingsStore::destroyInstance();
    // The file alone now holds every record.
    fs::remove(copy + "-wal");
    fs::remove(copy + "-shm");
    // k19 was inserted last, so it would be among the first to go missing if the log had been
    // folded in partly.
    EXPECT_EQ(store()->getStringForKey("k19"), "v19");
}

TEST_F(SettingsStoreDamageTest, AStoreThatComesBackSmallerIsLogged) {
    for (int i = 0; i < 5; ++i) store()->setIntegerForKey("k" + std::to_string(i), i);
    SettingsStore::destroyInstance();
    LogCapture::clear();
    // The first call after the instance was dropped reopens the file. It holds the same five
    // records as at closing, so no loss may be reported.
    EXPECT_EQ(store()->getIntegerForKey("k4", -1), 4);
    EXPECT_FALSE(LogCapture::contains("records where it had"));

    // Records lost behind the store's back, as a discarded log loses them.
    SettingsStore::destroyInstance();
    // A connection of the test's own deletes two of five records while no instance is open, so the
    // store cannot have counted the deletions. The next opening finds 3 where it remembers 5.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storePath().c_str(), &db), SQLITE_OK);
    exec(db, "DELETE FROM settings WHERE key IN ('k3', 'k4');");
    sqlite3_close(db);
    LogCapture::clear();
    EXPECT_EQ(store()->getIntegerForKey("k4", -1), -1);
    EXPECT_TRUE(LogCapture::contains("opened with 3 records where it had 5"));

    // Logged once: the smaller store is what it holds now.
    SettingsStore::destroyInstance();
    LogCapture::clear();
    // Reading a surviving key triggers the third opening. Silence here shows that the remembered
    // count came down to 3 at the previous one.
    EXPECT_EQ(store()->getIntegerForKey("k2", -1), 2);
    EXPECT_FALSE(LogCapture::contains("records where it had"));
}

TEST_F(SettingsStoreDamageTest, DeletingKeysIsNoLoss) {
    for (int i = 0; i < 4; ++i) store()->setIntegerForKey("k" + std::to_string(i), i);
    // Deletions made through the store must lower the remembered count as well: four records less
    // two leaves two, which is what the reopening finds.
    store()->deleteValueForKey("k0");
    store()->deleteValueForKey("k1");
    SettingsStore::destroyInstance();
    LogCapture::clear();
    EXPECT_EQ(store()->getIntegerForKey("k3", -1), 3);
    EXPECT_FALSE(LogCapture::contains("records where it had"));
}

}  // namespace
