#include "services/QadeManager.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/standins/BannerAdStandIn.h"
#include "engine/standins/JavaSide.h"
#include "game/core/GameManager.h"
#include "game/model/PlayerFixture.h"
#include "services/AuthManager.h"
#include "services/QXPManager.h"

namespace {

using engine::JavaSide;

// The listeners sit on the Director's dispatcher and not on a manager, so events_ also records
// what a manager made later by qade() sends.
class QadeManagerTest : public velmora_test::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        QadeManager::registerNatives();
        auto* events = engine::Director::getInstance()->getEventDispatcher();
        events->addCustomEventListener(QadeManager::kBannerShownEvent,
                                       [this](engine::EventCustom*) { events_.push_back("shown"); });
        events->addCustomEventListener(QadeManager::kBannerHiddenEvent,
                                       [this](engine::EventCustom*) { events_.push_back("hidden"); });
    }
    // A manager made while the banner experiment is as given.
    QadeManager* qade(bool adsOn) {
        player();
        QXPManager::getInstance()->setExperimentValueJson("SWIRLET_AD_BANNER",
                                                          adsOn ? "{\"val\":true}" : "{\"val\":false}");
        // Drops the current instance so that the getter below hands out one that starts under the
        // value just set. A pointer from an earlier qade() call must not be used after this.
        QadeManager::destroyInstance();
        return GameManager::getInstance()->getQadeManager();
    }
    // A started service, as the map finds it.
    QadeManager* startedQade() {
        QadeManager* q = qade(true);
        q->initQade();
        // initQade() only leaves the start pending; the frames run here let the answer come in
        // before the test uses the banner.
        advance(0.1);
        return q;
    }
    // qade() clears no recorded calls, so a count covers all the managers a test has made.
    size_t javaCalls(const char* method) {
        return JavaSide::callCount(QadeManager::kJavaClass, method);
    }
    // In order of arrival; tests clear it to look at one step alone.
    std::vector<std::string> events_;
};

TEST_F(QadeManagerTest, WithTheExperimentOffNothingReachesTheJavaSide) {
    QadeManager* q = qade(false);
    // With the session running, the experiment is the only thing left to hold the identity calls
    // back. Without this line their zero counts would prove nothing.
    AuthManager::getInstance()->setSessionInit(true);
    q->initQade();
    q->setQadeUserAuth();
    q->loadBannerAd();
    q->showBannerAd();
    q->hideBannerAd();
    // Lets anything deferred come out before the counts are read.
    advance(0.2);
    EXPECT_FALSE(q->isAdsEnabled());
    for (const char* m : {"init", "StaticLoadBanner", "StaticShowBanner", "StaticHideBanner",
                          "SetUserAuthInfo", "SetPlayerId"})
        EXPECT_EQ(javaCalls(m), 0u) << m;
    EXPECT_FALSE(q->isBannerAdShown());
    EXPECT_TRUE(events_.empty());
}

// Whatever the Java side reports, banners that are off stay off.
TEST_F(QadeManagerTest, WithTheExperimentOffTheJavaReportsChangeNothing) {
    QadeManager* q = qade(false);
    AuthManager::getInstance()->setSessionInit(true);
    const struct {
        const char* native;
        bool value;
    } reports[] = {
        {"onQadeInit", true},        {"onBannerAdLoaded", true},
        {"onBannerDispState", true}, {"onBannerDispState", false},
    };
    for (const auto& r : reports) {
        engine::NativeRegistry::call("com/quorvex/swirlet/XMessenger", r.native, {r.value});
        // A report may take effect a frame later, so an immediate check would pass even if the
        // report were obeyed.
        advance(0.05);
        EXPECT_FALSE(q->isBannerAdShown()) << r.native << " " << r.value;
        EXPECT_FALSE(q->isInitialised()) << r.native << " " << r.value;
        EXPECT_TRUE(events_.empty()) << r.native << " " << r.value;
    }
    // These calls go straight to the methods that talk to Java, so the experiment has to hold at
    // this level too and not just in the banner calls of the game.
    q->SetUserAuthInfo("24", "p", "t");
    q->SetPlayerId("p");
    q->showBannerJni();
    q->hideBannerJni();
    for (const char* m : {"StaticShowBanner", "StaticHideBanner", "SetUserAuthInfo", "SetPlayerId"})
        EXPECT_EQ(javaCalls(m), 0u) << m;
}

TEST_F(QadeManagerTest, StartPassesTheIdentityOnceTheSessionRuns) {
    player()->setPlayerId("p-77");
    player()->setSessionToken("tok-secret");
    AuthManager::getInstance()->setSessionInit(true);
    QadeManager* q = qade(true);
    q->initQade();
    EXPECT_TRUE(q->isInitPending());
    // The second call comes before any frame has run, so the first start is still unanswered and
    // nothing more is sent.
    q->initQade();
    EXPECT_EQ(javaCalls("init"), 1u) << "one start while one is pending";
    advance(0.2);
    // The identity checked below was sent as part of the start: the test never calls
    // setQadeUserAuth() itself.
    EXPECT_TRUE(q->isInitialised());
    EXPECT_FALSE(q->isInitPending());
    EXPECT_EQ(engine::BannerAdStandIn::userNetwork(), "24");
    EXPECT_EQ(engine::BannerAdStandIn::userPlayerId(), "p-77");
    EXPECT_EQ(engine::BannerAdStandIn::userToken(), "tok-secret");
    EXPECT_EQ(engine::BannerAdStandIn::playerId(), "p-77");
}

TEST_F(QadeManagerTest, NoIdentityBeforeTheSessionOrAfterAFailedStart) {
    QadeManager* q = qade(true);
    q->initQade();
    advance(0.2);
    ASSERT_TRUE(q->isInitialised());
    EXPECT_EQ(javaCalls("SetUserAuthInfo"), 0u) << "the account session has not started";

    engine::BannerAdStandIn::setInitSucceeds(false);
    // A new manager is needed, since the first one is already initialised and would not show the
    // failed start.
    q = qade(true);
    // The session runs in this half, so the failed start alone must stop the identity.
    AuthManager::getInstance()->setSessionInit(true);
    q->initQade();
    advance(0.2);
    EXPECT_FALSE(q->isInitialised());
    EXPECT_FALSE(q->isInitPending());
    // Asking for it outright changes nothing while the start has not succeeded.
    q->setQadeUserAuth();
    EXPECT_EQ(javaCalls("SetUserAuthInfo"), 0u);
}

TEST_F(QadeManagerTest, ShowTwiceLoadsOnceAndShowsTwice) {
    QadeManager* q = startedQade();
    // No load is asked for: the first show brings its own, and the counts of 1 and 2 are reached
    // before any frame runs.
    q->showBannerAd();
    q->showBannerAd();
    EXPECT_EQ(javaCalls("StaticLoadBanner"), 1u);
    EXPECT_EQ(javaCalls("StaticShowBanner"), 2u);
    engine::LogCapture::clear();
    q->loadBannerAd();
    EXPECT_TRUE(engine::LogCapture::contains("Already banner loaded"));
    EXPECT_EQ(javaCalls("StaticLoadBanner"), 1u);
    advance(0.2);
    EXPECT_TRUE(q->isBannerAdShown());
    ASSERT_FALSE(events_.empty());
    EXPECT_EQ(events_.front(), "shown");
}

TEST_F(QadeManagerTest, HideTellsTheMapAtOnce) {
    QadeManager* q = startedQade();
    q->showBannerAd();
    advance(0.2);
    ASSERT_TRUE(q->isBannerAdShown());
    events_.clear();
    q->hideBannerAd();
    // No frame has run since hideBannerAd(), so the event and the cleared flag come from the
    // manager itself.
    EXPECT_EQ(events_, std::vector<std::string>{"hidden"}) << "before the Java side hides it";
    EXPECT_FALSE(q->isBannerAdShown());
    EXPECT_EQ(javaCalls("StaticHideBanner"), 1u);
}

// The banner flag by each answer of the Java side, in order.
TEST_F(QadeManagerTest, BannerFlagFollowsTheJavaAnswers) {
    // The manager is not started here; the reports alone move the flag.
    QadeManager* q = qade(true);
    // The rows run in order on one manager and the expected flag alternates, so an ignored report
    // fails in its own row. Load reports move the flag without an event, display reports do both.
    const struct {
        const char* native;
        bool value;
        bool shown;
        const char* event;  // null: none
    } steps[] = {
        {"onBannerAdLoaded", true, true, nullptr},
        {"onBannerAdLoaded", false, false, nullptr},
        {"onBannerDispState", true, true, "shown"},
        {"onBannerDispState", false, false, "hidden"},
    };
    for (const auto& s : steps) {
        events_.clear();
        engine::NativeRegistry::call("com/quorvex/swirlet/XMessenger", s.native, {s.value});
        advance(0.05);
        EXPECT_EQ(q->isBannerAdShown(), s.shown) << s.native << " " << s.value;
        EXPECT_EQ(events_, s.event ? std::vector<std::string>{s.event} : std::vector<std::string>{})
            << s.native << " " << s.value;
    }
}

TEST_F(QadeManagerTest, DisplayStateNativeWaitsForTheEngineThread) {
    QadeManager* q = qade(true);
    engine::NativeRegistry::call("com/quorvex/swirlet/XMessenger", "onBannerDispState", {true});
    EXPECT_FALSE(q->isBannerAdShown());
    EXPECT_TRUE(events_.empty());
    frame();
    EXPECT_TRUE(q->isBannerAdShown());
}

}  // namespace
