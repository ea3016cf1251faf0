// The daily prize wheel: where it comes to rest, when the prize is granted,
// the ways it closes and the road into a level when it opened on its own.
#include "game/layers/LayerDailySpinWheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/economy/CoinReward.h"
#include "game/economy/ItemReward.h"
#include "game/economy/LifeReward.h"
#include "game/economy/LootTableManager.h"
#include "game/layers/LayerIntro.h"
#include "game/scenes/MetaScreenFixture.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "game/utils/Utilities.h"
#include "support/StatsQueue.h"

namespace {

using engine::testing::runUntil;

// Degrees in (-180, 180].
float wrap(float degrees) {
    float d = std::fmod(degrees, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

class LayerDailySpinWheelTest : public velmora_test::MetaScreenTest {
protected:
    void SetUp() override {
        MetaScreenTest::SetUp();
        scene->setTag(1);  // the wheel opens over the map
        LayerDailySpinWheel::wasAutoOpened = false;
        useTable(8);
    }
    void TearDown() override {
        LayerDailySpinWheel::wasAutoOpened = false;
        GameIntroOutroUIUtils::reset();
        LootTableManager::destroyInstance();
        MetaScreenTest::TearDown();
    }

    // The wheel's loot table with n entries: coins (10 (i + 1)), a life
    // (10 (i + 1) s) and power-up 1 (i + 1) in turn; only the prize's entry
    // has a weight, so the draw picks it.
    void useTable(int n, int prize = 0) {
        rewards_ = n;
        // No entries at all: one entry without rewards stands in for the
        // shipped table.
        std::string entries = n == 0 ? "{\"weight\": 1, \"item\": []}" : "";
        for (int i = 0; i < n; ++i) {
            const char* type = i % 3 == 0 ? "coin" : (i % 3 == 1 ? "life" : "item");
            const int qty = i % 3 == 2 ? i + 1 : 10 * (i + 1);
            if (!entries.empty()) entries += ",";
            entries += "{\"weight\": " + std::to_string(i == prize ? 1 : 0) + ", \"item\": [{\"type\": \"" + type +
                       "\", " + (i % 3 == 2 ? "\"id\": 1, " : "") + "\"qty\": " + std::to_string(qty) + "}]}";
        }
        LootTableManager::destroyInstance();
        LootTableManager::getInstance()->parseLootTableData(std::string("{\"") + LayerDailySpinWheel::kTable +
                                                            "\": {\"items\": [" + entries + "]}}");
    }
    void drawPrize(int index) { useTable(rewards_, index); }
    // The level start the wheel hands over to: its intro is open.
    static bool levelStarted() { return GameIntroOutroUIUtils::getLayerIntro() != nullptr; }

    LayerDailySpinWheel* open(bool autoOpened = false) {
        LayerDailySpinWheel* wheel = LayerDailySpinWheel::showOver(scene, autoOpened);
        if (wheel != nullptr) wheel->retain();
        held_ = wheel;
        frame();
        return wheel;
    }
    void TearDownHeld() {
        if (held_ != nullptr) held_->release();
        held_ = nullptr;
    }

    int rewards_ = 0;
    LayerDailySpinWheel* held_ = nullptr;
};

TEST_F(LayerDailySpinWheelTest, RestsWithThePrizeUnderThePointer) {
    const struct {
        int rewards;
        int prize;
        int freeSteps;
    } cases[] = {{8, 2, 1}, {8, 0, 3}, {8, 7, 2}, {6, 5, 2}, {7, 3, 4}, {12, 7, 2}, {16, 11, 1}, {20, 13, 3}, {24, 23, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE("rewards " + std::to_string(c.rewards) + " prize " + std::to_string(c.prize) + " steps " +
                     std::to_string(c.freeSteps));
        useTable(c.rewards, c.prize);
        LayerDailySpinWheel* wheel = open();
        ASSERT_NE(wheel, nullptr);
        EXPECT_EQ(wheel->getItemCount(), static_cast<size_t>(c.rewards));
        EXPECT_EQ(wheel->getPrizeIndex(), c.prize);
        // Stop during the last free step.
        engine::testing::advanceSeconds(c.freeSteps - 0.5);
        wheel->buttonPressed(wheel->getStopButton());
        int slowest = LayerDailySpinWheel::kFreeSpeed;
        float turned = wheel->getWheel()->getRotation();
        bool backwards = false;
        ASSERT_TRUE(runUntil(
            [&]() {
                slowest = std::min(slowest, wheel->getSpeed());
                const float now = wheel->getWheel()->getRotation();
                backwards = backwards || now < turned - 1e-3f;
                turned = now;
                return wheel->isAtRest();
            },
            30.0));
        EXPECT_FALSE(backwards);
        // Up to 8 rewards the steps never go below 60; with more, the last
        // slowing step may be shorter so as not to pass the prize.
        if (c.rewards <= 8) {
            EXPECT_GE(slowest, LayerDailySpinWheel::kSlowestSpeed);
        }
        const float segment = 360.f / static_cast<float>(c.rewards);
        const float total = wheel->getWheel()->getRotation();
        // Icons sit counter-clockwise from the x axis; the wheel turns clockwise; the pointer is at 90.
        const float iconAngle = static_cast<float>(c.prize) * segment - total;
        EXPECT_LT(std::fabs(wrap(iconAngle - 90.f)), segment / 2.f) << "total " << total;
        // Without the overshoot the prize is straight under the pointer.
        EXPECT_NEAR(wrap(iconAngle + static_cast<float>(wheel->getOvershoot()) - 90.f), 0.f, 1.f);
        EXPECT_TRUE(wheel->getClaimButton()->isVisible());
        EXPECT_FALSE(wheel->getStopButton()->isVisible());
        wheel->removeFromParent();
        TearDownHeld();
    }
}

TEST_F(LayerDailySpinWheelTest, StopRecordsTodayAndGrantsAtOnceEvenWhenClosedEarly) {
    drawPrize(3);
    LayerDailySpinWheel* wheel = open();
    ASSERT_NE(wheel, nullptr);
    const std::string today = Utilities::getCurrentFullDate();
    ASSERT_TRUE(player()->isDateValidForDailySpinReward(today));
    const int coins = player()->getCoins();
    engine::testing::advanceSeconds(0.5);
    wheel->buttonPressed(wheel->getStopButton());
    EXPECT_EQ(player()->getCoins(), coins + 40) << "reward 3 is 40 coins";
    EXPECT_FALSE(player()->isDateValidForDailySpinReward(today));
    EXPECT_TRUE(velmora_test::hasQueuedStat("daily_spin_system|spin_stop_click|||||1|"));
    // A second tap on the disabled button changes nothing.
    wheel->buttonPressed(wheel->getStopButton());
    EXPECT_EQ(player()->getCoins(), coins + 40);

    wheel->closeButtonPressed(wheel->getCloseButton());
    // Reward 3 is a coin reward of 40.
    EXPECT_TRUE(velmora_test::hasQueuedStat("spin_close_click|after_spin_stop|coin|||40|"));
    ASSERT_TRUE(runUntil([wheel]() { return wheel->getParent() == nullptr; }, 3.0));
    EXPECT_EQ(player()->getCoins(), coins + 40) << "granted once";
    EXPECT_FALSE(levelStarted());
    TearDownHeld();
}

TEST_F(LayerDailySpinWheelTest, ClosingBeforeStopGrantsNothing) {
    LayerDailySpinWheel* wheel = open();
    ASSERT_NE(wheel, nullptr);
    engine::testing::advanceSeconds(2.0);
    const int coins = player()->getCoins();
    wheel->closeButtonPressed(wheel->getCloseButton());
    EXPECT_TRUE(velmora_test::hasQueuedStat("daily_spin_system|spin_close_click|before_spin_stop||||1|"));
    ASSERT_TRUE(runUntil([wheel]() { return wheel->getParent() == nullptr; }, 3.0));
    EXPECT_EQ(player()->getCoins(), coins) << "nothing granted";
    EXPECT_TRUE(player()->isDateValidForDailySpinReward(Utilities::getCurrentFullDate()));
    TearDownHeld();
}

TEST_F(LayerDailySpinWheelTest, ClaimClosesTheWheelAtRest) {
    drawPrize(1);
    LayerDailySpinWheel* wheel = open();
    ASSERT_NE(wheel, nullptr);
    engine::testing::advanceSeconds(0.5);
    wheel->buttonPressed(wheel->getStopButton());
    ASSERT_TRUE(runUntil([wheel]() { return wheel->isAtRest(); }, 30.0));
    // A life prize grows to 1.5.
    engine::Node* icon = wheel->getWheel()->getChildByTag(1);
    engine::testing::advanceSeconds(0.75);
    EXPECT_NEAR(icon->getScale(), 1.5f, 0.11f);
    wheel->buttonPressed(wheel->getClaimButton());
    frame();
    EXPECT_TRUE(velmora_test::hasQueuedStat("daily_spin_system|spin_claim_click||infinite_life|||20|"));
    ASSERT_TRUE(runUntil([wheel]() { return wheel->getParent() == nullptr; }, 3.0));
    TearDownHeld();
}

TEST_F(LayerDailySpinWheelTest, AutoOpenedWheelGoesOnIntoTheLevelWhenClosedAnyWay) {
    CoreLibrary::currentLevel = 11;
    LayerDailySpinWheel* wheel = open(true);
    ASSERT_NE(wheel, nullptr);
    engine::testing::advanceSeconds(1.0);
    engine::testing::pressBack();
    ASSERT_TRUE(runUntil([wheel]() { return wheel->getParent() == nullptr; }, 3.0));
    EXPECT_TRUE(levelStarted()) << "level 11 starts";
    EXPECT_EQ(CoreLibrary::currentLevel, 11);
    EXPECT_TRUE(velmora_test::hasQueuedStat("spin_close_click|before_spin_stop"));
    TearDownHeld();
    GameIntroOutroUIUtils::reset();
    for (engine::Node* child : std::vector<engine::Node*>(scene->getChildren()))
        if (dynamic_cast<LayerIntro*>(child) != nullptr) child->removeFromParent();
    // Opened from the map's button afterwards, closing starts nothing.
    LayerDailySpinWheel* again = open(false);
    again->closeButtonPressed(again->getCloseButton());
    ASSERT_TRUE(runUntil([again]() { return again->getParent() == nullptr; }, 3.0));
    EXPECT_FALSE(levelStarted());
    TearDownHeld();
}

TEST_F(LayerDailySpinWheelTest, TableWithoutRewardsShowsNoWheel) {
    CoreLibrary::currentLevel = 11;
    useTable(0);
    EXPECT_EQ(open(false), nullptr);
    EXPECT_FALSE(levelStarted());
    EXPECT_EQ(open(true), nullptr);
    EXPECT_TRUE(levelStarted()) << "the level starts at once";
    GameIntroOutroUIUtils::reset();
    // An unknown table reads as empty too.
    std::vector<Reward*> items;
    LayerDailySpinWheel::getSpinWheelItems("no_such_table", items);
    EXPECT_TRUE(items.empty());
}

TEST_F(LayerDailySpinWheelTest, RewardTypeNamesForAnalytics) {
    const CoinReward coin(10);
    const LifeReward life(3600);
    const ItemReward twoShot(1, 1), rocket(2, 1), flowerpot(4, 1), broom(6, 1), other(3, 1);
    const struct {
        const Reward* reward;
        const char* name;
    } cases[] = {{&coin, "coin"},   {&life, "infinite_life"}, {&twoShot, "two_shot"}, {&rocket, "chakra_rocket"},
                 {&flowerpot, "flowerpot"}, {&broom, "broom"}, {&other, ""}};
    for (const auto& c : cases) EXPECT_EQ(LayerDailySpinWheel::getRewardTypeForStats(c.reward), c.name);
}

}  // namespace
