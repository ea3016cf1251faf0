/*
 * Sends requests through QAPI to servers on this machine and checks headers, bodies, callback
 * results and counted failures. LocalHttpServer gives parsed requests, while RawHttpListener keeps
 * the text as sent, which header order needs. Results arrive through a callback on a later frame,
 * so each test pumps until its Outcome has been called. Whether the token is sent depends on the
 * player's registration and on how the target compares with GameConfig::QAPI_URL.
 */
#include "services/QAPI.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/base/Log.h"
#include "services/HTTPMethod.h"
#include "support/StatsQueue.h"
#include "tests/services/ServicesFixture.h"

using velmora_test::LocalHttpServer;
using velmora_test::RawHttpListener;

namespace {

// The Content-Length of 2 counts the two bytes of "{}", so the two must change together.
constexpr const char kOk[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";

// The header lines of a raw request, in the order sent, of the names asked.
std::vector<std::string> headerLines(const std::string& raw, const std::vector<std::string>& names) {
    std::vector<std::string> out;
    std::istringstream in(raw);
    std::string line;
    std::getline(in, line);  // request line
    // Reading stops at the blank line after the headers, so body text cannot be taken for a
    // header.
    while (std::getline(in, line)) {
        // getline() cuts at the line feed and leaves the carriage return. Unless it is dropped,
        // the blank line would not look empty and the loop would run on into the body.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) break;
        std::string name = line.substr(0, line.find(':'));
        for (const auto& wanted : names) {
            // Names match in any case, as HTTP allows, but the line is kept as sent, so the
            // expected texts still check the spelling.
            if (strcasecmp(name.c_str(), wanted.c_str()) == 0) out.push_back(line);
        }
    }
    return out;
}

class QAPITest : public velmora_test::ServicesFixture {
protected:
    // Both parts are needed: a stored token without the registered flag sends no Authorization
    // line.
    void registerPlayer(const std::string& token) {
        player()->setSessionToken(token);
        player()->setPlayerRegistered(true);
    }
};

TEST_F(QAPITest, HeaderLinesInOrderWithAndWithoutRegistration) {
    // Extra lines belong after the two fixed ones and before Authorization.
    struct Case {
        const char* what;
        bool registered;
        std::vector<std::string> extra;
        std::vector<std::string> expected;
    } cases[] = {
        {"not registered, a token stored", false, {},
         {"app-id: 7213390", "Content-Type: application/json"}},
        {"registered", true, {},
         {"app-id: 7213390", "Content-Type: application/json", "Authorization: token tok-1"}},
        {"registered with extra lines", true, {"X-One: 1", "X-Two: 2"},
         {"app-id: 7213390", "Content-Type: application/json", "X-One: 1", "X-Two: 2",
          "Authorization: token tok-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new listener for each case keeps its list of raw requests down to one.
        RawHttpListener raw(kOk);
        // The token goes only to the host of this URL, so it must point at the listener before the
        // request is made.
        GameConfig::QAPI_URL = raw.url("/");
        player()->setSessionToken("tok-1");
        player()->setPlayerRegistered(c.registered);
        Outcome out;
        QAPI::getInstance()->request(raw.url("/track/x"), recorder(out), HTTPMethod::POST, "{}", 0,
                                     c.extra);
        ASSERT_TRUE(pump([&] { return out.calls() == 1; }));
        ASSERT_EQ(raw.rawRequests().size(), 1u);
        EXPECT_EQ(headerLines(raw.rawRequests()[0],
                              {"app-id", "Content-Type", "X-One", "X-Two", "Authorization"}),
                  c.expected);
        EXPECT_EQ(out.successes, 1);
    }
}

TEST_F(QAPITest, MethodsAndBodies) {
    struct Case {
        // A plain int lets the cases pass values outside the known methods: 4 and -1 both go out
        // as GET.
        int method;
        const char* data;
        // Zero means that the length is taken from the C string. Otherwise it counts bytes: 3 of
        // "abcdef" sends "abc", and 5 carries "ab\0cd" past its zero byte. GET sends no body, and
        // null data gives an empty one.
        size_t length;
        const char* sentMethod;
        std::string sentBody;
    } cases[] = {
        {0, "{\"a\":1}", 0, "GET", ""},
        {1, "{\"a\":1}", 0, "POST", "{\"a\":1}"},
        {2, "abcdef", 3, "PUT", "abc"},
        {3, "{}", 0, "DELETE", "{}"},
        {4, "{}", 0, "GET", ""},
        {-1, "{}", 0, "GET", ""},
        {1, "ab\0cd", 5, "POST", std::string("ab\0cd", 5)},
        {1, nullptr, 0, "POST", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.method) + " " + c.sentMethod);
        server.clearLog();
        // The route is set for the expected method, so a request sent with another one would not
        // reach this handler.
        server.routeHandler(c.sentMethod, "/m", [](const LocalHttpServer::Request&) {
            return LocalHttpServer::Answer(200, "{}");
        });
        Outcome out;
        QAPI::getInstance()->request(server.url("/m"), recorder(out),
                                     static_cast<HTTPMethod>(c.method), c.data, c.length, {});
        ASSERT_TRUE(pump([&] { return out.calls() == 1; }));
        auto log = server.requests();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].method, c.sentMethod);
        EXPECT_EQ(log[0].body, c.sentBody);
        EXPECT_EQ(out.successes, 1);
    }
}

TEST_F(QAPITest, SuccessOnlyFor200And201AndEveryFailureIsCounted) {
    struct Case {
        int status;
        // Other 2xx answers, such as 202 and 204, are treated as failures too.
        bool success;
    } cases[] = {{200, true}, {201, true}, {202, false}, {204, false},
                 {400, false}, {401, false}, {404, false}, {500, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        server.route("POST", "/s", {c.status, "body-" + std::to_string(c.status)});
        // Failures from earlier rounds may still be queued, so the check below compares against
        // this count.
        size_t countedBefore = velmora_test::countQueuedStats("count error_log|qapi_failure|");
        Outcome out;
        QAPI::getInstance()->request(server.url("/s"), recorder(out, "mine"), HTTPMethod::POST,
                                     "{}", 0, {});
        // A callback that ran before request() returned could surprise a caller still setting up
        // its own state.
        EXPECT_EQ(out.calls(), 0) << "never inside the call";
        ASSERT_TRUE(pump([&] { return out.calls() > 0; }));
        // The pump stops at the first callback; settling afterwards gives a repeated one time to
        // show up in the counts.
        settle();
        EXPECT_EQ(out.successes, c.success ? 1 : 0);
        EXPECT_EQ(out.failures, c.success ? 0 : 1);
        EXPECT_EQ(out.customData, "mine");
        // 204 carries no body by the protocol's rules.
        if (c.status != 204) {
            EXPECT_EQ(out.body, "body-" + std::to_string(c.status));
        }
        EXPECT_EQ(velmora_test::countQueuedStats("count error_log|qapi_failure|||||1|||1"),
                  countedBefore + (c.success ? 0 : 1));
    }
}

TEST_F(QAPITest, ARefusedConnectionFailsWithAnEmptyBody) {
    Outcome out;
    // Nothing listens on this port, so there is no HTTP status at all. The callback must still get
    // its custom data, and the failure must still be counted.
    QAPI::getInstance()->request(
        "http://127.0.0.1:" + std::to_string(velmora_test::unusedLocalPort()) + "/x",
        recorder(out, "c"), HTTPMethod::POST, "{}", 0, {});
    ASSERT_TRUE(pump([&] { return out.calls() == 1; }));
    EXPECT_EQ(out.failures, 1);
    EXPECT_EQ(out.body, "");
    EXPECT_EQ(out.customData, "c");
    EXPECT_TRUE(velmora_test::hasQueuedStat("count error_log|qapi_failure|"));
}

TEST_F(QAPITest, AMalformedUrlFailsOnALaterFrame) {
    Outcome out;
    // This failure needs no network, yet it has to arrive on a later frame like the others.
    QAPI::getInstance()->request("http://[not a url", recorder(out), HTTPMethod::POST, "{}", 0,
                                 {});
    EXPECT_EQ(out.calls(), 0);
    ASSERT_TRUE(pump([&] { return out.calls() == 1; }));
    EXPECT_EQ(out.failures, 1);
}

TEST_F(QAPITest, TheTokenGoesOnlyToTheMakerApiHost) {
    registerPlayer("secret-token");
    LocalHttpServer other;
    other.route("POST", "/x", {200, "{}"});
    server.route("POST", "/x", {200, "{}"});
    struct Case {
        const char* what;
        std::string url;
        bool carriesToken;
    } cases[] = {
        {"the maker API", server.url("/x"), true},
        {"the maker API by another spelling of its host",
         "HTTP://127.0.0.1:" + std::to_string(server.port()) + "/x", true},
        {"another port of the same host", other.url("/x"), false},
        {"another host name for the same machine",
         "http://localhost:" + std::to_string(server.port()) + "/x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.clearLog();
        other.clearLog();
        Outcome out;
        QAPI::getInstance()->request(c.url, recorder(out), HTTPMethod::POST, "{}", 0, {});
        ASSERT_TRUE(pump([&] { return out.calls() == 1; }));
        auto log = server.requests();
        auto otherLog = other.requests();
        // Exactly one of the two servers must have received the request, and the next line picks
        // that one.
        ASSERT_EQ(log.size() + otherLog.size(), 1u);
        const auto& request = log.empty() ? otherLog[0] : log[0];
        EXPECT_EQ(request.hasHeader("Authorization"), c.carriesToken);
        // The app id goes to every target here; the token alone is held back.
        EXPECT_EQ(request.header("app-id"), "7213390");
    }
}

TEST_F(QAPITest, NoTokenWhileTheMakerApiUrlDoesNotParse) {
    registerPlayer("secret-token");
    // With no host to compare against, the token is withheld, but the request itself still goes
    // out.
    GameConfig::QAPI_URL = "not a url";
    server.route("POST", "/x", {200, "{}"});
    Outcome out;
    QAPI::getInstance()->request(server.url("/x"), recorder(out), HTTPMethod::POST, "{}", 0, {});
    ASSERT_TRUE(pump([&] { return out.calls() == 1; }));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_FALSE(server.requests()[0].hasHeader("Authorization"));
}

TEST_F(QAPITest, TheCallbackIsTheRequestsOwnCopy) {
    server.route("POST", "/x", {200, "ok"});
    Outcome out;
    {
        // The callback is changed and then destroyed before the answer arrives, so a request that
        // held only a reference would not report "kept".
        QAPICallback temporary = recorder(out, "kept");
        QAPI::getInstance()->request(server.url("/x"), temporary, HTTPMethod::POST, "{}", 0, {});
        temporary.customData = "changed after sending";
    }
    ASSERT_TRUE(pump([&] { return out.calls() == 1; }));
    EXPECT_EQ(out.customData, "kept");
}

TEST_F(QAPITest, NoLogLineCarriesTheToken) {
    registerPlayer("secret-token");
    // An answer of 500 brings the log lines of the failure path into the search as well.
    server.route("POST", "/x", {500, "{}"});
    Outcome out;
    QAPI::getInstance()->request(server.url("/x"), recorder(out), HTTPMethod::POST, "{}", 0, {});
    ASSERT_TRUE(pump([&] { return out.calls() == 1; }));
    ASSERT_EQ(server.requests().size(), 1u);
    // This proves that the token was really sent; otherwise the log check below could pass without
    // testing anything.
    EXPECT_EQ(server.requests()[0].header("Authorization"), "token secret-token");
    EXPECT_FALSE(engine::LogCapture::contains("secret-token"));
}

}  // namespace
