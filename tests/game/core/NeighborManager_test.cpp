/*
 * Checks the neighbour store against the SQLite file behind it: gift cool-down, duplicates,
 * awkward ids, reset and recovery from a damaged file. The tests share one static instance, and
 * reopen() drops it and builds another, so what is found afterwards must have come from disk.
 * rowsFor() reads the contacts table over a connection of its own, which tells stored rows apart
 * from what the instance holds in memory.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "game/core/NeighborManager.h"
#include "tests/game/model/PlayerFixture.h"

namespace {

class NeighborManagerTest : public velmora_test::PlayerFixture {
protected:
    // The static instance would outlive the test, so it is dropped before the base fixture is torn
    // down.
    void TearDown() override {
        NeighborManager::destroyInstance();
        PlayerFixture::TearDown();
    }
    NeighborManager* store() { return NeighborManager::InitList(); }
    // Pointers taken from the store before this call must not be used after it.
    NeighborManager* reopen() {
        NeighborManager::destroyInstance();
        return NeighborManager::InitList();
    }
    // Gives -1 when the query can't be prepared or run, so a missing table is not mistaken for an
    // id with 0 rows.
    int rowsFor(const std::string& id) {
        sqlite3* db = nullptr;
        sqlite3_open(NeighborManager::getDBPath().c_str(), &db);
        sqlite3_stmt* s = nullptr;
        int n = -1;
        if (sqlite3_prepare_v2(db, "select count(*) from contacts where uniqId = ?", -1, &s, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(s, 1, id.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(s) == SQLITE_ROW) n = sqlite3_column_int(s, 0);
        }
        // Finalized first, because sqlite3_close refuses a connection that still has a statement.
        sqlite3_finalize(s);
        sqlite3_close(db);
        return n;
    }
};

TEST_F(NeighborManagerTest, TheCoolDownAtAndAroundItsEdge) {
    ASSERT_EQ(store()->addNeighbor(Neighbor("peer", 1, 0)), 0);
    EXPECT_TRUE(store()->canGetGift("peer"));
    EXPECT_EQ(store()->getTimeTillNextGift("peer"), -1);
    // The wait is 28800 seconds, so 100 seconds after a gift 28700 are left. At exactly 28800
    // there is 0 left but still no gift; one second later the answers turn to yes and -1.
    struct Case {
        int secondsAgo;
        bool may;
        int left;
    } cases[] = {{0, false, 28800}, {100, false, 28700}, {28799, false, 1},
                 {28800, false, 0},  {28801, true, -1}};
    for (const Case& c : cases) {
        // The answer is false even though the time is stored, as the two checks below show.
        EXPECT_FALSE(store()->setGiftTS("peer", now() - c.secondsAgo)) << c.secondsAgo;
        EXPECT_EQ(store()->canGetGift("peer"), c.may) << c.secondsAgo;
        EXPECT_EQ(store()->getTimeTillNextGift("peer"), c.left) << c.secondsAgo;
    }
}

TEST_F(NeighborManagerTest, AnUnknownIdMayAlwaysBeGifted) {
    EXPECT_TRUE(store()->canGetGift("nobody"));
    EXPECT_EQ(store()->getTimeTillNextGift("nobody"), -1);
    EXPECT_EQ(store()->getNeighbor("nobody"), nullptr);
    EXPECT_FALSE(store()->isNeighbor("nobody"));
}

TEST_F(NeighborManagerTest, ADuplicateIsRefusedAndLeavesOneRow) {
    EXPECT_EQ(store()->addNeighbor(Neighbor("555", 4, 0)), 0);
    EXPECT_EQ(store()->addNeighbor(Neighbor("555", 9, 0)), -1);
    EXPECT_EQ(rowsFor("555"), 1);
    ASSERT_NE(store()->getNeighbor("555"), nullptr);
    EXPECT_EQ(store()->getNeighbor("555")->getLevel(), 4);
}

TEST_F(NeighborManagerTest, AnIdWithQuotesAndASemicolonIsStoredAndFoundAgain) {
    // Pasted into SQL text, this id would end the string early; it must come back unchanged.
    const std::string id = "a\"b'; DROP TABLE contacts; --";
    ASSERT_EQ(store()->addNeighbor(Neighbor(id, 2, 0)), 0);
    EXPECT_FALSE(store()->setGiftTS(id, now()));
    NeighborManager* again = reopen();
    ASSERT_TRUE(again->isNeighbor(id));
    EXPECT_EQ(again->getNeighbor(id)->getUniqId(), id);
    EXPECT_EQ(again->getNeighbor(id)->getLastGiftTS(), now());
}

TEST_F(NeighborManagerTest, AReopenKeepsLevelsAndGiftTimesAndStartsNewOnesAtZero) {
    ASSERT_EQ(store()->addNeighbor(Neighbor("low", -1, 12345)), 0);
    ASSERT_EQ(store()->addNeighbor(Neighbor("high", 40, 0)), 0);
    // The 12345 passed in is not kept: a newly added neighbour starts with no gift time.
    EXPECT_EQ(store()->getNeighbor("low")->getLastGiftTS(), 0);
    store()->setGiftTS("high", now() - 10);
    NeighborManager* again = reopen();
    auto all = again->getAllNeighbors();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all.at("low").getLevel(), -1);
    EXPECT_EQ(all.at("low").getLastGiftTS(), 0);
    EXPECT_EQ(all.at("high").getLevel(), 40);
    EXPECT_EQ(again->getTimeTillNextGift("high"), 28790);
}

TEST_F(NeighborManagerTest, TwoRowsOfOneIdKeepTheLowerLevelReadLast) {
    {
        sqlite3* db = nullptr;
        // Opening the store first makes the table for the raw insert, which goes round addNeighbor
        // and its duplicate check.
        store();
        sqlite3_open(NeighborManager::getDBPath().c_str(), &db);
        sqlite3_exec(db,
                     "insert into contacts(uniqId, level, type, state, lastGiftTs) values "
                     "('twin', 3, 0, 0, 0), ('twin', 8, 0, 0, 0)",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // The row with level 8 was inserted last, yet 3 wins, so insertion order does not decide.
    EXPECT_EQ(reopen()->getNeighbor("twin")->getLevel(), 3);
}

TEST_F(NeighborManagerTest, TheResetEmptiesTheStoreAndTheTableComesBack) {
    ASSERT_EQ(store()->addNeighbor(Neighbor("x", 1, 0)), 0);
    store()->resetNeighborData();
    EXPECT_TRUE(store()->getAllNeighbors().empty());
    // 0 rather than -1 shows that the table itself exists again.
    EXPECT_EQ(rowsFor("x"), 0);
    EXPECT_EQ(store()->addNeighbor(Neighbor("x", 1, 0)), 0);
    EXPECT_EQ(reopen()->getAllNeighbors().size(), 1u);
}

TEST_F(NeighborManagerTest, ADamagedStoreIsSetAsideAndNewNeighboursAreKeptAfterIt) {
    const std::string noise(8192, 'N');
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the store opens it.
    std::ofstream(NeighborManager::getDBPath(), std::ios::binary) << noise;
    engine::LogCapture::clear();
    ASSERT_EQ(store()->addNeighbor(Neighbor("after", 5, 0)), 0);
    EXPECT_EQ(engine::LogCapture::count("contacts_2.db is damaged"), 1u);
    std::ifstream kept(NeighborManager::getDBPath() + ".damaged-1", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), noise);
    EXPECT_EQ(rowsFor("after"), 1);
    EXPECT_EQ(reopen()->getNeighbor("after")->getLevel(), 5);
}

TEST_F(NeighborManagerTest, ThePlayersDataResetEmptiesTheNeighbours) {
    ASSERT_EQ(store()->addNeighbor(Neighbor("y", 1, 0)), 0);
    player()->resetData();
    EXPECT_TRUE(store()->getAllNeighbors().empty());
}

}  // namespace
