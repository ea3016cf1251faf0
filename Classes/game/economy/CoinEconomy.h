#pragma once

#include <string>

// Store products: product ids, display prices (US dollars until the
// localization file replaces them at session start) and the currency symbol.
class CoinEconomy {
public:
    CoinEconomy() = delete;

    // The value that names a product everywhere (store button tags, the
    // purchase argument).
    enum Denomination : int {
        COIN_100 = 100,
        COIN_1000 = 1000,
        COIN_5000 = 5000,  // grants 5500, as its product id and store row say
        COIN_11000 = 11000,
        COIN_24000 = 24000,
        COIN_140000 = 140000,
        HOLI_STARTER_PACK = 200000,
    };

    static std::string PRICE_COIN_100;
    static std::string PRICE_COIN_1000;
    static std::string PRICE_COIN_5500;
    static std::string PRICE_COIN_11000;
    static std::string PRICE_COIN_24000;
    static std::string PRICE_COIN_140000;
    static std::string PRICE_HOLI_STARTER_PACK;

    static const std::string IAP_PRODUCT_COIN_100;
    static const std::string IAP_PRODUCT_COIN_1000;
    static const std::string IAP_PRODUCT_COIN_5500;
    static const std::string IAP_PRODUCT_COIN_11000;
    static const std::string IAP_PRODUCT_COIN_24000;
    static const std::string IAP_PRODUCT_COIN_140000;
    static const std::string IAP_PRODUCT_HOLI_STARTER_PACK;

    static std::string currency_symbol;
};
