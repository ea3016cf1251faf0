// The purchase log and the grants under faults: a lost id counter, an insert
// that lands nothing, a damaged "txns.db", a store success delivered twice.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "PurchaseFixture.h"
#include "engine/base/Log.h"
#include "game/economy/PurchaseTypes.h"

namespace fs = std::filesystem;

namespace {

using velmora_test::PurchaseFixture;

// Adds direct access to "txns.db" through SQLite, beside the manager's own, so that a test can
// damage the log before a session and compare whole rows after it. The base class must have set up
// the temporary directory first.
class PurchaseLogFaultsTest : public PurchaseFixture {
protected:
    using Row = std::tuple<int, int, std::string>;  // txnId, status, record

    // A session is ready only once the requests that init() may cause have been answered; checks
    // made sooner could see a half-finished state.
    void startSession() {
        purchases()->init();
        ASSERT_TRUE(settle());
    }
    std::string logPath() const { return tempDir() + "/txns.db"; }

    // Returns the rows in id order with the record text, and an empty list if the file can't be
    // opened or queried. A NULL record is turned into an empty string, since a std::string can't
    // be built from a null pointer.
    std::vector<Row> rows(const std::string& path) {
        std::vector<Row> out;
        sqlite3* db = nullptr;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT txnId, txnStatus, txnDataJson FROM txns ORDER BY txnId",
                               -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
                out.emplace_back(sqlite3_column_int(st, 0), sqlite3_column_int(st, 1),
                                 text ? text : "");
            }
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
    std::vector<Row> rows() { return rows(logPath()); }

    // Unlike the read helpers this opens for writing and creates a missing file, which the
    // damaged-page test uses to build a log before the game has opened one.
    void exec(const std::string& path, const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    }

    // A store failure the server does not take yet: its row stays pending.
    void failedPurchase(int denomination, const std::string& message) {
        // The count is taken first so that the wait can look for exactly one new row. The outcome
        // has to be queued before the purchase starts, because the scripted store answers from
        // that queue. Through the &&, settling begins only when the row is there.
        const size_t before = rows().size();
        Store::queueOutcome(Store::Outcome::FAILURE, message);
        purchases()->tryAndMakePurchase(denomination);
        ASSERT_TRUE(pump([&] { return rows().size() == before + 1 && settle(); }));
    }

    // The transaction id is the caller's, so that one purchase can be delivered again with the
    // same id.
    static engine::PurchaseProduct product(const std::string& id, const std::string& txn) {
        engine::PurchaseProduct p;
        p.name = p.id = id;
        p.price = "$2.50";
        p.currencyCode = "USD";
        p.transactionID = txn;
        return p;
    }
};

TEST_F(PurchaseLogFaultsTest, APendingRowOutlivesALostIdCounter) {
    setting("uploads", "refuse");
    startSession();
    failedPurchase(CoinEconomy::COIN_100, "first decline");
    const std::vector<Row> first = rows();
    ASSERT_EQ(first.size(), 1u);

    // The settings store is lost: its id counter starts again at 0. The
    // account's session is taken up again, as a new sign-in would.
    const std::string qid = player()->getQid();
    // Read before the shutdown, because the settings file that goes next takes the saved session
    // with it.
    const std::string token = player()->getSessionToken();
    // The game is shut down before the file is removed, so the loss happens between two runs and
    // not under an open database.
    shutdown();
    fs::remove(tempDir() + "/settings.sqlite");
    EXPECT_FALSE(settings().hasKey("transaction_id_local"));
    // The session is put back before startSession(), since the purchase routes need a signed-in
    // player.
    player()->setQid(qid);
    player()->setPlayerId("p-500");
    player()->setSessionToken(token);
    player()->setPlayerRegistered(true);
    startSession();
    failedPurchase(CoinEconomy::COIN_1000, "second decline");

    const std::vector<Row> now = rows();
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[0], first[0]) << "the pending row is untouched";
    // The id is the table's primary key. A counter that restarts at 0 could hand out the id of the
    // pending row, so the new id has to lie above those already in the log.
    EXPECT_GT(std::get<0>(now[1]), std::get<0>(first[0]));
    EXPECT_NE(std::get<2>(now[1]).find("second decline"), std::string::npos);

    // Both reach the server once it takes them.
    setting("uploads", "accept");
    purchases()->syncPendingTxns();
    // A row leaves the log when the server has taken it, so an empty log together with two kept
    // transactions shows that neither was lost.
    ASSERT_TRUE(pump([&] { return rows().empty() && settle(); }));
    EXPECT_EQ(kept().size(), 2u);
}

TEST_F(PurchaseLogFaultsTest, AnInsertThatLandsNothingIsNotReportedAsDone) {
    startSession();
    // RAISE(IGNORE) drops the insert without an error: the statement still ends with SQLITE_DONE,
    // yet no row is added. The step result alone therefore can't tell success from failure.
    exec(logPath(), "CREATE TRIGGER keep_out BEFORE INSERT ON txns BEGIN SELECT RAISE(IGNORE); END");
    engine::LogCapture::clear();
    purchases()->saveTxnToDB(1, R"({"product_id":"p"})");
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(engine::LogCapture::contains("IAP Manager: Insert failed"));
    // 101 is SQLITE_DONE, the code that would be logged if the dropped insert were taken for a
    // success.
    EXPECT_FALSE(engine::LogCapture::contains("IAP Manager: Insert statement: 101"));
}

TEST_F(PurchaseLogFaultsTest, ALogThatIsNoDatabaseIsSetAsideAndRecordingGoesOn) {
    // Two pages' worth of one letter lacks the header SQLite looks for, so the file is rejected as
    // a whole. It is written before startSession(), so that the manager meets it when it first
    // opens the log.
    const std::string noise(8192, 'Z');
    std::ofstream(logPath(), std::ios::binary) << noise;
    setting("uploads", "refuse");
    engine::LogCapture::clear();
    startSession();
    EXPECT_EQ(engine::LogCapture::count("txns.db is damaged"), 1u);
    std::ifstream kept(logPath() + ".damaged-1", std::ios::binary);
    // The damaged file must survive byte for byte under its new name; a fresh log takes its place
    // and accepts the next purchase.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), noise);

    failedPurchase(CoinEconomy::COIN_100, "declined");
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_FALSE(engine::LogCapture::contains("Init Issue"));
}

// A zeroed page in the middle of the table: the rows on other pages are kept,
// those after the damage too, and new rows go in above them.
TEST_F(PurchaseLogFaultsTest, ALogWithADamagedPageKeepsItsReadableRows) {
    // A row takes roughly 225 bytes, so a 4096-byte page holds about 18 and the table needs about
    // 17 leaf pages. That puts the eighth page of the file well inside the table.
    constexpr int kRows = 300;
    const std::string padding(200, 'x');
    // The page size is fixed before the table is created, because the write at 4096 * 7 below must
    // cover one page exactly.
    std::string sql =
        "PRAGMA page_size=4096; CREATE TABLE txns(txnId INTEGER primary key, txnDataJson TEXT, "
        "txnStatus INTEGER); BEGIN;";
    for (int id = 0; id < kRows; ++id) {
        sql += "INSERT INTO txns VALUES(" + std::to_string(id) + ", '{\"n\":" +
               std::to_string(id) + ",\"pad\":\"" + padding + "\"}', 1);";
    }
    exec(logPath(), sql + "COMMIT;");
    // Ids run from 0 without gaps and rows() sorts by id, so the id of a row is also its index in
    // original. The comparison further down relies on this.
    const std::vector<Row> original = rows();
    ASSERT_EQ(original.size(), static_cast<size_t>(kRows));
    {
        std::fstream f(logPath(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096 * 7);  // the eighth page: a leaf of the table
        const std::string zeros(4096, '\0');
        f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    }
    setting("uploads", "refuse");
    engine::LogCapture::clear();
    startSession();
    EXPECT_EQ(engine::LogCapture::count("txns.db is damaged"), 1u);
    EXPECT_TRUE(fs::exists(logPath() + ".damaged-1"));

    const std::vector<Row> keptRows = rows();
    // One lost leaf costs about 18 of 300 rows. More than 240 must remain, but fewer than 300,
    // which proves that the damage really hit data.
    EXPECT_GT(keptRows.size(), static_cast<size_t>(kRows) * 8 / 10);
    EXPECT_LT(keptRows.size(), static_cast<size_t>(kRows));
    for (const Row& row : keptRows) EXPECT_EQ(row, original[std::get<0>(row)]);
    ASSERT_FALSE(keptRows.empty());
    EXPECT_EQ(std::get<0>(keptRows.front()), 0);
    EXPECT_EQ(std::get<0>(keptRows.back()), kRows - 1) << "rows past the damage are kept too";

    failedPurchase(CoinEconomy::COIN_100, "declined");
    // The last id kept is 299, so the next purchase gets 300.
    EXPECT_EQ(std::get<0>(rows().back()), kRows);
}

// The store may deliver one success twice, in one run or after a restart:
// the grant, the purchase count and the history entry happen once.
TEST_F(PurchaseLogFaultsTest, ASuccessDeliveredTwiceIsGrantedOnceAcrossRestarts) {
    startSession();
    const struct {
        std::string productId;
        const char* event;
        int value;
    } cases[] = {
        {CoinEconomy::IAP_PRODUCT_COIN_1000, PurchaseManager::kCoinResultEvent,
         PurchaseTypes::COINS_PURCHASED},
        {CoinEconomy::IAP_PRODUCT_HOLI_STARTER_PACK, PurchaseManager::kPackResultEvent,
         PurchaseTypes::STARTER_PACK_PURCHASED},
    };
    // Numbers the purchases over both cases. The player and the server's database carry on from
    // one case to the next, so n is also the expected size of the history and of the kept
    // transactions.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.productId);
        const engine::PurchaseProduct bought = product(c.productId, "gpa.repeat-" + std::to_string(++n));
        purchases()->onSuccess(bought);
        ASSERT_TRUE(pump([&] { return kept().size() == static_cast<size_t>(n) && settle(); }));
        // The baseline is read after the first delivery has been granted and has reached the
        // server, so any later change must come from a repeat.
        const int coins = player()->getCoins();
        const int lifeSeconds = player()->getInfiniteLifeDuration();
        const int rockets = player()->getItemCount(2);
        const int count = player()->getNumTransactions();
        ASSERT_EQ(player()->getPurchaseHistory().size(), static_cast<size_t>(n));

        // The second round repeats the delivery after a restart, when nothing held in memory is
        // left: the grant has to be recognised from saved data.
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run == 0 ? "same run" : "after a restart");
            if (run == 1) {
                restart();
                player()->setPlayerId("p-500");
                startSession();
            }
            results_.clear();
            engine::LogCapture::clear();
            purchases()->onSuccess(bought);
            ASSERT_TRUE(settle());
            EXPECT_EQ(player()->getCoins(), coins);
            EXPECT_EQ(player()->getInfiniteLifeDuration(), lifeSeconds);
            EXPECT_EQ(player()->getItemCount(2), rockets);
            EXPECT_EQ(player()->getNumTransactions(), count);
            EXPECT_EQ(player()->getPurchaseHistory().size(), static_cast<size_t>(n));
            EXPECT_TRUE(engine::LogCapture::contains("was already granted"));
            // A repeat grants nothing but still sends its result event, exactly once and with the
            // usual value, so a listener waiting for the purchase gets an answer.
            EXPECT_EQ(results_, (std::vector<std::pair<std::string, int>>{{c.event, c.value}}));
            EXPECT_TRUE(rows().empty());
            EXPECT_EQ(kept().size(), static_cast<size_t>(n)) << "the server hears of it once";
        }
    }
}

}  // namespace
