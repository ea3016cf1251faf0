#include "services/AuthManager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "services/QAPIHelper.h"
#include "tests/services/ServicesFixture.h"

using velmora_test::LocalHttpServer;

namespace {

constexpr const char kRegister[] = "/auth/registerDevice";
constexpr const char kToken[] = "/auth/issueToken";
constexpr const char kActivity[] = "com/quorvex/swirlet/AppActivity";

class AuthManagerTest : public velmora_test::ServicesFixture {
protected:
    AuthManager* auth() { return AuthManager::getInstance(); }

    std::string tokenAnswer(const std::string& token, long expires) {
        return R"({"token":")" + token + R"(","expires":)" + std::to_string(expires) + "}";
    }

    // A device that registered before: qid 12, migrations done.
    void registeredDevice(const std::string& token, long expires) {
        player()->setQid("12");
        player()->setPlayerId("12");
        player()->setUserId("u-12");
        player()->setAnonPassword("Pw0123456X");
        player()->setSessionToken(token);
        player()->setSessionExpiryTS(expires);
        player()->playerIdUpdated();
        player()->playerIdRemoved();
    }

    bool stepOver() {
        return pump([this] {
            return !auth()->isSessionStepRunning() &&
                   engine::HttpClient::getInstance()->pendingCount() == 0;
        });
    }
};

TEST_F(AuthManagerTest, RequestPathsAndBodies) {
    player()->setAnonPassword("Pw0123456X");
    player()->setUserId("u-9");
    player()->setQid("12");
    player()->setSessionToken("tok");
    player()->playerIdUpdated();
    auth()->initSession();  // copies the account id and the session text in
    stepOver();
    auth()->setAccKitId("ak-1");
    auth()->setFbLoginId("fb-2");
    struct Case {
        AUTH_API api;
        const char* path;
        std::string body;
    } cases[] = {
        {AUTH_REGISTER_DEVICE, "auth/registerDevice", R"({"password":"Pw0123456X"})"},
        {AUTH_ISSUE_TOKEN, "auth/issueToken",
         R"({"appId":"7213390","userId":"u-9","password":"Pw0123456X"})"},
        {AUTH_QIDS_MAP_ACCKIT, "qids/map", R"({"fromNetwork":45,"uids":["ak-1"]})"},
        {AUTH_QIDS_MAP_FB, "qids/map", R"({"fromNetwork":1,"uids":["fb-2"]})"},
        {AUTH_ASSOCIATE_FB, "identities/associate",
         R"({"token":{"userId":"1:fb-2","session":"tok","snId":"1","appId":"7213390"}})"},
        {AUTH_PLAYERID_GET, "playerid/get", R"({"networkIds":["12"],"appIds":[7213390]})"},
        {AUTH_PLAYERID_ASSIGN, "playerid/assign", "{}"},
        {AUTH_PLAYERID_REMOVE, "playerid/remove", "{}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AuthManager::getAPIPath(c.api), GameConfig::QAPI_URL + c.path) << c.path;
        EXPECT_EQ(auth()->generatePostData(c.api), c.body) << c.path;
    }
    EXPECT_EQ(AuthManager::getAPIPath(static_cast<AUTH_API>(9)), GameConfig::QAPI_URL);
}

TEST_F(AuthManagerTest, APasswordIsMadeOnceAndSaved) {
    ASSERT_TRUE(player()->getAnonPassword().empty());
    std::string body = auth()->generatePostData(AUTH_REGISTER_DEVICE);
    std::string password = player()->getAnonPassword();
    ASSERT_EQ(password.size(), 10u);
    EXPECT_EQ(body, R"({"password":")" + password + R"("})");
    EXPECT_EQ(auth()->generatePostData(AUTH_REGISTER_DEVICE), body);
    EXPECT_EQ(restart()->getAnonPassword(), password);
}

TEST_F(AuthManagerTest, PasswordsComeFromTheSystemsRandomSource) {
    const std::string alphabet =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        // The game's own generators replay from a seed; the password must not.
        engine::Random::seedAll(12345);
        char buffer[11];
        std::memset(buffer, '#', sizeof buffer);
        AuthManager::GenPassword(buffer, 10);
        EXPECT_EQ(buffer[10], '\0');
        std::string text(buffer);
        ASSERT_EQ(text.size(), 10u);
        EXPECT_EQ(text.find_first_not_of(alphabet), std::string::npos) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 50u);
}

TEST_F(AuthManagerTest, RegisteredMeansAPositiveQid) {
    struct Case {
        const char* qid;
        bool registered;
    } cases[] = {{"", false}, {"0", false}, {"-1", false}, {"abc", false},
                 {"12x", false}, {"12", true}, {"9007199254740993", true}};
    setOnline(false);  // the step stops at its registration
    for (const auto& c : cases) {
        player()->setQid(c.qid);
        player()->setSessionToken("t");
        player()->setSessionExpiryTS(now() + 7 * 86400);
        player()->playerIdUpdated();
        player()->playerIdRemoved();
        auth()->initSession();
        EXPECT_EQ(auth()->isPlayerRegistered(), c.registered) << c.qid;
        stepOver();
        AuthManager::destroyInstance();
    }
}

TEST_F(AuthManagerTest, AFreshDeviceIsRegisteredGivenATokenAndReady) {
    const long expires = now() + 30 * 86400;
    server.route("POST", kRegister, {200, R"({"qid":4242,"userId":"24:abc"})"});
    server.route("POST", kToken, {200, tokenAnswer("tok-4242", expires)});
    auth()->initSession();
    ASSERT_TRUE(pump([this] { return auth()->isSessionInited(); }));
    ASSERT_TRUE(stepOver());

    EXPECT_EQ(player()->getQid(), "4242");
    EXPECT_EQ(player()->getPlayerId(), "4242");
    EXPECT_EQ(player()->getUserId(), "24:abc");
    EXPECT_EQ(player()->getSessionToken(), "tok-4242");
    EXPECT_EQ(player()->getSessionExpityTS(), expires);
    EXPECT_TRUE(player()->isPlayerRegistered());
    EXPECT_TRUE(player()->isPlayerIdUpdated());
    EXPECT_TRUE(player()->isPlayerIdRemoved());
    EXPECT_EQ(QAPIHelper::getQid(), "4242");

    auto reg = requestsTo(kRegister);
    auto tok = requestsTo(kToken);
    ASSERT_EQ(reg.size(), 1u);
    ASSERT_EQ(tok.size(), 1u);
    const std::string password = player()->getAnonPassword();
    EXPECT_EQ(reg[0].body, R"({"password":")" + password + R"("})");
    EXPECT_EQ(tok[0].body,
              R"({"appId":"7213390","userId":"24:abc","password":")" + password + R"("})");
    EXPECT_FALSE(reg[0].hasHeader("Authorization"));
    EXPECT_FALSE(tok[0].hasHeader("Authorization"));
    // The crash reporter learns the account.
    auto crash = engine::JavaSide::callsTo(kActivity, "setCrashalyticsUserName");
    ASSERT_EQ(crash.size(), 1u);
    EXPECT_EQ(crash[0].args[0].asString(), "4242");
    // Kept across a restart; later requests carry the token.
    Player* again = restart();
    EXPECT_EQ(again->getQid(), "4242");
    EXPECT_EQ(again->getSessionToken(), "tok-4242");
    // Nothing secret was written to the log.
    EXPECT_FALSE(engine::LogCapture::contains(password));
    EXPECT_FALSE(engine::LogCapture::contains("tok-4242"));
}

TEST_F(AuthManagerTest, TheAccountIsKeptEvenWhenItsFirstTokenFails) {
    server.route("POST", kRegister, {200, R"({"qid":31,"userId":"24:31"})"});
    server.route("POST", kToken, {503, ""});
    auth()->initSession();
    ASSERT_TRUE(stepOver());
    EXPECT_FALSE(auth()->isSessionInited());
    // The next start finds the account and asks only for a token.
    Player* again = restart();
    EXPECT_EQ(again->getQid(), "31");
    EXPECT_EQ(again->getUserId(), "24:31");
    server.clearLog();
    server.route("POST", kToken, {200, tokenAnswer("t31", now() + 30 * 86400)});
    auth()->initSession();
    ASSERT_TRUE(stepOver());
    EXPECT_TRUE(requestsTo(kRegister).empty());
    EXPECT_EQ(again->getSessionToken(), "t31");
    EXPECT_EQ(parse(requestsTo(kToken)[0].body)["password"], again->getAnonPassword().c_str());
}

TEST_F(AuthManagerTest, TheTokenIsRenewedWithin48HoursOfItsExpiry) {
    struct Case {
        const char* what;
        std::string token;
        long expiresIn;
        bool renewed;
    } cases[] = {
        {"expires in 47 hours", "old", 47 * 3600, true},
        {"expires in exactly 48 hours", "old", 48 * 3600, true},
        {"expires in 49 hours", "old", 49 * 3600, false},
        {"expired", "old", -10, true},
        {"no token", "", 30 * 86400, true},
    };
    server.route("POST", kToken, {200, tokenAnswer("fresh", now() + 30 * 86400)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.clearLog();
        registeredDevice(c.token, now() + c.expiresIn);
        auth()->initSession();
        ASSERT_TRUE(stepOver());
        EXPECT_EQ(requestsTo(kToken).size(), c.renewed ? 1u : 0u);
        EXPECT_EQ(player()->getSessionToken(), c.renewed ? "fresh" : c.token);
        EXPECT_TRUE(player()->isPlayerRegistered());
        EXPECT_TRUE(auth()->isSessionInited());
        EXPECT_TRUE(requestsTo(kRegister).empty());
        if (c.renewed) {
            EXPECT_FALSE(requestsTo(kToken)[0].hasHeader("Authorization"));
        }
        AuthManager::destroyInstance();
    }
}

TEST_F(AuthManagerTest, AnOldDeviceMovesItsPlayerIdOnce) {
    server.route("POST", kToken, {200, tokenAnswer("t", now() + 30 * 86400)});
    ASSERT_FALSE(player()->isPlayerIdUpdated());
    player()->setQid("12");
    player()->setPlayerId("device-pid");
    player()->setAnonPassword("Pw0123456X");
    auth()->initSession();
    ASSERT_TRUE(stepOver());
    EXPECT_EQ(player()->getUserId(), "24:device-pid");
    EXPECT_EQ(player()->getPlayerId(), "12");
    EXPECT_EQ(auth()->getPlayerId(), "12");
    EXPECT_TRUE(player()->isPlayerIdUpdated());
    // The token request names the moved user id.
    ASSERT_EQ(requestsTo(kToken).size(), 1u);
    EXPECT_EQ(parse(requestsTo(kToken)[0].body)["userId"], "24:device-pid");

    auth()->initSession();
    ASSERT_TRUE(stepOver());
    EXPECT_EQ(player()->getUserId(), "24:device-pid");
}

TEST_F(AuthManagerTest, ASecondStepWhileOneRunsDoesNothing) {
    LocalHttpServer::Answer slow(200, R"({"qid":7,"userId":"u-7"})");
    slow.delaySeconds = 0.4;
    server.route("POST", kRegister, slow);
    server.route("POST", kToken, {200, tokenAnswer("t7", now() + 30 * 86400)});
    auth()->initSession();
    EXPECT_TRUE(auth()->isSessionStepRunning());
    auth()->initSession();
    auth()->initSession();
    ASSERT_TRUE(pump([this] { return auth()->isSessionInited(); }));
    ASSERT_TRUE(stepOver());
    EXPECT_EQ(requestsTo(kRegister).size(), 1u);
    EXPECT_EQ(requestsTo(kToken).size(), 1u);
}

TEST_F(AuthManagerTest, AFailedRegistrationDoesNotBlockTheNextStep) {
    const std::string freshQid = player()->getQid();
    server.routeSequence("POST", kRegister, {{500, "down"}, {200, R"({"qid":8,"userId":"u-8"})"}});
    server.route("POST", kToken, {200, tokenAnswer("t8", now() + 30 * 86400)});
    auth()->initSession();
    ASSERT_TRUE(stepOver());
    EXPECT_TRUE(engine::LogCapture::contains("LogAuth: User Registration Failed, down"));
    EXPECT_EQ(player()->getQid(), freshQid);
    EXPECT_FALSE(auth()->isSessionInited());

    auth()->initSession();  // the next return to the foreground
    ASSERT_TRUE(pump([this] { return auth()->isSessionInited(); }));
    EXPECT_EQ(player()->getQid(), "8");
    EXPECT_EQ(requestsTo(kRegister).size(), 2u);
}

TEST_F(AuthManagerTest, OnlyOneRegistrationInFlightWhoeverAsks) {
    LocalHttpServer::Answer slow(200, R"({"qid":9,"userId":"u-9"})");
    slow.delaySeconds = 0.3;
    server.route("POST", kRegister, slow);
    server.route("POST", kToken, {200, tokenAnswer("t9", now() + 30 * 86400)});
    auth()->login();  // a login control on an unregistered device
    EXPECT_TRUE(auth()->isRegistrationInFlight());
    auth()->initSession();
    EXPECT_FALSE(auth()->isSessionStepRunning()) << "the step ends; the registration goes on";
    auth()->registerAnonPlayer();
    ASSERT_TRUE(pump([this] { return auth()->isSessionInited(); }));
    settle();
    EXPECT_EQ(requestsTo(kRegister).size(), 1u);
    EXPECT_EQ(player()->getQid(), "9");
}

TEST_F(AuthManagerTest, OfflineTheRegistrationIsNotSent) {
    setOnline(false);
    auth()->initSession();
    EXPECT_TRUE(engine::LogCapture::contains("Aborting call, as there is no internet connection"));
    EXPECT_FALSE(auth()->isSessionStepRunning());
    settle();
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(AuthManagerTest, BadRegistrationAnswersStoreNothing) {
    struct Case {
        const char* what;
        int status;
        const char* body;
    } cases[] = {
        {"not JSON", 200, "<html>"},
        {"the text Error", 200, "Error"},
        {"qid as text", 200, R"({"qid":"12","userId":"u"})"},
        {"qid missing", 200, R"({"userId":"u"})"},
        {"qid zero", 200, R"({"qid":0,"userId":"u"})"},
        {"userId missing", 200, R"({"qid":12})"},
        {"userId a number", 200, R"({"qid":12,"userId":5})"},
        {"an array", 201, R"([12])"},
        {"refused", 0, ""},
    };
    const std::string freshQid = player()->getQid();
    const std::string freshUser = player()->getUserId();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.clearLog();
        if (c.status == 0) {
            GameConfig::QAPI_URL =
                "http://127.0.0.1:" + std::to_string(velmora_test::unusedLocalPort()) + "/";
        } else {
            GameConfig::QAPI_URL = server.url("/");
            server.route("POST", kRegister, {c.status, c.body});
        }
        auth()->initSession();
        ASSERT_TRUE(stepOver());
        EXPECT_EQ(player()->getQid(), freshQid);
        EXPECT_EQ(player()->getUserId(), freshUser);
        EXPECT_FALSE(auth()->isRegistrationInFlight());
        EXPECT_FALSE(auth()->isSessionInited());
        EXPECT_TRUE(requestsTo(kToken).empty());
        EXPECT_TRUE(engine::LogCapture::contains("LogAuth: User Registration Failed"));
    }
}

TEST_F(AuthManagerTest, BadTokenAnswersStoreNothing) {
    struct Case {
        const char* what;
        int status;
        std::string body;
    } cases[] = {
        {"not JSON", 200, "nope"},
        {"expires as text", 200, R"({"token":"t","expires":"1800000000"})"},
        {"expires missing", 200, R"({"token":"t"})"},
        {"token missing", 200, R"({"expires":1800000000})"},
        {"token a number", 200, R"({"token":5,"expires":1800000000})"},
        {"server error", 500, R"({"token":"t","expires":1800000000})"},
        {"refused", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const long expiry = now() + 3600;
        registeredDevice("old", expiry);
        if (c.status == 0) {
            GameConfig::QAPI_URL =
                "http://127.0.0.1:" + std::to_string(velmora_test::unusedLocalPort()) + "/";
        } else {
            GameConfig::QAPI_URL = server.url("/");
            server.route("POST", kToken, {c.status, c.body});
        }
        auth()->initSession();
        ASSERT_TRUE(stepOver());
        EXPECT_EQ(player()->getSessionToken(), "old");
        EXPECT_EQ(player()->getSessionExpityTS(), expiry);
        EXPECT_FALSE(player()->isPlayerRegistered()) << "later requests go without the token";
        EXPECT_FALSE(auth()->isSessionInited());
        EXPECT_TRUE(engine::LogCapture::contains("LogAuth: Token updation failed"));
        AuthManager::destroyInstance();
    }
}

TEST_F(AuthManagerTest, ASocialAccountIsReportedReadyAtOnce) {
    registeredDevice("nat|45|7213390|s", now() + 3600);
    player()->setAccountKitConnected(true);
    auth()->initSession();
    EXPECT_TRUE(auth()->isSessionInited());
    EXPECT_FALSE(auth()->isSessionStepRunning());
    settle();
    EXPECT_TRUE(requestsTo(kToken).empty());
}

TEST_F(AuthManagerTest, TheDeviceIdComesFromTheJavaSide) {
    setOnline(false);
    auth()->initSession();
    EXPECT_EQ(player()->getDeviceId(), engine::JavaSide::kDesktopDeviceId);
    engine::JavaSide::unregister(kActivity, "getDeviceId", "()Ljava/lang/String;");
    player()->setDeviceId("kept");
    auth()->initSession();
    EXPECT_EQ(player()->getDeviceId(), "kept");
}

TEST_F(AuthManagerTest, TheAssociateRecordLinksTheDeviceIds) {
    player()->setPlayerId("77");
    AuthManager::getInstance()->logAssociateSnid();
    auto pending = StatsManager::getInstance()->pendingRecords();
    ASSERT_FALSE(pending.empty());
    const auto& r = pending.back();
    EXPECT_EQ(r.name, "associate");
    EXPECT_EQ(r.data["attribute"], "snuid_device_mapping");
    EXPECT_EQ(r.data["value1"], "google_aid");
    EXPECT_EQ(r.data["SNUid"], "24");
    EXPECT_FALSE(r.data.HasMember("value2"));
}

}  // namespace
