/*
 * Checks the bounds the HTTP client puts on an answer: the size of its body, the length it
 * declares and the form of its header lines. A raw listener serves a byte string built by hand, so
 * an answer can be compressed or malformed at will. The fixture sends one request, runs frames
 * until the completion has copied the answer out, and returns that copy. A refused answer shows up
 * there as the no-answer code with an empty body.
 */
#include "engine/platform/HttpClient.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "support/EngineTest.h"
#include "support/LocalHttpServer.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using velmora_test::RawHttpListener;

namespace {

// Packs the text in a single call: deflateBound gives the most the output can need, so one deflate
// with Z_FINISH has room to reach the end of the stream.
std::string gzip(const std::string& plain) {
    z_stream z{};
    // 15 is the largest window; adding 16 makes zlib write a gzip header and trailer instead of
    // its own.
    EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&z, static_cast<uLong>(plain.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    // The buffer had the worst-case size; without the cut, the unused zero bytes would be sent as
    // part of the body.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The extra headers are pasted in as they are, so each line must bring its own line ending. The
// length counts the body as sent, which for a packed body is the packed size.
std::string answer(const std::string& body, const std::string& extraHeaders = "") {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n" + extraHeaders +
           "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

struct Result {
    long code = 0;
    bool succeed = false;
    std::string body;
    std::vector<std::string> headers;
};

class HttpClientLimitsTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        HttpClient::getInstance()->setTimeoutForConnect(5);
        HttpClient::getInstance()->setTimeoutForRead(10);
    }
    void TearDown() override {
        // The limit sits on the shared client, and one test lowers it to 5000, which must not
        // carry over into the next test.
        HttpClient::getInstance()->setMaxResponseBodySize(HttpClient::kDefaultMaxResponseBodySize);
        EngineTest::TearDown();
    }

    // Sends one GET and runs frames until its completion ran.
    Result get(const std::string& url) {
        // The callback writes into these locals by reference, so they have to outlive it. The wait
        // of 20 seconds is twice the read time-out set above, which leaves a stalled exchange time
        // to fail and complete.
        Result result;
        bool done = false;
        auto* request = new HttpRequest();
        request->setRequestType(HttpRequest::Type::GET);
        request->setUrl(url);
        request->setResponseCallback([&](HttpClient*, HttpResponse* response) {
            result.code = response->getResponseCode();
            result.succeed = response->isSucceed();
            result.body = response->getResponseDataString();
            result.headers = response->getResponseHeaders();
            done = true;
        });
        HttpClient::getInstance()->send(request);
        request->release();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done && std::chrono::steady_clock::now() < end) {
            // Completions run inside frames; merely sleeping would never set done.
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(done);
        return result;
    }
};

TEST_F(HttpClientLimitsTest, TheDefaultLimitIsEightMebibytes) {
    // That is 8388608, the number the log line in the next test has to show.
    EXPECT_EQ(HttpClient::getInstance()->getMaxResponseBodySize(), 8u * 1024 * 1024);
}

// A small compressed answer that grows past the limit once decompressed.
TEST_F(HttpClientLimitsTest, ACompressedAnswerPastTheLimitFails) {
    // 64 MiB of one repeated character, eight times the default limit. The check below makes sure
    // that the packed size is far under it, so the limit can be passed during decompression alone.
    const std::string bomb = gzip(std::string(64u << 20, '0'));
    ASSERT_LT(bomb.size(), 100000u);
    RawHttpListener server(answer(bomb, "Content-Encoding: gzip\r\n"));
    engine::LogCapture::clear();
    const Result r = get(server.url("/progress/blob?part=2"));
    EXPECT_EQ(r.code, HttpResponse::kNoAnswer);
    EXPECT_FALSE(r.succeed);
    EXPECT_TRUE(r.body.empty());
    size_t lines = 0;
    for (const std::string& line : engine::LogCapture::lines()) {
        if (line.find("the answer from") == std::string::npos) continue;
        ++lines;
        // The line names host and path but leaves out the port and the query, whose values could
        // be private.
        EXPECT_NE(line.find("127.0.0.1/progress/blob is larger than 8388608 bytes"), std::string::npos) << line;
        EXPECT_EQ(line.find("part=2"), std::string::npos) << line;
    }
    EXPECT_EQ(lines, 1u);
}

TEST_F(HttpClientLimitsTest, TheLimitCountsDecompressedAndPlainBytesAlike) {
    HttpClient::getInstance()->setMaxResponseBodySize(5000);
    struct Case {
        const char* what;
        size_t size;
        bool compressed;
        bool fits;
    };
    // The limit is inclusive: 5000 bytes pass and 5001 fail. The packed bodies are much smaller
    // than that on the wire, so the decompressed size decides.
    const Case cases[] = {
        {"plain at the limit", 5000, false, true},
        {"plain one byte past", 5001, false, false},
        {"compressed at the limit", 5000, true, true},
        {"compressed one byte past", 5001, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string body(c.size, 'x');
        RawHttpListener server(c.compressed ? answer(gzip(body), "Content-Encoding: gzip\r\n")
                                            : answer(body));
        engine::LogCapture::clear();
        const Result r = get(server.url("/big"));
        if (c.fits) {
            EXPECT_EQ(r.code, 200);
            EXPECT_EQ(r.body, body);
        } else {
            EXPECT_EQ(r.code, HttpResponse::kNoAnswer);
            EXPECT_TRUE(r.body.empty());
            EXPECT_TRUE(engine::LogCapture::contains("127.0.0.1/big is larger than 5000 bytes"));
        }
    }
}

// A length past what curl can hold would have it read to the end of the
// connection and call whatever came a whole answer.
TEST_F(HttpClientLimitsTest, AContentLengthThatIsNoLengthFails) {
    // 9223372036854775808 is 2^63, one more than a signed 64-bit number holds.
    // 18446744073709551618 is 2^64 + 2: wrapped to 64 bits it would become 2, the true length of
    // the body, and pass unnoticed. Leading zeros do not matter, so 0002 is read as 2.
    struct Case {
        const char* length;
        bool fits;
    } cases[] = {
        {"2", true},
        {"0002", true},
        {"9223372036854775808", false},
        {"99999999999999999999999", false},
        {"18446744073709551618", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        RawHttpListener server("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                               std::string(c.length) + "\r\nConnection: close\r\n\r\n{}");
        engine::LogCapture::clear();
        const Result r = get(server.url("/length"));
        if (c.fits) {
            EXPECT_EQ(r.code, 200);
            EXPECT_TRUE(r.succeed);
            EXPECT_EQ(r.body, "{}");
        } else {
            EXPECT_EQ(r.code, HttpResponse::kNoAnswer);
            EXPECT_FALSE(r.succeed);
            EXPECT_TRUE(r.body.empty());
        }
    }
}

TEST_F(HttpClientLimitsTest, AnAnswerHeaderWithACarriageReturnIsDropped) {
    // The lone carriage return lies within the X-Note line. Read as a line end, it would turn the
    // rest into a Set-Cookie header, so neither half may reach the caller.
    RawHttpListener server(answer("{}", "X-Note: a\rSet-Cookie: x\r\nX-Kept: yes\r\n"));
    engine::LogCapture::clear();
    const Result r = get(server.url("/headers"));
    EXPECT_EQ(r.code, 200);
    EXPECT_EQ(r.body, "{}");
    bool kept = false;
    for (const std::string& line : r.headers) {
        EXPECT_EQ(line.find('\r'), std::string::npos) << line;
        // Searching backwards from position 0 can match at the start of the line alone, which
        // makes this a prefix test.
        EXPECT_NE(line.rfind("X-Note", 0), 0u) << line;
        EXPECT_NE(line.rfind("Set-Cookie", 0), 0u) << line;
        // The neighbouring header survives, stored without its line ending.
        kept = kept || line == "X-Kept: yes";
    }
    EXPECT_TRUE(kept);
    EXPECT_EQ(engine::LogCapture::count("answer header X-Note holds a line break"), 1u);
}

}  // namespace
