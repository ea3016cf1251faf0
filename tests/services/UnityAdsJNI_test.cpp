#include "services/UnityAdsJNI.h"

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "engine/standins/AndroidLog.h"
#include "engine/standins/JavaSide.h"
#include "engine/standins/RewardedVideoStandIn.h"
#include "game/core/Constants.h"
#include "game/core/EconomyManager.h"
#include "game/core/GameConfig.h"
#include "game/core/RewardedVideoHost.h"
#include "game/model/PlayerFixture.h"
#include "game/utils/Utilities.h"
#include "services/QXPManager.h"

namespace {

using engine::AndroidLog;
using engine::JavaSide;

// A running level as the game scene pays a video: coins for the coins
// placement, and the view counted.
class LevelScene : public engine::Scene, public RewardedVideoHost {
public:
    // The scene is autoreleased, so the caller doesn't delete it; run passes it to the Director
    // before the next frame.
    static LevelScene* create(int tag) {
        auto* scene = new LevelScene();
        scene->init();
        scene->setTag(tag);
        scene->autorelease();
        return scene;
    }
    void rewardPlayer(const std::string& placementId) override {
        // Recorded before the placement is examined, so a test can tell a reward that arrived but
        // paid nothing from one that never arrived.
        placements.push_back(placementId);
        if (placementId != Constants::rewardedAdszoneCoin) return;
        EconomyManager::rewardPlayerVideoAds();
        GameManager::getInstance()->getPlayer()->incrementAdsIncentivizationCount();
    }
    std::vector<std::string> placements;
};

class RewardedVideoTest : public velmora_test::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // Puts the native "reward" method in the registry; the test that calls it by name through
        // NativeRegistry depends on this.
        UnityAdsJNI::registerNatives();
        player();
    }
    LevelScene* run(int tag) {
        LevelScene* scene = LevelScene::create(tag);
        engine::Director::getInstance()->replaceScene(scene);
        frame();
        return scene;
    }
    size_t readyAsked() { return JavaSide::callCount(UnityAdsJNI::kJavaClass, "UnityAdsIsReady"); }
};

TEST_F(RewardedVideoTest, OfferGateCaps) {
    // An offer needs the experiment on, fewer than 10 views today and fewer than 2 in this run. 8
    // + 1 gives 9 today and 1 in the run, so it passes; 0 + 2 meets the run's cap and 10 + 0 the
    // day's. The service is asked for readiness only once these gates are passed, hence
    // asksService is true in the not-ready case although nothing is offered.
    const struct {
        bool experiment;
        int today;    // views on earlier runs of the day
        int session;  // views of this run
        bool ready;
        bool offered;
        bool asksService;
    } cases[] = {
        {true, 8, 1, true, true, true},    {true, 8, 1, false, false, true},
        {true, 0, 2, true, false, false},  {true, 10, 0, true, false, false},
        {true, 9, 0, true, true, true},    {false, 0, 0, true, false, false},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.experiment << " " << c.today << "+" << c.session);
        // A fresh install for each case.
        shutdown();
        // A numbered store per case keeps one case's view counts out of the next. The path is
        // switched after shutdown and before the player is used again.
        engine::SettingsStore::setStorePath(tempDir() + "/gate" + std::to_string(++run) + ".sqlite");
        for (int i = 0; i < c.today; ++i) player()->incrementAdsIncentivizationCount();
        // Saving and restarting turns these views into earlier ones: they still count for today,
        // but the run's own count starts again from 0.
        player()->persistData(false);
        restart();
        for (int i = 0; i < c.session; ++i) player()->incrementAdsIncentivizationCount();
        // Checks the set-up itself, so that a counting error isn't mistaken for a wrong gate.
        ASSERT_EQ(player()->getSessionAdsIncentivizationCount(), c.session);
        ASSERT_EQ(player()->getTodayAdsIncentivizationCount(), c.today + c.session);
        QXPManager::getInstance()->setExperimentValueJson(
            "REWARDED_ADS_FIXED", c.experiment ? "{\"val\":true}" : "{\"val\":false}");
        UnityAdsInit(GameConfig::UNITY_ADS_ID, false);
        engine::RewardedVideoStandIn::setReady(Constants::rewardedAdszoneCoin, c.ready);
        // Cleared after the init, so that readyAsked counts only what showRewardedAdsTrigger
        // causes.
        JavaSide::clearCalls();
        EXPECT_EQ(Utilities::showRewardedAdsTrigger(), c.offered);
        EXPECT_EQ(readyAsked() > 0, c.asksService);
    }
}

TEST_F(RewardedVideoTest, VideoWatchedDuringALevelPaysItsCoins) {
    LevelScene* level = run(2);
    player()->setCoins(0, false);
    UnityAdsInit(GameConfig::UNITY_ADS_ID, false);
    EXPECT_EQ(engine::RewardedVideoStandIn::gameId(), GameConfig::UNITY_ADS_ID);
    // The return value is false even though the video is shown, the same as when none is ready, so
    // shownPlacements is what tells the two apart.
    EXPECT_FALSE(Utilities::showUnityAdsFunc(Constants::rewardedAdszoneCoin));
    EXPECT_EQ(engine::RewardedVideoStandIn::shownPlacements(),
              std::vector<std::string>{Constants::rewardedAdszoneCoin});
    advance(0.2);
    EXPECT_EQ(level->placements, std::vector<std::string>{Constants::rewardedAdszoneCoin});
    EXPECT_EQ(player()->getCoins(), 100);
    EXPECT_EQ(player()->getSessionAdsIncentivizationCount(), 1);
    EXPECT_TRUE(AndroidLog::contains(UnityAdsJNI::kLogTag, "placement id = rewardedVideoCoin"));
}

TEST_F(RewardedVideoTest, RewardGoesOnlyToTheMapOrTheGameScene) {
    // Scenes tagged 1 and 2 receive the reward. With tag 5 no receiver is found, so the placement
    // list stays empty and the log says so.
    for (int tag : {1, 2, 5}) {
        LevelScene* scene = run(tag);
        // Without this, a message logged for an earlier tag could satisfy the check for this one.
        AndroidLog::clear();
        engine::NativeRegistry::call(UnityAdsJNI::kJavaClass, "reward", {std::string("p1")});
        EXPECT_TRUE(scene->placements.empty()) << "not before the engine thread runs";
        frame();
        EXPECT_EQ(scene->placements.size(), tag == 5 ? 0u : 1u) << "tag " << tag;
        EXPECT_EQ(AndroidLog::contains(UnityAdsJNI::kLogTag, "gameScene is still NULL"), tag == 5);
    }
}

TEST_F(RewardedVideoTest, PowerupPlacementDuringALevelPaysNothing) {
    LevelScene* level = run(2);
    const int coins = player()->getCoins();
    UnityAdsJNI::reward(Constants::rewardedAdszonePowerup);
    frame();
    // The reward did arrive, so the unchanged balance comes from the placement test in
    // rewardPlayer and not from a lost call.
    EXPECT_EQ(level->placements.size(), 1u);
    EXPECT_EQ(player()->getCoins(), coins);
}

TEST_F(RewardedVideoTest, NotReadyShowsNothing) {
    UnityAdsInit(GameConfig::UNITY_ADS_ID, false);
    engine::RewardedVideoStandIn::setReady(Constants::rewardedAdszoneCoin, false);
    EXPECT_FALSE(Utilities::showUnityAdsFunc(Constants::rewardedAdszoneCoin));
    EXPECT_TRUE(engine::RewardedVideoStandIn::shownPlacements().empty());
}

TEST_F(RewardedVideoTest, MissingJavaMethodsAnswerNeutrallyAndSayWhich) {
    // With the class gone every lookup fails: queries answer false or an empty string, and the
    // calls without a result simply return.
    JavaSide::unregisterClass(UnityAdsJNI::kJavaClass);
    AndroidLog::clear();
    EXPECT_FALSE(UnityAdsIsReady("x"));
    EXPECT_FALSE(UnityAdsIsInitialized());
    EXPECT_FALSE(UnityAdsIsSupported());
    EXPECT_FALSE(UnityAdsGetDebugMode());
    EXPECT_EQ(UnityAdsGetVersion(), "");
    EXPECT_EQ(UnityAdsGetPlacementState("x"), "");
    UnityAdsShow("x");
    UnityAdsSetDebugMode(true);
    UnityAdsInit("1", false);
    // Each failed lookup must name its own method. UnityAdsInit is the odd one, since the Java
    // method it looks for is called UnityAdsInitialize.
    for (const char* m : {"UnityAdsIsReady", "UnityAdsIsInitialized", "UnityAdsIsSupported",
                          "UnityAdsGetDebugMode", "UnityAdsGetVersion", "UnityAdsGetPlacementState",
                          "UnityAdsShow", "UnityAdsSetDebugMode", "UnityAdsInitialize"})
        EXPECT_TRUE(AndroidLog::contains(UnityAdsJNI::kLogTag,
                                         std::string("Failed to find static method of ") + m))
            << m;
}

}  // namespace
