#include "engine/standins/PurchasePlugin.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "support/EngineTest.h"

using engine::PurchaseListener;
using engine::PurchasePlugin;
using engine::PurchaseProduct;
using Outcome = engine::PurchasePlugin::Store::Outcome;

namespace {

// Flattens each callback into one string holding its kind and arguments, so one vector comparison
// checks order, count and content together.
class Recorder : public PurchaseListener {
public:
    std::vector<std::string> events;
    // Filled by success and failure only. Cancel and restore leave it alone, so its indexes do not
    // line up with those of events.
    std::vector<PurchaseProduct> products;
    // One entry per event, at the same index, because note() pushes to both.
    std::vector<std::thread::id> threads;

    void note(const std::string& e) {
        events.push_back(e);
        threads.push_back(std::this_thread::get_id());
    }
    void onInitialized(bool ok) override { note(std::string("init:") + (ok ? "ok" : "fail")); }
    void onSuccess(const PurchaseProduct& p) override {
        products.push_back(p);
        note("success:" + p.name);
    }
    void onFailure(const PurchaseProduct& p, const std::string& m) override {
        products.push_back(p);
        note("failure:" + p.name + ":" + m);
    }
    void onCanceled(const PurchaseProduct& p) override { note("canceled:" + p.name); }
    void onRestored(const PurchaseProduct& p) override { note("restored:" + p.name); }
    void onProductRequestSuccess(const std::vector<PurchaseProduct>& ps) override {
        note("products:" + std::to_string(ps.size()));
    }
    void onProductRequestFailure(const std::string& m) override { note("products-failed:" + m); }
    void onRestoreComplete(bool ok, const std::string& m) override {
        note(std::string("restore-complete:") + (ok ? "ok" : "fail") + ":" + m);
    }
};

class PurchasePluginTest : public velmora_test::EngineTest {
protected:
    // The base set-up runs before the catalogue is filled. The tests count on exactly one product:
    // a refresh reports "products:1" and the coin's price and currency are read back from a sale.
    void SetUp() override {
        EngineTest::SetUp();
        PurchaseProduct coins;
        coins.name = "com.quorvex.7213390.iap_product_coin_100";
        coins.id = "coin_100";
        coins.price = "$0.99";
        coins.currencyCode = "USD";
        PurchasePlugin::Store::setProducts({coins});
    }
    // Registered by address, so it has to outlive every frame that may still deliver to it.
    Recorder listener;
};

// The listener is looked up when the answer is delivered, not when init() is called. That is why a
// listener registered after init() still hears "init:ok".
TEST_F(PurchasePluginTest, InitAnswersOnTheEngineThreadOnALaterFrame) {
    PurchasePlugin::init();
    PurchasePlugin::setListener(&listener);  // set after init, as the game does
    EXPECT_TRUE(listener.events.empty());
    frame();
    EXPECT_EQ(listener.events, std::vector<std::string>{"init:ok"});
    EXPECT_EQ(listener.threads.at(0), std::this_thread::get_id());
    EXPECT_TRUE(PurchasePlugin::isInitialized());
}

TEST_F(PurchasePluginTest, ScriptedOutcomesInTurnThenTheDefault) {
    PurchasePlugin::init();
    PurchasePlugin::setListener(&listener);
    const std::string coin = "com.quorvex.7213390.iap_product_coin_100";
    // Three outcomes are scripted for five purchases. The first three purchases use them up in
    // order, and the last two fall back to the default, which is success.
    PurchasePlugin::Store::queueOutcome(Outcome::FAILURE, "card declined");
    PurchasePlugin::Store::queueOutcome(Outcome::CANCELED);
    PurchasePlugin::Store::queueOutcome(Outcome::RESTORED);
    for (int i = 0; i < 4; ++i) PurchasePlugin::purchase(coin);
    // This name is not in the catalogue, yet the default outcome sells it all the same.
    PurchasePlugin::purchase("unknown.product");
    frame();
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"init:ok", "failure:" + coin + ":card declined",
                                        "canceled:" + coin, "restored:" + coin, "success:" + coin,
                                        "success:unknown.product"}));
    // A success carries the product's record and a fresh transaction.
    const PurchaseProduct& sold = listener.products.at(1);
    // Index 1 is the fourth purchase: the declined one is at index 0, and the canceled and
    // restored ones stored no product.
    EXPECT_EQ(sold.id, "coin_100");
    EXPECT_EQ(sold.price, "$0.99");
    EXPECT_EQ(sold.currencyCode, "USD");
    EXPECT_FALSE(sold.transactionID.empty());
    EXPECT_FALSE(sold.receipt.empty());
    // The store counts all five attempts, including those that failed or were canceled.
    EXPECT_EQ(PurchasePlugin::Store::purchases().size(), 5u);
}

TEST_F(PurchasePluginTest, ProductRequestAndRestore) {
    PurchasePlugin::init();
    PurchasePlugin::setListener(&listener);
    PurchasePlugin::refresh();
    // Set between two refreshes that are both answered in the same frame. The first still reports
    // its product, so an answer is fixed when the request is made, not when it is delivered.
    PurchasePlugin::Store::setProductRequestFailure("offline");
    PurchasePlugin::refresh();
    PurchasePlugin::Store::setRestoreResult(false, "nothing to restore");
    PurchasePlugin::restore();
    frame();
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"init:ok", "products:1", "products-failed:offline",
                                        "restore-complete:fail:nothing to restore"}));
    // The failed second refresh does not clear the products already known.
    EXPECT_EQ(PurchasePlugin::getProducts().size(), 1u);
    EXPECT_EQ(PurchasePlugin::Store::requests(),
              (std::vector<std::string>{"init", "refresh", "refresh", "restore"}));
}

TEST_F(PurchasePluginTest, FailedInitAndPurchaseBeforeInit) {
    PurchasePlugin::setListener(&listener);
    // No init() has been called yet, so the purchase is answered with a failure. That answer waits
    // in the queue like the others and arrives ahead of the init result.
    PurchasePlugin::purchase("p");
    PurchasePlugin::Store::setInitResult(false);
    PurchasePlugin::init();
    frame();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"failure:p:not initialized", "init:fail"}));
}

// The game asks for the empty name when a denomination maps to no product:
// the store refuses it rather than selling nothing.
TEST_F(PurchasePluginTest, PurchaseWithoutAProductNameFails) {
    PurchasePlugin::setListener(&listener);
    PurchasePlugin::init();
    // The refusal of the empty name must not use up this outcome. If it did, "p" would end in the
    // default success instead of "canceled:p".
    PurchasePlugin::Store::queueOutcome(Outcome::CANCELED);
    PurchasePlugin::purchase("");
    PurchasePlugin::purchase("p");  // the scripted answer is still there
    frame();
    // The two colons in a row enclose the empty product name.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"init:ok", "failure::unknown product",
                                                         "canceled:p"}));
    ASSERT_GE(listener.products.size(), 1u);
    EXPECT_TRUE(listener.products[0].transactionID.empty());
    EXPECT_EQ(engine::LogCapture::count("PurchasePlugin: purchase without a product name"), 1u);
}

TEST_F(PurchasePluginTest, RemovedListenerHearsNothing) {
    PurchasePlugin::init();
    PurchasePlugin::setListener(&listener);
    PurchasePlugin::purchase("p");
    // The answers to init() and purchase() are both queued by now, and removing the listener
    // before the frame silences both.
    PurchasePlugin::removeListener();
    frame();
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(PurchasePluginTest, ResetDropsAnswersStillQueued) {
    PurchasePlugin::init();
    PurchasePlugin::setListener(&listener);
    PurchasePlugin::Store::reset();
    // Registered again after the reset, so an empty event list can only mean that the queued
    // answer was dropped, not that no listener was there to hear it.
    PurchasePlugin::setListener(&listener);
    frame();
    EXPECT_TRUE(listener.events.empty());
}

}  // namespace
