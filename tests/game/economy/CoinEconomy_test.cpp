/*
 * Pins the coin shop's built-in catalogue: product ids, default prices, the currency sign and two
 * coin amounts, compared with literals so that a changed constant shows up as a failure.
 */
#include "game/economy/CoinEconomy.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

class CoinEconomyTest : public velmora_test::EngineTest {};

TEST_F(CoinEconomyTest, ProductsAndBuiltInPrices) {
    // The first two members are references, so a row reads the live CoinEconomy strings. These can
    // be reassigned at run time, as PurchaseFixture's setPrices does, so the price checks hold
    // only while no earlier test in the same process leaves them changed.
    const struct {
        const std::string& product;
        const std::string& price;
        const char* id;
        const char* text;
    } rows[] = {
        {CoinEconomy::IAP_PRODUCT_COIN_100, CoinEconomy::PRICE_COIN_100, "iap_product_coin_100", "0.99"},
        {CoinEconomy::IAP_PRODUCT_COIN_1000, CoinEconomy::PRICE_COIN_1000, "iap_product_coin_1000", "2.50"},
        {CoinEconomy::IAP_PRODUCT_COIN_5500, CoinEconomy::PRICE_COIN_5500, "iap_product_coin_5500", "6.20"},
        {CoinEconomy::IAP_PRODUCT_COIN_11000, CoinEconomy::PRICE_COIN_11000, "iap_product_coin_11000", "12.39"},
        {CoinEconomy::IAP_PRODUCT_COIN_24000, CoinEconomy::PRICE_COIN_24000, "iap_product_coin_24000", "23.23"},
        {CoinEconomy::IAP_PRODUCT_COIN_140000, CoinEconomy::PRICE_COIN_140000, "iap_product_coin_140000", "116.55"},
        {CoinEconomy::IAP_PRODUCT_HOLI_STARTER_PACK, CoinEconomy::PRICE_HOLI_STARTER_PACK, "holi_starter_pack_2018", "0.99"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.product, std::string("com.quorvex.7213390.") + row.id);
        EXPECT_EQ(row.price, row.text);
    }
    EXPECT_EQ(CoinEconomy::currency_symbol, "$");
    EXPECT_EQ(CoinEconomy::COIN_5000, 5000);
    EXPECT_EQ(CoinEconomy::HOLI_STARTER_PACK, 200000);
}

}  // namespace
