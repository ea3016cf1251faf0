/*
 * Checks the referral reward from a friend's report to the screens the player sees. A test usually
 * gives the player a PIN, sends a report through the native registry and then reads the reward
 * count, the item count and the PIN's validity back from the player. The fixture swaps in its own
 * loot tables and Java handlers before it shows the map, so a change in item 1 points to one
 * table. Its cipher handler also keeps the plain text it receives, which lets tests read a PIN
 * that the game made up itself. Log texts tell one kind of refusal from another.
 */
#include <gtest/gtest.h>

#include <thread>

#include "../scenes/SceneMapFixture.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/JavaSide.h"
#include "game/economy/LootTableManager.h"
#include "game/social/LayerShareIt.h"
#include "game/social/LayerShareItReward.h"
#include "game/social/ShareItNatives.h"
#include "game/utils/ESceneTags.h"

namespace {

using engine::JavaArgs;
using engine::JavaSide;
using engine::JavaValue;

constexpr const char kMessenger[] = "com/quorvex/swirlet/XMessenger";
constexpr const char kActivity[] = "com/quorvex/swirlet/AppActivity";
constexpr const char kEncryption[] = "com/quorvex/swirlet/EncryptionManager";
constexpr const char kEncryptSig[] = "(Ljava/lang/String;)Ljava/lang/String;";

// The map running, bronze, silver and gold tables granting 1, 2 and 3 units
// of item 1, the referral's natives registered.
class ShareItTest : public velmora_test::SceneMapTest {
protected:
    void SetUp() override {
        SceneMapTest::SetUp();
        ShareItNatives::registerNatives();
        // The singleton is dropped before parsing so that tables loaded earlier do not mix with
        // these. Their quantities differ, so the gain in item 1 alone shows which table paid.
        LootTableManager::destroyInstance();
        LootTableManager::getInstance()->parseLootTableData(R"({
          "share_it_bronze_v1": {"items": [{"item": [{"type": "item", "id": 1, "qty": 1}]}]},
          "share_it_silver_v1": {"items": [{"item": [{"type": "item", "id": 1, "qty": 2}]}]},
          "share_it_gold_v1": {"items": [{"item": [{"type": "item", "id": 1, "qty": 3}]}]}
        })");
        // Stores the text before answering with a fixed result. The handler captures this fixture
        // object, so SetUp registers a new one for each test.
        JavaSide::registerHandler(kEncryption, "encryptData", kEncryptSig, [this](const JavaArgs& args) {
            plainKeyFile = args.at(0).asString();
            return JavaValue("ENC");
        });
        JavaSide::registerValue(kActivity, "startWifiDirect",
                                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;IZZ)V", JavaValue());
        JavaSide::registerValue(kActivity, "stopWifiDirect", "()V", JavaValue());
        map = showMap(3, 3);
        advance(0.2);
    }
    void TearDown() override {
        LootTableManager::destroyInstance();
        SceneMapTest::TearDown();
    }

    // The Java side reports a friend's device with a PIN, from its own thread.
    void report(const std::string& device, const std::string& pin) {
        // The thread is joined before time moves on, so the native call has returned by then and
        // the game loop has 0.5 s to act on the report.
        std::thread java([device, pin] {
            engine::NativeRegistry::call(kMessenger, "incentivizePlayer", {JavaValue(device), JavaValue(pin)});
        });
        java.join();
        advance(0.5);
    }

    SceneMap* map = nullptr;
    // Text last handed to encryptData, empty until the first call. The PIN starts after the nine
    // characters {"pin": " and is six long, hence substr(9, 6) in the tests.
    std::string plainKeyFile;
};

TEST_F(ShareItTest, RewardsGrowFromBronzeToGoldAndTheFifthRaisesTheLifeCap) {
    // The third table also pays the fourth and fifth rewards, so item 1 grows by 1, 2, 3, 3 and 3.
    // Every round needs a fresh PIN and a fresh device, because a repeat of either is refused.
    const int granted[] = {1, 2, 3, 3, 3};
    for (int n = 0; n < 5; ++n) {
        const std::string pin = "PIN00" + std::to_string(n);
        player()->addShareITPin(pin);
        const int before = player()->getItemCount(1);
        // Read before the report, so the last round proves that four rewards still leave the cap
        // at 5.
        EXPECT_EQ(player()->getMaxLife(), 5) << n;
        report("device-" + std::to_string(n), pin);
        EXPECT_EQ(player()->getShareItRewardCount(), n + 1);
        EXPECT_EQ(player()->getItemCount(1) - before, granted[n]) << "reward " << n + 1;
        EXPECT_FALSE(player()->isShareITPinValid(pin));
    }
    EXPECT_EQ(player()->getMaxLife(), 6);
    // The argument counts from 1 and includes the reward being paid: 1 is the first reward, not
    // the number already received.
    EXPECT_EQ(ShareItNatives::tableForRewardCount(1), "share_it_bronze_v1");
    EXPECT_EQ(ShareItNatives::tableForRewardCount(2), "share_it_silver_v1");
    EXPECT_EQ(ShareItNatives::tableForRewardCount(3), "share_it_gold_v1");
}

TEST_F(ShareItTest, TheSamePinTwiceIsRefusedAndSaysWhy) {
    player()->addShareITPin("AAAAAA");
    report("d1", "AAAAAA");
    // Clears the first report's lines, so the texts found below come from the second one. That
    // report uses another device, which leaves the PIN as the reason for the refusal.
    engine::LogCapture::clear();
    report("d2", "AAAAAA");
    EXPECT_EQ(player()->getShareItRewardCount(), 1);
    EXPECT_TRUE(engine::LogCapture::contains("Already got reward from device d2."));
    EXPECT_TRUE(engine::LogCapture::contains("the PIN is unknown or used"));
}

TEST_F(ShareItTest, ANewPinFromADeviceThatPaidIsRefused) {
    player()->addShareITPin("AAAAAA");
    player()->addShareITPin("BBBBBB");
    report("d1", "AAAAAA");
    report("d1", "BBBBBB");
    EXPECT_EQ(player()->getShareItRewardCount(), 1);
    // A refusal because of the device does not use up the PIN, unlike a paid reward.
    EXPECT_TRUE(player()->isShareITPinValid("BBBBBB"));
    EXPECT_TRUE(engine::LogCapture::contains("the device already paid"));
}

TEST_F(ShareItTest, AReportWhileTheMapIsNotRunningKeepsThePinForLater) {
    player()->addShareITPin("CCCCCC");
    engine::Scene* game = engine::Scene::create();
    // The new scene carries the game tag, so a scene is running but it is not the map.
    game->setTag(ESceneTags::GAME);
    engine::Director::getInstance()->replaceScene(game);
    advance(0.2);
    report("d1", "CCCCCC");
    EXPECT_EQ(player()->getShareItRewardCount(), 0);
    EXPECT_TRUE(player()->isShareITPinValid("CCCCCC"));
    EXPECT_TRUE(engine::LogCapture::contains("the map is not running"));
}

TEST_F(ShareItTest, NoLogLineCarriesThePin) {
    player()->addShareITPin("SeCr3t");
    report("d1", "SeCr3t");
    // The repeat covers the refusal's log lines as well as those of the paid reward.
    report("d1", "SeCr3t");
    EXPECT_FALSE(engine::LogCapture::contains("SeCr3t"));
}

TEST_F(ShareItTest, TheRewardScreenSlidesInAndThePinScreenGoes) {
    map->addPinDetectionScreen();
    advance(0.5);
    ASSERT_NE(popup("LayerShareItPinDetection"), nullptr);
    ASSERT_NE(map->getPinDetectionScreen(), nullptr);
    // Counted before the report, so the later check measures just the one stop made on leaving the
    // PIN screen.
    const size_t stops = JavaSide::callCount(kActivity, "stopWifiDirect");
    player()->addShareITPin("DDDDDD");
    report("d1", "DDDDDD");
    advance(1.5);
    EXPECT_EQ(popup("LayerShareItPinDetection"), nullptr);
    EXPECT_EQ(JavaSide::callCount(kActivity, "stopWifiDirect"), stops + 1) << "leaving the PIN screen stops Java";
    auto* reward = engine::testing::findByType<LayerShareItReward>();
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->isVisible());
    auto* chest = dynamic_cast<engine::Sprite*>(engine::testing::findByName("chest", reward));
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->getTextureFile(), "overlays/shareit/share_it_bronze_v1_chest_opened.png");
}

TEST_F(ShareItTest, AnItemAndTwoHoursOfLifeShowSideBySide) {
    // The quantity for item 1000 is in seconds: 7200 / 3600 gives the 2 in the picture's name.
    EXPECT_EQ(LayerShareItReward::iconFor(1000, 7200), "overlays/shareit/InfLife_2H.png");
    LayerShareItReward* screen = LayerShareItReward::create();
    screen->init({{}, {{1, 1}, {1000, 7200}}}, "share_it_gold_v1");
    running()->addChild(screen);
    advance(0.1);
    std::vector<float> xs;
    // Dividing by 900 turns positions into shares of the width, so two icons are expected near x =
    // 297 and x = 603.
    for (engine::Node* n : engine::testing::findAll([](engine::Node* x) { return x->getName() == "rewardIcon"; },
                                                    screen))
        xs.push_back(n->getPosition().x / 900.f);
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_NEAR(xs[0], 0.33f, 1e-3);
    EXPECT_NEAR(xs[1], 0.67f, 1e-3);
}

TEST_F(ShareItTest, ShareNowRecordsAPinWritesItForTheCipherAndOpensThePinScreen) {
    JavaSide::registerValue("com/quorvex/swirlet/ShareApp", "startSharingApp", "()Z", JavaValue(true));
    player()->setDeviceId("dev-9");
    map->shareApp();
    advance(0.5);
    auto* layer = dynamic_cast<LayerShareIt*>(popup("LayerShareIt"));
    ASSERT_NE(layer, nullptr);
    layer->shareApp();
    // The X's only hold the place of a six-character PIN. The length must match before substr is
    // used, since substr throws when its start lies past the end.
    ASSERT_EQ(plainKeyFile.size(), std::string("{\"pin\": \"XXXXXX\",\"id\":\"dev-9\"}").size()) << plainKeyFile;
    const std::string pin = plainKeyFile.substr(9, 6);
    EXPECT_EQ(plainKeyFile, "{\"pin\": \"" + pin + "\",\"id\":\"dev-9\"}");
    EXPECT_TRUE(player()->isShareITPinValid(pin));
    EXPECT_EQ(pin.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
              std::string::npos);
    advance(1.5);
    EXPECT_NE(popup("LayerShareItPinDetection"), nullptr);
    // Arguments count from 0 along the signature: three strings, an int at 3, then the two flags
    // at 4 and 5.
    auto calls = JavaSide::callsTo(kActivity, "startWifiDirect");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().args.at(1).asString(), "dev-9");
    EXPECT_EQ(calls.back().args.at(2).asString(), "");
    EXPECT_FALSE(calls.back().args.at(4).asBool());
    EXPECT_TRUE(calls.back().args.at(5).asBool());
}

TEST_F(ShareItTest, WithoutTheShareClassNoPinScreenOpens) {
    // Another test registers this class with the Java side, so it is removed here instead of being
    // taken as absent.
    JavaSide::unregisterClass("com/quorvex/swirlet/ShareApp");
    map->shareApp();
    advance(0.5);
    auto* layer = dynamic_cast<LayerShareIt*>(popup("LayerShareIt"));
    ASSERT_NE(layer, nullptr);
    layer->shareApp();
    advance(1.5);
    EXPECT_EQ(popup("LayerShareItPinDetection"), nullptr);
    EXPECT_EQ(popup("LayerShareIt"), nullptr);
}

TEST_F(ShareItTest, ThePinDoesNotFollowTheGameGenerator) {
    engine::Random::srand48(5);
    Utilities::updateShareItIncentiveFile();
    const std::string first = plainKeyFile.substr(9, 6);
    // The same seed would repeat the same PIN if it were drawn from this generator.
    engine::Random::srand48(5);
    Utilities::updateShareItIncentiveFile();
    EXPECT_NE(plainKeyFile.substr(9, 6), first);
}

TEST_F(ShareItTest, TheInstallFlagIsSetOnlyByTrue) {
    EXPECT_FALSE(engine::NativeRegistry::call(kMessenger, "checkIncentivizedInstall").asBool());
    engine::NativeRegistry::call(kMessenger, "setIncentivizedInstallerInfo", {JavaValue(false)});
    EXPECT_FALSE(ShareItNatives::checkIncentivizedInstall());
    engine::NativeRegistry::call(kMessenger, "setIncentivizedInstallerInfo", {JavaValue(true)});
    // A later false does not clear the flag: once true has been sent, the check below still reads
    // true.
    engine::NativeRegistry::call(kMessenger, "setIncentivizedInstallerInfo", {JavaValue(false)});
    EXPECT_TRUE(engine::NativeRegistry::call(kMessenger, "checkIncentivizedInstall").asBool());
}

}  // namespace
