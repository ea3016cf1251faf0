// The daily prize wheel: where it comes to rest, when the prize is granted,
// the ways it closes and the road into a level when it opened on its own.
#include "game/layers/LayerDailySpinWheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/scenes/MetaScreenFixture.h"
#include "game/utils/Utilities.h"
#include "support/StatsQueue.h"

namespace {

namespace seams = MetaNeighbourSeams;
using Reward = MetaNeighbourSeams::SpinReward;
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
        seams::setLootTables([this](const std::string& name) -> const seams::LootTable* {
            return name == LayerDailySpinWheel::kTable ? &table_ : nullptr;
        });
    }
    void TearDown() override {
        seams::setLootDraw(nullptr);
        LayerDailySpinWheel::wasAutoOpened = false;
        MetaScreenTest::TearDown();
    }

    // A fixture table of n rewards: coins, a life and items in turn.
    void useTable(int n) {
        rewards_.clear();
        table_.clear();
        for (int i = 0; i < n; ++i) {
            auto reward = std::make_unique<Reward>();
            reward->kind = i % 3 == 0 ? Reward::Kind::Coin : (i % 3 == 1 ? Reward::Kind::Life : Reward::Kind::Item);
            reward->itemId = i % 3 == 2 ? 1 : 0;
            reward->qty = 10 * (i + 1);
            reward->icon = "icons/reward_" + std::to_string(i) + ".png";
            table_.push_back(reward.get());
            rewards_.push_back(std::move(reward));
        }
    }
    void drawPrize(int index) {
        Reward* prize = table_[static_cast<size_t>(index)];
        seams::setLootDraw([prize](const std::string&) { return prize; });
    }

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

    std::vector<std::unique_ptr<Reward>> rewards_;
    seams::LootTable table_;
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
        useTable(c.rewards);
        drawPrize(c.prize);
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
    engine::testing::advanceSeconds(0.5);
    wheel->buttonPressed(wheel->getStopButton());
    EXPECT_EQ(seams::callCount("Reward::grantReward"), 1u);
    EXPECT_FALSE(player()->isDateValidForDailySpinReward(today));
    EXPECT_TRUE(velmora_test::hasQueuedStat("daily_spin_system|spin_stop_click|||||1|"));
    // A second tap on the disabled button changes nothing.
    wheel->buttonPressed(wheel->getStopButton());
    EXPECT_EQ(seams::callCount("Reward::grantReward"), 1u);

    wheel->closeButtonPressed(wheel->getCloseButton());
    // Reward 3 is a coin reward of 40.
    EXPECT_TRUE(velmora_test::hasQueuedStat("spin_close_click|after_spin_stop|coin|||40|"));
    ASSERT_TRUE(runUntil([wheel]() { return wheel->getParent() == nullptr; }, 3.0));
    EXPECT_EQ(seams::callCount("Reward::grantReward"), 1u);
    EXPECT_EQ(seams::callCount("SceneMap::hideSpinButton"), 1u);
    EXPECT_EQ(seams::callCount("startNewGame"), 0u);
    TearDownHeld();
}

TEST_F(LayerDailySpinWheelTest, ClosingBeforeStopGrantsNothing) {
    LayerDailySpinWheel* wheel = open();
    ASSERT_NE(wheel, nullptr);
    engine::testing::advanceSeconds(2.0);
    wheel->closeButtonPressed(wheel->getCloseButton());
    EXPECT_TRUE(velmora_test::hasQueuedStat("daily_spin_system|spin_close_click|before_spin_stop||||1|"));
    ASSERT_TRUE(runUntil([wheel]() { return wheel->getParent() == nullptr; }, 3.0));
    EXPECT_EQ(seams::callCount("Reward::grantReward"), 0u);
    EXPECT_TRUE(player()->isDateValidForDailySpinReward(Utilities::getCurrentFullDate()));
    EXPECT_EQ(seams::callCount("SceneMap::hideSpinButton"), 0u);
    EXPECT_GE(seams::callCount("SceneMap::enableMapScroll 1"), 1u);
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
    EXPECT_EQ(seams::callCount("startNewGame 11 0 0"), 1u);
    EXPECT_TRUE(velmora_test::hasQueuedStat("spin_close_click|before_spin_stop"));
    TearDownHeld();
    // Opened from the map's button afterwards, closing starts nothing.
    LayerDailySpinWheel* again = open(false);
    again->closeButtonPressed(again->getCloseButton());
    ASSERT_TRUE(runUntil([again]() { return again->getParent() == nullptr; }, 3.0));
    EXPECT_EQ(seams::callCount("startNewGame"), 1u);
    TearDownHeld();
}

TEST_F(LayerDailySpinWheelTest, TableWithoutRewardsShowsNoWheel) {
    CoreLibrary::currentLevel = 11;
    useTable(0);
    EXPECT_EQ(open(false), nullptr);
    EXPECT_EQ(seams::callCount("startNewGame"), 0u);
    EXPECT_EQ(open(true), nullptr);
    EXPECT_EQ(seams::callCount("startNewGame 11 0 0"), 1u);
    // An unknown table reads as empty too.
    seams::setLootTables([](const std::string&) -> const seams::LootTable* { return nullptr; });
    EXPECT_EQ(open(false), nullptr);
}

TEST_F(LayerDailySpinWheelTest, RewardTypeNamesForAnalytics) {
    const struct {
        Reward::Kind kind;
        int item;
        const char* name;
    } cases[] = {{Reward::Kind::Coin, 0, "coin"},       {Reward::Kind::Life, 0, "infinite_life"},
                 {Reward::Kind::Item, 1, "two_shot"},   {Reward::Kind::Item, 2, "chakra_rocket"},
                 {Reward::Kind::Item, 4, "flowerpot"},  {Reward::Kind::Item, 6, "broom"},
                 {Reward::Kind::Item, 3, ""}};
    for (const auto& c : cases) {
        Reward reward;
        reward.kind = c.kind;
        reward.itemId = c.item;
        EXPECT_EQ(LayerDailySpinWheel::getRewardTypeForStats(&reward), c.name);
    }
}

}  // namespace
