// The game manager's service steps: the session start and the ready account
// session, as far as purchases, banners and attribution take part.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/standins/AttributionSdk.h"
#include "engine/standins/BannerAdStandIn.h"
#include "engine/standins/JavaSide.h"
#include "engine/standins/PurchasePlugin.h"
#include "game/core/GameManager.h"
#include "game/economy/PurchaseManager.h"
#include "game/model/PlayerFixture.h"
#include "services/AdjustUtils.h"
#include "services/AuthManager.h"
#include "services/QXPManager.h"
#include "services/QadeManager.h"
#include "support/StatsQueue.h"

namespace {

class GameManagerServicesTest : public velmora_test::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // The Java side reports no internet connection, so the steps under test have to work from
        // local state.
        engine::JavaSide::registerValue("com/quorvex/swirlet/Utilities", "hasInternetConnection",
                                        "()Z", false);
        QadeManager::registerNatives();
        player();
        // The banner is switched on by this experiment, which therefore has to be in place before
        // the session starts it.
        QXPManager::getInstance()->setExperimentValueJson("SWIRLET_AD_BANNER", "{\"val\":true}");
        // Both services are dropped at the end of the setup, so the next getInstance builds them
        // anew and no state from an earlier test or from the lines above remains.
        QadeManager::destroyInstance();
        AdjustUtils::destroyInstance();
    }
    void TearDown() override {
        // The SDK keeps its recorded events and its prepared id outside AdjustUtils, so destroying
        // that instance alone would leave them for the next test.
        engine::AttributionSdk::reset();
        AdjustUtils::destroyInstance();
        PlayerFixture::TearDown();
    }
    GameManager* game() { return GameManager::getInstance(); }
};

TEST_F(GameManagerServicesTest, SessionStartOpensPurchasesAndStartsTheBanner) {
    engine::PurchaseProduct product;
    product.name = product.id = "com.quorvex.7213390.iap_product_coin_100";
    // The store must know the product before initSession, which opens the purchases and reads the
    // product list from it.
    engine::PurchasePlugin::Store::setProducts({product});
    const long sessions = player()->getSessionCount();
    game()->initSession();
    // Compares with the count taken before the call, since the player need not start at zero.
    EXPECT_EQ(player()->getSessionCount(), sessions + 1);
    EXPECT_EQ(game()->getPurchaseManager()->getProductNames(), std::vector<std::string>{product.name});
    EXPECT_TRUE(std::filesystem::exists(game()->getPurchaseManager()->getDBPath()));
    EXPECT_EQ(engine::JavaSide::callCount(QadeManager::kJavaClass, "init"), 1u);
    EXPECT_TRUE(velmora_test::hasQueuedStat("demographic"));
}

TEST_F(GameManagerServicesTest, ReadySessionTracksTheDeviceAndIdentifiesTheBannerPlayer) {
    engine::AttributionSdk::setAdidOnSuccess("adid-1");
    AdjustUtils::getInstance()->initAdjustSession();
    // The SDK works in the background; without this wait the attribution id might not have arrived
    // when the session becomes ready.
    engine::AttributionSdk::waitIdle();
    game()->getQadeManager()->initQade();
    advance(0.2);
    ASSERT_TRUE(game()->getQadeManager()->isInitialised());
    // The banner is ready but has not been told about a player, so the id found at the end must
    // come from onAuthSessionInit.
    ASSERT_EQ(engine::JavaSide::callCount(QadeManager::kJavaClass, "SetUserAuthInfo"), 0u);

    player()->setQid("4242");
    player()->setPlayerId("pid-4242");
    player()->setSessionToken("t");
    // Expires 7 * 86400 = 604800 seconds from the test's current time, so the session counts as
    // valid.
    player()->setSessionExpiryTS(kNow + 7 * 86400);
    player()->playerIdUpdated();
    player()->playerIdRemoved();
    AuthManager::getInstance()->initSession();
    // Has to follow initSession: both services take the account data that is set by then.
    game()->onAuthSessionInit();
    EXPECT_TRUE(AdjustUtils::getInstance()->isDeviceTracked());
    EXPECT_EQ(engine::BannerAdStandIn::userPlayerId(), "pid-4242");
}

TEST_F(GameManagerServicesTest, AppVersionChangeIsTrackedAsAGameUpdate) {
    // Version code 1 differs from the one of the running app, which makes the check below see an
    // update.
    player()->setVersionCode(1);
    player()->checkAndUpdateAppVersionCode();
    std::vector<engine::AttributionEvent> events = engine::AttributionSdk::trackedEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].callbackParameters.at(0).second, "GameUpdated");
    // The first check has stored the new code, so the second finds no difference and the total
    // stays at 1.
    player()->checkAndUpdateAppVersionCode();
    EXPECT_EQ(engine::AttributionSdk::trackedEvents().size(), 1u) << "no change, no event";
}

}  // namespace
