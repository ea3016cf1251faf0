// The coin store: its rows by the two switches, the tap guard, and what a
// declined close reopens by the scene's pending-return code.
#include "game/layers/LayerPurchaseCoin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StorePopupFixture.h"
#include "game/scenes/SceneGame.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "game/utils/Utilities.h"
#include "engine/standins/RewardedVideoStandIn.h"
#include "game/core/Constants.h"
#include "game/core/GameConfig.h"
#include "game/economy/CoinEconomy.h"
#include "services/UnityAdsJNI.h"

namespace {

using velmora_test::StoreGameScene;
using velmora_test::StoreMapScene;

class LayerPurchaseCoinTest : public velmora_test::StorePopupTest {
protected:
    // Sets up the ads service first and then says whether the coin video is ready. This has to
    // happen before the store is built, because its rows are laid out at that point.
    void offerVideo(bool offered) {
        UnityAdsJNI::registerNatives();
        UnityAdsInit(GameConfig::UNITY_ADS_ID, false);
        engine::RewardedVideoStandIn::setReady(Constants::rewardedAdszoneCoin, offered);
    }
    LayerPurchaseCoin* store() { return open(LayerPurchaseCoin::create()); }
    void SetUp() override {
        StorePopupTest::SetUp();
        Utilities::loadLevels();
        // The screen waiting in GameIntroOutroUIUtils is static, so it is cleared before and after
        // each test; otherwise startedLevel could report a level from another one.
        GameIntroOutroUIUtils::reset();
    }
    void TearDown() override {
        GameIntroOutroUIUtils::reset();
        StorePopupTest::TearDown();
    }
    // The level a level start has built its scene for, 0 for none; forgets it.
    static int startedLevel() {
        const int level = GameIntroOutroUIUtils::nextScreen ? GameIntroOutroUIUtils::nextScreen->getLevel() : 0;
        GameIntroOutroUIUtils::reset();
        return level;
    }
};

TEST_F(LayerPurchaseCoinTest, RowsByTheTwoSwitches) {
    // With both switches on, the video row takes the top and the prices start lower, at 0.76
    // instead of 0.84. With selling off there are no price rows, and the video row is missing too
    // although a video is ready.
    const struct {
        bool selling;
        bool video;
        size_t priceButtons;
        bool watchRow;
        float firstRowY;
    } cases[] = {
        {true, true, 6, true, 0.76f},
        {true, false, 6, false, 0.84f},
        {false, true, 0, false, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selling << " " << c.video);
        inGame();
        experiment("IAP_AND_ECONOMY_FIXED", c.selling);
        offerVideo(c.video);
        LayerPurchaseCoin* popup = store();
        const std::vector<std::string> prices = {"$0.99", "$2.50", "$6.20", "$12.39", "$23.23", "$116.55"};
        std::vector<engine::ui::Button*> shown;
        // Buttons are gathered in price order, so index i in shown matches index i in the tags
        // below.
        for (const std::string& p : prices)
            if (engine::ui::Button* b = button(popup, p)) shown.push_back(b);
        EXPECT_EQ(shown.size(), c.priceButtons);
        EXPECT_EQ(button(popup, "Watch") != nullptr, c.watchRow);
        EXPECT_EQ(hasText(popup, "In-App purchases are no longer available"), !c.selling);
        EXPECT_TRUE(hasText(popup, "Buy Coins"));
        // Positions and tags are compared only when all six buttons were found, so indexing stays
        // in range when selling is off.
        if (shown.size() == 6) {
            EXPECT_NEAR(shown[0]->getPositionNormalized().y, c.firstRowY, 1e-4);
            const int tags[] = {100, 1000, 5000, 11000, 24000, 140000};
            for (size_t i = 0; i < 6; ++i) EXPECT_EQ(shown[i]->getActionTag(), tags[i]);
            // Rows go down the panel; the third reads 5500 under the tag 5000.
            for (size_t i = 1; i < 6; ++i)
                EXPECT_LT(shown[i]->getPositionNormalized().y, shown[i - 1]->getPositionNormalized().y);
            EXPECT_TRUE(hasText(popup, "5500"));
        }
        if (c.watchRow) {
            EXPECT_EQ(button(popup, "Watch")->getActionTag(), LayerPurchaseCoin::kVideoTag);
            EXPECT_TRUE(hasText(popup, "100")) << "the next video's coins";
        }
        // Drops the manager instance so that the next case does not inherit this one's setting.
        QXPManager::destroyInstance();
    }
}

TEST_F(LayerPurchaseCoinTest, PricesAreReadWhenTheStoreIsBuilt) {
    inGame();
    experiment("IAP_AND_ECONOMY_FIXED", true);
    const std::string saved = CoinEconomy::currency_symbol;
    // The symbol is changed only while the store is being built and put back at once. Finding it
    // on the button afterwards shows that the price text was made at that time.
    CoinEconomy::currency_symbol = "\u20b9";
    LayerPurchaseCoin* popup = store();
    CoinEconomy::currency_symbol = saved;
    EXPECT_NE(button(popup, "\u20b9" + CoinEconomy::PRICE_COIN_100), nullptr);
}

TEST_F(LayerPurchaseCoinTest, TwoPressesStartOnePurchase) {
    StoreGameScene* game = inGame();
    experiment("IAP_AND_ECONOMY_FIXED", true);
    LayerPurchaseCoin* popup = store();
    engine::testing::tapNode(button(popup, "$0.99"));
    // The second press is on another product, so the guard must cover the whole store and not just
    // the button already pressed.
    engine::testing::tapNode(button(popup, "$2.50"));
    EXPECT_TRUE(CoreLibrary::isBackButtonDisabled);
    // Buying also closes the store, but it must not count as declining, or the pending-return code
    // would be acted on.
    EXPECT_FALSE(popup->isDeclined());
    EXPECT_EQ(game->getNumberOfRunningActions(), 1u) << "one follow-up on the scene";
    advance(1.0);
    EXPECT_TRUE(gone(popup));
    EXPECT_TRUE(game->calls.empty()) << "a purchase instead of a close reopens nothing";
}

TEST_F(LayerPurchaseCoinTest, TheVideoRowOpensTheOfferWithTheBackKeyOn) {
    StoreGameScene* game = inGame();
    experiment("IAP_AND_ECONOMY_FIXED", true);
    offerVideo(true);
    LayerPurchaseCoin* popup = store();
    engine::testing::tapNode(button(popup, "Watch"));
    // The offer opens between 0.5 s and 0.6 s after the tap. Unlike after a purchase, the back key
    // must work again by then.
    advance(0.5);
    EXPECT_TRUE(game->calls.empty());
    advance(0.1);
    EXPECT_EQ(game->calls, std::vector<std::string>{"showRewardedAdsIntro"});
    EXPECT_FALSE(CoreLibrary::isBackButtonDisabled);
}

TEST_F(LayerPurchaseCoinTest, DeclinedCloseInTheGameByCode) {
    const struct {
        int code;
        std::vector<std::string> calls;
        bool delayed;
    } cases[] = {
        {10, {"purchaseMoveOverlay"}, true}, {7, {"purchaseLifeOverlay"}, true},
        {15, {"showLevelLoseTip"}, true},     {12, {"resume"}, false},
        {5, {}, false},                       {-3, {"resume"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        StoreGameScene* game = inGame();
        game->code = c.code;
        LayerPurchaseCoin* popup = store();
        engine::testing::pressBack();
        ASSERT_TRUE(engine::testing::runUntil([popup] { return gone(popup); }, 1.0));
        if (c.delayed) {
            EXPECT_TRUE(game->calls.empty()) << "the reopening waits";
            advance(0.1);
        }
        EXPECT_EQ(game->calls, c.calls);
        // Reading the level also clears it, so each case begins with no level started.
        EXPECT_EQ(startedLevel(), c.code == 5 ? 7 : 0) << "the current level's intro again";
    }
}

TEST_F(LayerPurchaseCoinTest, DeclinedCloseOnTheMapByCode) {
    // On the map the intro is for the previous level, so code 5 must give 4 here.
    CoreLibrary::previousLevel = 4;
    const struct {
        int code;
        std::vector<std::string> calls;
        bool intro;
    } cases[] = {{0, {"showInventory"}, false}, {7, {}, false}, {13, {}, false}, {5, {}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        StoreMapScene* map = onMap();
        map->code = c.code;
        LayerPurchaseCoin* popup = store();
        // The game cases decline with the back key; these use the close button, so both ways out
        // are covered.
        engine::ui::Button* close = closeButton(popup);
        ASSERT_NE(close, nullptr);
        engine::testing::tapNode(close);
        ASSERT_TRUE(engine::testing::runUntil([popup] { return gone(popup); }, 1.0));
        EXPECT_EQ(map->calls, c.calls);
        EXPECT_EQ(startedLevel(), c.intro ? 4 : 0) << "the previous level's intro";
    }
}

TEST_F(LayerPurchaseCoinTest, BackKeyDuringTheSlideInDoesNothing) {
    StoreGameScene* game = inGame();
    game->code = 10;
    // Built by hand, not through store(), so that the key can be pressed while the panel is still
    // moving.
    LayerPurchaseCoin* popup = LayerPurchaseCoin::create();
    popup->init();
    popup->retain();
    kept.push_back(popup);
    UIUtils::addSlidingChild(game, popup, true, engine::Vec2(0.f, 0.f));
    advance(0.2);
    engine::testing::pressBack();
    // Long enough for the slide to finish, which shows that the early press was dropped and not
    // saved up. Code 10 would otherwise have opened the move overlay.
    advance(1.0);
    EXPECT_FALSE(gone(popup));
    EXPECT_TRUE(game->calls.empty());
}

TEST_F(LayerPurchaseCoinTest, LeavingWithItsSceneReopensNothing) {
    StoreGameScene* game = inGame();
    game->code = 12;  // would resume play at once
    store();
    // The director lets go of the replaced scene, but its recorded calls are read afterwards, so
    // the test holds a reference until the end.
    game->retain();
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    advance(0.5);
    EXPECT_TRUE(game->calls.empty());
    game->release();
}

}  // namespace
