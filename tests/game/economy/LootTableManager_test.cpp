/*
 * Tests how weighted loot tables are parsed from JSON, picked from and turned into rewards.
 * Outside the icon test, a table comes from JSON text that load() gives to a fresh manager; tests
 * then call pickEntry directly or draw through one of two rewardItem overloads. The overload with
 * two arguments returns reward objects and grants nothing; the one with three grants at once and
 * returns two maps, the overflow first and the drawn quantities second. Player state carries over
 * between the steps of a test, so results are compared with counts read or set beforehand.
 */
#include "game/economy/LootTableManager.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "game/economy/CoinReward.h"
#include "game/economy/ItemReward.h"
#include "game/economy/LifeReward.h"
#include "game/economy/nullLootTableException.h"
#include "game/model/PlayerFixture.h"

namespace {

// Item 1 holds up to 99, item 2 up to 5 (the fixture's item table).
class LootTableTest : public velmora_test::PlayerFixture {
protected:
    // The manager is a singleton, so dropping it here lets load() start without an earlier test's
    // tables. The log is cleared last, so that messages from the set-up can't satisfy a later
    // check.
    void SetUp() override {
        PlayerFixture::SetUp();
        LootTableManager::destroyInstance();
        engine::LogCapture::clear();
    }
    void TearDown() override {
        LootTableManager::destroyInstance();
        PlayerFixture::TearDown();
    }
    // A manager holding only the given tables (the asset file is not read).
    LootTableManager* load(const std::string& text) {
        LootTableManager* m = LootTableManager::getInstance();
        m->parseLootTableData(text);
        return m;
    }
    static const char* kWeights;
};

// Weights 1, 0, 3, one entry without "item", one without "weight" (1).
const char* LootTableTest::kWeights = R"({
  "t": {"items": [
    {"weight": 1, "item": [{"type": "coin", "qty": 10}]},
    {"weight": 0, "item": [{"type": "coin", "qty": 20}]},
    {"weight": 7},
    {"weight": 3, "item": [{"type": "coin", "qty": 30}]},
    {"item": [{"type": "coin", "qty": 40}]}
  ]}
})";

TEST_F(LootTableTest, WeightedPickWalksTheEntriesInFileOrder) {
    LootTable t = load(kWeights)->getLootTable("t");
    // The weight-0 entry is kept although it can't be drawn; only the entry without "item" goes.
    // The total is therefore 1 + 0 + 3 + 1 = 5, with the last 1 being the default weight.
    ASSERT_EQ(t.entries.size(), 4u) << "the entry without rewards is not kept";
    EXPECT_EQ(t.totalWeight, 5);
    // r mod 5: 0 -> first, 1..3 -> the weight-3 entry, 4 -> the last one.
    const struct { long r; int coins; } cases[] = {
        {0, 10}, {1, 30}, {2, 30}, {3, 30}, {4, 40}, {5, 10}, {9, 40}, {2147483647, 30},
    };
    // The largest r is the top of lrand48's range, 2^31 - 1. It leaves 2 when divided by 5, which
    // falls in the weight-3 entry and gives 30 coins.
    for (const auto& c : cases) {
        int picked = LootTableManager::pickEntry(t, c.r);
        // A negative index must stop the test here, before it is used to index entries.
        ASSERT_GE(picked, 0) << c.r;
        EXPECT_EQ(t.entries[picked].rewards.at(0)->getQty(), c.coins) << "r=" << c.r;
    }
}

TEST_F(LootTableTest, NegativeWeightIsNeverPickedAndLowersNothing) {
    LootTable t = load(R"({"t": {"items": [
        {"weight": -5, "item": [{"type": "coin", "qty": 1}]},
        {"weight": 2, "item": [{"type": "coin", "qty": 2}]}]}})")->getLootTable("t");
    // The weight of -5 counts as 0: the total is 2, not -3. Both remainders, 0 and 1, then land on
    // the second entry.
    EXPECT_EQ(t.totalWeight, 2);
    for (long r = 0; r < 10; ++r)
        EXPECT_EQ(t.entries[LootTableManager::pickEntry(t, r)].rewards[0]->getQty(), 2);
}

// One faulty entry must not cost the table its other entries, and one faulty table must not cost
// the others. An unknown reward type is milder still: it drops that reward and keeps the entry.
TEST_F(LootTableTest, DuplicateNameKeepsTheLaterTableAndBadMembersAreSkipped) {
    LootTableManager* m = load(R"({
      "dup": {"items": [{"item": [{"type": "coin", "qty": 1}]}]},
      "dup": {"items": [{"item": [{"type": "coin", "qty": 2}]}]},
      "bad": {"items": [
        {"weight": "heavy", "item": [{"type": "coin", "qty": 5}]},
        {"item": [{"type": "coin", "qty": "many"}]},
        {"item": [{"type": "item", "qty": 1}]},
        {"item": [{"type": "gem", "qty": 3}, {"type": "life", "qty": 3600}]}
      ]},
      "noitems": {"weight": 1},
      "notalist": {"items": 3}
    })");
    EXPECT_EQ(m->getLootTable("dup").entries.at(0).rewards.at(0)->getQty(), 2);
    LootTable bad = m->getLootTable("bad");
    // Of four entries, three go: a weight that is text, a quantity that is text, and an item
    // without an id. The fourth stays with its life reward alone, and the log holds one "skipped"
    // line per dropped entry.
    ASSERT_EQ(bad.entries.size(), 1u);
    ASSERT_EQ(bad.entries[0].rewards.size(), 1u) << "the unknown type is left out";
    EXPECT_NE(dynamic_cast<LifeReward*>(bad.entries[0].rewards[0]), nullptr);
    EXPECT_TRUE(engine::LogCapture::contains("Loot Table Error: Unknown type: gem"));
    EXPECT_EQ(engine::LogCapture::count("of bad skipped"), 3u);
    EXPECT_FALSE(m->isValidLootTable("noitems"));
    EXPECT_FALSE(m->isValidLootTable("notalist"));
    EXPECT_TRUE(engine::LogCapture::contains("notalist"));
}

TEST_F(LootTableTest, UnknownTableThrowsAndBothDrawsAnswerEmpty) {
    LootTableManager* m = load(R"({"zero": {"items": [{"weight": 0, "item": [{"type": "coin", "qty": 1}]}]}})");
    EXPECT_THROW(m->getLootTable("nope"), nullLootTableException);
    EXPECT_TRUE(m->rewardItem("nope", true).empty());
    auto maps = m->rewardItem("nope", 1, true);
    // Both maps are present even when the table is unknown, so a caller may index [0] and [1]
    // without checking the size.
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_TRUE(maps[0].empty() && maps[1].empty());
    EXPECT_TRUE(engine::LogCapture::contains("Loot Table nope not found. Exception: My exception happened"));
    // Read before the draws from "zero", whose only entry has weight 0: with nothing to pick,
    // neither overload may pay out its coin.
    const int coins = player()->getCoins();
    EXPECT_TRUE(m->rewardItem("zero", -1, true)[1].empty());
    EXPECT_TRUE(m->rewardItem("zero", true).empty());
    EXPECT_EQ(player()->getCoins(), coins);
    EXPECT_TRUE(engine::LogCapture::contains("Loot table zero has total weight < 0"));
}

TEST_F(LootTableTest, CallerDrawReturnsOnlyItemRewardsThatFitWhole) {
    LootTableManager* m = load(R"({"t": {"items": [{"item": [
        {"type": "item", "id": 2, "qty": 3}, {"type": "coin", "qty": 50}]}]}})");
    // Item 2 is capped at 5 and the reward is 3. Holding 2 gives 5, which fits; holding 3 would
    // give 6, so the item is left out whole rather than cut to 2. The coin reward depends on the
    // nonItems flag alone.
    const struct { int held; bool nonItems; size_t count; bool item; } cases[] = {
        {2, true, 2, true}, {2, false, 1, true}, {3, true, 1, false}, {3, false, 0, false},
    };
    for (const auto& c : cases) {
        player()->_setItemCount(2, c.held);
        std::vector<Reward*> got = m->rewardItem("t", c.nonItems);
        ASSERT_EQ(got.size(), c.count) << "held " << c.held;
        if (c.count > 0) {
            // Rewards come in table order, so the item is first when it fits; otherwise the coins
            // move up to index 0.
            EXPECT_EQ(dynamic_cast<ItemReward*>(got[0]) != nullptr, c.item) << "held " << c.held;
        }
        EXPECT_EQ(player()->getItemCount(2), c.held) << "nothing granted by the caller's draw";
    }
}

TEST_F(LootTableTest, CallerDrawLeavesTheSharedSequenceAlone) {
    LootTableManager* m = load(kWeights);
    player();  // a new player draws its name from the shared sequence
    engine::Random::srand48(99);
    const long first = engine::Random::lrand48();
    // Seeding again rewinds the shared sequence to the point before first was drawn. Had
    // rewardItem taken a number from it, the next call would give the second value instead.
    engine::Random::srand48(99);
    m->rewardItem("t", true);
    EXPECT_EQ(engine::Random::lrand48(), first);
}

TEST_F(LootTableTest, CallerDrawPicksWhatLrand48GivesAfterReseedingByTheSecond) {
    LootTableManager* m = load(kWeights);
    LootTable t = m->getLootTable("t");
    // The wall clock is the only input that changes between rounds, and it serves as the seed.
    // Five seconds in a row are tried so that agreement on a single one can't pass by chance.
    for (int second : {kNow, kNow + 1, kNow + 2, kNow + 3, kNow + 4}) {
        engine::Clock::setWallSeconds(second);
        ::srand48(second);
        // The expectation uses the C library's own generator, not engine::Random, and the same
        // pickEntry as the manager. What is checked here is the seed and the number drawn, not the
        // weighting.
        const int expected = LootTableManager::pickEntry(t, ::lrand48());
        std::vector<Reward*> got = m->rewardItem("t", true);
        ASSERT_EQ(got.size(), 1u);
        // Pointers are compared, not quantities: the copied table t refers to the same Reward
        // objects that the manager hands out.
        EXPECT_EQ(got[0], t.entries[expected].rewards[0]) << second;
        EXPECT_EQ(m->rewardItem("t", true)[0], got[0]) << "the same second gives the same entry";
    }
}

TEST_F(LootTableTest, DrawAndGrantAtAnItemsCap) {
    LootTableManager* m = load(R"({"t": {"items": [{"item": [{"type": "item", "id": 2, "qty": 3}]}]}})");
    // With a cap of 5 and a reward of 3, holding 4 makes 7: the count stops at 5 and 2 overflow.
    // Holding 1 makes 4 with no overflow, and holding 5 overflows all 3.
    const struct { int held; int overflow; int end; } cases[] = {{4, 2, 5}, {1, 0, 4}, {5, 3, 5}};
    for (const auto& c : cases) {
        player()->_setItemCount(2, c.held);
        auto maps = m->rewardItem("t", -1, true);
        // The second map reports the full quantity drawn, even when part of it didn't fit.
        EXPECT_EQ(maps[1], (std::map<int, int>{{2, 3}})) << "held " << c.held;
        if (c.overflow > 0) {
            EXPECT_EQ(maps[0], (std::map<int, int>{{2, c.overflow}})) << "held " << c.held;
        } else {
            // No overflow means no key at all, not a key with the value 0.
            EXPECT_TRUE(maps[0].empty()) << "held " << c.held;
        }
        EXPECT_EQ(player()->getItemCount(2), c.end);
    }
}

TEST_F(LootTableTest, DrawAndGrantRecordsNonItemsFromKey1000) {
    LootTableManager* m = load(R"({"t": {"items": [{"item": [
        {"type": "coin", "qty": 500}, {"type": "item", "id": 1, "qty": 2},
        {"type": "life", "qty": 7200}]}]}})");
    const int coins = player()->getCoins();
    auto maps = m->rewardItem("t", -1, true);
    // Items are keyed by their id, other rewards by a running number from 1000 in table order:
    // coins get 1000 and life 1001. The item between them doesn't use up a number.
    EXPECT_EQ(maps[1], (std::map<int, int>{{1, 2}, {1000, 500}, {1001, 7200}}));
    EXPECT_EQ(player()->getCoins(), coins + 500);
    EXPECT_EQ(player()->getEarnedCoins(), 0) << "loot coins are free coins";
    EXPECT_EQ(player()->getInfiniteLifeDuration(), 7200);

    // The flag governs only what the map reports. The second draw still pays 500 coins and 2 more
    // of item 1, which makes 1000 coins and 4 items over both draws.
    maps = m->rewardItem("t", -1, false);
    EXPECT_EQ(maps[1], (std::map<int, int>{{1, 2}}));
    EXPECT_EQ(player()->getCoins(), coins + 1000) << "granted though not recorded";
    EXPECT_EQ(player()->getItemCount(1), 4);
}

TEST_F(LootTableTest, DrawAndGrantOfOneGivenItem) {
    LootTableManager* m = load(kWeights);
    // A second argument of -1 draws from the table, while an item id grants one of that item
    // instead. This table holds only coins, so item 1 can come from nowhere but the argument. The
    // table name still has to exist, as the test of unknown tables shows.
    auto maps = m->rewardItem("t", 1, true);
    EXPECT_TRUE(maps[0].empty());
    EXPECT_EQ(maps[1], (std::map<int, int>{{1, 1}}));
    EXPECT_EQ(player()->getItemCount(1), 1);
}

TEST_F(LootTableTest, SeededDrawsFollowTheWeights) {
    LootTableManager* m = load(R"({"t": {"items": [
        {"weight": 1, "item": [{"type": "coin", "qty": 1}]},
        {"weight": 3, "item": [{"type": "coin", "qty": 3}]}]}})");
    // A fixed seed starts the shared sequence at the same point on every run.
    engine::Random::srand48(2024);
    const int draws = 4000;
    const int coins = player()->getCoins();
    int light = 0;
    for (int i = 0; i < draws; ++i) {
        auto maps = m->rewardItem("t", -1, true);
        // Key 1000 is the first non-item reward of a draw, here the coins, so a value of 1 marks
        // the light entry.
        if (maps[1].at(1000) == 1) ++light;
    }
    // Expect 1000 light draws; 5 standard deviations (about 27) either way.
    EXPECT_NEAR(light, draws / 4, 140);
    // The balance ties the reports to the grants: each light draw must have paid 1 coin and each
    // other draw 3.
    EXPECT_EQ(player()->getCoins(), coins + light + 3 * (draws - light));
}

TEST_F(LootTableTest, RewardIcons) {
    // Durations are in seconds: 7200 is 2 hours and 86400 is 24. The 5400 case, an hour and a
    // half, takes the 1-hour picture, and 18000, which is 5 hours, takes the general sign.
    EXPECT_EQ(LifeReward::iconFileFor(7200), "overlays/shareit/InfLife_2H.png");
    EXPECT_EQ(LifeReward::iconFileFor(5400), "overlays/shareit/InfLife_1H.png");
    EXPECT_EQ(LifeReward::iconFileFor(18000), "overlays/shareit/Infinite_sign.png");
    EXPECT_EQ(LifeReward::iconFileFor(86400), "overlays/shareit/InfLife_24H.png");
    EXPECT_EQ(CoinReward::iconFrameFor(100), "icon_coin_1");
    EXPECT_EQ(CoinReward::iconFrameFor(200), "icon_coin_2");
    EXPECT_EQ(CoinReward::iconFrameFor(150), "icon_coin_stack");
    // The item's icon path comes from the item table, so item 3 has to be parsed before the reward
    // is asked for its icon.
    ItemManager::getInstance()->parseItems(
        R"({"items":[{"id":3,"name":"three","maxCap":9,"imgPathWithBorder":"b/three.png"}]})");
    ItemReward item(3, 1);
    EXPECT_EQ(item.getRewardIcon(), "b/three.png");
    LifeReward life(7200);
    engine::Sprite* sprite = life.getIconSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTextureFile(), "overlays/shareit/InfLife_2H.png");
}

}  // namespace
