// The lose tip: its price, the use and buy roads, the coin store and back,
// and the guarded buttons.
#include "game/layers/LayerLevelLoseTip.h"

#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "game/core/ItemManager.h"
#include "game/layers/LevelStartFixture.h"
#include "game/utils/UIUtils.h"

namespace {

class TipTest : public velmora_test::LevelStartTest {
protected:
    // Brings up the game scene, then the tip for the given item. The suggested id and the item
    // passed to init() are kept the same, so whichever of the two the tip reads, it gets one
    // answer.
    LayerLevelLoseTip* open(int itemId) {
        game = showGame(12);
        DynamicTuningTableManager::suggestedItemId = itemId;
        LayerLevelLoseTip* tip = LayerLevelLoseTip::create();
        EXPECT_TRUE(tip->init(ItemManager::getInstance()->getItem(itemId)));
        UIUtils::addSlidingChild(running(), tip, true, engine::Vec2::ZERO);
        advance(0.7);
        return tip;
    }
    // Null until open() or the test itself puts a game scene up.
    SceneGame* game = nullptr;
};

TEST_F(TipTest, ThePriceIsThreeUnitsRoundedToFive) {
    player->_setItemCount(1, 0);
    LayerLevelLoseTip* tip = open(1);  // 33 coins a unit
    // 3 x 33 = 99, which rounds to 100.
    EXPECT_EQ(tip->getPrice(), 100);
    EXPECT_NE(engine::testing::findLabelContaining("100", tip->getActionButton()), nullptr);
    EXPECT_NE(engine::testing::findLabelContaining("X 3", tip), nullptr);
}

TEST_F(TipTest, AnOwnedPowerupIsUsedWithoutCoins) {
    // One owned unit turns the button from buying to using, and the "X 3" of the offer is not
    // shown.
    player->_setItemCount(2, 1);
    player->setCoins(500, false);
    LayerLevelLoseTip* tip = open(2);
    EXPECT_NE(engine::testing::findLabelContaining("Use", tip->getActionButton()), nullptr);
    EXPECT_EQ(engine::testing::findLabelContaining("X 3", tip), nullptr);
    engine::testing::tapNode(tip->getActionButton());
    advance(0.6);
    ASSERT_NE(intro(), nullptr);
    EXPECT_TRUE(intro()->isRetry());
    EXPECT_TRUE(intro()->isSelected(1));
    EXPECT_EQ(player->getCoins(), 500);
    // The power-up is only chosen in the intro at this point, so the unit is still in the
    // inventory.
    EXPECT_EQ(player->getItemCount(2), 1);
}

TEST_F(TipTest, BuyingTakesThePriceAndStartsWithThePowerupChosen) {
    player->_setItemCount(4, 0);
    player->setCoins(1000, false);
    LayerLevelLoseTip* tip = open(4);  // 45 a unit: 135
    engine::testing::tapNode(tip->getActionButton());
    // The second tap comes before any time has passed. If it bought again, the player would have 6
    // units and 730 coins instead of 3 and 865.
    engine::testing::tapNode(tip->getActionButton());
    advance(0.6);
    EXPECT_EQ(player->getCoins(), 1000 - 135);
    EXPECT_EQ(player->getItemCount(4), 3);
    ASSERT_NE(intro(), nullptr);
    // Item 4 is held by slot 2.
    EXPECT_TRUE(intro()->isSelected(2));
}

TEST_F(TipTest, TooFewCoinsOpenTheCoinStoreWithTheTipsCode) {
    player->_setItemCount(1, 0);
    player->setCoins(50, false);
    LayerLevelLoseTip* tip = open(1);
    // The price is 100 and the player has 50, so the tap leads to the coin store; no coins are
    // taken and no level starts.
    engine::testing::tapNode(tip->getActionButton());
    advance(0.6);
    EXPECT_EQ(game->getPendingReturnCode(), PendingReturnScene::kReturnLoseTip);
    EXPECT_NE(engine::testing::findByName("LayerPurchaseCoin", game), nullptr);
    EXPECT_EQ(intro(), nullptr);
    EXPECT_EQ(player->getCoins(), 50);
}

TEST_F(TipTest, ClosingStartsTheLevelAgainOnceWithoutSuggestion) {
    player->_setItemCount(1, 2);
    LayerLevelLoseTip* tip = open(1);
    const int tries = player->getLevelTries(12);
    engine::testing::tapNode(tip->getCloseButton());
    // The back key follows the close tap at once. One guard has to cover both ways out, or the
    // level would count two tries and two clicks would sound.
    engine::testing::pressBack();
    advance(1.0);
    EXPECT_EQ(player->getLevelTries(12), tries + 1);
    ASSERT_NE(intro(), nullptr);
    // Two units are owned, yet the slot stays free: closing turns the suggestion down.
    EXPECT_FALSE(intro()->isSelected(0));
    EXPECT_EQ(clicks(), 1u);
}

TEST_F(TipTest, TheGameScenesTipOpenerShowsTheSuggestedItem) {
    player->_setItemCount(4, 0);
    game = showGame(12);
    // Only the id is set here; the scene has to find the item for it. The price of 135, 3 x 45,
    // shows that it found item 4.
    DynamicTuningTableManager::suggestedItemId = 4;
    game->showLevelLoseTip();
    advance(0.7);
    LayerLevelLoseTip* tip = engine::testing::findByType<LayerLevelLoseTip>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getPrice(), 135);
}

}  // namespace
