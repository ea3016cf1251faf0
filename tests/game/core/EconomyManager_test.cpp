/*
 * Checks what a rewarded video pays and where the reward is shown. The amount depends on the hours
 * since the last video and on how many were already paid in the session; the coins go to the
 * player first and foremost, and a pop-up follows only if the running scene is the map or the
 * game. A small scene class records the pop-up calls so the tests can tell a grant from its
 * display.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/core/Constants.h"
#include "game/core/EconomyManager.h"
#include "game/core/RewardedAdsScreenHost.h"
#include "game/core/RulesPlayerFixture.h"

namespace {

using engine::LogCapture;

class EconomyManagerTest : public velmora_test::RulesPlayerFixture {};

// A scene that shows the reward pop-up, as the map and the game scene do.
class RewardHostScene : public engine::Scene, public RewardedAdsScreenHost {
public:
    // The new scene is handed to the autorelease pool, so something must take hold of it before
    // the pool drains. The test does that by passing it to replaceScene at once.
    static RewardHostScene* create(int tag) {
        auto* scene = new RewardHostScene();
        scene->init();
        scene->setTag(tag);
        scene->autorelease();
        return scene;
    }
    void showFinalRewardedAdsScreen(int coins) override { shown.push_back(coins); }
    std::vector<int> shown;
};

TEST_F(EconomyManagerTest, CoinRewardTable) {
    struct Case {
        double hours;
        int paid;
        int coins;
    };
    // The higher rate needs more than 48 hours: 48.5 pays 100, exactly 48.0 pays 50. The second
    // video pays 60 percent of the first, 60 or 30, and from the third on nothing is paid.
    const Case cases[] = {
        {48.5, 0, 100}, {48.5, 1, 60}, {48.5, 2, 0}, {1000, 0, 100},
        {48.0, 0, 50},  {48.0, 1, 30}, {3, 0, 50},   {3, 1, 30}, {3, 2, 0}, {3, 7, 0},
        {0, 0, 50},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EconomyManager::coinRewardFor(c.hours, c.paid), c.coins)
            << c.hours << " h, " << c.paid << " paid";
    }
}

// A fresh player has never watched a video: more than 48 hours ago.
TEST_F(EconomyManagerTest, VideosOfASessionPayLess) {
    player()->setCoins(0, false);
    EXPECT_EQ(EconomyManager::getNextCoinReward(), 100);
    EconomyManager::rewardPlayerVideoAds();
    EXPECT_EQ(player()->getCoins(), 100);
    // Coins from a video raise the balance but are not counted as earned.
    EXPECT_EQ(player()->getEarnedCoins(), 0);
    EXPECT_TRUE(LogCapture::contains("rewarded ads - rewarding 100 coins to player"));
    player()->incrementAdsIncentivizationCount();
    // 60 is the rate for one paid video after a long pause. The grant above therefore did not
    // count the video itself; the separate increment did.
    EXPECT_EQ(EconomyManager::getNextCoinReward(), 60);
    player()->incrementAdsIncentivizationCount();
    EXPECT_EQ(EconomyManager::getNextCoinReward(), 0);
}

TEST_F(EconomyManagerTest, OnlyANonCoinZoneGrants) {
    player()->setCoins(0, false);
    // The text "coin" and a null zone both pay nothing. Only the zone held in the constant reaches
    // the grant.
    EconomyManager::rewardPlayer("coin");
    EXPECT_EQ(player()->getCoins(), 0);
    EconomyManager::rewardPlayer(nullptr);
    EXPECT_EQ(player()->getCoins(), 0);
    EconomyManager::rewardPlayer(Constants::rewardedAdszoneCoin);
    EXPECT_EQ(player()->getCoins(), 100);
}

// The map (tag 1) and the game scene (tag 2) show the reward; other scenes,
// such as the title scene (tag 5), do not, though the coins are granted.
TEST_F(EconomyManagerTest, TheRewardShowsOnTheMapOrGameScene) {
    for (int tag : {1, 2, 5}) {
        RewardHostScene* scene = RewardHostScene::create(tag);
        engine::Director::getInstance()->replaceScene(scene);
        // The scene change takes effect with the next frame. Without it the reward would still
        // look at the scene from before.
        frame();
        ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
        // Starts each pass from zero so that the 100 checked below belongs to this tag alone.
        player()->setCoins(0, false);
        EconomyManager::rewardPlayerVideoAds();
        EXPECT_EQ(player()->getCoins(), 100) << "tag " << tag;
        EXPECT_EQ(scene->shown, tag == 5 ? std::vector<int>{} : std::vector<int>{100})
            << "tag " << tag;
    }
}

TEST_F(EconomyManagerTest, NoRunningSceneStillGrantsTheCoins) {
    player()->setCoins(0, false);
    EconomyManager::rewardPlayerVideoAds();
    EXPECT_EQ(player()->getCoins(), 100);
}

}  // namespace
