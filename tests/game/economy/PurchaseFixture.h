/*
 * Gives purchase tests a signed-in player, a local server and a scripted store, plus helpers to
 * look at what a purchase left behind. SetUp builds these in order, from server to store products
 * to event listeners to sign-in, and ends by clearing the request list so that a test sees its own
 * traffic only. Results arrive asynchronously: a test starts a purchase, pumps the engine until a
 * condition holds, then reads the local log, the server's database, the requests or the recorded
 * events. Prices are process-wide strings, so they are saved first and put back at the end.
 */
#pragma once

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/EngineThread.h"
#include "engine/director/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/HttpClient.h"
#include "engine/standins/PurchasePlugin.h"
#include "engine/testing/Testing.h"
#include "game/economy/CoinEconomy.h"
#include "game/economy/LootTableManager.h"
#include "game/economy/PurchaseManager.h"
#include "game/model/PlayerFixture.h"
#include "support/LocalMakerServices.h"
#include "tools/maker_services/MakerServices.h"
#include "tools/maker_services/PurchaseService.h"

namespace velmora_test {

// The game's purchases against the maker services on loopback and the
// scripted store behind the purchase plug-in, which knows the seven products.
class PurchaseFixture : public PlayerFixture {
protected:
    using Store = engine::PurchasePlugin::Store;

    void SetUp() override {
        PlayerFixture::SetUp();
        // Taken before anything here can change a price, so that TearDown restores the values the
        // test started with.
        savedPrices_ = prices();
        servicesDb_ = tempDir() + "/maker.sqlite";
        velmora_test::LocalMakerServices::Options options;
        options.gameClock = false;
        options.gateway = false;
        ASSERT_TRUE(services_.start(servicesDb_, options));
        LootTableManager::destroyInstance();
        const struct { const std::string& id; const char* price; } products[] = {
            {CoinEconomy::IAP_PRODUCT_COIN_100, "$0.99"},
            {CoinEconomy::IAP_PRODUCT_COIN_1000, "$2.50"},
            {CoinEconomy::IAP_PRODUCT_COIN_5500, "$6.20"},
            {CoinEconomy::IAP_PRODUCT_COIN_11000, "$12.39"},
            {CoinEconomy::IAP_PRODUCT_COIN_24000, "$23.23"},
            {CoinEconomy::IAP_PRODUCT_COIN_140000, "$116.55"},
            {CoinEconomy::IAP_PRODUCT_HOLI_STARTER_PACK, "$0.99"},
        };
        std::vector<engine::PurchaseProduct> list;
        for (const auto& p : products) {
            engine::PurchaseProduct product;
            product.name = product.id = p.id;
            product.price = p.price;
            product.currencyCode = "USD";
            list.push_back(product);
        }
        Store::setProducts(list);
        auto* events = engine::Director::getInstance()->getEventDispatcher();
        for (const char* name : {PurchaseManager::kCoinResultEvent, PurchaseManager::kPackResultEvent}) {
            // The event carries a pointer to an int. The value is copied out during the callback,
            // so results_ doesn't depend on how long the sender keeps it.
            events->addCustomEventListener(name, [this, name](engine::EventCustom* e) {
                results_.emplace_back(name, *static_cast<int*>(e->getUserData()));
            });
        }
        // A signed-in player, saved so that a restart keeps the session: the
        // purchase routes need one. The save's cloud copy is not these tests'
        // business (pathsSeen leaves the storage out).
        ASSERT_TRUE(services_.signIn(player(), "p-500", 500));
        player()->persistData(false);
        ASSERT_TRUE(settle());
        // Only after settle() has seen the sign-in and save requests answered; cleared earlier,
        // late ones would turn up in pathsSeen().
        services_->clearRequests();
    }

    void TearDown() override {
        // Requests still under way get their answers while the server is running. The result is
        // ignored on purpose, so that a timeout doesn't keep the rest of the clean-up from
        // happening.
        settle();
        services_.stop();
        setPrices(savedPrices_);
        LootTableManager::destroyInstance();
        PlayerFixture::TearDown();
    }

    PurchaseManager* purchases() { return GameManager::getInstance()->getPurchaseManager(); }

    bool pump(const std::function<bool()>& done, double seconds = 20.0) {
        return engine::testing::pumpUntil(done, seconds);
    }
    // Until every request has been answered and nothing waits for the engine.
    bool settle() {
        // Both counts must be zero at the same moment: an answer can queue work for the engine
        // thread, and that work can send another request.
        return pump([] {
            return engine::HttpClient::getInstance()->pendingCount() == 0 &&
                   engine::EngineThread::pending() == 0;
        });
    }

    // The rows of txns.db: (txnId, status).
    std::vector<std::pair<int, int>> txnRows() {
        // The file is opened read-only, so looking at a log that doesn't exist yet gives an empty
        // list and doesn't create it. Finalizing a null statement does nothing, which lets the
        // failure paths share the clean-up.
        std::vector<std::pair<int, int>> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(purchases()->getDBPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT txnId, txnStatus FROM txns ORDER BY txnId", -1, &st,
                                   nullptr) == SQLITE_OK) {
                while (sqlite3_step(st) == SQLITE_ROW)
                    rows.emplace_back(sqlite3_column_int(st, 0), sqlite3_column_int(st, 1));
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return rows;
    }
    std::vector<std::pair<std::string, std::string>> kept() {
        // Reads the server's database by its path, so it shows what was stored, not what was
        // merely requested.
        return maker::PurchaseService::keptTransactions(servicesDb_);
    }
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    void setting(const std::string& key, const std::string& value) {
        ASSERT_TRUE(maker::PurchaseService::setSetting(servicesDb_, key, value));
    }
    std::vector<std::string> pathsSeen() {
        std::vector<std::string> out;
        for (const auto& r : services_->requests())
            if (r.path.rfind("/storage/", 0) != 0) out.push_back(r.method + " " + r.path);
        return out;
    }
    // Counts exact matches of the method, a space and the path, in the form that pathsSeen()
    // builds. Storage requests are filtered out there, so asking for one gives 0.
    size_t seen(const std::string& methodAndPath) {
        size_t n = 0;
        for (const std::string& p : pathsSeen()) n += p == methodAndPath;
        return n;
    }

    // The order is a contract with setPrices(), which assigns by position: indexes 0 to 6 are
    // prices and 7 is the currency sign. A price added to one must be added to the other at the
    // same place.
    static std::vector<std::string> prices() {
        return {CoinEconomy::PRICE_COIN_100,    CoinEconomy::PRICE_COIN_1000,
                CoinEconomy::PRICE_COIN_5500,   CoinEconomy::PRICE_COIN_11000,
                CoinEconomy::PRICE_COIN_24000,  CoinEconomy::PRICE_COIN_140000,
                CoinEconomy::PRICE_HOLI_STARTER_PACK, CoinEconomy::currency_symbol};
    }
    static void setPrices(const std::vector<std::string>& p) {
        CoinEconomy::PRICE_COIN_100 = p[0];
        CoinEconomy::PRICE_COIN_1000 = p[1];
        CoinEconomy::PRICE_COIN_5500 = p[2];
        CoinEconomy::PRICE_COIN_11000 = p[3];
        CoinEconomy::PRICE_COIN_24000 = p[4];
        CoinEconomy::PRICE_COIN_140000 = p[5];
        CoinEconomy::PRICE_HOLI_STARTER_PACK = p[6];
        CoinEconomy::currency_symbol = p[7];
    }

    std::string servicesDb_;
    LocalMakerServices services_;
    // Pairs of event name and value in order of arrival. They pile up over a test, so clear the
    // list before checking a single step.
    std::vector<std::pair<std::string, int>> results_;

private:
    std::vector<std::string> savedPrices_;
};

}  // namespace velmora_test
