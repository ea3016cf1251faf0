#include <gtest/gtest.h>

#include <map>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/standins/AttributionSdk.h"
#include "game/core/GiftManager.h"
#include "game/core/ProgressManager.h"
#include "services/AuthManager.h"
#include "services/OnlineNatives.h"
#include "tests/services/ServicesFixture.h"

namespace {

constexpr const char kActivity[] = "com/quorvex/swirlet/AppActivity";

class AuthManagerSocialTest : public velmora_test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        setOnline(true);
        GameConfig::AWS_LINK = server.url("/prod/");
        GameConfig::AWS_KEY = "k";
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "fb_login_result", [this](engine::EventCustom* e) {
                auto* bytes = static_cast<unsigned char*>(e->getUserData());
                results.push_back({bytes[0], bytes[1]});
            });
        // A device account: qid and player id 12, the phone account 500.
        player()->setQid("12");
        player()->setPlayerId("12");
        player()->setSessionToken("tok");
        player()->setPlayerRegistered(true);
        player()->playerIdUpdated();
        player()->playerIdRemoved();
        player()->setSessionExpiryTS(now() + 30 * 24 * 3600);
        QXPManager::getInstance()->setExperimentValueJson("HTTP_SERVER_URL", R"({"val":"NA"})");
        QXPManager::getInstance()->setExperimentValueJson("WS_SERVER_URL", R"({"val":"NA"})");
        server.route("POST", "/optimize/v3/assignments", {200, R"({"data":[]})"});
    }
    void TearDown() override {
        ProgressManager::destroyInstance();
        ServicesFixture::TearDown();
    }
    AuthManager* auth() { return AuthManager::getInstance(); }

    static std::string playerIdAnswer(const std::string& entry) {
        return R"({"list":[{"playerIds":{"7213390":{"500":)" + entry +
               R"(}},"otherNetworkIds":[]}]})";
    }

    // The phone road up to the player-id check, with its answer scripted.
    void phoneRoadWith(velmora_test::LocalHttpServer::Answer playerIdGet, bool fromLoginControl) {
        server.route("POST", "/qids/map", {200, R"({"ak-1":{"18":"500"}})"});
        server.route("POST", "/prod/phone-num", {200, "{}"});
        server.route("POST", "/identities/associate", {200, "{}"});
        server.route("POST", "/playerid/get", playerIdGet);
        server.route("POST", "/playerid/assign", {200, "{}"});
        auth()->initSession();
        ASSERT_TRUE(settle());
        auth()->loginInProgress = fromLoginControl;
        OnlineNatives::setPlayerRegistered("ak-1", "sess", "+15550009999");
        ASSERT_TRUE(pump([this] { return !requestsTo("/playerid/get").empty(); }));
        ASSERT_TRUE(settle());
    }

    std::vector<std::pair<int, int>> results;
};

TEST_F(AuthManagerSocialTest, PlayerIdOutcomes) {
    struct Case {
        const char* what;
        velmora_test::LocalHttpServer::Answer answer;
        std::vector<std::pair<int, int>> results;
        size_t assigns;
        size_t progressFetches;  // of the other player's copy
    } cases[] = {
        {"this device's id", {200, playerIdAnswer(R"({"playerId":"12"})")}, {{1, 1}}, 0, 0},
        {"another id", {200, playerIdAnswer(R"({"playerId":"77"})")}, {{1, 0}}, 0, 1},
        {"no id yet", {200, playerIdAnswer("null")}, {{1, 1}}, 1, 0},
        {"no entry", {200, R"({"list":[]})"}, {{0, 0}}, 0, 0},
        {"not JSON", {200, "<html>"}, {{0, 0}}, 0, 0},
        {"a failure", {500, "{}"}, {{0, 0}}, 0, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        results.clear();
        server.clearLog();
        server.route("GET", "/storage/v1/app/7213390/blob/primary_progress/user/77", {404, "{}"});
        phoneRoadWith(c.answer, true);
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(requestsTo("/playerid/assign").size(), c.assigns);
        EXPECT_EQ(requestsTo("/storage/v1/app/7213390/blob/primary_progress/user/77").size(),
                  c.progressFetches);
        EXPECT_TRUE(player()->isAccountKitConnected());
        EXPECT_EQ(player()->getQid(), "500");
        // Back to the device account for the next case.
        player()->setAccountKitConnected(false);
        player()->setQid("12");
        AuthManager::destroyInstance();
    }
}

TEST_F(AuthManagerSocialTest, WithoutALoginControlNoEventButTheCopyIsStillFetched) {
    server.route("GET", "/storage/v1/app/7213390/blob/primary_progress/user/77", {404, "{}"});
    phoneRoadWith({200, playerIdAnswer(R"({"playerId":"77"})")}, false);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(auth()->getRemotePlayerId(), "77");
    EXPECT_EQ(requestsTo("/storage/v1/app/7213390/blob/primary_progress/user/77").size(), 1u);
}

TEST_F(AuthManagerSocialTest, AGateway201IsAFailure) {
    server.route("POST", "/qids/map", {200, R"({"ak-1":{"18":"500"}})"});
    server.route("POST", "/prod/phone-num", {201, "{}"});
    server.route("POST", "/identities/associate", {200, "{}"});
    auth()->initSession();
    ASSERT_TRUE(settle());
    player()->setAccountKitConnected(true);
    OnlineNatives::setPlayerRegistered("ak-1", "sess", "+15550009999");
    ASSERT_TRUE(pump([this] { return !requestsTo("/prod/phone-num").empty(); }));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(player()->isAccountKitConnected());
    EXPECT_TRUE(requestsTo("/identities/associate").empty());
    EXPECT_EQ(auth()->getQid(), "12");
    auto sent = requestsTo("/prod/phone-num");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body,
              R"({"table_name":"sm_social_map","phone_num":"+15550009999","fbaccid":"ak-1"})");
    EXPECT_FALSE(engine::LogCapture::contains("+15550009999"));
}

TEST_F(AuthManagerSocialTest, AMappingFailureEndsThePhoneRoad) {
    server.route("POST", "/qids/map", {200, R"({"someone-else":{"18":"9"}})"});
    auth()->initSession();
    ASSERT_TRUE(settle());
    OnlineNatives::setPlayerRegistered("ak-1", "sess", "+15550009999");
    ASSERT_TRUE(pump([this] { return !requestsTo("/qids/map").empty(); }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(requestsTo("/prod/phone-num").empty());
    EXPECT_TRUE(engine::LogCapture::contains("LogAuth: AccKit Mapping failed"));
}

TEST_F(AuthManagerSocialTest, AFacebookMappingFailureAlwaysReportsFailure) {
    server.route("POST", "/qids/map", {500, "{}"});
    auth()->initSession();
    ASSERT_TRUE(settle());
    OnlineNatives::fbRegistrationSuccess("fb-1", "sess", "");
    ASSERT_TRUE(pump([this] { return !results.empty(); }));
    EXPECT_EQ(results, (std::vector<std::pair<int, int>>{{0, 0}}));
}

TEST_F(AuthManagerSocialTest, TheLoginChoice) {
    struct Case {
        bool phone, facebook;
        const char* started;
    } cases[] = {{true, true, "startLogin"}, {false, true, "startFacebookLogin"}, {false, false, ""}};
    for (const Case& c : cases) {
        std::string started;
        for (const char* m : {"startLogin", "startFacebookLogin"}) {
            engine::JavaSide::registerHandler(kActivity, m, "()V",
                                              [&started, m](const engine::JavaArgs&) {
                                                  started = m;
                                                  return engine::JavaValue();
                                              });
        }
        QXPManager::getInstance()->setExperimentValueJson(
            "ACCOUNTKIT_CONNECT", c.phone ? R"({"val":true})" : R"({"val":false})");
        QXPManager::getInstance()->setExperimentValueJson(
            "FBLOGIN_CONNECT", c.facebook ? R"({"val":true})" : R"({"val":false})");
        auth()->loginInProgress = false;
        auth()->initSession();
        ASSERT_TRUE(settle());
        auth()->login();
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(auth()->loginInProgress, std::string(c.started) != "");
    }
    EXPECT_TRUE(results.empty());
}

TEST_F(AuthManagerSocialTest, TheSessionStepOfAConnectedAccountReportsReadyOnce) {
    player()->setQid("500");
    player()->setAccountKitConnected(true);
    player()->setPhoneNumEncrypted();
    server.route("POST", "/playerid/get", {200, playerIdAnswer(R"({"playerId":"12"})")});
    auth()->initSession();
    ASSERT_TRUE(settle());
    // One ready session: one metadata read (nothing else holds it back).
    EXPECT_EQ(requestsTo("/storage/v1/app/7213390/blob/metadata/user/12").size(), 1u);
    EXPECT_EQ(requestsTo("/playerid/get").size(), 1u);
}

TEST_F(AuthManagerSocialTest, TheStoredNumberIsRegisteredEncryptedAtTheSessionStep) {
    player()->setQid("500");
    player()->setAccountKitConnected(true);
    player()->setAccKitId("ak-1");
    player()->setPhoneNumber("+15550009999");
    server.route("POST", "/playerid/get", {200, playerIdAnswer(R"({"playerId":"12"})")});
    server.route("POST", "/prod/phone-num", {200, "{}"});

    // Without the Java side's encryption nothing is sent and the number stays.
    auth()->initSession();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(requestsTo("/prod/phone-num").empty());
    EXPECT_EQ(player()->getPhoneNumber(), "+15550009999");
    EXPECT_FALSE(player()->isPhoneNumEncrypted());

    engine::JavaSide::registerValue(kActivity, "encryptPhoneNum",
                                    "(Ljava/lang/String;)Ljava/lang/String;",
                                    engine::JavaValue("ENC(9999)"));
    auth()->initSession();
    ASSERT_TRUE(settle());
    auto sent = requestsTo("/prod/phone-num");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header("X-API-KEY"), "k");
    EXPECT_EQ(parse(sent[0].body)["phone_num"].GetString(), std::string("ENC(9999)"));
    EXPECT_EQ(player()->getPhoneNumber(), "ENC(9999)");
    EXPECT_TRUE(player()->isPhoneNumEncrypted());
}

TEST_F(AuthManagerSocialTest, PlayerIdRepairOutcomes) {
    struct Case {
        const char* what;
        std::string answer;
        const char* playerId;  // afterwards
        size_t assigns;
    } cases[] = {
        {"the entry holds an id", playerIdAnswer(R"({"playerId":"61"})"), "61", 0},
        {"a device id as a number",
         R"({"list":[{"playerIds":{"7213390":{"500":null}},"otherNetworkIds":[{"snId":1,"qid":5},{"snId":24,"qid":62}]}]})",
         "62", 1},
        {"a device id as text",
         R"({"list":[{"playerIds":{},"otherNetworkIds":[{"snId":"24","qid":63}]}]})", "63", 1},
        {"nothing usable", R"({"list":[{"playerIds":{}}]})", "12", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.clearLog();
        AuthManager::destroyInstance();
        player()->setPlayerId("12");
        player()->setQid("500");
        player()->setFbLoginConnected(true);
        player()->setPhoneNumEncrypted();
        player()->setUserId("");
        // Not migrated yet: the session step repairs the id.
        settings().setBoolForKey("playerid_updated", false);
        server.route("POST", "/playerid/get", {200, c.answer});
        server.route("POST", "/playerid/assign", {200, "{}"});
        ASSERT_FALSE(player()->isPlayerIdUpdated());
        auth()->initSession();
        ASSERT_TRUE(settle());
        EXPECT_EQ(player()->getPlayerId(), c.playerId);
        EXPECT_EQ(requestsTo("/playerid/assign").size(), c.assigns);
        EXPECT_EQ(player()->isPlayerIdUpdated(), std::string(c.playerId) != "12");
    }
}

TEST_F(AuthManagerSocialTest, TheFacebookRoad) {
    server.route("POST", "/qids/map", {200, R"({"fb-7":{"18":"600"}})"});
    server.route("POST", "/identities/associate", {200, "{}"});
    server.route("POST", "/playerid/get",
                 {200, R"({"list":[{"playerIds":{"7213390":{"600":null}}}]})"});
    server.route("POST", "/playerid/assign", {200, "{}"});
    auth()->initSession();
    ASSERT_TRUE(settle());
    auth()->loginInProgress = true;
    OnlineNatives::fbRegistrationSuccess("fb-7", "fb-session", "unused");
    ASSERT_TRUE(pump([this] { return !results.empty(); }));
    ASSERT_TRUE(settle());
    auto maps = requestsTo("/qids/map");
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0].body, R"({"fromNetwork":1,"uids":["fb-7"]})");
    auto associations = requestsTo("/identities/associate");
    ASSERT_EQ(associations.size(), 1u);
    rapidjson::Document body = parse(associations[0].body);
    EXPECT_STREQ(body["token"]["userId"].GetString(), "1:fb-7");
    EXPECT_STREQ(body["token"]["snId"].GetString(), "1");
    EXPECT_TRUE(player()->isFbLoginConnected());
    EXPECT_EQ(player()->getQid(), "600");
    EXPECT_EQ(player()->getSessionToken(), "nat|1|7213390|fb-session");
    EXPECT_EQ(results, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_TRUE(GiftManager::getInstance()->isPolling());
}

// The attribution service's registration events of one run: (QID, registrar).
std::vector<std::pair<std::string, std::string>> registrations() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& event : engine::AttributionSdk::trackedEvents()) {
        std::map<std::string, std::string> params(event.callbackParameters.begin(),
                                                  event.callbackParameters.end());
        if (params["event_name"] == "Registration") out.emplace_back(params["QID"], params["registrar"]);
    }
    return out;
}

TEST_F(AuthManagerSocialTest, AJoinedLoginIsReportedToTheAttributionServiceWithItsNetwork) {
    engine::AttributionSdk::reset();
    phoneRoadWith({200, playerIdAnswer(R"({"playerId":"12"})")}, true);
    EXPECT_EQ(registrations(), (std::vector<std::pair<std::string, std::string>>{{"500", "45"}}));

    engine::AttributionSdk::reset();
    server.route("POST", "/qids/map", {200, R"({"fb-7":{"18":"600"}})"});
    server.route("POST", "/playerid/get", {200, R"({"list":[{"playerIds":{"7213390":{"600":null}}}]})"});
    OnlineNatives::fbRegistrationSuccess("fb-7", "fb-session", "unused");
    ASSERT_TRUE(pump([this] { return !requestsTo("/playerid/assign").empty(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(registrations(), (std::vector<std::pair<std::string, std::string>>{{"600", "1"}}));
}

// A failed association joins nothing: no registration event.
TEST_F(AuthManagerSocialTest, AFailedAssociationReportsNoRegistration) {
    engine::AttributionSdk::reset();
    server.route("POST", "/qids/map", {200, R"({"ak-1":{"18":"500"}})"});
    server.route("POST", "/prod/phone-num", {200, "{}"});
    server.route("POST", "/identities/associate", {500, "{}"});
    auth()->initSession();
    ASSERT_TRUE(settle());
    OnlineNatives::setPlayerRegistered("ak-1", "sess", "+15550009999");
    ASSERT_TRUE(pump([this] { return !requestsTo("/identities/associate").empty(); }));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(player()->isAccountKitConnected());
    EXPECT_TRUE(registrations().empty());
}

}  // namespace
