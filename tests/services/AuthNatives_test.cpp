/*
 * Checks the native methods that the Java class named in kMessenger calls for login and the back
 * key. The fixture registers them before each test, and most calls go through
 * engine::NativeRegistry by class and method name, as Java would make them. Results are read from
 * the player and from the shared CoreLibrary flag, after frame() or advance() has let the engine
 * run the deferred work.
 */
#include "services/AuthNatives.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/standins/JavaSide.h"
#include "game/core/CoreLibrary.h"
#include "tests/game/model/PlayerFixture.h"

namespace {

constexpr const char kMessenger[] = "com/quorvex/swirlet/XMessenger";

class AuthNativesTest : public velmora_test::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        AuthNatives::registerNatives();
    }
    void TearDown() override {
        // The flag is static and the last test leaves it true, so it is reset here for whatever
        // runs next.
        CoreLibrary::isBackButtonDisabled = false;
        PlayerFixture::TearDown();
    }
};

TEST_F(AuthNativesTest, UpdateTokenFollowsTheConnectedLogin) {
    struct Case {
        const char* what;
        bool phone;
        bool facebook;
        std::string expected;
    } cases[] = {
        {"phone login", true, false, "nat|45|7213390|sess-1"},
        {"phone wins over Facebook", true, true, "nat|45|7213390|sess-1"},
        {"Facebook login", false, true, "nat|1|7213390|sess-1"},
        {"neither", false, false, "anon-token"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player()->setSessionToken("anon-token");
        player()->setAccountKitConnected(c.phone);
        player()->setFbLoginConnected(c.facebook);
        // Saves the anonymous start, which the "neither" row expects to find again after
        // restart().
        player()->persistData(false);
        // From a Java thread: the work waits for the engine thread.
        std::thread java([] {
            engine::NativeRegistry::call(kMessenger, "updateToken", {engine::JavaValue("sess-1")});
        });
        java.join();
        // The Java thread has already finished here, yet the token is unchanged until frame() runs
        // the queued work.
        EXPECT_EQ(player()->getSessionToken(), "anon-token");
        frame();
        EXPECT_EQ(player()->getSessionToken(), c.expected);
        EXPECT_EQ(restart()->getSessionToken(), c.expected) << "saved";
    }
}

TEST_F(AuthNativesTest, RegistrationCompleteIsThePhoneLogin) {
    player()->setAccountKitConnected(false);
    EXPECT_FALSE(engine::NativeRegistry::call(kMessenger, "isPlayerRegistrationComplete").asBool());
    player()->setAccountKitConnected(true);
    EXPECT_TRUE(engine::NativeRegistry::call(kMessenger, "isPlayerRegistrationComplete").asBool());
}

TEST_F(AuthNativesTest, TheBackKeyComesBackOneSecondLater) {
    // The delayed re-enable needs a running scene; the next test shows that the flag stays set
    // without one.
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    frame();
    CoreLibrary::isBackButtonDisabled = true;
    engine::NativeRegistry::call(kMessenger, "enableBackBtn");
    advance(0.9);
    EXPECT_TRUE(CoreLibrary::isBackButtonDisabled);
    // 0.9 s falls short of the one-second delay, and 0.9 + 0.2 = 1.1 s passes it.
    advance(0.2);
    EXPECT_FALSE(CoreLibrary::isBackButtonDisabled);
}

TEST_F(AuthNativesTest, WithoutASceneTheBackKeyStaysAsItIs) {
    CoreLibrary::isBackButtonDisabled = true;
    AuthNatives::enableBackBtn();
    advance(2);
    EXPECT_TRUE(CoreLibrary::isBackButtonDisabled);
}

}  // namespace
