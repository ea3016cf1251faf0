/*
 * Checks which HTTP answers HttpUtils passes to its callback, using a local server with scripted
 * routes. GET and POST unwrap a JSON envelope and hand over its "data", while postAuthCalls hands
 * over the raw body or the word "Error". Answers arrive asynchronously, so the tests pump the
 * engine before reading what the callback collected.
 */
#include "services/HttpUtils.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/services/ServicesFixture.h"

using velmora_test::LocalHttpServer;

namespace {

// The callback is a plain function without captures, so its answers go to this global, which SetUp
// empties before each test.
std::vector<std::string> gAnswers;
void record(std::string text) { gAnswers.push_back(text); }

class HttpUtilsTest : public velmora_test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        gAnswers.clear();
    }
};

TEST_F(HttpUtilsTest, GetAndPostHandOverTheDataOfATrueStatus) {
    struct Case {
        const char* body;
        std::vector<std::string> answers;
    } cases[] = {
        {R"({"status":true,"data":"text"})", {"text"}},
        {R"({"status":true,"data":{"a":1}})", {R"({"a":1})"}},
        {R"({"status":false,"data":"x"})", {}},
        {"not json", {}},
        {"[true]", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        for (const char* method : {"GET", "POST"}) {
            gAnswers.clear();
            engine::LogCapture::clear();
            // Emptied each round, so that the wait and the size check below count this request
            // alone.
            server.clearLog();
            server.route(method, "/u", {200, c.body});
            if (std::string(method) == "GET") {
                HttpUtils::getInstance()->GET(server.url("/u"), record);
            } else {
                HttpUtils::getInstance()->POST(server.url("/u"), record, "{}");
            }
            ASSERT_TRUE(server.waitForRequests(1));
            ASSERT_TRUE(settle());
            EXPECT_EQ(gAnswers, c.answers) << method;
            // The same message is logged for a false status, although that body is valid JSON.
            EXPECT_EQ(engine::LogCapture::contains("HTTP Response is not a valid json format"),
                      c.answers.empty());
            auto log = server.requests();
            ASSERT_EQ(log.size(), 1u);
            if (std::string(method) == "GET") {
                EXPECT_EQ(log[0].header("Content-Type"), "application/json; charset=utf-8");
            } else {
                EXPECT_EQ(log[0].header("auth-type"), "app");
                EXPECT_EQ(log[0].header("app-id"), "7213390");
            }
        }
    }
}

TEST_F(HttpUtilsTest, AuthCallsAnswerTheBodyOrError) {
    server.route("POST", "/ok", {200, "body"});
    // 201 is a success code in HTTP, yet it gives "Error" here; 200 is the status that hands over
    // the body.
    server.route("POST", "/bad", {201, "body"});
    HttpUtils::getInstance()->postAuthCalls(server.url("/ok"), record, "{}");
    HttpUtils::getInstance()->postAuthCalls(server.url("/bad"), record, "{}");
    ASSERT_TRUE(pump([] { return gAnswers.size() == 2; }));
    EXPECT_EQ(gAnswers, (std::vector<std::string>{"body", "Error"}));
}

}  // namespace
