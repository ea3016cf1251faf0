/*
 * Runs the game's AuthManager and StatsManager against a server in the same process and checks
 * both ends of the exchange: what the player object holds afterwards and what the server recorded.
 * A test starts a session with initSession, pumps until the session steps and the HTTP client are
 * idle, and then compares the recorded requests with the player's id and token. restart() begins a
 * new run of the game that keeps the stored account, which lets the tests cover reuse, renewal and
 * refusal of a token.
 */
#include <gtest/gtest.h>


#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "services/AuthManager.h"
#include "services/StatsManager.h"
#include "tests/game/model/PlayerFixture.h"
#include "engine/testing/Testing.h"
#include "support/LocalMakerServices.h"
#include "tools/maker_services/MakerServices.h"

namespace {

// The game against the maker services running in-process on a scratch
// database, their clock following the game's.
class MakerSessionTest : public velmora_test::PlayerFixture {
protected:
    void SetUp() override {
        // The base comes first because tempDir() is filled in there and the server's database is
        // placed in that folder. A failed start is fatal, so the test body is skipped, yet
        // TearDown still runs.
        PlayerFixture::SetUp();
        ASSERT_TRUE(services_.start(tempDir() + "/maker.sqlite"));
    }

    void TearDown() override {
        // The server stops before the base removes the folder that holds its database.
        services_.stop();
        PlayerFixture::TearDown();
    }

    bool pump(const std::function<bool()>& done, double seconds = 10.0) {
        return engine::testing::pumpUntil(done, seconds);
    }

    bool sessionReady() {
        // All three conditions are needed: the session can be marked as inited while a step or a
        // request is still open, and the assertions would then read a half-finished state. The
        // result is false after 10 seconds without success.
        return pump([] {
            AuthManager* auth = AuthManager::getInstance();
            return auth->isSessionInited() && !auth->isSessionStepRunning() &&
                   engine::HttpClient::getInstance()->pendingCount() == 0;
        });
    }

    // The account's own requests; a ready session also starts the other
    // online services, which have tests of their own.
    std::vector<std::string> routesSeen() {
        std::vector<std::string> out;
        for (const auto& r : services_->requests()) {
            // rfind from position 0 can match only at the start, so this is a prefix test.
            if (r.path.rfind("/auth/", 0) != 0) continue;
            out.push_back(r.method + " " + r.path + " " + std::to_string(r.status));
        }
        return out;
    }

    velmora_test::LocalMakerServices services_;
};

TEST_F(MakerSessionTest, AFreshDeviceIsRegisteredGivenATokenAndAnnouncedReady) {
    AuthManager::getInstance()->initSession();
    ASSERT_TRUE(sessionReady());

    // Comparing whole vectors fixes the order and the number of requests: registration comes
    // before the token, and a retry would show up as an extra entry.
    EXPECT_EQ(routesSeen(), (std::vector<std::string>{"POST /auth/registerDevice 200",
                                                      "POST /auth/issueToken 200"}));
    Player* p = player();
    ASSERT_FALSE(p->getSessionToken().empty());
    EXPECT_TRUE(p->isPlayerRegistered());
    EXPECT_GT(std::stoll(p->getQid()), 0);
    EXPECT_EQ(p->getPlayerId(), p->getQid());
    EXPECT_EQ(services_->accountForToken(p->getSessionToken()), std::stoll(p->getQid()));
    // A fresh token must outlast the span in which a start renews it; the next test sees a renewal
    // with 47 hours left.
    EXPECT_GT(p->getSessionExpityTS(), now() + 48 * 3600);
    // The token and the password are credentials and must stay out of the log.
    EXPECT_FALSE(engine::LogCapture::contains(p->getSessionToken()));
    EXPECT_FALSE(engine::LogCapture::contains(p->getAnonPassword()));
}

TEST_F(MakerSessionTest, TheNextStartKeepsTheAccountAndRenewsNearExpiry) {
    AuthManager::getInstance()->initSession();
    ASSERT_TRUE(sessionReady());
    const std::string qid = player()->getQid();
    const std::string firstToken = player()->getSessionToken();
    const long expires = player()->getSessionExpityTS();

    // A new run within the token's life: nothing to ask.
    services_->clearRequests();
    // Requests were cleared just before, so the list below covers only runs after the first.
    restart();
    AuthManager::getInstance()->initSession();
    ASSERT_TRUE(sessionReady());
    EXPECT_TRUE(routesSeen().empty());
    EXPECT_EQ(player()->getQid(), qid);

    // 47 hours before expiry the token is renewed for the same account.
    restart();
    // The clock moves before initSession, which judges the stored token by it. Here 47 * 3600 =
    // 169200 seconds of its life remain.
    setNow(static_cast<int>(expires - 47 * 3600));
    AuthManager::getInstance()->initSession();
    ASSERT_TRUE(sessionReady());
    // No registerDevice entry: the renewal works from the stored account and creates no second
    // one.
    EXPECT_EQ(routesSeen(), (std::vector<std::string>{"POST /auth/issueToken 200"}));
    EXPECT_NE(player()->getSessionToken(), firstToken);
    EXPECT_EQ(services_->accountForToken(player()->getSessionToken()), std::stoll(qid));
    std::vector<maker::RecordedRequest> renewal;
    for (const auto& r : services_->requests()) {
        if (r.path == "/auth/issueToken") renewal.push_back(r);
    }
    ASSERT_EQ(renewal.size(), 1u);
    for (const auto& [name, value] : renewal[0].headers) {
        EXPECT_NE(name, "Authorization") << "the renewal goes without the old token";
    }
}

TEST_F(MakerSessionTest, AnalyticsBatchesAreReceived) {
    // Logged before the account exists: the placeholder, fixed on sending.
    StatsManager::count("before_account", "k", "", "", "", "", 3, "", "", 1);
    AuthManager::getInstance()->initSession();
    ASSERT_TRUE(sessionReady());
    // This row is logged with the account in place, so the upload mixes one row from before
    // registration with one from after it.
    StatsManager::level("4", 1);
    services_->clearRequests();

    ASSERT_TRUE(pump([this] { return !services_->analyticsEvents().empty(); }, 20));
    // The server has the events before the game has handled the reply. Waiting for the upload flag
    // to drop lets the game settle its queue first.
    ASSERT_TRUE(pump([] { return !StatsManager::getInstance()->isWaitingForUpload(); }));
    // The events of this test; the services a ready session starts count
    // their own.
    auto ours = [this] {
        std::vector<maker::AnalyticsEvent> out;
        for (const auto& e : services_->analyticsEvents()) {
            // The early row has the event "count", which other services use too, so it is
            // recognised by its text instead.
            if (e.event == "level" || e.json.find("before_account") != std::string::npos) {
                out.push_back(e);
            }
        }
        return out;
    };
    auto events = ours();
    ASSERT_EQ(events.size(), 2u);
    const std::string qid = player()->getQid();
    EXPECT_EQ(events[0].event, "count");
    EXPECT_EQ(events[1].event, "level");
    for (const auto& e : events) {
        EXPECT_EQ(e.qid, qid);
        EXPECT_EQ(e.json.find("%%%%QID%%%"), std::string::npos);
    }
    std::vector<maker::RecordedRequest> requests;
    for (const auto& r : services_->requests()) {
        if (r.path.rfind("/track/", 0) == 0) requests.push_back(r);
    }
    // Both rows must travel in a single request, which shows that they were batched.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/track/logmulti");
    EXPECT_EQ(requests[0].status, 200);
    // Stays empty when the header is missing, so the comparison below fails in that case too.
    std::string authorization;
    for (const auto& [name, value] : requests[0].headers) {
        if (name == "Authorization") authorization = value;
    }
    EXPECT_EQ(authorization, "token " + player()->getSessionToken());

    // Taken rows left the queue: the next tick sends nothing more.
    advance(20);
    // 20 seconds are 1200 frames; a row sent again in that time would raise the count above 2.
    EXPECT_EQ(ours().size(), 2u);
}

TEST_F(MakerSessionTest, AWrongPasswordIsRefusedAndStoresNoToken) {
    AuthManager::getInstance()->initSession();
    ASSERT_TRUE(sessionReady());
    Player* p = restart();
    p->setAnonPassword("WrongPass0");
    // Without this the stored token would still serve, no token request would go out and the wrong
    // password would never be tried.
    p->setSessionToken("");
    AuthManager::getInstance()->initSession();
    // sessionReady() does not fit here, since it also waits for the inited flag and this login is
    // meant to be refused.
    ASSERT_TRUE(pump([] {
        return !AuthManager::getInstance()->isSessionStepRunning() &&
               engine::HttpClient::getInstance()->pendingCount() == 0;
    }));
    // The list still begins with the two requests of the first, successful login, so only the last
    // entry is of interest.
    EXPECT_EQ(routesSeen().back(), "POST /auth/issueToken 401");
    EXPECT_FALSE(player()->isPlayerRegistered());
    EXPECT_TRUE(engine::LogCapture::contains("LogAuth: Token updation failed"));
}

}  // namespace
