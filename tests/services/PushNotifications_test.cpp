/*
 * Tests device registration and batch sending against a local server, plus the stat for a tapped
 * notification. The token and device id come from values registered for two Java methods, and the
 * tests read the resulting requests back by path. settle() has to finish before requests are
 * counted, because sending goes on after the call returns.
 */
#include "services/PushNotifications.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "support/StatsQueue.h"
#include "tests/services/ServicesFixture.h"

namespace {

constexpr const char kActivity[] = "com/quorvex/swirlet/AppActivity";
// The two ids are distinctive texts, so finding one in the log means that the id itself was
// written there.
constexpr const char kToken[] = "push-token-SECRET";
constexpr const char kDevice[] = "android-device-SECRET";

class PushNotificationsTest : public velmora_test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        setOnline(true);
        // The player id ends the registration path, which is why the route below finishes in
        // /id/88.
        player()->setPlayerId("88");
    }
    // The loop over cases relies on a second registration replacing the values of the first.
    void javaGives(const std::string& token, const std::string& device) {
        engine::JavaSide::registerValue(kActivity, "getPNDeviceToken", "()Ljava/lang/String;",
                                        engine::JavaValue(token));
        engine::JavaSide::registerValue(kActivity, "getAndroidDeviceId", "()Ljava/lang/String;",
                                        engine::JavaValue(device));
    }
};

TEST_F(PushNotificationsTest, TheDeviceRegistersWithoutLoggingItsIds) {
    javaGives(kToken, kDevice);
    server.route("PUT", "/messaging/v1/app/7213390/channel/pn/id/88", {200, "{}"});
    PushNotificationsUtils::saveContact();
    ASSERT_TRUE(settle());
    auto sent = requestsTo("/messaging/v1/app/7213390/channel/pn/id/88");
    ASSERT_EQ(sent.size(), 1u);
    // Comparing the whole body fixes the member order too, and shows client_id written as a number
    // rather than as text.
    EXPECT_EQ(sent[0].body, std::string(R"({"platform":"GCM","token":")") + kToken +
                                R"(","product_id":")" + GameConfig::SNS_PROD_ID +
                                R"(","client_id":3,"device_id":")" + kDevice + R"("})");
    EXPECT_TRUE(engine::LogCapture::contains("PUSH_NOTIF Device Register Success"));
    EXPECT_FALSE(engine::LogCapture::contains(kToken));
    EXPECT_FALSE(engine::LogCapture::contains(kDevice));
}

TEST_F(PushNotificationsTest, NoTokenOrNoIdOrOfflineSendsNothing) {
    struct Case {
        const char* token;
        const char* device;
        bool online;
    } cases[] = {{"", kDevice, true}, {kToken, "", true}, {kToken, kDevice, false}};
    for (const Case& c : cases) {
        javaGives(c.token, c.device);
        setOnline(c.online);
        PushNotificationsUtils::saveContact();
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requestCount(), 0u);
    // Three cases run but two lines are expected: the missing token and the missing device id are
    // logged with this text, the offline case is not.
    EXPECT_EQ(engine::LogCapture::count(
                  "PUSH_NOTIF device token (or) device id is null. Can't register device"),
              2u);
}

TEST_F(PushNotificationsTest, ABatchGoesToTheDoubleSlashPathAsAnArray) {
    // The leading double slash is part of the path the batch call must use, so it must not be
    // tidied here.
    server.route("POST", "//messaging/v1/app/7213390/channel/pn/batchsend", {200, "{}"});
    std::vector<pushNotif> batch = {
        {"en_US", "123456789012", 5, "Alexandrina"},
        {"en_US", "not-a-number", 6, "Bo"},
        {"en_US", "7", 7, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},  // four two-byte letters
    };
    Outcome out;
    PushNotifications::getInstance()->sendBatchPN(batch, recorder(out));
    ASSERT_TRUE(settle());
    EXPECT_EQ(out.successes, 1);
    auto sent = requestsTo("//messaging/v1/app/7213390/channel/pn/batchsend");
    ASSERT_EQ(sent.size(), 1u);
    rapidjson::Document body = parse(sent[0].body);
    ASSERT_TRUE(body.IsArray());
    ASSERT_EQ(body.Size(), 3u);
    // 123456789012 is beyond 32 bits, so the id has to travel as a 64-bit number.
    EXPECT_TRUE(body[0]["qid"].IsInt64());
    EXPECT_EQ(body[0]["qid"].GetInt64(), 123456789012LL);
    // An id that is not a number becomes 0, and its entry is still sent.
    EXPECT_EQ(body[1]["qid"].GetInt64(), 0);
    EXPECT_EQ(body[1]["template_id"].GetInt(), 6);
    // Names are cut by bytes, at seven: "Alexandrina" becomes "Alexand". Four two-byte letters
    // take 8 bytes, and a cut at 7 would split the last one, so three whole letters (6 bytes)
    // remain.
    EXPECT_STREQ(body[0]["params"]["name"].GetString(), "Alexand");
    EXPECT_STREQ(body[1]["params"]["name"].GetString(), "Bo");  // not padded
    EXPECT_STREQ(body[2]["params"]["name"].GetString(), "\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_STREQ(body[2]["locale"].GetString(), "en_US");
}

TEST_F(PushNotificationsTest, ATappedNotificationIsCounted) {
    // The difference is checked, so stats queued earlier do not matter.
    const size_t before = velmora_test::queuedStats().size();
    PushNotificationsUtils::logMessageClickSendKey("gift_7");
    EXPECT_EQ(velmora_test::queuedStats().size(), before + 1);
}

}  // namespace
