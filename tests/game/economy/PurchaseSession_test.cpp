// Session start of purchases: products, localized prices, the log opened.
#include <gtest/gtest.h>

#include <filesystem>

#include "PurchaseFixture.h"
#include "engine/base/Log.h"
#include "engine/standins/JavaSide.h"

namespace {

using velmora_test::PurchaseFixture;

// Leaves init() to each test, so that a test can set the locale or block the database first.
class PurchaseSessionTest : public PurchaseFixture {
protected:
    // Has to run before init(), which reads the locale and applies its prices.
    void setLocale(const std::string& locale) {
        engine::JavaSide::registerValue("com/quorvex/swirlet/Utilities", "getLocale",
                                        "()Ljava/lang/String;", locale);
    }
};

TEST_F(PurchaseSessionTest, InitAsksForProductsAndUploadsWhatWasLeft) {
    purchases()->init();
    ASSERT_TRUE(settle());
    EXPECT_EQ(purchases()->getProductNames().size(), 7u);
    ASSERT_EQ(pathsSeen(), std::vector<std::string>{"POST /iap/v3/products"});
    rapidjson::Document body;
    body.Parse(services_->requests()[0].body.c_str());
    ASSERT_TRUE(body.IsObject());
    EXPECT_EQ(body["product_ids"].Size(), 7u);
    EXPECT_TRUE(body["device"].HasMember("os_version"));
    EXPECT_STREQ(body["device"]["os"].GetString(), "android");
    EXPECT_TRUE(engine::LogCapture::contains("Purchase Manager: Get Products Callback Success"));

    // A row the server refused in this run goes at the next session start.
    setting("uploads", "refuse");
    // Kind 1 is a failed purchase, and saving the row starts an upload pass by itself.
    purchases()->saveTxnToDB(1, "{\"product_id\":\"x\"}");
    ASSERT_TRUE(settle());
    ASSERT_EQ(txnRows().size(), 1u);
    setting("uploads", "accept");
    // The row survives in the database file, and init() in the new session starts the pass that
    // sends it.
    restart();
    purchases()->init();
    ASSERT_TRUE(pump([&] { return txnRows().empty(); }));
    ASSERT_EQ(kept().size(), 1u);
    EXPECT_EQ(kept()[0].first, "failure");
}

TEST_F(PurchaseSessionTest, PricesFollowTheLocale) {
    setLocale("IN");
    // The prices are in place when init() returns, so nothing is pumped here.
    purchases()->init();
    EXPECT_EQ(CoinEconomy::currency_symbol, "\u20b9");
    EXPECT_EQ(CoinEconomy::PRICE_COIN_100, "10");
    EXPECT_EQ(CoinEconomy::PRICE_HOLI_STARTER_PACK, "10");
}

TEST_F(PurchaseSessionTest, UnknownLocaleOrBadFileKeepsTheBuiltInPrices) {
    const std::vector<std::string> builtIn = prices();
    setLocale("ZZ");
    purchases()->init();
    EXPECT_EQ(prices(), builtIn);
    const char* texts[] = {
        "", "not json", "[1]", R"({"US": 3})",
        R"({"US": {"currency_sym": 5, "product_price": {"PRICE_COIN_100": 1}}})",
        R"({"US": {"product_price": "cheap"}})",
    };
    // A text that fails at any level (not JSON, not an object, a locale or price of the wrong
    // type) must leave the prices as they were.
    for (const char* text : texts) {
        PurchaseManager::applyLocalization(text, "US");
        EXPECT_EQ(prices(), builtIn) << text;
    }
    // Values are taken one by one: the text price is applied although its neighbour, the number 2,
    // is skipped.
    PurchaseManager::applyLocalization(
        R"({"US": {"currency_sym": "€", "product_price": {"PRICE_COIN_100": "0.89", "PRICE_COIN_1000": 2}}})",
        "US");
    EXPECT_EQ(CoinEconomy::currency_symbol, "€");
    EXPECT_EQ(CoinEconomy::PRICE_COIN_100, "0.89");
    EXPECT_EQ(CoinEconomy::PRICE_COIN_1000, builtIn[1]) << "a non-text price keeps its value";
}

TEST_F(PurchaseSessionTest, LogThatCannotOpenLogsTheRecordMasked) {
    // SQLite cannot open a folder as a database, so init() leaves the manager without a
    // transaction log.
    std::filesystem::create_directory(purchases()->getDBPath());  // a folder in its place
    purchases()->init();
    // Cleared after init(), so the message found below comes from the save.
    engine::LogCapture::clear();
    purchases()->saveTxnToDB(0, R"({"receipt_data":"secret-receipt","product_id":"p"})");
    EXPECT_TRUE(engine::LogCapture::contains("IAP Manager: Init Issue"));
    EXPECT_FALSE(engine::LogCapture::contains("secret-receipt"));
    ASSERT_TRUE(settle());
    // With no database there is no row, and so nothing to upload.
    EXPECT_TRUE(kept().empty());
}

}  // namespace
