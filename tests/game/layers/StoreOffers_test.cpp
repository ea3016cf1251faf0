// The offers around the coin store: buy lives, buy moves, buy power-ups, the
// out-of-lives timer, the inventory and its full notice, and the video pair.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "StorePopupFixture.h"
#include "engine/base/Clock.h"
#include "engine/standins/RewardedVideoStandIn.h"
#include "game/core/Constants.h"
#include "game/core/GameConfig.h"
#include "game/core/ItemManager.h"
#include "game/layers/LayerInventory.h"
#include "game/layers/LayerInventoryFull.h"
#include "game/layers/LayerOutOfLives.h"
#include "game/layers/LayerPurchaseLife.h"
#include "game/layers/LayerPurchaseMove.h"
#include "game/layers/LayerPurchasePowerup.h"
#include "game/layers/LayerRewardedAdsIntro.h"
#include "game/layers/LayerRewardedAdsReward.h"
#include "game/layers/LifeTimerText.h"
#include "game/model/Player.h"
#include "services/UnityAdsJNI.h"

namespace {

using velmora_test::StoreGameScene;
using velmora_test::StoreMapScene;

// Adds player, lives and video helpers to the store pop-up fixture. The tests below mostly open a
// pop-up over a recording scene and compare the calls it made, the coins and the return code.
class StoreOffersTest : public velmora_test::StorePopupTest {
protected:
    // Fetched anew on each use, because some tests destroy the game manager between cases and a
    // kept pointer would dangle.
    Player* player() { return GameManager::getInstance()->getPlayer(); }
    // Goes through the same add and deduct calls as play does, passing only the difference: from 5
    // to 2 it deducts 3, and an equal count changes nothing.
    void setLives(int lives) {
        const int now = player()->getLivesLeft();
        if (lives > now) player()->addLife(lives - now);
        if (lives < now) player()->deductLife(now - lives);
    }
    // Readiness is set after the ads are initialised, and only for the coin placement.
    void offerVideo(bool offered) {
        UnityAdsJNI::registerNatives();
        UnityAdsInit(GameConfig::UNITY_ADS_ID, false);
        engine::RewardedVideoStandIn::setReady(Constants::rewardedAdszoneCoin, offered);
    }
    // A missing button fails the test with its caption, but the assertion leaves only this helper,
    // so the calling test still runs on.
    void press(engine::Node* popup, const std::string& text) {
        engine::ui::Button* b = button(popup, text);
        ASSERT_NE(b, nullptr) << text;
        engine::testing::tapNode(b);
    }
};

// The frame time is taken off first, then the rest is cut down to whole seconds: 75.2 less 0.4 is
// 74.8 and reads 1:14, while 75.0 with no frame time reads 1:15. Anything below zero is shown as
// 0:00, as with 0.2 less 0.4.
TEST_F(StoreOffersTest, TimerText) {
    const struct {
        double left;
        float dt;
        const char* text;
    } cases[] = {{9.5, 0.4f, "0:09"}, {75.2, 0.4f, "1:14"}, {75.0, 0.f, "1:15"},
                 {1200.0, 1.f / 60.f, "19:59"}, {0.2, 0.4f, "0:00"}, {-30.0, 0.f, "0:00"}};
    for (const auto& c : cases) EXPECT_EQ(LifeTimerText::format(c.left, c.dt), c.text) << c.left;
}

// A life is due every 1200 seconds. Moving the clock on by 3000 makes two whole lives due and
// leaves 600 seconds towards the third, so the count is 2 and the label still has a time to show.
TEST_F(StoreOffersTest, OutOfLivesTimerGrantsDueLivesAndNeverGoesNegative) {
    inGame();
    setLives(1);
    // The last life is taken as a deduction of its own, so the player really passes from one life
    // to none before the clock is moved.
    player()->deductLife(1);
    ASSERT_EQ(player()->getLivesLeft(), 0);
    // Two lives and a half are due.
    engine::Clock::setWallSeconds(engine::Clock::wallSeconds() + 2 * 1200 + 600);
    // Opening the pop-up is what grants the lives that fell due in the meantime.
    LayerOutOfLives* popup = open(LayerOutOfLives::create());
    EXPECT_EQ(player()->getLivesLeft(), 2);
    const std::string text = engine::testing::labelText(popup->getTimerLabel());
    EXPECT_EQ(text.find('-'), std::string::npos) << text;
    EXPECT_NE(text, "") << text;
    EXPECT_TRUE(hasText(popup, "Out Of Lives!"));
}

// Closing leads to the scene tagged 1 only when the pop-up was opened from a level. Otherwise the
// same scene keeps running, and in both cases the pop-up has to go.
TEST_F(StoreOffersTest, OutOfLivesFromALevelGoesBackToTheMap) {
    for (bool fromLevel : {true, false}) {
        SCOPED_TRACE(fromLevel);
        StoreGameScene* game = inGame();
        LayerOutOfLives* popup = LayerOutOfLives::create();
        // Set before the pop-up is opened, so the flag is in place by the time it leaves.
        popup->setFromLevel(fromLevel);
        open(popup);
        engine::testing::pressBack();
        advance(2.0);
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        // True only if the running scene was swapped and the new one carries tag 1, so one
        // comparison covers both directions of the flag.
        EXPECT_EQ(running != game && running->getTag() == 1, fromLevel);
        EXPECT_TRUE(gone(popup));
    }
}

// Filling up costs 800. With 1000 coins and 2 lives the player keeps 200, and 5 share rewards
// raise the full count from 5 to 6. One coin short, at 799, nothing is charged and the coin store
// opens instead.
TEST_F(StoreOffersTest, BuyLivesTable) {
    const struct {
        int coins;
        int lives;
        int shareRewards;
        bool inGame;
        int coinsAfter;
        int livesAfter;
        std::vector<std::string> calls;
        // In the game the code starts at 10, becomes 12 after a purchase and 7 on the way to the
        // coin store. On the map it is 13 for both. The last row has full lives, so nothing is
        // bought and the 10 stays.
        int code;
    } cases[] = {
        {800, 0, 0, true, 0, 5, {"showPurchaseConfirmation 3"}, 12},
        {1000, 2, 5, true, 200, 6, {"showPurchaseConfirmation 3"}, 12},
        {799, 0, 0, true, 799, 0, {"purchaseCoinOverlay"}, 7},
        {900, 0, 0, false, 100, 5, {"forceUpdateCoins", "showPurchaseConfirmation 3"}, 13},
        {100, 0, 0, false, 100, 0, {"purchaseCoinOverlay"}, 13},
        {5000, 5, 0, true, 5000, 5, {}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << " coins, " << c.lives << " lives, game " << c.inGame);
        // Both scenes record their calls and keep a return code, so pointers to the two let the
        // checks below serve either one.
        std::vector<std::string>* calls = nullptr;
        PendingReturnScene* codes = nullptr;
        if (c.inGame) {
            StoreGameScene* g = inGame();
            g->code = 10;
            calls = &g->calls;
            codes = g;
        } else {
            StoreMapScene* m = onMap();
            calls = &m->calls;
            codes = m;
        }
        player()->setShareItRewardCount(c.shareRewards);
        player()->setCoins(c.coins, false);
        setLives(c.lives);
        LayerPurchaseLife* popup = open(LayerPurchaseLife::create());
        EXPECT_TRUE(hasText(popup, "Buy lives"));
        press(popup, "Buy full          800");
        // Long enough for both the next step and the slide out to be over before the results are
        // read.
        advance(1.2);
        EXPECT_TRUE(gone(popup));
        EXPECT_EQ(player()->getCoins(), c.coinsAfter);
        EXPECT_EQ(player()->getLivesLeft(), c.livesAfter);
        EXPECT_EQ(*calls, c.calls);
        EXPECT_EQ(codes->getPendingReturnCode(), c.code);
        // Gives the next case a new player, so share rewards, coins and lives do not carry over.
        GameManager::destroyInstance();
    }
}

// State 12 leads back to the out-of-lives notice. In state 14 the close must stay silent, or the
// notice would come up together with the result.
TEST_F(StoreOffersTest, ClosingBuyLivesInTheGameShowsOutOfLivesUnlessAResultIsComing) {
    for (int state : {12, 14}) {
        StoreGameScene* game = inGame();
        game->resultState = state;
        LayerPurchaseLife* popup = open(LayerPurchaseLife::create());
        engine::testing::tapNode(closeButton(popup));
        ASSERT_TRUE(engine::testing::runUntil([popup] { return gone(popup); }, 1.0));
        EXPECT_EQ(game->calls, state == 12 ? std::vector<std::string>{"showLayerOutOfLives"}
                                           : std::vector<std::string>{});
    }
}

// Buying sets the moves to five and does not add to them: 3 moves become 5, not 8. Leaving without
// buying shows the level's result at zero moves, goes the success way when moves remain, and does
// nothing in state 14.
TEST_F(StoreOffersTest, BuyMovesTable) {
    const struct {
        int coins;
        int movesBefore;
        bool buy;
        // State the scene is in when the pop-up leaves. With 14 even a player without moves gets
        // no result screen from this pop-up.
        int resultState;
        int coinsAfter;
        int movesAfter;
        std::vector<std::string> calls;
        int code;
    } cases[] = {
        {800, 0, true, 12, 0, 5, {"purchaseMoveSuccess"}, 12},
        {2000, 3, true, 12, 1200, 5, {"purchaseMoveSuccess"}, 12},
        {799, 0, true, 12, 799, 0, {"purchaseCoinOverlay"}, 10},
        {2000, 0, false, 12, 2000, 0, {"displayResultScreen"}, 12},
        {2000, 2, false, 12, 2000, 2, {"purchaseMoveSuccess"}, 12},
        {2000, 0, false, 14, 2000, 0, {}, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << " coins, " << c.movesBefore << " moves, buy " << c.buy);
        StoreGameScene* game = inGame();
        game->resultState = c.resultState;
        game->state->SetMoves(c.movesBefore);
        player()->setCoins(c.coins, false);
        LayerPurchaseMove* popup = open(LayerPurchaseMove::create());
        EXPECT_EQ(popup->getPrice(), 800);
        if (c.buy) {
            press(popup, "Buy         800");
        } else {
            // The decline goes by the back key, so these rows also cover that way out.
            engine::testing::pressBack();
        }
        advance(1.2);
        EXPECT_TRUE(gone(popup));
        EXPECT_EQ(player()->getCoins(), c.coinsAfter);
        EXPECT_EQ(game->state->GetMovesLeft(), c.movesAfter);
        EXPECT_EQ(game->calls, c.calls);
        EXPECT_EQ(game->code, c.code);
    }
}

// Sells three of an item at once. After a purchase the game resumes, while the map reopens the
// inventory unless its code is 13.
TEST_F(StoreOffersTest, BuyPowerupsTable) {
    Item* item = ItemManager::getInstance()->getItem(1);
    ASSERT_NE(item, nullptr);
    // The prices in the table rest on this value from the item data, so a change there stops the
    // test here and not in a confusing later check.
    ASSERT_EQ(item->coins, 33);
    const int price = 100;  // three at 33: 99, to the nearest five
    const struct {
        int coins;
        int held;
        bool inGame;
        int mapCode;
        int coinsAfter;
        int heldAfter;
        std::vector<std::string> calls;
    } cases[] = {
        {price, 0, true, 0, 0, 3, {"updatePremiumPowerCount", "resume"}},
        {price - 1, 0, true, 0, price - 1, 0, {"purchaseCoinOverlay"}},
        {price * 2, 0, false, 0, price, 3, {"forceUpdateCoins", "showInventory"}},
        {price * 2, 0, false, 13, price, 3, {"forceUpdateCoins"}},
        {price * 2, 97, true, 0, price * 2, 97, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << " coins, " << c.held << " held, game " << c.inGame);
        std::vector<std::string>* calls = nullptr;
        if (c.inGame) {
            calls = &inGame()->calls;
        } else {
            StoreMapScene* m = onMap();
            m->code = c.mapCode;
            calls = &m->calls;
        }
        player()->setCoins(c.coins, false);
        // Removing far more than can be held empties the slot, so the count that follows is
        // exactly the one in the row.
        player()->removeItem(1, 999);
        player()->addItem(1, c.held);
        LayerPurchasePowerup* popup = LayerPurchasePowerup::create();
        // This pop-up's init takes the item, so it is initialised here and then shown, without
        // going through open().
        popup->init(item);
        show(popup);
        ASSERT_NE(popup->getBuyButton(), nullptr);
        EXPECT_EQ(engine::testing::labelText(popup->getBuyButton()), "Buy         " + std::to_string(price));
        engine::testing::tapNode(popup->getBuyButton());
        // Calls the purchase again straight after the tap. The coins must go down only once and
        // the count rise by three, and with 97 held even this direct call must not buy.
        popup->buyPowerup(popup->getBuyButton(), item, price);
        // This row has twice the price in coins, so the cap and not the money is what stops it.
        // Since nothing is bought, the pop-up has to be closed by hand.
        if (c.held == 97) {
            EXPECT_FALSE(popup->getBuyButton()->isEnabled()) << "three do not fit under the cap";
            engine::testing::tapNode(closeButton(popup));
        }
        advance(1.2);
        EXPECT_TRUE(gone(popup));
        EXPECT_EQ(player()->getCoins(), c.coinsAfter);
        EXPECT_EQ(player()->getItemCount(1), c.heldAfter);
        if (c.held == 97) {
            // The call comes from closing the pop-up, which is why the row itself lists none.
            EXPECT_EQ(*calls, std::vector<std::string>{"resume"});
        } else {
            EXPECT_EQ(*calls, c.calls);
        }
    }
}

// An item the catalogue does not know and a null item both leave the pop-up without a buy button,
// so callers must expect null from getBuyButton().
TEST_F(StoreOffersTest, AnUnknownItemIsNotOffered) {
    inGame();
    Item stray;
    stray.id = 4242;
    LayerPurchasePowerup* popup = LayerPurchasePowerup::create();
    popup->init(&stray);
    show(popup);
    EXPECT_EQ(popup->getBuyButton(), nullptr);
    popup->init(nullptr);
    EXPECT_EQ(popup->getBuyButton(), nullptr);
}

// A plus button appears only when selling is on and the item is below its cap. Item 2 is filled to
// its cap and has none in either pass.
TEST_F(StoreOffersTest, InventoryCountsAndPlusButtons) {
    for (bool selling : {true, false}) {
        SCOPED_TRACE(selling);
        StoreMapScene* map = onMap();
        experiment("IAP_AND_ECONOMY_FIXED", selling);
        Item* two = ItemManager::getInstance()->getItem(2);
        player()->removeItem(2, 999);
        player()->addItem(2, two->maxCap);
        player()->removeItem(1, 999);
        player()->addItem(1, 4);
        LayerInventory* popup = open(LayerInventory::create());
        EXPECT_EQ(engine::testing::labelText(popup->getCountLabel(1)),
                  "4/" + std::to_string(ItemManager::getInstance()->getItem(1)->maxCap));
        EXPECT_EQ(popup->getPlusButton(2), nullptr) << "an item at its cap";
        EXPECT_EQ(popup->getPlusButton(1) != nullptr, selling);
        player()->addItem(1, 1);
        // The label follows the player's items while the pop-up is open, and one frame is enough
        // for it to change from 4 to 5.
        frame();
        EXPECT_EQ(engine::testing::labelText(popup->getCountLabel(1)).substr(0, 2), "5/");
        if (selling) {
            // Cleared first so that the 9 found afterwards can only come from the tap. The map's
            // code must also name the inventory, which is how the way back is remembered.
            CoreLibrary::slideOverlayStack.clear();
            engine::testing::tapNode(popup->getPlusButton(1));
            advance(0.6);
            EXPECT_EQ(map->code, PendingReturnScene::kMapReturnInventory);
            EXPECT_EQ(map->calls, std::vector<std::string>{"openPurchasePowerupLayer"});
            EXPECT_EQ(CoreLibrary::slideOverlayStack, std::vector<int>{9});
        }
        // Drops the experiment value so the next pass starts without it.
        QXPManager::destroyInstance();
    }
}

// One row of positions for each number of items. The row for five repeats the one for four,
// because at most four entries are shown.
TEST_F(StoreOffersTest, InventoryFullLayouts) {
    const std::vector<std::vector<float>> xs = {{0.5f}, {0.3f, 0.6f}, {0.25f, 0.5f, 0.75f}, {0.2f, 0.4f, 0.6f, 0.8f},
                                                {0.2f, 0.4f, 0.6f, 0.8f}};
    for (size_t n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        inGame();
        std::map<int, int> items;
        // Doubling the id gives each entry a different count, so the labels 2, 4, 6, 8 also prove
        // the order and that the fifth item is the one dropped.
        for (int id = 1; id <= static_cast<int>(n); ++id) items[id] = id * 2;
        items[999] = 1;  // not an item: left out
        LayerInventoryFull* popup = LayerInventoryFull::create();
        popup->init();
        popup->addElements(items);
        show(popup);
        std::vector<engine::Node*> entries =
            engine::testing::findAll([](engine::Node* x) { return x->getName() == "entry"; }, popup);
        ASSERT_EQ(entries.size(), xs[n - 1].size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_NEAR(entries[i]->getPositionNormalized().x, xs[n - 1][i], 1e-4);
            EXPECT_EQ(engine::testing::labelText(entries[i]), std::to_string((i + 1) * 2));
        }
        EXPECT_TRUE(hasText(popup, "Inventory full"));
        press(popup, "     OK     ");
        EXPECT_TRUE(engine::testing::runUntil([popup] { return gone(popup); }, 1.0));
    }
}

// The gate decides only whether a second video is offered. The first one plays in both passes, and
// without the gate the reward pop-up hides its watch button and centres the back button.
TEST_F(StoreOffersTest, VideoOfferAndRewardLoop) {
    for (bool gateOpen : {true, false}) {
        SCOPED_TRACE(gateOpen);
        StoreGameScene* game = inGame();
        // Code 10 stands for the buy-moves offer, so that is what the intro has to bring back when
        // it leaves.
        game->code = 10;
        offerVideo(true);
        experiment("REWARDED_ADS_FIXED", gateOpen);
        LayerRewardedAdsIntro* intro = open(LayerRewardedAdsIntro::create());
        press(intro, "Watch now");
        ASSERT_TRUE(engine::testing::runUntil([intro] { return gone(intro); }, 1.0));
        EXPECT_EQ(engine::RewardedVideoStandIn::shownPlacements().empty(), false);
        // A video sends no word when skipped: the offer gives back what the
        // code names as it leaves, watched or not.
        EXPECT_EQ(game->calls, std::vector<std::string>{"purchaseMoveOverlay"});
        LayerRewardedAdsReward* reward = LayerRewardedAdsReward::create();
        // The amount is passed in, so the reward pop-up is tested without a granted video.
        reward->init(50);
        show(reward);
        EXPECT_TRUE(hasText(reward, "X 50"));
        engine::ui::Button* watch = button(reward, "  watch  ");
        engine::ui::Button* back = button(reward, "  Back  ");
        ASSERT_NE(watch, nullptr);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(watch->isVisible(), gateOpen);
        EXPECT_NEAR(back->getPositionNormalized().x, gateOpen ? 0.3f : 0.5f, 1e-4);
        EXPECT_TRUE(hasText(reward, gateOpen ? "Watch another to earn more!" : "Come back later to earn more!"));
        engine::testing::tapNode(back);
        ASSERT_TRUE(engine::testing::runUntil([reward] { return gone(reward); }, 1.0));
        // The reward lay over what the offer gave back: no second buy-moves.
        EXPECT_EQ(game->calls, std::vector<std::string>{"purchaseMoveOverlay"});
        // Both the experiment and the record of shown videos are dropped. Otherwise the second
        // pass could find the first pass's video and succeed without showing one.
        QXPManager::destroyInstance();
        engine::RewardedVideoStandIn::reset();
    }
}

// The scene's code alone picks what comes back after a decline: 10 the buy-moves offer, 7 the
// out-of-lives notice, and 12 plain play.
TEST_F(StoreOffersTest, DeclinedVideoOfferReturnsByCode) {
    const struct {
        int code;
        const char* call;
    } cases[] = {{10, "purchaseMoveOverlay"}, {7, "showLayerOutOfLives"}, {12, "resume"}};
    for (const auto& c : cases) {
        StoreGameScene* game = inGame();
        game->code = c.code;
        LayerRewardedAdsIntro* intro = open(LayerRewardedAdsIntro::create());
        engine::testing::pressBack();
        ASSERT_TRUE(engine::testing::runUntil([intro] { return gone(intro); }, 1.0));
        EXPECT_EQ(game->calls, std::vector<std::string>{c.call}) << c.code;
    }
}

}  // namespace

namespace {

// Needs only what the shared store fixture offers, without the player and video helpers above.
class StoreOffersRoadsTest : public velmora_test::StorePopupTest {};

// The button has to work the same over the game and over the map, so each pass makes its own scene
// and watches that scene's calls.
TEST_F(StoreOffersRoadsTest, GetLifeOpensBuyLivesOnEitherScene) {
    experiment("IAP_AND_ECONOMY_FIXED", true);
    for (bool map : {true, false}) {
        SCOPED_TRACE(map);
        std::vector<std::string>* calls = map ? &onMap()->calls : &inGame()->calls;
        LayerOutOfLives* popup = open(LayerOutOfLives::create());
        engine::ui::Button* get = button(popup, "Get Life!");
        ASSERT_NE(get, nullptr);
        engine::testing::tapNode(get);
        // Nothing may happen yet at half a second. The next overlay is asked for within the
        // following tenth, after the close has begun.
        advance(0.5);
        EXPECT_TRUE(calls->empty());
        advance(0.1);
        EXPECT_EQ(*calls, std::vector<std::string>{"purchaseLifeOverlay"});
    }
}

// Asking friends leaves the buy-lives pop-up by a main action, so the out-of-lives notice that
// follows a plain close must not appear.
TEST_F(StoreOffersRoadsTest, AskFriendsOpensTheFriendPicker) {
    experiment("FBLOGIN_CONNECT", true);
    StoreGameScene* game = inGame();
    LayerPurchaseLife* popup = open(LayerPurchaseLife::create());
    // The spaces around the caption are part of the label and have to match.
    engine::testing::tapNode(button(popup, "       Ask friends "));
    advance(0.6);
    engine::Node* picker = engine::testing::findByName("LayerMultiFriendSelector", game);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getTag(), 1);
    // Waits a second time so that the old pop-up is out completely. Checked any earlier, a decline
    // reported on its exit could be missed.
    advance(0.6);
    EXPECT_TRUE(game->calls.empty()) << "asking friends is no decline";
}

}  // namespace
