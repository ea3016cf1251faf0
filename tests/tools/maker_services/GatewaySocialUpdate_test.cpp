// The packaged cpp-httplib library is built with TLS support; the build hands
// the header the same switch from its pkg-config file.
#include <httplib.h>

#include "tools/maker_services/MakerServices.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>

#include "support/EngineTest.h"

namespace {

// Talks to the services with cpp-httplib directly, without the engine's client. post() covers the
// gateway routes under /prod/, which check an API key; the messaging and player id routes take an
// account token instead.
class GatewaySocialUpdateTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        services_ = std::make_unique<maker::MakerServices>(tempDir() + "/maker.sqlite");
        ASSERT_GT(services_->start(), 0);
        // Must match the default key of post(), or every call that names no key would be refused.
        services_->setGatewayKey("key");
    }
    void TearDown() override {
        services_.reset();
        EngineTest::TearDown();
    }
    // Uses a new client for each call. The result is empty when no answer came, so callers check
    // it before they read the status.
    httplib::Result post(const std::string& path, const std::string& body, const std::string& key = "key") {
        httplib::Client client("127.0.0.1", services_->port());
        return client.Post(path.c_str(), {{"X-API-KEY", key}}, body, "application/json");
    }
    // Stores one pair of number and account through the server's own route, as test data for a
    // lookup. Both strings go into the JSON unescaped, so they must hold no quotes.
    void keepNumber(const std::string& number, const std::string& account) {
        auto r = post("/prod/phone-num",
                      R"({"table_name":"sm_social_map","phone_num":")" + number + R"(","fbaccid":")" + account + "\"}");
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 200);
    }
    // Builds the lookup body with one typed key for each number. For "1" and "2" the Keys array
    // holds {"phone_num":{"S":"1"}},{"phone_num":{"S":"2"}}.
    static std::string lookupOf(const std::vector<std::string>& numbers) {
        std::string keys;
        // The comma is written before each key but the first, when the list is still empty.
        for (const auto& n : numbers) keys += std::string(keys.empty() ? "" : ",") + R"({"phone_num":{"S":")" + n + "\"}}";
        return R"({"RequestItems":{"sm_social_map":{"AttributesToGet":["phone_num","fbaccid"],"Keys":[)" + keys + "]}}}";
    }
    std::unique_ptr<maker::MakerServices> services_;
};

TEST_F(GatewaySocialUpdateTest, KnownNumbersAreAnsweredWithTheirAccountsInTheOrderAsked) {
    keepNumber("+4412", "ak-1");
    keepNumber("0712", "ak-2");
    // Asks in the opposite order to the saves, with an unknown number between. The answer must
    // follow the question, and +999 is left out rather than answered with an empty entry, which
    // leaves two.
    auto r = post("/prod/social-update", lookupOf({"0712", "+999", "+4412"}));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200);
    rapidjson::Document doc;
    doc.Parse(r->body.c_str());
    const auto& list = doc["Responses"]["sm_social_map"];
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_STREQ(list[0]["phone_num"]["S"].GetString(), "0712");
    EXPECT_STREQ(list[0]["fbaccid"]["S"].GetString(), "ak-2");
    EXPECT_STREQ(list[1]["fbaccid"]["S"].GetString(), "ak-1");
}

TEST_F(GatewaySocialUpdateTest, AWrongKeyOrABadBodyIsRefused) {
    struct Case {
        std::string body, key;
        int status;
    } cases[] = {{lookupOf({"+1"}), "wrong", 403},
                 {"not json", "key", 400},
                 {R"({"RequestItems":{}})", "key", 400},
                 {R"({"RequestItems":{"t":{"Keys":[{"phone_num":5}]}}})", "key", 400}};
    for (const Case& c : cases) {
        auto r = post("/prod/social-update", c.body, c.key);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status) << c.body;
    }
}

TEST_F(GatewaySocialUpdateTest, PushBatchesAreKeptInOrderAndThePlayerIdLookupAnswersOnItsSlashPath) {
    httplib::Client client("127.0.0.1", services_->port());
    maker::MakerServices::SignedIn a = services_->signInNewAccount();
    // These routes are reached with the account's token, so the test uses its own client instead
    // of post().
    const httplib::Headers auth{{"Authorization", "token " + a.token}};
    for (const char* body : {R"([{"qid":1}])", R"([{"qid":2},{"qid":3}])"}) {
        auto r = client.Post("//messaging/v1/app/7213390/channel/pn/batchsend", auth, body, "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200);
    }
    // Each batch is kept as one string exactly as sent: two requests give two entries, although
    // they hold three messages.
    EXPECT_EQ(services_->pushBatches(), (std::vector<std::string>{R"([{"qid":1}])", R"([{"qid":2},{"qid":3}])"}));
    const std::string qid = std::to_string(a.qid);
    // Assigned by a direct call, so this test depends only on the lookup route.
    ASSERT_TRUE(services_->assignPlayerId(7213390, a.qid, "p9"));
    auto r = client.Post("//playerid/get", auth, R"({"networkIds":[")" + qid + R"("],"appIds":[7213390]})",
                         "application/json");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200);
    rapidjson::Document doc;
    doc.Parse(r->body.c_str());
    // The qid is sent as a string but comes back as a number here, while below it is an object key
    // again. The app id likewise goes out as a number and returns as a key.
    EXPECT_EQ(doc["list"][0]["networkId"]["qid"].GetInt64(), a.qid);
    EXPECT_STREQ(doc["list"][0]["playerIds"]["7213390"][qid.c_str()]["playerId"].GetString(), "p9");
}

}  // namespace
