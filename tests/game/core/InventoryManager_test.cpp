/*
 * Tests buying power-ups with coins: how a price is worked out, what a purchase changes, and when
 * it is refused. purchaseItem looks the item up in the shared item table, checks it against the
 * player's coins, then takes the price, adds the units and queues one economy stat for the coins
 * and one for the item. The tests compare the player's balance, the item count, the log and the
 * stats queue before and after.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/core/InventoryManager.h"
#include "game/core/ItemManager.h"
#include "game/core/CoreLibrary.h"
#include "game/core/RulesPlayerFixture.h"
#include "game/utils/Utilities.h"
#include "support/StatsQueue.h"

namespace {

using engine::LogCapture;

// The player of the player tests, with three items of known prices added to
// the shared table: 21 (27 coins, cap 50), 22 (33 coins, not for sale) and
// 23 (40 coins, cap 4).
class InventoryManagerTest : public velmora_test::RulesPlayerFixture {
protected:
    void SetUp() override {
        RulesPlayerFixture::SetUp();
        ItemManager::getInstance()->parseItems(R"({"items":[
            {"id":21,"name":"broom","coins":27,"can_purchase":true,"maxCap":50,"is_intro_powerup":false},
            {"id":22,"name":"relic","coins":33,"can_purchase":false,"maxCap":50,"is_intro_powerup":false},
            {"id":23,"name":"wheel","coins":40,"can_purchase":true,"maxCap":4,"is_intro_powerup":true}]})");
        player()->setCoins(1000, false);
        // Lines logged during the set-up must not satisfy a later check of the log.
        LogCapture::clear();
    }
};

TEST_F(InventoryManagerTest, PriceIsTheNearestMultipleOfFive) {
    struct Case {
        int unit, quantity, price;
    };
    // The total is rounded, not the price of one unit: 27 x 3 = 81 gives 80, whereas rounding 27
    // to 25 first would give 75. Small totals can go up as well, as 1 x 3 = 3 gives 5.
    const Case cases[] = {
        {33, 3, 100}, {32, 3, 95}, {27, 3, 80}, {50, 3, 150}, {1, 3, 5}, {0, 3, 0},
        {27, 1, 25}, {28, 1, 30}, {10, 7, 70},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InventoryManager::priceFor(c.unit, c.quantity), c.price)
            << c.quantity << " x " << c.unit;
    }
    // Three units follow the same rule as the toolkit's pack price.
    for (int unit : {1, 27, 32, 33, 50, 999}) {
        // The toolkit function multiplies by three itself, so it is handed the price of one unit.
        EXPECT_EQ(InventoryManager::priceFor(unit, 3), Utilities::roundIntToNearestFiveMultiple(unit));
    }
}

// The price of a pack of three of every power-up in the game's item file.
TEST_F(InventoryManagerTest, SampleItemPackPrices) {
    ItemManager items = ItemManager::fromText(Utilities::readFileContents(ItemManager::kItemsFile));
    // These totals are tied to the item file the game ships, so a change of a price or an added
    // item there needs a matching change here.
    const std::map<int, int> packPrice{{1, 100}, {2, 120}, {3, 150}, {4, 135},
                                       {5, 150}, {6, 80},  {7, 180}};
    ASSERT_EQ(items.getItemList().size(), packPrice.size());
    for (const auto& [id, price] : packPrice) {
        const Item* item = items.getItem(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_TRUE(item->can_purchase) << id;
        EXPECT_GT(item->maxCap, 0) << id;
        EXPECT_EQ(InventoryManager::priceFor(item->coins, 3), price) << id;
    }
}

TEST_F(InventoryManagerTest, BuyingTakesThePriceAndAddsTheUnits) {
    EXPECT_TRUE(InventoryManager::purchaseItem(21, 3));
    // 27 x 3 = 81 is rounded to 80, and 1000 - 80 = 920.
    EXPECT_EQ(player()->getCoins(), 920);
    EXPECT_EQ(player()->getItemCount(21), 3);
    EXPECT_TRUE(LogCapture::contains("deducting coins required for purchase"));
    EXPECT_TRUE(LogCapture::contains("adding item to player data"));
}

TEST_F(InventoryManagerTest, BuyingLogsTheCoinSideAndTheItemSide) {
    CoreLibrary::currentLevel = 14;
    player()->setSessionCount(6);
    ASSERT_TRUE(InventoryManager::purchaseItem(21, 3));
    // Coins given without earning them: a free spend, a free credit.
    EXPECT_TRUE(velmora_test::hasQueuedStat("economy 14|broom|||6|free_spend|920|-80|-80|920|0|coin|||"));
    EXPECT_TRUE(velmora_test::hasQueuedStat("economy 14|broom|||6|free_credit|920|80|3|3|0|powerup|||"));
}

TEST_F(InventoryManagerTest, PaidCoinsGiveAPaidCredit) {
    // The balance is emptied first, so the 500 coins spent from are paid ones. After the price of
    // 80, 420 remain.
    player()->setCoins(0, false);
    player()->addCoins(500, true);
    ASSERT_TRUE(InventoryManager::purchaseItem(21, 3));
    EXPECT_TRUE(velmora_test::hasQueuedStat("|paid_spend|420|"));
    EXPECT_TRUE(velmora_test::hasQueuedStat("|paid_credit|420|80|3|3|0|powerup"));
}

TEST_F(InventoryManagerTest, UnitsStopAtTheCapButThePriceIsTaken) {
    // A pack costs 40 x 3 = 120. The first purchase gives 3 units and the second would make 6, but
    // the cap holds the count at 4 while both packs are charged in full.
    ASSERT_TRUE(InventoryManager::purchaseItem(23, 3));
    ASSERT_TRUE(InventoryManager::purchaseItem(23, 3));
    EXPECT_EQ(player()->getItemCount(23), 4);
    EXPECT_EQ(player()->getCoins(), 1000 - 2 * 120);
}

// Refused purchases change neither the coins nor the inventory.
TEST_F(InventoryManagerTest, RefusedPurchases) {
    struct Case {
        const char* what;
        int coins;
        int itemId;
        int quantity;
        const char* logLine;
    };
    // The price of the pack is 80, so 79 coins are one short. A quantity of 0 or below is refused
    // before it can turn into a price of zero or a payout.
    const Case cases[] = {
        {"unknown item", 1000, 99, 3, "unknown item id 99"},
        {"not for sale", 1000, 22, 3, "item not purchasable"},
        {"too few coins", 79, 21, 3, "player has less coin"},
        {"no coins", 0, 21, 3, "player has less coin"},
        {"zero units", 1000, 21, 0, "quantity 0 of item 21"},
        {"negative units would pay the player", 1000, 21, -3, "quantity -3 of item 21"},
    };
    for (const Case& c : cases) {
        player()->setCoins(c.coins, false);
        const int held = player()->getItemCount(c.itemId);
        LogCapture::clear();
        // The stats queue keeps its rows from one case to the next, so the count is compared with
        // the one taken just before the purchase.
        const size_t economyBefore = velmora_test::countQueuedStats("economy");
        EXPECT_FALSE(InventoryManager::purchaseItem(c.itemId, c.quantity)) << c.what;
        EXPECT_EQ(player()->getCoins(), c.coins) << c.what;
        EXPECT_EQ(player()->getItemCount(c.itemId), held) << c.what;
        EXPECT_TRUE(LogCapture::contains(c.logLine)) << c.what;
        EXPECT_EQ(velmora_test::countQueuedStats("economy"), economyBefore) << c.what;
    }
}

TEST_F(InventoryManagerTest, ExactlyThePriceIsEnough) {
    // Having exactly the price is allowed, and the balance may drop to 0.
    player()->setCoins(80, false);
    EXPECT_TRUE(InventoryManager::purchaseItem(21, 3));
    EXPECT_EQ(player()->getCoins(), 0);
    EXPECT_EQ(player()->getItemCount(21), 3);
}

}  // namespace
