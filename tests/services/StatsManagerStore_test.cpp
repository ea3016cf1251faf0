/*
 * Follows events from the pending queue into the stats2 table of stats.db and back. count() queues
 * an event, batchSaveToDB() or the save timer moves the queue to the table, and readStatsFromDB()
 * returns rows; storedRows() reads the file directly, so writing is judged apart from the
 * manager's own reading. Destroying the instance stands for a restart, as the next use makes a new
 * one on the same file. The later tests damage or block the file and expect the old store to be
 * kept under another name with one log line, and a fresh one to take the events.
 */
#include "services/StatsManager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "services/QAPIHelper.h"
#include "tests/game/model/PlayerFixture.h"

namespace {

// The members follow the column order of the select in storedRows(), which fills them by position.
struct Row {
    int id;
    std::string name;
    std::string json;
    int timeStamp;
    int priority;
};

// The rows of stats.db, read over a connection of the test's own.
std::vector<Row> storedRows() {
    std::vector<Row> rows;
    sqlite3* db = nullptr;
    // Read-only opening never creates the file, so a store that does not exist yet gives an empty
    // list and leaves no new file behind.
    if (sqlite3_open_v2(StatsManager::getDBPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        // SQLite can hand out a connection even when opening fails, and it must be closed too;
        // closing null does nothing.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    // If the table is missing, preparing fails, st stays null and the list is empty; finalizing
    // null is harmless.
    if (sqlite3_prepare_v2(db, "select id, statsName, statsDataJson, timeStamp, priority from stats2 order by id",
                           -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            // SQLite's text pointers last only until the next step, so the texts are copied into
            // strings here.
            rows.push_back({sqlite3_column_int(st, 0),
                            reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                            reinterpret_cast<const char*>(sqlite3_column_text(st, 2)),
                            sqlite3_column_int(st, 3), sqlite3_column_int(st, 4)});
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// The files kept aside, by name.
std::vector<std::string> keptAside(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string file = entry.path().filename().string();
        // Matches names that start with the prefix. A journal kept beside a damaged store is left
        // out, so one store set aside counts once.
        if (file.rfind("stats.db.damaged-", 0) == 0 && file.find("-journal") == std::string::npos)
            out.push_back(file);
    }
    return out;
}

// Counts the lines captured since the log was last cleared, which is why some tests clear it just
// before the step they judge.
size_t setAsideLines() { return engine::LogCapture::count("stats.db is damaged or cannot be opened; kept as"); }

class StatsManagerStoreTest : public velmora_test::PlayerFixture {
protected:
    StatsManager* stats() { return StatsManager::getInstance(); }
    void countOne(const std::string& counter) {
        StatsManager::count(counter, "", "", "", "", "", 0, "", "", 1);
    }
};

TEST_F(StatsManagerStoreTest, TheSaveTimerMovesEventsToTheTableEveryFourSeconds) {
    stats();  // the timers start with the instance
    countOne("first");
    // The first save is due at 4 seconds: 3.8 stops short of it, and the 0.4 below goes on to 4.2.
    advance(3.8);
    EXPECT_TRUE(storedRows().empty());
    EXPECT_EQ(stats()->pendingRecords().size(), 1u);
    advance(0.4);
    auto rows = storedRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "count");
    EXPECT_EQ(rows[0].timeStamp, kNow);
    EXPECT_EQ(rows[0].priority, 1);
    EXPECT_EQ(QAPIHelper::stringToJson(rows[0].json)["counter"], "first");
    EXPECT_TRUE(stats()->pendingRecords().empty());

    countOne("second");
    // This reaches 8.2 seconds in all, past the second tick at 8.
    advance(4.0);
    EXPECT_EQ(storedRows().size(), 2u);
}

TEST_F(StatsManagerStoreTest, ValuesAreBoundNotSpliced) {
    // Pasted into an SQL text, this would close the string and drop the table; the quote and
    // backslash at its end test the JSON escaping as well.
    const std::string hostile = "x'); drop table stats2; --\"\\";
    StatsManager::count(hostile, hostile, "", "", "", "", 0, "", "", 1);
    stats()->batchSaveToDB(0);
    auto rows = storedRows();
    ASSERT_EQ(rows.size(), 1u);
    rapidjson::Document doc = QAPIHelper::stringToJson(rows[0].json);
    EXPECT_EQ(doc["counter"], hostile.c_str());
    EXPECT_EQ(doc["kingdom"], hostile.c_str());
}

TEST_F(StatsManagerStoreTest, RowsSurviveARestart) {
    countOne("a");
    countOne("b");
    stats()->batchSaveToDB(0);
    StatsManager::destroyInstance();
    std::vector<StatsManager::StatsRecord> read;
    // After the list come the row limit, the lowest and highest priority, and the start and end of
    // the time range. These values take in all rows the tests store.
    stats()->readStatsFromDB(read, 40, 1, 6, 0, 2147483647);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].data["counter"], "a");
    EXPECT_EQ(read[1].data["counter"], "b");
    EXPECT_LT(read[0].id, read[1].id);
}

TEST_F(StatsManagerStoreTest, ReadingOrdersByPriorityThenTimeAndHonoursItsBounds) {
    // Counted in an order that is neither by priority nor by time. The p6 event is the oldest of
    // all but must come last, since priority is compared first and time only within one priority.
    struct E {
        const char* counter;
        int at;
        int priority;
    } events[] = {{"late-p1", 300, 1}, {"early-p2", 100, 2}, {"early-p1", 100, 1}, {"p6", 50, 6}};
    for (const E& e : events) {
        setNow(kNow + e.at);
        StatsManager::count(e.counter, "", "", "", "", "", 0, "", "", e.priority);
    }
    stats()->batchSaveToDB(0);
    auto names = [](const std::vector<StatsManager::StatsRecord>& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(r.data["counter"].GetString());
        return out;
    };
    std::vector<StatsManager::StatsRecord> all;
    stats()->readStatsFromDB(all, 40, 1, 6, 0, 2147483647);
    EXPECT_EQ(names(all), (std::vector<std::string>{"early-p1", "late-p1", "early-p2", "p6"}));
    std::vector<StatsManager::StatsRecord> two;
    // The limit applies after sorting: the result is the two events of priority 1, not the two
    // stored first.
    stats()->readStatsFromDB(two, 2, 1, 6, 0, 2147483647);
    EXPECT_EQ(names(two), (std::vector<std::string>{"early-p1", "late-p1"}));
    // Bounds given the wrong way round or below their floor still read.
    std::vector<StatsManager::StatsRecord> swapped;
    stats()->readStatsFromDB(swapped, 40, -3, 1, kNow + 200, -5);
    EXPECT_TRUE(swapped.empty()) << "time to below time from reads nothing";
    std::vector<StatsManager::StatsRecord> p1;
    // The lower bounds lie below what any row has and shut nothing out; the upper priority of 1
    // leaves out p2 and p6.
    stats()->readStatsFromDB(p1, 40, 0, 1, -10, 2147483647);
    EXPECT_EQ(names(p1), (std::vector<std::string>{"early-p1", "late-p1"}));
}

TEST_F(StatsManagerStoreTest, ResetForgetsEverythingAndKeepsLaterEvents) {
    countOne("stored");
    stats()->batchSaveToDB(0);
    // One event is in the table and one still in the queue, so the reset has to empty both.
    countOne("pending");
    stats()->resetStats();
    EXPECT_TRUE(storedRows().empty());
    EXPECT_TRUE(stats()->pendingRecords().empty());

    countOne("after reset");
    // Long enough for one save tick, so the timer is shown to run on after the reset.
    advance(4.1);
    auto rows = storedRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(QAPIHelper::stringToJson(rows[0].json)["counter"], "after reset");
    // Ids keep rising across the reset.
    EXPECT_GT(rows[0].id, 1);
}

TEST_F(StatsManagerStoreTest, ADamagedDatabaseIsSetAsideAndAFreshOneMade) {
    {
        std::ofstream out(StatsManager::getDBPath(), std::ios::binary);
        // These bytes lack the header of an SQLite file, so the store cannot be read as a
        // database.
        out << std::string(4096, 'x');
    }
    countOne("kept flowing");
    stats()->batchSaveToDB(0);
    auto rows = storedRows();
    // The event whose save met the damage is in the fresh store.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(setAsideLines(), 1u);
    // Within this test the name hides the keptAside() function above.
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(tempDir())) {
        std::string file = entry.path().filename().string();
        if (file.rfind("stats.db.damaged-", 0) == 0) {
            keptAside = true;
            // The full size shows that the damaged file was moved and not cut short or rewritten.
            EXPECT_EQ(std::filesystem::file_size(entry.path()), 4096u);
        }
    }
    EXPECT_TRUE(keptAside);
}

// One page of the table zeroed (a torn write, a bad sector): the store is
// set aside at the next start with one log line, and events go on flowing.
TEST_F(StatsManagerStoreTest, AZeroedPageIsFoundAtTheNextStart) {
    // The padding alone is 200 times 200, or 40000 bytes, about ten pages of 4096, so the page
    // zeroed below at bytes 12288 to 16383 lies within the file.
    for (int i = 0; i < 200; ++i) countOne("old-" + std::to_string(i) + std::string(200, 'x'));
    stats()->batchSaveToDB(0);
    ASSERT_EQ(storedRows().size(), 200u);
    // The instance is closed before the file changes, so the damage is met on opening.
    StatsManager::destroyInstance();
    {
        // Opened for reading and writing, the file keeps its content; only the bytes written over
        // change.
        std::fstream file(StatsManager::getDBPath(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(4096 * 3);  // a leaf of the table, past the schema page
        file.write(std::string(4096, '\0').data(), 4096);
    }
    engine::LogCapture::clear();
    countOne("after the damage");
    stats()->batchSaveToDB(0);
    std::vector<StatsManager::StatsRecord> read;
    stats()->readStatsFromDB(read, 40, 1, 6, 0, 2147483647);
    // The 200 old rows are not carried over; they stay in the file set aside.
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].data["counter"], "after the damage");
    EXPECT_EQ(setAsideLines(), 1u);
    EXPECT_EQ(keptAside(tempDir()).size(), 1u);
}

// Damage met while running: the events being saved go into the new store.
TEST_F(StatsManagerStoreTest, AStoreDamagedWhileRunningIsReplacedWithoutLosingTheSave) {
    countOne("before");
    stats()->batchSaveToDB(0);
    {
        // The added in flag keeps the file from being emptied on opening, so its first 8192 bytes
        // are overwritten.
        std::ofstream out(StatsManager::getDBPath(), std::ios::binary | std::ios::in);
        out << std::string(8192, 'x');  // in place: the open connection reads it
    }
    engine::LogCapture::clear();
    countOne("saved across the damage");
    stats()->batchSaveToDB(0);
    auto rows = storedRows();
    // The row "before" went aside with the damaged file, while the event being saved was written
    // to the new one.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(QAPIHelper::stringToJson(rows[0].json)["counter"], "saved across the damage");
    EXPECT_EQ(setAsideLines(), 1u);
    countOne("next");
    stats()->batchSaveToDB(0);
    EXPECT_EQ(storedRows().size(), 2u);
    EXPECT_EQ(setAsideLines(), 1u) << "the fresh store is used from then on";
}

TEST_F(StatsManagerStoreTest, AFolderInPlaceOfTheStoreIsSetAside) {
    // A folder under the store's name cannot be opened as a database file. It is renamed like a
    // damaged file, and keptAside() lists it the same way.
    std::filesystem::create_directories(StatsManager::getDBPath());
    countOne("kept");
    stats()->batchSaveToDB(0);
    ASSERT_EQ(storedRows().size(), 1u);
    EXPECT_EQ(setAsideLines(), 1u);
    EXPECT_EQ(keptAside(tempDir()).size(), 1u);
}

TEST_F(StatsManagerStoreTest, WhereNoStoreCanBeMadeEventsAreDroppedQuietly) {
    // A writable folder below a plain file: no folder, no store can be made there.
    std::ofstream(tempDir() + "/plain-file") << "x";
    // Changed before the instance is dropped, so the next use opens its store under the new path.
    engine::FileUtils::getInstance()->setWritablePath(tempDir() + "/plain-file/deeper/");
    StatsManager::destroyInstance();  // opened again there
    countOne("lost");
    stats()->batchSaveToDB(0);
    EXPECT_TRUE(engine::LogCapture::contains("openDB: open database failed"));
    // The queue is emptied though nothing was stored, so events do not pile up in memory.
    EXPECT_TRUE(stats()->pendingRecords().empty());
    std::vector<StatsManager::StatsRecord> read;
    stats()->readStatsFromDB(read, 40, 1, 6, 0, 2147483647);
    EXPECT_TRUE(read.empty());
    stats()->batchSendToQTrack(10);  // finds nothing, sends nothing
    EXPECT_FALSE(stats()->isWaitingForUpload());
}

}  // namespace
