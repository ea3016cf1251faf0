// The premium slots, the in-level store openers, the purchase continuation
// and the rewards.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/ItemManager.h"
#include "game/layers/LayerIntro.h"
#include "game/layers/LayerLoseOutro.h"
#include "game/layers/LayerPurchaseStatus.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "game/tiles/TileBase.h"
#include "support/Finger.h"
#include "tests/game/scenes/SceneGameFixture.h"

namespace {

using velmora_test::SceneGameTest;

// Slots are numbered from 1 in SceneGame's methods and in these helpers, but from 0 in its arrays,
// hence the slot - 1 in each lookup.
class BottomBarTest : public SceneGameTest {
protected:
    // Reads the lock from the texture the button shows, so a test can compare what is drawn with
    // what isPremiumSlotUnlocked() answers.
    static bool locked(SceneGame* s, int slot) {
        return s->premiumSlotButtons[static_cast<size_t>(slot - 1)]->getNormalTextureName() == "button_lock.png";
    }
    // The label must hold a number: std::stoi throws on other text, which fails the test.
    static int labelCount(SceneGame* s, int slot) {
        return std::stoi(engine::testing::labelText(s->premiumCountLabels[static_cast<size_t>(slot - 1)]));
    }
};

struct UnlockCase {
    int level;
    // Index 0 is slot 1.
    bool unlocked[4];
};

TEST_F(BottomBarTest, SlotsUnlockByLevel) {
    // Level 11 lies just below the first unlock. Slot 1 opens at level 12, slot 2 at 18, slot 3 at
    // 22 and slot 4 at 26, and slots opened earlier stay open.
    const UnlockCase cases[] = {
        {11, {false, false, false, false}}, {12, {true, false, false, false}}, {18, {true, true, false, false}},
        {22, {true, true, true, false}},    {26, {true, true, true, true}},
    };
    for (const UnlockCase& c : cases) {
        SceneGame* s = enter(c.level, false);
        ASSERT_NE(s, nullptr) << c.level;
        for (int slot = 1; slot <= 4; ++slot) {
            EXPECT_EQ(!locked(s, slot), c.unlocked[slot - 1]) << "level " << c.level << " slot " << slot;
            EXPECT_EQ(s->isPremiumSlotUnlocked(slot, c.level), c.unlocked[slot - 1]);
        }
    }
}

TEST_F(BottomBarTest, ASlotWhoseItemIsUnknownStaysLocked) {
    SceneGame* s = Utilities::loadGameSceneWithLevel(26);
    ASSERT_NE(s, nullptr);
    ASSERT_FALSE(ItemManager::getInstance()->isValidId(99));
    // The id is replaced between loading the scene and init(), because init() sets up the slots
    // from these ids. That is why this test does not use enter(), and why level 26, where all four
    // slots are open, still shows slot 1 locked.
    s->premiumItemIds[0] = 99;
    s->init();
    EXPECT_TRUE(locked(s, 1));
    EXPECT_FALSE(locked(s, 2));
    // Calls the handler directly, past the locked button, so the handler's own check has to refuse
    // the tap. The second that follows leaves time for a delayed pop-up to appear if one had been
    // started.
    s->onPowerupsTap(nullptr, 1, 99);
    SceneChange::fadeTo(s);
    advance(1.0);
    EXPECT_EQ(named("LayerPurchasePowerup"), nullptr) << "a locked slot opens nothing";
}

TEST_F(BottomBarTest, LockedSlotsIgnoreTaps) {
    SceneGame* s = enter(11);
    ASSERT_NE(s, nullptr);
    engine::testing::tapNode(s->premiumSlotButtons[0]);
    advance(0.3);
    // -1 means that no slot is selected.
    EXPECT_EQ(s->getCurrPremPowerup(), -1);
    EXPECT_EQ(named("LayerPurchasePowerup"), nullptr);
}

TEST_F(BottomBarTest, CountsShowTheBadgeOrThePlusButton) {
    // Item 6 belongs to slot 1 and item 3 to slot 2. The expected counts come from the player, so
    // units owned before the test do no harm.
    player()->addItem(6, 3);
    SceneGame* s = enter(26, false);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->premiumCountBadges[0]->isVisible());
    EXPECT_FALSE(s->premiumPlusButtons[0]->isVisible());
    EXPECT_EQ(labelCount(s, 1), player()->getItemCount(6));
    const int owned3 = player()->getItemCount(3);
    // A slot shows its plus button exactly when the player owns none of its item.
    EXPECT_EQ(s->premiumPlusButtons[1]->isVisible(), owned3 == 0);
    player()->addItem(3, 2);
    // Redraws the counts after the change to the player's items; slot 2 must then show the badge
    // with two more units than before.
    s->updatePremiumPowerCount();
    EXPECT_TRUE(s->premiumCountBadges[1]->isVisible());
    EXPECT_EQ(labelCount(s, 2), owned3 + 2);
}

TEST_F(BottomBarTest, TapWithNoUnitOpensTheStoreAndSelectsNothing) {
    SceneGame* s = enter(26);
    ASSERT_NE(s, nullptr);
    // Takes away every unit owned, so the tap finds a count of zero whatever the player started
    // with.
    player()->removeItem(6, player()->getItemCount(6));
    // A leftover code is planted so the check below can tell that opening the store from the bar
    // resets it to kReturnNothing. Otherwise the purchase would continue with the pop-up of an
    // earlier flow.
    s->setPendingReturnCode(PendingReturnScene::kReturnBuyMoves);
    s->onPowerupsTap(nullptr, 1, 6);
    // The store opens after a short delay: still absent at 0.05 s, shown by 0.75 s.
    advance(0.05);
    EXPECT_EQ(named("LayerPurchasePowerup"), nullptr) << "0.1 s later";
    advance(0.7);
    EXPECT_TRUE(shown("LayerPurchasePowerup"));
    EXPECT_EQ(s->getPendingReturnCode(), PendingReturnScene::kReturnNothing);
    EXPECT_EQ(s->getCurrPremPowerup(), -1);
    EXPECT_FALSE(s->premiumSelected[0]);
    // The grid is held under the store even though no slot was selected.
    EXPECT_TRUE(s->getGrid()->inputBlocked);
}

// Follows one slot through select, a tap on another slot, and cancel. Selecting changes the
// overlay, the grid's mode, the badge, the glow, the settings and the hint timer together, and
// cancelling has to undo each of them.
TEST_F(BottomBarTest, TapStateMachine) {
    player()->addItem(6, 2);
    player()->addItem(3, 2);
    SceneGame* s = enter(26);
    ASSERT_NE(s, nullptr);
    LayerGameGrid* b = s->getGrid();
    s->onPowerupsTap(nullptr, 1, 6);
    EXPECT_EQ(s->getCurrPremPowerup(), 1);
    EXPECT_TRUE(s->premiumSelected[0]);
    EXPECT_TRUE(s->darkOverlay->isVisible());
    EXPECT_TRUE(b->isInPremPowerupMode());
    EXPECT_FALSE(s->premiumCountBadges[0]->isVisible());
    EXPECT_TRUE(s->glowSprites[0]->isVisible());
    EXPECT_FALSE(s->settingsEnabled);
    // The next hint is pushed far into the future while a target is being chosen; cancelling sets
    // it to 5 seconds from the current wall clock.
    EXPECT_GT(b->nextHintTime, kNow + 1000000) << "no hint while choosing";

    s->onPowerupsTap(nullptr, 2, 3);
    EXPECT_EQ(s->getCurrPremPowerup(), 1) << "a second slot is ignored";
    EXPECT_FALSE(s->premiumSelected[1]);

    // A second tap on the selected slot cancels the choice. Both units are still there, so the
    // badge comes back.
    s->onPowerupsTap(nullptr, 1, 6);
    EXPECT_EQ(s->getCurrPremPowerup(), -1);
    EXPECT_FALSE(s->premiumSelected[0]);
    EXPECT_FALSE(s->darkOverlay->isVisible());
    EXPECT_FALSE(b->isInPremPowerupMode());
    EXPECT_TRUE(s->premiumCountBadges[0]->isVisible());
    EXPECT_FALSE(s->glowSprites[0]->isVisible());
    EXPECT_TRUE(s->settingsEnabled);
    EXPECT_EQ(b->nextHintTime, static_cast<int32_t>(engine::Clock::wallSeconds()) + 5);
}

TEST_F(BottomBarTest, TapAfterTheLevelEndedDoesNothing) {
    player()->addItem(6, 2);
    SceneGame* s = enter(26);
    ASSERT_NE(s, nullptr);
    CoreLibrary::simulation = true;  // flags only
    s->LevelOver(false);
    // Switched on by hand so that this flag cannot be what stops the tap; the ended level has to
    // do it.
    s->premiumTapsEnabled = true;
    s->onPowerupsTap(nullptr, 1, 6);
    EXPECT_EQ(s->getCurrPremPowerup(), -1);
}

TEST_F(BottomBarTest, APremiumPowerUpUsedFromTheBarSpendsOneItem) {
    player()->addItem(6, 2);
    // Read after the two units are added. The test expects this number less one in both the
    // player's items and the slot's label.
    const int owned = player()->getItemCount(6);
    SceneGame* s = enter(26);
    ASSERT_NE(s, nullptr);
    LayerGameGrid* b = s->getGrid();
    engine::testing::tapNode(s->premiumSlotButtons[0]);
    ASSERT_EQ(s->getCurrPremPowerup(), 1);
    TileBase* target = nullptr;
    // Cells can be null, so each is checked before its kind is read. The first tile of kind 1
    // serves as the target.
    for (TileBase* t : b->cells)
        if (t && t->kind == 1) {
            target = t;
            break;
        }
    ASSERT_NE(target, nullptr);
    // The slot has to be selected first: with the grid in power-up mode, this selection uses the
    // power-up on the tile.
    b->OnTileWasSelected(target, false);
    ASSERT_TRUE(b->settleTurn());
    // Gives the scene time to leave power-up mode and rewrite the count after the turn has
    // settled.
    advance(1.0);
    EXPECT_EQ(player()->getItemCount(6), owned - 1);
    EXPECT_EQ(labelCount(s, 1), owned - 1);
    EXPECT_EQ(s->getCurrPremPowerup(), -1);
    EXPECT_FALSE(s->darkOverlay->isVisible());
    EXPECT_FALSE(b->isInPremPowerupMode());
}

// One row of the continuation table: the purchase status and the pending return code go in, the
// remaining fields say what must be on screen after "Continue".
struct ContinueCase {
    // The number carried by the "coinPurchaseResult" event.
    int status;
    // What the player was doing when the store opened, as a PendingReturnScene code.
    int code;
    const char* reopened;  // pop-up shown afterwards, or null
    bool playReenabled;
    bool retried;     // the level restarts in a new scene
    bool loseScreen;  // the level-lost screen shows again
    bool levelStart;  // the level start runs again: its intro, then a new scene
};

TEST_F(BottomBarTest, PurchaseContinuationTable) {
    // Statuses 1 and 2 differ just for kReturnBuyLives: 1 reopens the life pop-up, 2 shows the
    // level-lost screen. Status 3 restarts the level. Status 4 shows the level-lost screen even
    // with a buy-moves code. Status 9 matches no case, so nothing opens and play stays held.
    const ContinueCase cases[] = {
        {1, PendingReturnScene::kReturnBuyMoves, "LayerPurchaseMove", false, false, false, false},
        {1, PendingReturnScene::kReturnBuyLives, "LayerPurchaseLife", false, false, false, false},
        {1, PendingReturnScene::kReturnLoseTip, "LayerLevelLoseTip", false, false, false, false},
        {1, PendingReturnScene::kReturnNothing, nullptr, true, false, false, false},
        {1, PendingReturnScene::kReturnLevelIntro, nullptr, false, false, false, true},
        {2, PendingReturnScene::kReturnBuyMoves, "LayerPurchaseMove", false, false, false, false},
        {2, PendingReturnScene::kReturnBuyLives, nullptr, false, false, true, false},
        {2, PendingReturnScene::kReturnLoseTip, "LayerLevelLoseTip", false, false, false, false},
        {2, PendingReturnScene::kReturnLevelIntro, nullptr, false, false, false, true},
        {2, PendingReturnScene::kReturnNothing, nullptr, true, false, false, false},
        {3, PendingReturnScene::kReturnNothing, nullptr, false, true, false, false},
        {4, PendingReturnScene::kReturnBuyMoves, nullptr, false, false, true, false},
        {9, PendingReturnScene::kReturnBuyMoves, nullptr, false, false, false, false},
    };
    for (const ContinueCase& c : cases) {
        SCOPED_TRACE("status " + std::to_string(c.status) + " code " + std::to_string(c.code));
        // Each row gets a fresh fixture inside one test. gtest has already run SetUp and will run
        // TearDown after the body, so closing first and opening again keeps the calls paired.
        TearDown();
        SetUp();
        // The level start's process-wide state, as a fresh game has it.
        GameIntroOutroUIUtils::reset();
        SceneGame* s = enter(8);
        ASSERT_NE(s, nullptr);
        // Held: a scene built later must not take its address.
        const engine::RefPtr<SceneGame> held(s);
        // Read after enter(), because building the scene has already counted a try for this level.
        const int tries = player()->getLevelTries(8);
        s->setPendingReturnCode(c.code);
        // The event passes the address of this local, which lives until the handlers have run: the
        // code checked right after the call is already set.
        int status = c.status;
        engine::testing::fireCustomEvent("coinPurchaseResult", &status);
        EXPECT_EQ(s->purchaseResultCode, SceneGame::kPurchaseResultShowing);
        advance(1.0);
        EXPECT_TRUE(shown("LayerPurchaseStatus"));
        EXPECT_TRUE(s->getGrid()->inputBlocked);
        // The result pop-up's "Continue": it slides out and, gone, sends
        // "PurchaseStatusContinue".
        auto* result = engine::testing::findByType<LayerPurchaseStatus>();
        ASSERT_NE(result, nullptr);
        ASSERT_TRUE(velmora_test::waitUntilShown(result));
        ASSERT_TRUE(velmora_test::tapText("Continue"));
        ASSERT_TRUE(engine::testing::runUntil(
            [] { return engine::testing::findByType<LayerPurchaseStatus>() == nullptr; }, 3.0));
        EXPECT_EQ(s->purchaseResultCode, SceneGame::kPurchaseResultNone);
        // Leaves time for whatever follows the pop-up, be it a reopened pop-up, the level-lost
        // screen, the intro or a scene change.
        advance(2.5);
        if (c.reopened) {
            EXPECT_TRUE(shown(c.reopened));
        }
        // Three outcomes: play is handed back in full, or the level restarts and the old scene's
        // grid no longer matters, or something else is in front and the grid must stay blocked.
        if (c.playReenabled) {
            EXPECT_FALSE(s->getGrid()->inputBlocked);
            EXPECT_TRUE(s->premiumTapsEnabled);
            EXPECT_TRUE(s->settingsEnabled);
        } else if (!c.retried) {
            EXPECT_TRUE(s->getGrid()->inputBlocked) << "play stays held";
        }
        auto* lost = engine::testing::findByType<LayerLoseOutro>();
        // Compares with the expected flag in each row, so a level-lost screen that shows up where
        // none belongs fails as well.
        EXPECT_EQ(lost != nullptr && engine::testing::isShown(lost), c.loseScreen) << "the level-lost screen";
        if (c.loseScreen) {
            EXPECT_EQ(s->resultScreen, lost);
        }
        // A retry and a level start each build the level's scene, which counts a try.
        EXPECT_EQ(player()->getLevelTries(8), tries + (c.retried || c.levelStart ? 1 : 0));
        auto* intro = engine::testing::findByType<LayerIntro>();
        EXPECT_EQ(intro != nullptr && engine::testing::isShown(intro), c.levelStart) << "the level intro";
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (c.retried) {
            EXPECT_NE(running, s);
            EXPECT_NE(dynamic_cast<SceneGame*>(running), nullptr) << "the level restarts in a new scene";
        } else {
            // Holds for a level start too: the new scene is built by now, but the old one keeps
            // running under the intro until Play is tapped.
            EXPECT_EQ(running, s);
        }
        // The check on `intro` is needed because the EXPECT above does not stop the test when no
        // intro was found.
        if (c.levelStart && intro) {
            EXPECT_TRUE(intro->isRetry());
            // Its Play takes the level into the scene the start built.
            ASSERT_TRUE(velmora_test::waitUntilShown(intro->getPlayButton()));
            ASSERT_TRUE(velmora_test::tap(intro->getPlayButton()));
            advance(2.0);
            running = engine::Director::getInstance()->getRunningScene();
            EXPECT_NE(running, s);
            auto* next = dynamic_cast<SceneGame*>(running);
            ASSERT_NE(next, nullptr) << "a new game scene runs";
            EXPECT_EQ(next->getLevel(), 8);
        }
    }
}

TEST_F(BottomBarTest, OpenersRecordTheirPendingReturnCodes) {
    SceneGame* s = enter(8);
    ASSERT_NE(s, nullptr);
    s->purchaseMoveOverlay();
    EXPECT_EQ(s->getPendingReturnCode(), PendingReturnScene::kReturnBuyMoves);
    // The second opener replaces the code of the first, so the purchase would continue with the
    // pop-up opened last. Both pop-ups are still on screen afterwards.
    s->purchaseLifeOverlay();
    EXPECT_EQ(s->getPendingReturnCode(), PendingReturnScene::kReturnBuyLives);
    advance(1.0);
    EXPECT_TRUE(shown("LayerPurchaseMove"));
    EXPECT_TRUE(shown("LayerPurchaseLife"));
}

TEST_F(BottomBarTest, ExtraMovesRewardIsCollectedOnce) {
    SceneGame* s = enter(8);
    ASSERT_NE(s, nullptr);
    const int moves = s->getGameState()->GetMovesLeft();
    s->showLNMovesRewardLayer();
    advance(0.8);
    engine::Node* reward = named("LNMovesReward");
    ASSERT_NE(reward, nullptr);
    // Collected twice in a row, as a double tap would do: the moves rise by 10 and not by 20.
    s->collectLNRewardMoves(nullptr, static_cast<engine::Layer*>(reward));
    s->collectLNRewardMoves(nullptr, static_cast<engine::Layer*>(reward));
    EXPECT_EQ(s->getGameState()->GetMovesLeft(), moves + 10);
}

TEST_F(BottomBarTest, PendingRewardFollowsTheEntrySequence) {
    SceneGame* s = Utilities::loadGameSceneWithLevel(8);
    ASSERT_NE(s, nullptr);
    // Set before init() and before the scene is shown, so the reward is already pending when the
    // entry sequence starts.
    s->extraMovesRewardPending = true;
    s->init();
    SceneChange::fadeTo(s);
    advance(7.0);
    // At 7 seconds the reward must still be waiting for the entry sequence; by 10 seconds it is
    // shown and the grid is hidden.
    EXPECT_EQ(named("LNMovesReward"), nullptr);
    advance(3.0);
    EXPECT_TRUE(shown("LNMovesReward"));
    EXPECT_FALSE(engine::testing::isShown(s->getGrid()));
}

TEST_F(BottomBarTest, RewardedVideoPaysOnlyForTheCoinPlacement) {
    SceneGame* s = enter(8);
    ASSERT_NE(s, nullptr);
    const int coins = player()->getCoins();
    const int views = player()->getAdsIncentivizationCount();
    // A placement other than the coin one changes neither the coins nor the count of ads viewed.
    s->rewardPlayer("rewardedVideoPowerup");
    EXPECT_EQ(player()->getCoins(), coins);
    EXPECT_EQ(player()->getAdsIncentivizationCount(), views);
    s->rewardPlayer(Constants::rewardedAdszoneCoin);
    // The size of the reward is left open here; the view count must rise by exactly one.
    EXPECT_GT(player()->getCoins(), coins);
    EXPECT_EQ(player()->getAdsIncentivizationCount(), views + 1);
    advance(1.0);
    EXPECT_TRUE(shown("LayerRewardedAdsReward"));
}

}  // namespace

namespace {

TEST_F(BottomBarTest, TaughtSlotIsRaisedAndReleasedAndSlotsSwitchOnAndOff) {
    SceneGame* s = enter(26);
    ASSERT_NE(s, nullptr);
    // Kept so the release can be checked to put the icon back at its exact former depth. Index 1
    // is slot 2.
    const float iconZ = s->iconSprites[1]->getGlobalZOrder();
    s->highlightPremiumSlot(2);
    EXPECT_TRUE(s->glowSprites[1]->isVisible());
    EXPECT_TRUE(s->selectParticles[1]->isVisible());
    EXPECT_GT(s->iconSprites[1]->getGlobalZOrder(), iconZ);
    EXPECT_FALSE(s->glowSprites[0]->isVisible()) << "only the taught slot";
    s->releasePremiumSlot(2);
    EXPECT_FALSE(s->glowSprites[1]->isVisible());
    EXPECT_FALSE(s->selectParticles[1]->isVisible());
    EXPECT_EQ(s->iconSprites[1]->getGlobalZOrder(), iconZ);
    // Slot 3 is index 2. Switching it off disables the button itself, and switching it on again
    // must restore it.
    s->setPremiumSlotEnabled(3, false);
    EXPECT_FALSE(s->premiumSlotButtons[2]->isEnabled());
    s->setPremiumSlotEnabled(3, true);
    EXPECT_TRUE(s->premiumSlotButtons[2]->isEnabled());
}

}  // namespace
