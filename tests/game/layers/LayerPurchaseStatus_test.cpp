// The purchase result screen for every status, its continue event sent once,
// "Try Again" back to the starter pack; and the starter-pack offer.
#include "game/layers/LayerPurchaseStatus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StorePopupFixture.h"
#include "engine/director/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "game/economy/CoinEconomy.h"
#include "game/economy/PurchaseTypes.h"
#include "game/layers/LayerStarterPack.h"

namespace {

using velmora_test::StoreMapScene;

// Store fixture that also records what the popup reports. A test builds a popup with result(),
// taps or presses back, and then compares `continued` with the statuses it expects, so both a
// missing and a doubled event show up.
class LayerPurchaseStatusTest : public velmora_test::StorePopupTest {
protected:
    // The base SetUp() runs first, and the listener is added before a popup exists, so no event
    // can be missed. The event carries a pointer to an int; the value is copied at once, since the
    // vector must not depend on the sender's storage.
    void SetUp() override {
        StorePopupTest::SetUp();
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            LayerPurchaseStatus::kContinueEvent,
            [this](engine::EventCustom* e) { continued.push_back(*static_cast<int*>(e->getUserData())); });
    }
    // create() takes no status: the one passed to init() picks the title, text, button and height,
    // so init() has to come before show().
    LayerPurchaseStatus* result(int status) {
        LayerPurchaseStatus* popup = LayerPurchaseStatus::create();
        popup->init(status);
        return show(popup);
    }
    // Statuses in the order they arrived, one entry for each event sent.
    std::vector<int> continued;
};

TEST_F(LayerPurchaseStatusTest, EveryStatusWithItsTitleTextAndButton) {
    const struct {
        int status;
        const char* title;
        // Null means that no body text is checked for this status, as for 4 and 99.
        const char* text;
        const char* button;
        float height;
    } cases[] = {
        {1, "Purchase Complete", "Purchase sucessfully\ncompleted!", "Continue", 600.f},
        {2, "Purchase Failed", "No charge was made.\nPlease try again.", "Continue", 600.f},
        {3, "More Lives!", "Your lives have been\nfully restored!", "Continue", 800.f},
        {11, "Purchase Successful", "Thanks!\nHere's your Booster Pack!", "Continue", 850.f},
        {12, "Purchase Failed", "Sorry!\nSomething went wrong!", "Try Again", 600.f},
        {4, "", nullptr, "Continue", 800.f},
        {99, "", nullptr, "Continue", 800.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        inGame();
        // Set to true before the popup is built, so that the false expected below can only come
        // from opening the popup and not from an earlier row.
        CoreLibrary::isBackButtonDisabled = true;
        LayerPurchaseStatus* popup = result(c.status);
        EXPECT_FALSE(CoreLibrary::isBackButtonDisabled) << "the result screen can be left by the back key";
        EXPECT_EQ(popup->getStatus(), c.status);
        // ASSERT here, because the next line dereferences the content.
        ASSERT_NE(popup->getContent(), nullptr);
        EXPECT_FLOAT_EQ(popup->getContent()->getContentSize().height, c.height);
        engine::Node* title = engine::testing::findByName("title", popup);
        // A popup with no node named "title" counts as an empty title, so rows 4 and 99 pass with
        // the node absent or its label blank.
        EXPECT_EQ(title ? engine::testing::labelText(title) : "", c.title);
        if (c.text) {
            EXPECT_TRUE(hasText(popup, c.text));
        }
        engine::ui::Button* b = button(popup, c.button);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(closeButton(popup), nullptr) << "no close button of the frame's own";
    }
}

// Two passes, one for each way out. Whatever mixture of taps and back presses follows, the status
// must arrive exactly once.
TEST_F(LayerPurchaseStatusTest, ContinueIsSentOnceByButtonOrBackKey) {
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton);
        inGame();
        // The vector lives through both passes; without the clear the second would compare two
        // entries with the one expected.
        continued.clear();
        LayerPurchaseStatus* popup = result(PurchaseTypes::COINS_PURCHASED);
        if (byButton) {
            engine::ui::Button* b = button(popup, "Continue");
            engine::testing::tapNode(b);
            engine::testing::tapNode(b);
        } else {
            engine::testing::pressBack();
        }
        // An extra press while the popup is on its way out: the button pass gets two taps and a
        // back key, the other pass two back keys.
        engine::testing::pressBack();
        ASSERT_TRUE(engine::testing::runUntil([popup] { return gone(popup); }, 1.5));
        // One more second after the popup has gone, so that a late second event would still be
        // caught.
        advance(1.0);
        EXPECT_EQ(continued, std::vector<int>{PurchaseTypes::COINS_PURCHASED});
    }
}

TEST_F(LayerPurchaseStatusTest, TryAgainReopensTheStarterPackOnTheMap) {
    StoreMapScene* map = onMap();
    LayerPurchaseStatus* popup = result(PurchaseTypes::STARTER_PACK_FAILED);
    engine::testing::tapNode(button(popup, "Try Again"));
    // The two steps bracket the reopening: nothing has been called 0.45 s after the tap, and
    // showStarterPack has been by 0.55 s.
    advance(0.45);
    EXPECT_TRUE(map->calls.empty());
    advance(0.1);
    EXPECT_EQ(map->calls, std::vector<std::string>{"showStarterPack"});
    ASSERT_TRUE(engine::testing::runUntil([popup] { return gone(popup); }, 1.0));
    // Order matters here: the pack is asked for first, and the scroll call is there once the
    // result popup has gone.
    EXPECT_EQ(map->calls, (std::vector<std::string>{"showStarterPack", "enableMapScroll"}));
    EXPECT_EQ(continued, std::vector<int>{PurchaseTypes::STARTER_PACK_FAILED});
}

// The struck price is ten times the charged one, which fits the "90% Off" text: "20" gives 200
// without decimals, "0.99" gives 9.90 with two.
TEST_F(LayerPurchaseStatusTest, StarterPackButtonShowsTheChargedPriceAndTenTimesIt) {
    onMap();
    // The symbol and price are static and shared with other tests, so copies are kept for the end
    // of the body.
    const std::string symbol = CoinEconomy::currency_symbol, price = CoinEconomy::PRICE_HOLI_STARTER_PACK;
    const struct {
        const char* symbol;
        const char* price;
        const char* button;
        const char* actual;
    } cases[] = {
        {"\u20b9", "20", "\u20b9 20", "Actual Price: \u20b9 200"},
        {"$", "0.99", "$ 0.99", "Actual Price: $ 9.90"},
    };
    for (const auto& c : cases) {
        CoinEconomy::currency_symbol = c.symbol;
        CoinEconomy::PRICE_HOLI_STARTER_PACK = c.price;
        LayerStarterPack* pack = open(LayerStarterPack::create());
        EXPECT_NE(button(pack, c.button), nullptr) << c.button;
        EXPECT_TRUE(hasText(pack, c.actual)) << c.actual;
        EXPECT_TRUE(hasText(pack, "90%\nOff"));
    }
    // The checks in the loop are EXPECTs, which do not leave the body, so the old values come back
    // even after a mismatch.
    CoinEconomy::currency_symbol = symbol;
    CoinEconomy::PRICE_HOLI_STARTER_PACK = price;
}

TEST_F(LayerPurchaseStatusTest, StarterPackCloseTurnsTheMapScrollBackOn) {
    StoreMapScene* map = onMap();
    LayerStarterPack* pack = open(LayerStarterPack::create());
    engine::ui::Button* close = dynamic_cast<engine::ui::Button*>(engine::testing::findByName("close", pack));
    ASSERT_NE(close, nullptr);
    engine::testing::tapNode(close);
    // The second tap must do nothing: the click count stays at 1 and the map gets a single
    // enableMapScroll.
    engine::testing::tapNode(close);
    EXPECT_EQ(clicks(), 1u);
    ASSERT_TRUE(engine::testing::runUntil([pack] { return gone(pack); }, 1.0));
    EXPECT_EQ(map->calls, std::vector<std::string>{"enableMapScroll"});
}

}  // namespace

namespace {

// Buying is judged by the map's calls and actions, so this suite uses the store fixture directly,
// without a record of continue events.
class StarterPackBuyTest : public velmora_test::StorePopupTest {};

TEST_F(StarterPackBuyTest, BuyTurnsTheButtonOffAndTheScrollOnOnce) {
    StoreMapScene* map = onMap();
    LayerStarterPack* pack = open(LayerStarterPack::create());
    engine::ui::Button* buy = pack->getBuyButton();
    ASSERT_NE(buy, nullptr);
    engine::testing::tapNode(buy);
    EXPECT_FALSE(buy->isEnabled());
    // Tries to buy again with the disabled button and then to leave by the back key; neither may
    // add a second enableMapScroll or a second action on the map.
    engine::testing::tapNode(buy);
    engine::testing::pressBack();
    EXPECT_EQ(map->calls, std::vector<std::string>{"enableMapScroll"});
    // One purchase on its way (the test ends before it is sent).
    EXPECT_EQ(map->getNumberOfRunningActions(), 1u);
}

}  // namespace
