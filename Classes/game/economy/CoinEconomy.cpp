/*
 * Holds the store's starting prices, product ids and currency symbol as static strings. Prices and
 * symbol can be overwritten at run time, while the product ids are const. Being strings built at
 * start-up, they should not be read from another file's static initialisers, whose order is not
 * fixed.
 */
#include "game/economy/CoinEconomy.h"

std::string CoinEconomy::PRICE_COIN_100 = "0.99";
std::string CoinEconomy::PRICE_COIN_1000 = "2.50";
// Belongs to the denomination COIN_5000, whose value is 5000 and not 5500.
std::string CoinEconomy::PRICE_COIN_5500 = "6.20";
std::string CoinEconomy::PRICE_COIN_11000 = "12.39";
std::string CoinEconomy::PRICE_COIN_24000 = "23.23";
std::string CoinEconomy::PRICE_COIN_140000 = "116.55";
std::string CoinEconomy::PRICE_HOLI_STARTER_PACK = "0.99";

const std::string CoinEconomy::IAP_PRODUCT_COIN_100 = "com.quorvex.7213390.iap_product_coin_100";
const std::string CoinEconomy::IAP_PRODUCT_COIN_1000 = "com.quorvex.7213390.iap_product_coin_1000";
const std::string CoinEconomy::IAP_PRODUCT_COIN_5500 = "com.quorvex.7213390.iap_product_coin_5500";
const std::string CoinEconomy::IAP_PRODUCT_COIN_11000 = "com.quorvex.7213390.iap_product_coin_11000";
const std::string CoinEconomy::IAP_PRODUCT_COIN_24000 = "com.quorvex.7213390.iap_product_coin_24000";
const std::string CoinEconomy::IAP_PRODUCT_COIN_140000 = "com.quorvex.7213390.iap_product_coin_140000";
const std::string CoinEconomy::IAP_PRODUCT_HOLI_STARTER_PACK = "com.quorvex.7213390.holi_starter_pack_2018";

// Kept apart from the prices, which hold digits only, so a change of currency must update both.
std::string CoinEconomy::currency_symbol = "$";
