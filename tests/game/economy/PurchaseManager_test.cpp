/*
 * Runs purchases end to end against a scripted store and a test server. The server screens a
 * request first, then the store is asked; a success of a known product grants coins or loot and
 * fires a result event, and successes and failures alike leave a row in the transaction database.
 * Upload passes send those rows, and a row leaves the database once the server accepts it. Much of
 * this finishes over later frames, so the tests pump until a condition holds before they read
 * balances, rows or requests.
 */
#include "game/economy/PurchaseManager.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "PurchaseFixture.h"
#include "engine/base/Log.h"
#include "engine/standins/AttributionSdk.h"
#include "engine/standins/JavaSide.h"
#include "game/economy/PurchaseTypes.h"
#include "support/StatsQueue.h"

namespace {

using velmora_test::PurchaseFixture;

class PurchaseManagerTest : public PurchaseFixture {
protected:
    // A started session whose first upload pass is over.
    void SetUp() override {
        PurchaseFixture::SetUp();
        purchases()->init();
        // Settling must come before the clear: init() posts a product request, and one that
        // arrived after the clear would be counted among the test's own.
        ASSERT_TRUE(settle());
        services_->clearRequests();
    }
    // Waits for the server, the in-flight list and the database to agree, since a record reaches
    // the server before its row is deleted. The count is exact and covers everything kept since
    // the test began, so a second successful upload needs 2, not 1.
    bool allUploaded(size_t keptCount) {
        return pump([&] {
            return kept().size() == keptCount && purchases()->getInFlightTxns().empty() &&
                   txnRows().empty();
        });
    }
    static rapidjson::Document parse(const std::string& text) {
        rapidjson::Document d;
        d.Parse(text.c_str());
        return d;
    }
};

// The denomination is a key, not the amount: COIN_5000 maps to the product of 5500 coins, so 100 +
// 5500 = 5600.
TEST_F(PurchaseManagerTest, CoinPackScreenedGrantedSavedAndUploaded) {
    player()->setCoins(100, false);
    purchases()->tryAndMakePurchase(CoinEconomy::COIN_5000);
    EXPECT_TRUE(Store::purchases().empty()) << "the store waits for the screening";
    ASSERT_TRUE(allUploaded(1));

    EXPECT_EQ(Store::purchases(), std::vector<std::string>{CoinEconomy::IAP_PRODUCT_COIN_5500});
    EXPECT_EQ(player()->getCoins(), 5600) << "the pack its row and id call 5500 grants 5500";
    EXPECT_EQ(player()->getEarnedCoins(), 5500) << "bought coins are paid coins";
    EXPECT_EQ(results_, (std::vector<std::pair<std::string, int>>{
                            {"coinPurchaseResult", PurchaseTypes::COINS_PURCHASED}}));
    ASSERT_EQ(player()->getPurchaseHistory().size(), 1u);
    // The history is keyed by the transaction id, which also goes to the attribution event and the
    // uploaded record, so one purchase can be matched in all three.
    const auto& [txn, log] = *player()->getPurchaseHistory().begin();
    EXPECT_EQ(txn, log.receiptId);
    EXPECT_EQ(log.prodId, CoinEconomy::IAP_PRODUCT_COIN_5500);
    EXPECT_EQ(log.paidAmout, "$6.20");
    EXPECT_EQ(log.currencySymbol, "USD");
    EXPECT_EQ(log.grantedCoins, 5500);
    EXPECT_EQ(log.currTotalCoins, 5600);
    EXPECT_FLOAT_EQ(player()->getTotalPaidUSD(), 6.2f);
    EXPECT_TRUE(velmora_test::hasQueuedStat("|paid_credit|5600|5500|5500|5600|0|coin|"));

    std::vector<engine::AttributionEvent> events = engine::AttributionSdk::trackedEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().callbackParameters.back(),
              (std::pair<std::string, std::string>{"transaction_id", txn}));

    // Screened first, then the record uploaded; each with the purchase headers.
    EXPECT_EQ(pathsSeen(), (std::vector<std::string>{"POST /iap/v3/screen",
                                                     "POST /iap/v3/transactions"}));
    for (const auto& r : services_->requests()) {
        if (r.path.rfind("/storage/", 0) == 0) continue;  // the player's cloud copy
        std::vector<std::string> names;
        for (const auto& h : r.headers) names.push_back(h.first + ": " + h.second);
        EXPECT_NE(std::find(names.begin(), names.end(), "App-Id: 7213390"), names.end());
        EXPECT_NE(std::find(names.begin(), names.end(), "Player-Id: p-500"), names.end());
        EXPECT_NE(std::find(names.begin(), names.end(), "Qid: 500"), names.end());
    }
    ASSERT_EQ(kept()[0].first, "success");
    rapidjson::Document record = parse(kept()[0].second);
    EXPECT_EQ(record["client_id"].GetInt(), 3);
    // The upload drops the symbol from the shown price: the log holds "$6.20", the record "6.20"
    // with the currency in a member of its own.
    EXPECT_STREQ(record["localized_amount"].GetString(), "6.20");
    EXPECT_STREQ(record["transaction_identifier"].GetString(), txn.c_str());
    const std::string receipt = record["receipt_data"].GetString();
    EXPECT_FALSE(receipt.empty());
    const char* order[] = {"client_id", "device", "localized_amount", "localized_currency",
                           "product_id", "receipt_data", "receipt_signature", "request_id",
                           "transaction_date", "transaction_identifier"};
    size_t i = 0;
    for (auto& m : record.GetObject()) EXPECT_STREQ(m.name.GetString(), order[i++]);
    for (const std::string& line : engine::LogCapture::lines()) {
        EXPECT_EQ(line.find(receipt), std::string::npos) << line;
        EXPECT_EQ(line.find("desktop-signature"), std::string::npos) << line;
    }

    const int coins = player()->getCoins();
    EXPECT_EQ(restart()->getCoins(), coins) << "the purchase was saved";
    EXPECT_EQ(player()->getPurchaseHistory().size(), 1u);
}

// A refusal ends the purchase before the store is asked, so no row is written and no transaction
// counted. The pack reports coinPurchaseResult here as well, whereas a failure in the store
// reports packPurchaseResult for it.
TEST_F(PurchaseManagerTest, ScreeningRefusedNeverReachesTheStore) {
    setting("screen", "deny");
    for (int denomination : {CoinEconomy::COIN_100, CoinEconomy::HOLI_STARTER_PACK}) {
        results_.clear();
        purchases()->tryAndMakePurchase(denomination);
        ASSERT_TRUE(pump([&] { return !results_.empty(); }));
        settle();
        EXPECT_EQ(results_, (std::vector<std::pair<std::string, int>>{
                                {"coinPurchaseResult", PurchaseTypes::COINS_PURCHASE_FAILED}}))
            << denomination;
    }
    EXPECT_TRUE(Store::purchases().empty());
    EXPECT_TRUE(txnRows().empty());
    EXPECT_EQ(player()->getNumTransactions(), 0);
}

TEST_F(PurchaseManagerTest, RefusedUploadStaysForTheNextPass) {
    setting("uploads", "refuse");
    purchases()->tryAndMakePurchase(CoinEconomy::COIN_100);
    ASSERT_TRUE(pump([&] { return seen("POST /iap/v3/transactions") == 1; }));
    ASSERT_TRUE(settle());
    // A refused row leaves the in-flight list but stays in the database, which is what lets a
    // later pass pick it up.
    EXPECT_TRUE(purchases()->getInFlightTxns().empty());
    ASSERT_EQ(txnRows().size(), 1u) << "kept until the server takes it";
    const int first = txnRows()[0].first;

    setting("uploads", "accept");
    // Saving this purchase starts a pass that takes both rows: one refused request before, then
    // the kept row and the new one, makes 3.
    purchases()->tryAndMakePurchase(CoinEconomy::COIN_1000);
    ASSERT_TRUE(allUploaded(2));
    EXPECT_EQ(seen("POST /iap/v3/transactions"), 3u) << "the kept row went again, once";
    EXPECT_EQ(player()->getNewTransactionId(), first + 2) << "consecutive ids";
}

TEST_F(PurchaseManagerTest, ARowInFlightIsNotSentTwice) {
    setting("uploads", "refuse");
    purchases()->tryAndMakePurchase(CoinEconomy::COIN_100);
    purchases()->tryAndMakePurchase(CoinEconomy::COIN_100);
    ASSERT_TRUE(pump([&] { return seen("POST /iap/v3/transactions") >= 2 && settle(); }));
    ASSERT_EQ(txnRows().size(), 2u);
    EXPECT_EQ(txnRows()[1].first, txnRows()[0].first + 1);
    services_->clearRequests();
    purchases()->syncPendingTxns();
    // The second pass finds both rows listed as in flight and skips them; without that list the
    // server would get 4 requests instead of 2.
    purchases()->syncPendingTxns();
    EXPECT_EQ(purchases()->getInFlightTxns().size(), 2u);
    ASSERT_TRUE(settle());
    EXPECT_EQ(seen("POST /iap/v3/transactions"), 2u);
}

// A failure leaves a row for the failed-transactions path and a cancel leaves none, yet both send
// the same event and value, so the event alone does not tell them apart.
TEST_F(PurchaseManagerTest, FailureIsReportedLoggedAndUploadedCancelOnlyReported) {
    const struct {
        int denomination;
        Store::Outcome outcome;
        const char* event;
        int value;
        bool logged;
    } cases[] = {
        {CoinEconomy::COIN_100, Store::Outcome::FAILURE, "coinPurchaseResult", 2, true},
        {CoinEconomy::COIN_100, Store::Outcome::CANCELED, "coinPurchaseResult", 2, false},
        {CoinEconomy::HOLI_STARTER_PACK, Store::Outcome::FAILURE, "packPurchaseResult", 12, true},
        {CoinEconomy::HOLI_STARTER_PACK, Store::Outcome::CANCELED, "packPurchaseResult", 12, false},
    };
    const int coins = player()->getCoins();
    size_t failures = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.denomination << " " << c.logged);
        results_.clear();
        Store::queueOutcome(c.outcome, "card declined");
        purchases()->tryAndMakePurchase(c.denomination);
        ASSERT_TRUE(pump([&] { return !results_.empty(); }));
        // The server's kept records add up over the loop, so the expected count runs 1, 1, 2, 2.
        if (c.logged) ++failures;
        ASSERT_TRUE(allUploaded(failures));
        EXPECT_EQ(results_, (std::vector<std::pair<std::string, int>>{{c.event, c.value}}));
    }
    EXPECT_EQ(player()->getCoins(), coins);
    EXPECT_EQ(seen("POST /iap/v3/failed_transactions"), 2u);
    for (const auto& k : kept()) {
        EXPECT_EQ(k.first, "failure");
        rapidjson::Document record = parse(k.second);
        EXPECT_STREQ(record["Error_message"].GetString(), "card declined");
        EXPECT_STREQ(record["Error_code"].GetString(), "");
        EXPECT_TRUE(record["device"].IsObject());
    }
}

TEST_F(PurchaseManagerTest, StarterPackGrantsItsLootAndRecordsTheFixedFigures) {
    player()->setCoins(0, false);
    purchases()->tryAndMakePurchase(CoinEconomy::HOLI_STARTER_PACK);
    ASSERT_TRUE(allUploaded(1));
    EXPECT_EQ(results_, (std::vector<std::pair<std::string, int>>{
                            {"packPurchaseResult", PurchaseTypes::STARTER_PACK_PURCHASED}}));
    // The sample pack: 1000 coins, two hours of lives and two of item 2.
    EXPECT_EQ(player()->getCoins(), 1000);
    EXPECT_EQ(player()->getEarnedCoins(), 0) << "loot coins are not paid coins";
    EXPECT_EQ(player()->getInfiniteLifeDuration(), 7200);
    EXPECT_EQ(player()->getItemCount(2), 2);
    EXPECT_TRUE(player()->hasPurchasedBundlePack("holi_starter_pack"));
    const PurchaseLog& log = player()->getPurchaseHistory().begin()->second;
    EXPECT_EQ(log.grantedCoins, 1000);
    // The log lists item 2 by name rather than number, and lives in seconds: two hours are 2 *
    // 3600 = 7200.
    EXPECT_EQ(log.otherRewards, "coins: 1000, life: 7200, rocket_chakra: 2");
    EXPECT_FLOAT_EQ(player()->getTotalPaidUSD(), 0.99f);
}

// No product belongs to 777, so the purchase goes through with an empty product id. The store
// fails it, which leaves a failure row, but no result event fires for an id that is neither a coin
// pack nor a bundle.
TEST_F(PurchaseManagerTest, UnknownDenominationAsksTheStoreForNothingItCouldMistake) {
    const int coins = player()->getCoins();
    purchases()->tryAndMakePurchase(777);
    ASSERT_TRUE(allUploaded(1));
    EXPECT_EQ(Store::purchases(), std::vector<std::string>{""});
    EXPECT_TRUE(results_.empty());
    EXPECT_EQ(player()->getCoins(), coins);
    EXPECT_EQ(kept()[0].first, "failure") << "the empty product still gives a row";
    EXPECT_STREQ(parse(kept()[0].second)["product_id"].GetString(), "");
}

// A success is tracked and uploaded even when the product is unknown, but such a product grants no
// coins, fires no result and does not add to the transaction count.
TEST_F(PurchaseManagerTest, SuccessOfAnUnknownProductOnlyTracksAndLogs) {
    engine::PurchaseProduct product;
    product.name = product.id = "com.other.product";
    product.transactionID = "t-77";
    const int coins = player()->getCoins();
    purchases()->onSuccess(product);
    ASSERT_TRUE(allUploaded(1));
    EXPECT_EQ(player()->getCoins(), coins);
    EXPECT_TRUE(results_.empty());
    EXPECT_EQ(player()->getNumTransactions(), 0);
    EXPECT_EQ(kept()[0].first, "success");
    EXPECT_EQ(engine::AttributionSdk::trackedEvents().back().callbackParameters.back().second,
              "t-77");
}

TEST_F(PurchaseManagerTest, AnswerFromAnotherThreadWaitsForTheEngineThread) {
    engine::PurchaseProduct product;
    product.name = product.id = CoinEconomy::IAP_PRODUCT_COIN_100;
    const int coins = player()->getCoins();
    // join() ends the call before the balance is read, so an unchanged balance shows that the
    // grant was queued for the next frame and not merely late.
    std::thread([&] { purchases()->onSuccess(product); }).join();
    EXPECT_EQ(player()->getCoins(), coins);
    frame();
    EXPECT_EQ(player()->getCoins(), coins + 100);
}

TEST_F(PurchaseManagerTest, APassSendsAtMost500Rows) {
    setting("uploads", "refuse");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(purchases()->getDBPath().c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int id = 0; id < 600; ++id) {
        // The last column picks the upload path. It alternates 0 and 1, so ids 0 to 499 split into
        // 250 rows for each path.
        const std::string sql = "INSERT INTO txns VALUES(" + std::to_string(id) +
                                ", '{\"n\":" + std::to_string(id) + "}', " + std::to_string(id % 2) + ")";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    purchases()->syncPendingTxns();
    EXPECT_EQ(purchases()->getInFlightTxns().size(), 500u);
    EXPECT_EQ(purchases()->getInFlightTxns().front(), 0);
    EXPECT_EQ(purchases()->getInFlightTxns().back(), 499);
    ASSERT_TRUE(settle());
    EXPECT_EQ(seen("POST /iap/v3/transactions"), 250u);
    EXPECT_EQ(seen("POST /iap/v3/failed_transactions"), 250u);
    // Refusals delete nothing, so all 600 rows remain, and the 100 above the limit wait for a
    // later pass.
    EXPECT_EQ(txnRows().size(), 600u);
}

// kNow is midnight UTC on 1 January 2026. 13 h 5 min 7 s later must read 13, not 01, and nine
// seconds past midnight must read 00, not 12.
TEST_F(PurchaseManagerTest, TransactionDateIsUtcOnA24HourClock) {
    engine::Clock::setWallSeconds(kNow + 13 * 3600 + 5 * 60 + 7);
    EXPECT_EQ(PurchaseManager::getDateTimeString(), "01-01-2026T13:05:07Z");
    engine::Clock::setWallSeconds(kNow + 9);
    EXPECT_EQ(PurchaseManager::getDateTimeString(), "01-01-2026T00:00:09Z");
}

// The name is cut at its dashes: the first piece is the maker, the second the model, and later
// pieces are dropped, as G960F is. Without a dash the model is empty; with a leading dash the
// maker is.
TEST_F(PurchaseManagerTest, DeviceNameSplitsIntoMakerAndModel) {
    const struct { const char* name; const char* manufacturer; const char* model; } cases[] = {
        {"samsung-SM-G960F", "samsung", "SM"}, {"Pixel", "Pixel", ""}, {"lg-K10", "lg", "K10"},
        {"-x", "", "x"},
    };
    for (const auto& c : cases) {
        engine::JavaSide::registerValue("com/quorvex/swirlet/DeviceInfo", "getDeviceName",
                                        "()Ljava/lang/String;", c.name);
        rapidjson::Document d(rapidjson::kObjectType);
        PurchaseManager::getDeviceInfo(d, d.GetAllocator());
        EXPECT_STREQ(d["manufacturer"].GetString(), c.manufacturer) << c.name;
        EXPECT_STREQ(d["model"].GetString(), c.model) << c.name;
        EXPECT_STREQ(d["store"].GetString(), "google_play");
    }
}

// Kind 0 is a coin pack, 1 a bundle pack and -1 an id of neither kind. The lookup takes a
// denomination, not a coin amount: 5000 gives the 5500-coin product, while 5500 itself gives an
// empty id.
TEST_F(PurchaseManagerTest, ProductKindsAndIds) {
    EXPECT_EQ(PurchaseManager::getPurchaseItemType(CoinEconomy::IAP_PRODUCT_COIN_140000), 0);
    EXPECT_EQ(PurchaseManager::getPurchaseItemType(CoinEconomy::IAP_PRODUCT_HOLI_STARTER_PACK), 1);
    EXPECT_EQ(PurchaseManager::getPurchaseItemType(""), -1);
    EXPECT_EQ(PurchaseManager::productIdFor(5000), CoinEconomy::IAP_PRODUCT_COIN_5500);
    EXPECT_EQ(PurchaseManager::productIdFor(5500), "");
}

TEST_F(PurchaseManagerTest, RedactedRecordMasksTheReceiptOnly) {
    rapidjson::Document d = parse(PurchaseManager::redactedForLog(
        R"({"receipt_data":"R","receipt_signature":"S","product_id":"P"})"));
    EXPECT_STRNE(d["receipt_data"].GetString(), "R");
    EXPECT_STRNE(d["receipt_signature"].GetString(), "S");
    EXPECT_STREQ(d["product_id"].GetString(), "P");
    // The missing brace makes this invalid JSON, so the receipt cannot be found as a member, yet
    // the result must still not contain it. The key is all lower case, so a capital R could come
    // only from the value.
    EXPECT_EQ(PurchaseManager::redactedForLog("{\"receipt_data\":\"R\"").find('R'), std::string::npos);
}

}  // namespace
