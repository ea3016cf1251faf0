// The services as the game reaches them: through the engine's HTTP client,
// with URLs built from the base URL the way the request builders build them.
#include "engine/platform/HttpClient.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/EngineTest.h"
#include "tools/maker_services/MakerServices.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// The outcome of one exchange. The code stays 0 if no completion arrived in time, so a check for
// 200 fails instead of passing on an empty answer.
struct Completion {
    long code = 0;
    std::string body;
};

// Runs the services and the engine's HTTP client in one process. Each test gets its own server and
// state file, and the client's completions arrive only while frames are run, which exchange()
// does.
class EngineClientTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        services_ = std::make_unique<maker::MakerServices>(tempDir() + "/services.sqlite");
        // A result of 0 means the server did not start. A fatal failure in SetUp keeps the test
        // body from running, so no test sends to a missing port.
        ASSERT_GT(services_->start(), 0);
        // The client is a shared instance, so both limits are set on it rather than passed with a
        // request. Each is half of the ten seconds that exchange() waits.
        HttpClient::getInstance()->setTimeoutForConnect(5);
        HttpClient::getInstance()->setTimeoutForRead(5);
    }
    void TearDown() override {
        // The server goes before the engine fixture is torn down, the reverse of the order in
        // SetUp.
        services_.reset();
        EngineTest::TearDown();
    }

    // Sends one request and runs frames until its completion ran.
    Completion exchange(HttpRequest::Type type, const std::string& url, const std::string& body,
                        std::vector<std::string> headers = {}) {
        Completion result;
        bool done = false;
        auto* request = new HttpRequest();
        request->setRequestType(type);
        request->setUrl(url);
        request->setHeaders(std::move(headers));
        // An empty body sets no request data at all.
        if (!body.empty()) request->setRequestData(body.data(), body.size());
        request->setResponseCallback([&](HttpClient*, HttpResponse* response) {
            result.code = response->getResponseCode();
            result.body = response->getResponseDataString();
            done = true;
        });
        HttpClient::getInstance()->send(request);
        // Gives up the reference that came with new. This must follow send(), which still needs a
        // live request.
        request->release();
        // The steady clock keeps the limit at ten seconds even if the system time is changed
        // meanwhile.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done && std::chrono::steady_clock::now() < end) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A fatal assertion cannot be used in a function that returns a value, so a time-out is
        // noted here and the caller then sees code 0.
        EXPECT_TRUE(done) << url;
        return result;
    }

    std::unique_ptr<maker::MakerServices> services_;
};

TEST_F(EngineClientTest, DeviceRegistersAndTakesATokenWithTheGamesHeaders) {
    const std::vector<std::string> headers = {"app-id: 7213390", "Content-Type: application/json"};
    Completion registered = exchange(HttpRequest::Type::POST,
                                     services_->baseUrl() + "auth/registerDevice",
                                     R"({"password":"Zx81Qw7Lm0"})", headers);
    ASSERT_EQ(registered.code, 200) << registered.body;
    rapidjson::Document account;
    account.Parse(registered.body.c_str());
    ASSERT_TRUE(account.IsObject() && account["qid"].IsInt64() && account["userId"].IsString());

    std::string userId = account["userId"].GetString();
    // The user id comes from the registration answer, so the two steps must run in this order.
    Completion token = exchange(
        HttpRequest::Type::POST, services_->baseUrl() + "auth/issueToken",
        R"({"appId":"7213390","userId":")" + userId + R"(","password":"Zx81Qw7Lm0"})", headers);
    ASSERT_EQ(token.code, 200) << token.body;
    rapidjson::Document session;
    session.Parse(token.body.c_str());
    ASSERT_TRUE(session.IsObject() && session["token"].IsString() && session["expires"].IsInt64());
    // Ties the token to the account: the server must resolve it to the same qid that registration
    // returned.
    EXPECT_EQ(services_->accountForToken(session["token"].GetString()),
              account["qid"].GetInt64());

    std::vector<maker::RecordedRequest> log = services_->requests();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].path, "/auth/registerDevice");
    EXPECT_EQ(log[1].path, "/auth/issueToken");
    bool sawAppId = false;
    // The log holds headers as name and value pairs, so they are searched one by one, and the name
    // must match exactly.
    for (const auto& [name, value] : log[1].headers)
        if (name == "app-id" && value == "7213390") sawAppId = true;
    EXPECT_TRUE(sawAppId);
}

TEST_F(EngineClientTest, BatchSendKeepsTheDoubleSlashOfItsUrl) {
    // The batch path starts with "/" and is appended to a base URL ending in "/".
    Completion sent = exchange(HttpRequest::Type::POST,
                               services_->baseUrl() + "/messaging/v1/app/7213390/channel/pn/batchsend",
                               R"([{"template":3}])",
                               {"Authorization: token " + services_->signInNewAccount().token});
    EXPECT_EQ(sent.code, 200) << sent.body;
    std::vector<maker::RecordedRequest> log = services_->requests();
    // signInNewAccount() is a direct call and leaves no entry in the log, so the batch is the only
    // request.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].path, "//messaging/v1/app/7213390/channel/pn/batchsend");
}

}  // namespace
