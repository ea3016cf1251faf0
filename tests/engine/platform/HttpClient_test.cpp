/*
 * Runs the HTTP client against servers inside the test process and checks what a caller sees:
 * order, thread, timing, headers, failures and shutdown. Requests go to a worker that takes them
 * one after another; it posts its answers to the engine thread's queue, and the callbacks run
 * while that queue is drained. The fixture's callback stores what it saw in a list, and a test
 * runs frames until the list is long enough. Tests that look at the exact bytes of a request use a
 * raw listener, the others mostly a server with routes.
 */
#include "engine/platform/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "support/EngineTest.h"
#include "support/LocalHttpServer.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using velmora_test::LocalHttpServer;
using velmora_test::RawHttpListener;

namespace {

// Copied out during the callback, so the checks need neither the response nor the request
// afterwards. Thread and frame record where and when the callback ran.
struct Completion {
    std::string tag;
    long code = 0;
    bool succeed = false;
    std::string body;
    std::string error;
    std::thread::id thread;
    int frame = 0;
};

class HttpClientTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        HttpClient::getInstance()->setTimeoutForConnect(5);
        // Half of what runUntil waits by default, so a single stalled exchange ends as a failed
        // completion before the wait gives up.
        HttpClient::getInstance()->setTimeoutForRead(5);
    }

    // Builds a request, hands it to the client and returns at once; the outcome appears in
    // completions_ during a later frame. An empty body sets no request data at all.
    void send(HttpRequest::Type type, const std::string& url, const std::string& tag,
              const std::string& body = "", std::vector<std::string> headers = {}) {
        auto* request = new HttpRequest();
        request->setRequestType(type);
        request->setUrl(url);
        request->setTag(tag);
        request->setHeaders(headers);
        // Pointer and length go in together, so a body with zero bytes inside keeps its full size.
        if (!body.empty()) request->setRequestData(body.data(), body.size());
        // The callback holds the fixture by its address, so it may run only while the test object
        // exists.
        request->setResponseCallback([this](HttpClient*, HttpResponse* response) {
            Completion c;
            c.tag = response->getHttpRequest()->getTag();
            c.code = response->getResponseCode();
            c.succeed = response->isSucceed();
            c.body = response->getResponseDataString();
            c.error = response->getErrorBuffer();
            c.thread = std::this_thread::get_id();
            c.frame = frames_;
            completions_.push_back(c);
        });
        HttpClient::getInstance()->send(request);
        // Gives up the reference that came with new. The client holds its own while the request is
        // under way, so the object lives on until its completion.
        request->release();
    }

    // Runs frames (with real pauses, the worker is real) until `n` completions
    // arrived or the time runs out.
    bool runUntil(size_t n, double seconds = 10.0) {
        // The steady clock is not moved by changes to the system time, so the limit holds whatever
        // happens to the wall clock.
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (completions_.size() < n && std::chrono::steady_clock::now() < end) {
            // Counted before the frame runs: a callback in the first frame records 1, and 0 would
            // mean that it ran before any frame.
            ++frames_;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // More than n may have arrived by now, so tests that need an exact number check the size
        // themselves.
        return completions_.size() >= n;
    }

    std::vector<Completion> completions_;
    int frames_ = 0;
};

TEST_F(HttpClientTest, AnswersArriveInSendOrderOnTheEngineThread) {
    LocalHttpServer server;
    // The first answer is slow: a client that ran requests side by side would
    // finish the others first.
    LocalHttpServer::Answer slow;
    slow.body = "first";
    slow.delaySeconds = 0.3;
    server.route("GET", "/one", slow);
    server.route("POST", "/two", {201, "second"});
    server.route("PUT", "/three", {200, "third"});
    server.route("DELETE", "/four", {404, "fourth"});

    send(HttpRequest::Type::GET, server.url("/one"), "a");
    send(HttpRequest::Type::POST, server.url("/two"), "b", "{\"x\":1}");
    send(HttpRequest::Type::PUT, server.url("/three"), "c", "put-body");
    send(HttpRequest::Type::DELETE, server.url("/four"), "d");
    EXPECT_TRUE(completions_.empty());  // never inside send
    ASSERT_TRUE(runUntil(4));

    ASSERT_EQ(completions_.size(), 4u);
    const char* tags[] = {"a", "b", "c", "d"};
    const char* bodies[] = {"first", "second", "third", "fourth"};
    long codes[] = {200, 201, 200, 404};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(completions_[i].tag, tags[i]);
        EXPECT_EQ(completions_[i].body, bodies[i]);
        EXPECT_EQ(completions_[i].code, codes[i]);
        // The 404 is an answer, with its code and body delivered, and still no success. A request
        // that got no answer carries kNoAnswer instead.
        EXPECT_EQ(completions_[i].succeed, codes[i] < 300);
        EXPECT_EQ(completions_[i].thread, std::this_thread::get_id());
        EXPECT_GE(completions_[i].frame, 1);
    }
    // The server saw them in the same order.
    auto log = server.requests();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].method + log[0].path, "GET/one");
    EXPECT_EQ(log[1].method + log[1].path, "POST/two");
    EXPECT_EQ(log[1].body, "{\"x\":1}");
    EXPECT_EQ(log[2].method + log[2].path, "PUT/three");
    EXPECT_EQ(log[2].body, "put-body");
    EXPECT_EQ(log[3].method + log[3].path, "DELETE/four");
    // A request stops counting as pending once its completion has run.
    EXPECT_EQ(HttpClient::getInstance()->pendingCount(), 0u);
}

TEST_F(HttpClientTest, CompletionWaitsForALaterFrame) {
    LocalHttpServer server;
    server.route("GET", "/x", {200, "ok"});
    send(HttpRequest::Type::GET, server.url("/x"), "t");
    // The server having seen the request does not mean that the worker has its answer yet, hence
    // the second wait below.
    ASSERT_TRUE(server.waitForRequests(1));
    // Wait for the worker to post the answer to the engine thread.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (engine::EngineThread::pending() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(engine::EngineThread::pending(), 1u) << "the worker never posted its answer";
    // The frame that picks the answer up still does not run the callback.
    EXPECT_EQ(engine::EngineThread::drain(), 1u);
    EXPECT_TRUE(completions_.empty()) << "the callback ran in the drain that found the answer";
    // The first drain reported one task, although that task queued the callback while it ran. What
    // is added during a drain waits for the next one, which is what puts the callback a frame
    // later.
    engine::EngineThread::drain();
    ASSERT_EQ(completions_.size(), 1u);
    EXPECT_EQ(completions_[0].body, "ok");
}

TEST_F(HttpClientTest, AnAnswerDroppedUnrunFromTheEngineQueueLetsItsRequestGo) {
    LocalHttpServer server;
    server.route("GET", "/x", {200, "ok"});
    // Built by hand because the fixture's helper releases its reference at once, and this test
    // needs one to read the count.
    auto* request = new HttpRequest();
    request->setRequestType(HttpRequest::Type::GET);
    request->setUrl(server.url("/x"));
    bool called = false;
    request->setResponseCallback([&called](HttpClient*, HttpResponse*) { called = true; });
    HttpClient::getInstance()->send(request);  // ours stays, to watch it
    ASSERT_TRUE(server.waitForRequests(1));
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (engine::EngineThread::pending() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(engine::EngineThread::pending(), 1u) << "the worker never posted its answer";
    EXPECT_EQ(request->getReferenceCount(), 2u) << "ours and the answer's on its way";
    // An engine that stops (a scene torn down, the app closing) drops what
    // was posted to it: the request must not stay held by nobody.
    engine::EngineThread::clear();
    // Clearing the queue destroys the waiting task together with the reference it held, so the
    // count falls from 2 to 1 although the callback never ran.
    EXPECT_EQ(request->getReferenceCount(), 1u);
    EXPECT_FALSE(called);
    request->release();
}

TEST_F(HttpClientTest, HeadersGoOutInOrderWithDuplicatesAndNoExpect) {
    // The raw listener keeps the request as it came over the wire, where order, repeated names and
    // an absent Expect line can all be seen.
    RawHttpListener raw("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    std::string body(2048, 'b');  // large enough that curl would ask for 100-continue
    body[10] = '\0';              // explicit length: NULs go through
    send(HttpRequest::Type::POST, raw.url("/h"), "h", body,
         {"app-id: 7213390", "Content-Type: application/json", "X-Dup: one", "X-Dup: two",
          "Authorization: token abc"});
    ASSERT_TRUE(runUntil(1));
    EXPECT_EQ(completions_[0].code, 200);
    auto requests = raw.rawRequests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& r = requests[0];
    // The patterns include the line ending, so a hit means that the value ends there. The
    // positions found then stand for the order of the lines.
    size_t a = r.find("app-id: 7213390\r\n"), c = r.find("Content-Type: application/json\r\n"),
           d1 = r.find("X-Dup: one\r\n"), d2 = r.find("X-Dup: two\r\n"),
           au = r.find("Authorization: token abc\r\n");
    ASSERT_NE(a, std::string::npos) << r;
    ASSERT_NE(au, std::string::npos) << r;
    // npos is the largest value there is, so a missing line in the middle fails the comparison
    // that follows it. That is why the first and the last line alone are checked for npos above.
    EXPECT_LT(a, c);
    EXPECT_LT(c, d1);
    EXPECT_LT(d1, d2);
    EXPECT_LT(d2, au);
    EXPECT_EQ(r.find("Expect:"), std::string::npos) << r;
    EXPECT_NE(r.find("Content-Length: 2048\r\n"), std::string::npos) << r;
    // Skips the four characters of the blank line and compares all 2048 bytes, the zero byte at
    // index 10 included.
    EXPECT_EQ(r.substr(r.find("\r\n\r\n") + 4), body);
}

// A line whose value is blank ("Player-Id: " for a player without an id yet)
// still goes out, in its place, instead of being taken as "remove the header".
TEST_F(HttpClientTest, HeaderWithBlankValueIsStillSent) {
    RawHttpListener raw("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    // Two forms of a blank value: one with a space after the colon, one without. libcurl takes a
    // bare name and colon as an order to leave that header out, so neither can simply be passed on
    // as it stands.
    send(HttpRequest::Type::POST, raw.url("/iap"), "h", "{}",
         {"App-Id: 7213390", "Player-Id: ", "Qid:", "X-After: 1"});
    ASSERT_TRUE(runUntil(1));
    auto requests = raw.rawRequests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& r = requests[0];
    // These patterns begin at the line break before the name and stop at the colon, which leaves
    // open whether a space follows it.
    size_t app = r.find("App-Id: 7213390\r\n"), player = r.find("\r\nPlayer-Id:"),
           qid = r.find("\r\nQid:"), after = r.find("X-After: 1\r\n");
    ASSERT_NE(player, std::string::npos) << r;
    ASSERT_NE(qid, std::string::npos) << r;
    EXPECT_LT(app, player);
    EXPECT_LT(player, qid);
    EXPECT_LT(qid, after);
}

// Header values come partly from outside (a session token, ids): a line
// that carries a line break must not add header lines of its own.
TEST_F(HttpClientTest, LineBreaksInAHeaderCannotAddHeaders) {
    RawHttpListener raw("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    // One line carries a full CRLF and the other a bare line feed; both count as line breaks. The
    // headers before and after them must still go out.
    send(HttpRequest::Type::POST, raw.url("/h"), "h", "{}",
         {"App-Id: 1", "Authorization: token abc\r\nX-Injected: 1", "Qid: 5\nX-Other: 2",
          "X-After: 1"});
    ASSERT_TRUE(runUntil(1));
    auto requests = raw.rawRequests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& r = requests[0];
    EXPECT_EQ(r.find("X-Injected"), std::string::npos) << r;
    EXPECT_EQ(r.find("X-Other"), std::string::npos) << r;
    EXPECT_NE(r.find("App-Id: 1\r\n"), std::string::npos) << r;
    EXPECT_NE(r.find("X-After: 1\r\n"), std::string::npos) << r;
    // One log line for each of the two offending headers.
    EXPECT_EQ(engine::LogCapture::count("line break"), 2u);
    // The log may say that a header was bad but not show its value, which can be a session token.
    EXPECT_FALSE(engine::LogCapture::contains("token abc"));
}

TEST_F(HttpClientTest, DoubleSlashPathReachesItsOwnRoute) {
    LocalHttpServer server;
    // Both spellings have a route with a body of its own, so the answer tells whether the doubled
    // slash was folded into one on the way.
    server.route("POST", "//messaging/v1/app/7/channel/pn/batchsend", {200, "double"});
    server.route("POST", "/messaging/v1/app/7/channel/pn/batchsend", {200, "single"});
    send(HttpRequest::Type::POST, server.url("//messaging/v1/app/7/channel/pn/batchsend"), "d",
         "{}");
    ASSERT_TRUE(runUntil(1));
    EXPECT_EQ(completions_[0].body, "double");
    EXPECT_EQ(server.requests().at(0).path, "//messaging/v1/app/7/channel/pn/batchsend");
}

// Every way of getting no answer reaches the failure path with the
// no-answer code, an error text and one log line.
TEST_F(HttpClientTest, NoAnswerCases) {
    LocalHttpServer server;
    LocalHttpServer::Answer dropped;
    dropped.drop = true;
    server.route("GET", "/drop", dropped);
    RawHttpListener closesSilently("");
    RawHttpListener garbage("this is not HTTP at all\r\n\r\n");
    // A port without a listener, so the connection itself is refused and no request is ever sent.
    int refusedPort = velmora_test::unusedLocalPort();

    struct Case {
        const char* name;
        std::string url;
    };
    std::vector<Case> cases = {
        {"dropped", server.url("/drop")},
        {"closed", closesSilently.url("/x")},
        {"malformed", garbage.url("/x")},
        {"refused", "http://127.0.0.1:" + std::to_string(refusedPort) + "/x"},
        {"bad-url", "notaprotocol://nowhere"},
    };
    // All are queued before the first frame runs. Completions keep the order of sending, so index
    // i below means the same case in both lists.
    for (const auto& c : cases) send(HttpRequest::Type::GET, c.url, c.name);
    ASSERT_TRUE(runUntil(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(completions_[i].tag, cases[i].name);
        EXPECT_EQ(completions_[i].code, HttpResponse::kNoAnswer);
        EXPECT_FALSE(completions_[i].succeed);
        EXPECT_FALSE(completions_[i].error.empty());
        // Three of the cases share the path /x, but their ports differ, so counting by the full
        // URL does not mix them up.
        EXPECT_EQ(engine::LogCapture::count(cases[i].url + " failed"), 1u);
    }
}

TEST_F(HttpClientTest, TotalTimeOutEndsASlowAnswer) {
    LocalHttpServer server;
    LocalHttpServer::Answer slow;
    // Five seconds against the time-out of one second set below: the client gives up long before
    // the server answers.
    slow.delaySeconds = 5;
    server.route("GET", "/slow", slow);
    server.route("GET", "/next", {200, "next"});
    HttpClient::getInstance()->setTimeoutForRead(1);
    EXPECT_EQ(HttpClient::getInstance()->getTimeoutForRead(), 1);
    send(HttpRequest::Type::GET, server.url("/slow"), "slow");
    send(HttpRequest::Type::GET, server.url("/next"), "next");
    // The second request waits behind the first, so its answer also shows that the worker goes on
    // after a time-out. One second plus a quick exchange fits well within the limit of eight.
    ASSERT_TRUE(runUntil(2, 8.0));
    EXPECT_EQ(completions_[0].code, HttpResponse::kNoAnswer);
    EXPECT_EQ(completions_[1].body, "next");
}

// A server with a self-signed certificate is refused until its certificate is
// the trusted CA; then the same request succeeds.
TEST_F(HttpClientTest, TlsPeersAreVerified) {
    const std::string cert = tempDir() + "/cert.pem", key = tempDir() + "/key.pem";
    // The address goes into the alternative name because that is what the host in the URL is
    // compared with. Leaving the key unencrypted lets the server load it without a passphrase.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
                             " -addext subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " +
                             cert + " >/dev/null 2>&1";
    // Without a working openssl program there is nothing to test against, so the test is skipped
    // instead of failing.
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a certificate here";
    LocalHttpServer server(cert, key);
    ASSERT_TRUE(server.isValid());
    server.route("GET", "/x", {200, "secret"});

    send(HttpRequest::Type::GET, server.url("/x"), "untrusted");
    ASSERT_TRUE(runUntil(1));
    EXPECT_EQ(completions_[0].code, HttpResponse::kNoAnswer);
    // The body must not leak out of a refused connection: the server would have answered with
    // text.
    EXPECT_EQ(completions_[0].body, "");

    // A self-signed certificate is its own issuer, so naming it as the CA is enough to accept it.
    // The refused completion stays in the list, which puts the next one at index 1.
    HttpClient::getInstance()->setSslCaFile(cert);
    send(HttpRequest::Type::GET, server.url("/x"), "trusted");
    ASSERT_TRUE(runUntil(2));
    EXPECT_EQ(completions_[1].code, 200);
    EXPECT_EQ(completions_[1].body, "secret");
}

TEST_F(HttpClientTest, PlainServerSpokenToOverTlsFails) {
    LocalHttpServer server;
    server.route("GET", "/x", {200, "plain"});
    // The TLS handshake meets a server that speaks plain HTTP. The client has to fail here and
    // must not fall back to sending the request unencrypted.
    send(HttpRequest::Type::GET, "https://127.0.0.1:" + std::to_string(server.port()) + "/x", "tls");
    ASSERT_TRUE(runUntil(1));
    EXPECT_EQ(completions_[0].code, HttpResponse::kNoAnswer);
}

TEST_F(HttpClientTest, ShutdownDropsQueuedRequestsWithoutCallingThem) {
    LocalHttpServer server;
    // The answer and the time-outs are far longer than the bound below, so
    // only an aborted exchange ends within it, however loaded the machine.
    LocalHttpServer::Answer slow;
    slow.delaySeconds = 60;
    server.route("GET", "/slow", slow);
    HttpClient::getInstance()->setTimeoutForRead(120);
    // The worker takes one request at a time, so the first is under way at shutdown while the
    // other two still wait behind it.
    for (int i = 0; i < 3; ++i) send(HttpRequest::Type::GET, server.url("/slow"), "s");
    ASSERT_TRUE(server.waitForRequests(1));
    auto start = std::chrono::steady_clock::now();
    HttpClient::destroyInstance();  // aborts the exchange under way and joins
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    EXPECT_LT(took.count(), 20000) << "ms to shut down: the exchange was waited out";
    // A completion posted before the shutdown would run in one of these frames, so the empty list
    // covers late callbacks too.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(completions_.empty());
}

TEST_F(HttpClientTest, NullRequestIsIgnored) {
    // A null request is dropped within send itself and does not raise the pending count, so
    // nothing reaches the worker.
    HttpClient::getInstance()->send(nullptr);
    EXPECT_EQ(HttpClient::getInstance()->pendingCount(), 0u);
}

}  // namespace
