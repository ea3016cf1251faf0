#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/standins/BannerAdStandIn.h"
#include "engine/standins/JavaSide.h"
#include "engine/standins/JniBridge.h"
#include "engine/standins/RewardedVideoStandIn.h"
#include "support/EngineTest.h"

using engine::BannerAdStandIn;
using engine::JavaArgs;
using engine::JavaValue;
using engine::JniBridge;
using engine::NativeRegistry;
using engine::RewardedVideoStandIn;

namespace {

// Class paths use slashes, the JNI form, and are part of the lookup key together with the method
// name and signature.
constexpr const char* kQade = "com/quorvex/swirlet/QadeManager";
constexpr const char* kMessenger = "com/quorvex/swirlet/XMessenger";
constexpr const char* kUnity = "com/quorvex/swirlet/UnityAdsJNI";

class AdStandInsTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Three natives share one handler shape: a boolean first argument becomes a line such as
        // "onQadeInit:1" or "onQadeInit:0". `name` is captured by value because the loop variable
        // changes on each pass; the literals it points at live for the whole program.
        for (const char* name : {"onQadeInit", "onBannerAdLoaded", "onBannerDispState"})
            NativeRegistry::add(kMessenger, name, [this, name](const JavaArgs& a) {
                natives.push_back(std::string(name) + ":" + (a.at(0).asBool() ? "1" : "0"));
                return JavaValue();
            });
        NativeRegistry::add(kUnity, "reward", [this](const JavaArgs& a) {
            natives.push_back("reward:" + a.at(0).asString());
            return JavaValue();
        });
    }
    void TearDown() override {
        // The registry is static while the handlers hold `this`, so they are removed before the
        // fixture is destroyed. Otherwise a later call would write into a dead vector.
        NativeRegistry::clear();
        EngineTest::TearDown();
    }
    std::vector<std::string> natives;
};

TEST_F(AdStandInsTest, BannerLifecycleAnswersThroughNativesOnLaterFrames) {
    JniBridge::callStaticVoidMethod(kQade, "init", "()V");
    // The answer to init is not delivered inside the call; it needs the next frame.
    EXPECT_TRUE(natives.empty());
    frame();
    EXPECT_EQ(natives, std::vector<std::string>{"onQadeInit:1"});
    JniBridge::callStaticVoidMethod(kQade, "SetUserAuthInfo",
                                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                    "24", "player-7", "token-x");
    JniBridge::callStaticVoidMethod(kQade, "SetPlayerId", "(Ljava/lang/String;)V", "player-7");
    // Load, show and hide are issued within one frame. Their answers keep the call order, so the
    // display state reports 1 and then 0 even though the banner ends up hidden.
    JniBridge::callStaticVoidMethod(kQade, "StaticLoadBanner", "()V");
    JniBridge::callStaticVoidMethod(kQade, "StaticShowBanner", "()V");
    JniBridge::callStaticVoidMethod(kQade, "StaticHideBanner", "()V");
    frame();
    EXPECT_EQ(natives, (std::vector<std::string>{"onQadeInit:1", "onBannerAdLoaded:1",
                                                 "onBannerDispState:1", "onBannerDispState:0"}));
    EXPECT_FALSE(BannerAdStandIn::isShown());
    // The first argument of SetUserAuthInfo comes back as the network and the third as the token.
    EXPECT_EQ(BannerAdStandIn::userNetwork(), "24");
    EXPECT_EQ(BannerAdStandIn::userToken(), "token-x");
    EXPECT_EQ(BannerAdStandIn::playerId(), "player-7");
}

TEST_F(AdStandInsTest, FailedBannerStartAndLoad) {
    // Scripted before init, since init decides whether the service counts as started.
    BannerAdStandIn::setInitSucceeds(false);
    JniBridge::callStaticVoidMethod(kQade, "init", "()V");
    JniBridge::callStaticVoidMethod(kQade, "StaticLoadBanner", "()V");
    JniBridge::callStaticVoidMethod(kQade, "StaticShowBanner", "()V");
    frame();
    // Nothing loads without a started service, and nothing is shown.
    EXPECT_EQ(natives, (std::vector<std::string>{"onQadeInit:0", "onBannerAdLoaded:0"}));
    EXPECT_FALSE(BannerAdStandIn::isShown());
}

TEST_F(AdStandInsTest, RewardedVideoIsReadyAfterInitAndRewardsOnALaterFrame) {
    const std::string sig = "(Ljava/lang/String;)Z";
    // No placement is ready until UnityAdsInitialize has run.
    EXPECT_FALSE(JniBridge::callStaticBooleanMethod(kUnity, "UnityAdsIsReady", sig, "rewardedVideoCoin"));
    JniBridge::callStaticVoidMethod(kUnity, "UnityAdsInitialize", "(Ljava/lang/String;Z)V",
                                    "1234567", false);
    // Initialization takes effect within the call, with no frame in between, unlike the banner's
    // answer to init.
    EXPECT_TRUE(RewardedVideoStandIn::isInitialized());
    EXPECT_EQ(RewardedVideoStandIn::gameId(), "1234567");
    EXPECT_TRUE(JniBridge::callStaticBooleanMethod(kUnity, "UnityAdsIsReady", sig, "rewardedVideoCoin"));
    EXPECT_EQ(JniBridge::callStaticStringMethod(kUnity, "UnityAdsGetPlacementState",
                                                "(Ljava/lang/String;)Ljava/lang/String;",
                                                "rewardedVideoCoin"),
              "READY");
    JniBridge::callStaticVoidMethod(kUnity, "UnityAdsShow", "(Ljava/lang/String;)V",
                                    "rewardedVideoCoin");
    // Showing the video only queues the reward, so the native has not run yet.
    EXPECT_TRUE(natives.empty());
    frame();
    EXPECT_EQ(natives, std::vector<std::string>{"reward:rewardedVideoCoin"});
}

TEST_F(AdStandInsTest, UnreadyOrSkippedVideoGivesNoReward) {
    JniBridge::callStaticVoidMethod(kUnity, "UnityAdsInitialize", "(Ljava/lang/String;Z)V", "1", true);
    // Readiness is kept per placement: turning this one off leaves rewardedVideoCoin able to play
    // below.
    RewardedVideoStandIn::setReady("rewardedVideoPowerup", false);
    EXPECT_FALSE(JniBridge::callStaticBooleanMethod(kUnity, "UnityAdsIsReady",
                                                    "(Ljava/lang/String;)Z", "rewardedVideoPowerup"));
    JniBridge::callStaticVoidMethod(kUnity, "UnityAdsShow", "(Ljava/lang/String;)V",
                                    "rewardedVideoPowerup");
    // This video is shown but not finished. It therefore appears in shownPlacements without
    // earning a reward, whereas the unready placement appears in neither list.
    RewardedVideoStandIn::setWatchToEnd(false);
    JniBridge::callStaticVoidMethod(kUnity, "UnityAdsShow", "(Ljava/lang/String;)V",
                                    "rewardedVideoCoin");
    frame();
    EXPECT_TRUE(natives.empty());
    EXPECT_EQ(RewardedVideoStandIn::shownPlacements(), std::vector<std::string>{"rewardedVideoCoin"});
    // Mirrors the `true` passed as the second argument of UnityAdsInitialize.
    EXPECT_TRUE(RewardedVideoStandIn::testMode());
}

}  // namespace
