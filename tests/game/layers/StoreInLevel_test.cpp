// The store pop-ups inside a real game scene: a level that runs out of moves
// buys five with coins from its lose screen and plays on; a coin pack bought from the coin store
// shows its result and play resumes; the starter pack's result shows what the
// purchase granted.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/base/EngineThread.h"
#include "engine/platform/HttpClient.h"
#include "engine/standins/PurchasePlugin.h"
#include "engine/testing/Testing.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/ItemManager.h"
#include "game/economy/CoinEconomy.h"
#include "game/economy/LootTableManager.h"
#include "game/economy/PurchaseManager.h"
#include "game/layers/LayerLoseOutro.h"
#include "game/layers/LayerPurchaseCoin.h"
#include "game/layers/LayerPurchaseMove.h"
#include "game/layers/LayerPurchaseStatus.h"
#include "game/layers/LayerRewardedAdsReward.h"
#include "support/LocalMakerServices.h"
#include "tests/game/scenes/SceneGameFixture.h"

namespace {

using Store = engine::PurchasePlugin::Store;

// Runs a game scene against a local service, so a purchase goes through real requests and the
// player ends up with what the service grants.
class StoreInLevelTest : public velmora_test::SceneGameTest {
protected:
    // The service has to be running before the sign-in, and the products and the economy
    // experiment are in place before a test opens a store.
    void SetUp() override {
        SceneGameTest::SetUp();
        velmora_test::LocalMakerServices::Options options;
        options.gameClock = false;
        options.gateway = false;
        ASSERT_TRUE(services_.start(tempDir() + "/maker.sqlite", options));
        std::vector<engine::PurchaseProduct> list;
        for (const std::string* id : {&CoinEconomy::IAP_PRODUCT_COIN_100, &CoinEconomy::IAP_PRODUCT_HOLI_STARTER_PACK}) {
            engine::PurchaseProduct p;
            p.name = p.id = *id;
            p.price = "$0.99";
            p.currencyCode = "USD";
            list.push_back(p);
        }
        Store::setProducts(list);
        // Drops an instance left from earlier so that the loot tables are built again under this
        // test's setup.
        LootTableManager::destroyInstance();
        QXPManager::getInstance()->setExperimentValueJson("IAP_AND_ECONOMY_FIXED", "{\"val\":true}");
        // A signed-in player: the purchase routes need a session.
        ASSERT_TRUE(services_.signIn(player(), "p-25", 25));
    }
    void TearDown() override {
        // Requests and their callbacks may still be in flight when a test ends. They are drained
        // first, because stopping the service or resetting the store under them would let a late
        // answer arrive in a half-dismantled fixture.
        pump([] { return engine::HttpClient::getInstance()->pendingCount() == 0 && engine::EngineThread::pending() == 0; });
        services_.stop();
        LootTableManager::destroyInstance();
        Store::reset();
        SceneGameTest::TearDown();
    }
    // Frames until done holds or the deadline passes (requests run on a
    // worker thread in real time).
    bool pump(const std::function<bool()>& done, double seconds = 20.0) {
        return engine::testing::pumpUntil(done, seconds);
    }
    // The label has to match exactly, including the runs of spaces inside some captions. No match
    // gives null, and of several matches the first one is returned.
    static engine::ui::Button* buttonIn(engine::Node* root, const std::string& text) {
        for (auto* b : engine::testing::findAllByType<engine::ui::Button>(root))
            if (engine::testing::labelText(b) == text) return b;
        return nullptr;
    }
    // Play has resumed only when all four hold: there is a grid, its input is not blocked, it is
    // shown and the level is not over. A pop-up that closes but leaves the board blocked therefore
    // still fails.
    bool boardTakesInput(SceneGame* s) {
        LayerGameGrid* b = s->getGrid();
        return b && !b->inputBlocked && engine::testing::isShown(b) && !s->isLevelOver();
    }

    velmora_test::LocalMakerServices services_;
};

// With one move set, a single played move uses up the budget and loses the level. The coins are
// set only after that, so the balance can be followed exactly: 1000 less 800 leaves 200.
TEST_F(StoreInLevelTest, OutOfMovesBuysFiveMovesAndPlaysOn) {
    SceneGame* s = enter(6);
    ASSERT_NE(s, nullptr);
    s->getGameState()->SetMoves(1);
    ASSERT_GE(playToTheEnd(s, 1), 1);
    ASSERT_TRUE(engine::testing::runUntil([s] { return s->isLevelOver(); }, 30.0));
    ASSERT_FALSE(s->levelWon);
    EXPECT_EQ(s->getGameState()->GetMovesLeft(), 0);
    player()->setCoins(1000, false);

    // The lose screen's offer of five more moves.
    ASSERT_TRUE(engine::testing::runUntil([] { return engine::testing::findByType<LayerLoseOutro>() != nullptr; }, 10.0));
    // Gives the lose screen time to settle before its button is looked up and tapped.
    advance(1.0);
    auto* lost = engine::testing::findByType<LayerLoseOutro>();
    ASSERT_NE(lost->getMovesButton(), nullptr);
    engine::testing::tapNode(lost->getMovesButton());
    ASSERT_TRUE(engine::testing::runUntil([] { return engine::testing::findByType<LayerPurchaseMove>() != nullptr; }, 3.0));
    // Lets the offer finish sliding in, so the tap lands on a button at rest.
    advance(0.7);
    auto* offer = engine::testing::findByType<LayerPurchaseMove>();
    ASSERT_NE(offer, nullptr);
    engine::testing::tapNode(buttonIn(offer, "Buy         800"));
    // This includes the level no longer being over, so the purchase has to reopen a level that was
    // already lost and not merely close its pop-ups.
    ASSERT_TRUE(engine::testing::runUntil([s, this] { return boardTakesInput(s); }, 3.0));
    EXPECT_EQ(player()->getCoins(), 200);
    EXPECT_EQ(s->getGameState()->GetMovesLeft(), 5);
    EXPECT_GE(playToTheEnd(s, 1), 1) << "play goes on";
}

// Starts from zero coins, so the balance of 100 afterwards can only come from the pack.
TEST_F(StoreInLevelTest, CoinPackFromTheStoreShowsItsResultAndPlayResumes) {
    SceneGame* s = enter(6);
    ASSERT_NE(s, nullptr);
    player()->setCoins(0, false);
    s->purchaseCoinOverlay();
    advance(0.7);
    // The board must not react to touches while the store lies over it.
    EXPECT_FALSE(boardTakesInput(s));
    auto* store = engine::testing::findByType<LayerPurchaseCoin>();
    ASSERT_NE(store, nullptr);
    // The caption is put together from the same constants the economy uses, so a changed price
    // does not break the lookup.
    engine::testing::tapNode(buttonIn(store, CoinEconomy::currency_symbol + CoinEconomy::PRICE_COIN_100));
    // Waits in real time, since the purchase is answered from a worker thread. Advancing the game
    // clock alone would not bring the answer.
    ASSERT_TRUE(pump([] { return engine::testing::findByType<LayerPurchaseStatus>() != nullptr; }));
    advance(0.7);
    auto* result = engine::testing::findByType<LayerPurchaseStatus>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getStatus(), 1);
    EXPECT_EQ(player()->getCoins(), 100);
    // The scene holds this code for as long as the result is up. Continue has to move it on, or
    // the scene would still believe a result is showing when play resumes.
    EXPECT_EQ(s->purchaseResultCode, SceneGame::kPurchaseResultShowing);
    engine::testing::tapNode(buttonIn(result, "Continue"));
    ASSERT_TRUE(engine::testing::runUntil([s, this] { return boardTakesInput(s); }, 3.0));
    EXPECT_NE(s->purchaseResultCode, SceneGame::kPurchaseResultShowing);
    EXPECT_GE(playToTheEnd(s, 1), 1);
}

// Buys through the manager directly, without a store pop-up, then feeds the granted rewards to the
// result pop-up.
TEST_F(StoreInLevelTest, StarterPackResultShowsWhatThePurchaseGranted) {
    PurchaseManager* purchases = PurchaseManager::getInstance();
    purchases->tryAndMakePurchase(CoinEconomy::HOLI_STARTER_PACK);
    // The reward list fills only once the grant has come back, so its being non-empty marks the
    // end of the purchase.
    ASSERT_TRUE(pump([&] { return !purchases->getStarterPackRewards().empty(); }));
    // The sample pack: 1000 coins, two hours of lives, two of item 2.
    const auto& granted = purchases->getStarterPackRewards();
    ASSERT_EQ(granted.size(), 3u);
    int coins = 0, items = 0, others = 0;
    for (const auto& r : granted) {
        coins += r.kind == PurchaseManager::PackReward::COINS ? r.quantity : 0;
        items += r.kind == PurchaseManager::PackReward::ITEM && r.itemId == 2 ? r.quantity : 0;
        // Counts rewards and not quantities, because the remaining reward is a stretch of time:
        // one entry for the two hours of lives.
        others += r.kind == PurchaseManager::PackReward::OTHER;
    }
    EXPECT_EQ(coins, 1000);
    EXPECT_EQ(items, 2);
    EXPECT_EQ(others, 1);

    LayerPurchaseStatus* popup = LayerPurchaseStatus::create();
    popup->init(PurchaseTypes::STARTER_PACK_PURCHASED);
    // The pop-up is not added to a scene here, so the test holds its own reference until the
    // pictures are read.
    popup->retain();
    // One picture per granted reward, each its own: the coin frame, item 2's
    // picture from the catalogue and the two-hour lives picture.
    std::multiset<std::string> pictures;
    // A multiset keeps repeats, so three copies of one picture would not pass for three different
    // ones.
    for (engine::Node* n : engine::testing::findAll([](engine::Node* n) { return n->getName() == "packReward"; }, popup)) {
        auto* sprite = dynamic_cast<engine::Sprite*>(n);
        ASSERT_NE(sprite, nullptr);
        // A sprite made from a sheet is known by its frame name, and one loaded from a single
        // image has no frame name and is known by its file.
        pictures.insert(sprite->getSpriteFrameName().empty() ? sprite->getTextureFile() : sprite->getSpriteFrameName());
    }
    const Item* item = ItemManager::getInstance()->getItem(2);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(pictures, (std::multiset<std::string>{"icon_coin_4", item->imgPath, "overlays/shareit/InfLife_2H.png"}));
    popup->release();
}

}  // namespace

namespace {

// Needs no local service, because the reward is handed to the scene directly.
class StoreInLevelRewardTest : public velmora_test::SceneGameTest {};

// The reward's size is left open and only has to be above zero. Since the balance starts at zero,
// the total afterwards equals the reward, which is why it can be compared with the amount on the
// pop-up.
TEST_F(StoreInLevelRewardTest, ACoinVideoShowsTheRewardPopUp) {
    SceneGame* s = enter(6);
    ASSERT_NE(s, nullptr);
    player()->setCoins(0, false);
    s->rewardPlayer(Constants::rewardedAdszoneCoin);
    advance(0.8);
    auto* reward = engine::testing::findByType<LayerRewardedAdsReward>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getCoins(), player()->getCoins());
    EXPECT_GT(player()->getCoins(), 0);
    EXPECT_NE(engine::testing::findLabelContaining("X " + std::to_string(player()->getCoins()), reward), nullptr);
}

}  // namespace
