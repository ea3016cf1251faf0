// A hostile server's answer nested a million levels deep (well inside the
// client's body limit) reaches the game's answer handlers as a bad answer,
// not as a stack overflow.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/standins/JavaSide.h"
#include "game/core/ContactsManager.h"
#include "services/AuthManager.h"
#include "tests/services/ServicesFixture.h"

namespace {

constexpr const char kActivity[] = "com/quorvex/swirlet/AppActivity";
constexpr size_t kDepth = 1000000;

std::string deepObject() {
    std::string text;
    for (size_t i = 0; i < kDepth; ++i) text += "{\"a\":";
    return text + "1" + std::string(kDepth, '}');
}

std::string deepArray() { return std::string(kDepth, '[') + std::string(kDepth, ']'); }

class AnswerDepthTest : public velmora_test::ServicesFixture {
protected:
    void TearDown() override {
        ContactsManager::destroyInstance();
        ServicesFixture::TearDown();
    }
};

// The contacts gateway's answer, as a phone-login player's refresh meets it.
TEST_F(AnswerDepthTest, TheContactsGatewayAnswer) {
    GameConfig::AWS_LINK = server.url("/prod/");
    GameConfig::AWS_KEY = "key";
    player()->setAccountKitConnected(true);
    engine::JavaSide::registerHandler(kActivity, "getContactsList", "(I)Ljava/lang/String;",
                                      [](const engine::JavaArgs&) {
                                          return engine::JavaValue(
                                              std::string(R"({"contacts":[{"name":"Ann","number":"+1"}]})"));
                                      });
    server.route("POST", "/qids/map", {200, "{}"});
    for (const std::string& answer : {deepObject(), deepArray()}) {
        server.clearLog();
        engine::LogCapture::clear();
        server.route("POST", "/prod/social-update", {200, answer});
        ContactsManager::destroyInstance();
        engine::SettingsStore::getInstance()->setDoubleForKey(ContactsManager::kLastUpdateKey, 0);
        ContactsManager::getInstance()->updateContactsInfo();
        ContactsManager::getInstance()->joinRefresh();
        ASSERT_TRUE(settle());
        frame();
        ASSERT_TRUE(settle());
        ASSERT_EQ(requestsTo("/prod/social-update").size(), 1u);
        EXPECT_EQ(engine::LogCapture::count("the gateway answer is not readable"), 1u);
        // Nothing was read from the answer: no account to map.
        auto maps = requestsTo("/qids/map");
        ASSERT_EQ(maps.size(), 1u);
        EXPECT_EQ(maps[0].body, R"({"fromNetwork":45,"uids":[]})");
        EXPECT_EQ(ContactsManager::getInstance()->getAccIdForPhoneNo("+1"), "");
    }
}

// The registration answer: the device stays unregistered.
TEST_F(AnswerDepthTest, TheRegistrationAnswer) {
    const std::string before = player()->getQid();
    for (const std::string& answer : {deepObject(), deepArray()}) {
        server.route("POST", "/auth/registerDevice", {200, answer});
        AuthManager::getInstance()->registerAnonPlayer();
        ASSERT_TRUE(settle());
        EXPECT_EQ(player()->getQid(), before);
        EXPECT_FALSE(AuthManager::getInstance()->isPlayerRegistered());
        EXPECT_TRUE(requestsTo("/auth/issueToken").empty());
    }
}

}  // namespace
