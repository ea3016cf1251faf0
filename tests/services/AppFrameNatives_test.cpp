#include "services/AppFrameNatives.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/standins/JavaSide.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "services/DeviceInfo.h"
#include "support/EngineTest.h"

namespace {

using engine::JavaSide;
using engine::JavaValue;
using engine::NativeRegistry;

constexpr const char kMessenger[] = "com/quorvex/swirlet/XMessenger";
constexpr const char kActivity[] = "com/quorvex/swirlet/AppActivity";
constexpr const char kWifiSig[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;IZZ)V";

class AppFrameNativesTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameConfig::PHONE_NUM_ENCR_KEY = "phoneKey16chars!";
        GameConfig::SHAREIT_ENCR_KEY = "shareKey16chars!";
        GameConfig::DEVICE_ID_MD5_SUFFIX = "suffix7";
        AppFrameNatives::registerNatives();
    }
    void TearDown() override {
        GameManager::destroyInstance();
        EngineTest::TearDown();
    }
};

TEST_F(AppFrameNativesTest, KeyGettersHandTheSettingsToJava) {
    EXPECT_EQ(NativeRegistry::call(kMessenger, "getPhNoEncrKey").asString(), "phoneKey16chars!");
    EXPECT_EQ(NativeRegistry::call(kMessenger, "getShareItEncrKey").asString(), "shareKey16chars!");
    EXPECT_EQ(NativeRegistry::call(kMessenger, "getDeviceIdMd5Suffix").asString(), "suffix7");
    EXPECT_TRUE(NativeRegistry::call(kMessenger, "isProdEnv").asBool());
    // None of them is logged.
    for (const char* secret : {"phoneKey16chars!", "shareKey16chars!", "suffix7"})
        EXPECT_FALSE(engine::LogCapture::contains(secret));
}

TEST_F(AppFrameNativesTest, AdvertisingIdFromAJavaThreadIsStoredBounded) {
    std::thread java([] {
        NativeRegistry::call(kMessenger, "updateGPSADID", {JavaValue("38400000-8cf0-11bd-b23e-10b96e40000d")});
    });
    java.join();
    EXPECT_EQ(DeviceInfo::getGPSAdid(), "38400000-8cf0-11bd-b23e-10b96e40000d");
    AppFrameNatives::updateGPSADID(std::string(100000, 'a'));
    EXPECT_EQ(DeviceInfo::getGPSAdid().size(), 256u);
}

TEST_F(AppFrameNativesTest, InstallPinIsAppliedOnTheEngineThread) {
    JavaSide::registerValue(kActivity, "startWifiDirect", kWifiSig, JavaValue::null());
    Player* player = GameManager::getInstance()->getPlayer();
    player->setDeviceId("device-42");
    std::thread java([] {
        NativeRegistry::call(kMessenger, "setInstalledShareITPin",
                             {JavaValue("shareit_garden"), JavaValue("Ab12Cd")});
    });
    java.join();
    // Nothing touched the player on the Java thread.
    EXPECT_EQ(player->getInstallPin(), "");
    EXPECT_EQ(JavaSide::callCount(kActivity, "startWifiDirect"), 0u);

    frame();
    EXPECT_EQ(player->getInstallSource(), "shareit_garden");
    EXPECT_EQ(player->getInstallPin(), "Ab12Cd");
    auto calls = JavaSide::callsTo(kActivity, "startWifiDirect");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].thread, std::this_thread::get_id());
    ASSERT_EQ(calls[0].args.size(), 6u);
    EXPECT_EQ(calls[0].args[0].asString(), "Ab12Cd");
    EXPECT_EQ(calls[0].args[1].asString(), "device-42");
    EXPECT_EQ(calls[0].args[2].asString(), "share");
    EXPECT_EQ(calls[0].args[3].asInt(), player->getCurrentLevel());
    EXPECT_FALSE(calls[0].args[4].asBool());
    EXPECT_FALSE(calls[0].args[5].asBool());
    EXPECT_TRUE(engine::LogCapture::contains("** Setting install source shareit_garden"));
    EXPECT_TRUE(engine::LogCapture::contains("Trying to start wifi direct in the background.."));
    EXPECT_FALSE(engine::LogCapture::contains("Ab12Cd"));
}

TEST_F(AppFrameNativesTest, InstallPinWithoutTheActivityStillRecordsIt) {
    JavaSide::unregisterClass(kActivity);
    AppFrameNatives::setInstalledShareITPin("abc", "PIN123");
    frame();
    Player* player = GameManager::getInstance()->getPlayer();
    EXPECT_EQ(player->getInstallSource(), "abc");
    EXPECT_EQ(player->getInstallPin(), "PIN123");
}

}  // namespace
