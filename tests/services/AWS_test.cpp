/*
 * Sends requests through AWS to local HTTP servers and checks the callbacks, the headers and the
 * log. One server plays the configured gateway, and the fixture's own server plays a host outside
 * it. Answers arrive asynchronously, so the tests pump until one callback has been counted before
 * they look at the outcome.
 */
#include "services/AWS.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "support/StatsQueue.h"
#include "tests/services/ServicesFixture.h"

using velmora_test::LocalHttpServer;

namespace {

class AWSTest : public velmora_test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The link ends in a slash because the tests append the endpoint name to it directly.
        GameConfig::AWS_LINK = gateway.url("/prod/");
        GameConfig::AWS_KEY = "gatewaykey0123456789gatewaykey0123456789";
    }

    // Repacks the fixture's recording callbacks into the AWS type. The outcome is passed by
    // reference and has to outlive the request, which is why callers wait for the callback before
    // it leaves scope.
    AWSCallback route(Outcome& out) {
        QAPICallback q = recorder(out, "aws-data");
        return AWSCallback{q.success, q.failure, q.customData};
    }

    LocalHttpServer gateway;
};

TEST_F(AWSTest, SuccessOnlyFor200AndNoAnalyticsCount) {
    struct Case {
        int status;
        // 201 counts as a failure although it is a 2xx status. The body and the custom data must
        // arrive on both paths.
        bool success;
    } cases[] = {{200, true}, {201, false}, {403, false}, {500, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        gateway.route("POST", "/prod/phone-num", {c.status, "answer"});
        Outcome out;
        AWS::getInstance()->request(GameConfig::AWS_LINK + "phone-num", route(out),
                                    HTTPMethod::POST, "{}", 0);
        ASSERT_TRUE(pump([&] { return out.calls() == 1; }));
        EXPECT_EQ(out.successes, c.success ? 1 : 0);
        EXPECT_EQ(out.body, "answer");
        EXPECT_EQ(out.customData, "aws-data");
    }
    // Three of the four answers above were failures, so a failure count would be in the queue by
    // now.
    EXPECT_FALSE(velmora_test::hasQueuedStat("qapi_failure"));
}

TEST_F(AWSTest, OnlyTheGatewayHeadersAndTheKeyStaysOutOfTheLog) {
    // With a token and a registered player at hand, a missing Authorization header cannot be put
    // down to a missing session.
    player()->setSessionToken("tok");
    player()->setPlayerRegistered(true);
    gateway.route("POST", "/prod/social-update", {200, "{}"});
    Outcome out;
    AWS::getInstance()->request(GameConfig::AWS_LINK + "social-update", route(out),
                                HTTPMethod::POST, "{\"a\":1}", 0);
    ASSERT_TRUE(pump([&] { return out.calls() == 1; }));
    auto log = gateway.requests();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].header("X-API-KEY"), GameConfig::AWS_KEY);
    EXPECT_EQ(log[0].header("Content-Type"), "application/json");
    EXPECT_FALSE(log[0].hasHeader("app-id"));
    EXPECT_FALSE(log[0].hasHeader("Authorization"));
    EXPECT_EQ(log[0].body, "{\"a\":1}");
    EXPECT_TRUE(engine::LogCapture::contains("[AWS] Making POST REQUEST to " +
                                             GameConfig::AWS_LINK + "social-update"));
    EXPECT_FALSE(engine::LogCapture::contains(GameConfig::AWS_KEY));
}

TEST_F(AWSTest, TheKeyGoesOnlyToTheGateway) {
    server.route("POST", "/elsewhere", {200, "{}"});
    Outcome out;
    AWS::getInstance()->request(server.url("/elsewhere"), route(out), HTTPMethod::POST, "{}", 0);
    ASSERT_TRUE(pump([&] { return out.calls() == 1; }));
    ASSERT_EQ(server.requests().size(), 1u);
    // The address does not lie under AWS_LINK, so the key is left off, yet the request itself
    // still goes out and succeeds.
    EXPECT_FALSE(server.requests()[0].hasHeader("X-API-KEY"));
    EXPECT_EQ(out.successes, 1);
}

}  // namespace
