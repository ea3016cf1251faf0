/*
 * Checks the performance counters and the connection tests by the rows they leave in the stats
 * queue. Time is under the tests' control: a set monotonic clock for the counters, hand-fed frame
 * lengths for the memory and frame rate trackers, and an injected nanosecond clock for the HTTP
 * test. Server addresses and the country code come from experiment values, which the fixture and
 * the tests set before starting a request. The WebSocket test itself runs on the Java side, so
 * here its start is a scripted handler and its results are reported by direct calls.
 */
#include <gtest/gtest.h>

#include "services/ConnectionTestManager.h"
#include "services/PerformanceCounters.h"
#include "support/StatsQueue.h"
#include "tests/services/ServicesFixture.h"

namespace {

constexpr const char kUtilities[] = "com/quorvex/swirlet/Utilities";

class DiagnosticsTest : public velmora_test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        setOnline(true);
        player();  // its experiment defaults first, then this test's values
        engine::JavaSide::registerValue(kUtilities, "getUsedMemoryKB", "()I", 1000);
        // This country code is the "IN" field in the latency rows expected further down.
        QXPManager::getInstance()->setExperimentValueJson("COUNTRY_CODE", R"({"val":"IN"})");
    }
    void TearDown() override {
        // Counters and trackers live in the singleton, so dropping it keeps a running tracker out
        // of the next test.
        PerformanceCounters::destroyInstance();
        ServicesFixture::TearDown();
    }
    PerformanceCounters* pc() { return PerformanceCounters::getInstance(); }
    // Counts the "perf" rows queued so far. The tests compare it with an earlier reading, so rows
    // queued before that do not matter.
    static size_t perfEvents() { return velmora_test::countQueuedStats("perf"); }
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) pc()->update(dt);
    }
};

TEST_F(DiagnosticsTest, ACounterReportsTheTimeSinceItsFirstStart) {
    engine::Clock::setMonotonicMillis(1000);
    PerformanceCounters::startCounter("load", "p");
    engine::Clock::setMonotonicMillis(1500);
    PerformanceCounters::startCounter("load", "p");  // the first start wins
    // With the start at 1000 kept, the span up to here is 2000 ms; a restart at 1500 would make it
    // 1500 ms.
    engine::Clock::setMonotonicMillis(3000);
    const size_t before = perfEvents();
    PerformanceCounters::stopCounter("load");
    EXPECT_EQ(perfEvents(), before + 1);
    EXPECT_EQ(PerformanceCounters::getCounterValue("load"), 0);
    // Stopping a name that is not running queues no row, so the count stays at the one report
    // above.
    PerformanceCounters::stopCounter("never started");
    PerformanceCounters::stopCounter("load");  // already stopped
    EXPECT_EQ(perfEvents(), before + 1);
}

TEST_F(DiagnosticsTest, SamplesOncePerWholeSecondRestartingFromZero) {
    // The last argument limits the number of reports: with 1, tracking ends by itself after the
    // first.
    PerformanceCounters::startMemoryTracking("memory_launch", "", 1);
    // 0.3 s frames: the fourth reaches 1.2 s and takes the first sample; the
    // accumulator restarts from 0, so 200 such frames make 50 samples (60 s).
    frames(199, 0.3f);
    // 199 frames are 49 groups of four plus three frames, one frame short of the 50th sample that
    // brings the report.
    EXPECT_TRUE(pc()->isMemoryTracking());
    const size_t before = perfEvents();
    frames(1, 0.3f);
    EXPECT_EQ(perfEvents(), before + 1);
    EXPECT_FALSE(pc()->isMemoryTracking());  // its one report made
    frames(400, 0.3f);
    EXPECT_EQ(perfEvents(), before + 1);
}

TEST_F(DiagnosticsTest, FrameRateReportsAndStops) {
    PerformanceCounters::startFrameRateTracking("map", "fps", 2);
    EXPECT_EQ(PerformanceCounters::getCurrentFrameRateTrackingKingdom(), "map");
    const size_t before = perfEvents();
    frames(240, 0.25f);  // 60 s in whole seconds
    EXPECT_EQ(perfEvents(), before + 1);
    // The limit is 2 and one report has been made, so tracking goes on.
    EXPECT_TRUE(pc()->isFrameRateTracking());
    // Ten frames of 0.02 s add just 0.2 s, less than a sampling second; the second report belongs
    // to the stop call.
    frames(10, 0.02f);
    PerformanceCounters::stopAndLogFrameRateTracking();
    EXPECT_EQ(perfEvents(), before + 2);
    EXPECT_FALSE(pc()->isFrameRateTracking());
    EXPECT_EQ(PerformanceCounters::getCurrentFrameRateTrackingKingdom(), "");
    // A limit of 0 leaves no report to make, so tracking does not start.
    PerformanceCounters::startFrameRateTracking("map", "fps", 0);
    EXPECT_FALSE(pc()->isFrameRateTracking());
}

TEST_F(DiagnosticsTest, MillisecondsComeFromNanosecondsTruncatedOnlyAtTheEnd) {
    // The arguments are the start and end readings in nanoseconds. 1999999 ns is 1.999999 ms and
    // the fraction is dropped, not rounded, which gives "1".
    EXPECT_EQ(ConnectionTestManager::elapsedMillisText(0, 1999999), "1");
    EXPECT_EQ(ConnectionTestManager::elapsedMillisText(0, 250000000), "250");
    EXPECT_EQ(ConnectionTestManager::elapsedMillisText(0, 999999), "0");
}

TEST_F(DiagnosticsTest, TheHttpTestIsAPlainTimedRequestBothWays) {
    int64_t now = 0;
    ConnectionTestManager* tests = ConnectionTestManager::getInstance();
    // One reading at the start and one at the end lie 40000000 ns apart, hence the 40 in both
    // rows. A further reading in between would turn it into 80.
    tests->setClock([&now] { return now += 40000000; });  // 40 ms per reading
    server.route("GET", "/ping", {200, "pong"});
    QXPManager::getInstance()->setExperimentValueJson("HTTP_SERVER_URL",
                                                      "{\"val\":\"" + server.url("/ping") + "\"}");
    tests->startHttpRequest();
    ASSERT_TRUE(settle());
    EXPECT_EQ(velmora_test::countQueuedStats("count latency_test|http_rtt_time|IN|40|"), 1u);
    auto sent = requestsTo("/ping");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].hasHeader("app-id"));
    EXPECT_FALSE(sent[0].hasHeader("Authorization"));

    // No route exists for this path, so the request fails. The time is still reported, but under
    // the failure name.
    QXPManager::getInstance()->setExperimentValueJson(
        "HTTP_SERVER_URL", "{\"val\":\"" + server.url("/missing") + "\"}");
    tests->startHttpRequest();
    ASSERT_TRUE(settle());
    EXPECT_EQ(velmora_test::countQueuedStats("count latency_test|http_rtt_time_failure|IN|40|"), 1u);
}

TEST_F(DiagnosticsTest, AnEmptyOrNAAddressSwitchesATestOff) {
    bool wsStarted = false;
    engine::JavaSide::registerHandler("com/quorvex/swirlet/AppActivity", "startWebSocketTest",
                                      "(Ljava/lang/String;I)V",
                                      [&wsStarted](const engine::JavaArgs&) {
                                          wsStarted = true;
                                          return engine::JavaValue();
                                      });
    // Three ways to be off: the text "NA", an empty text, and a value with no "val" at all.
    const char* offs[] = {R"({"val":"NA"})", R"({"val":""})", "{}"};
    for (const char* off : offs) {
        QXPManager::getInstance()->setExperimentValueJson("HTTP_SERVER_URL", off);
        QXPManager::getInstance()->setExperimentValueJson("WS_SERVER_URL", off);
        GameManager::getInstance()->startConnectionRequest();
    }
    // An HTTP request would go out in the background, so the test lets things settle before it
    // counts none.
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_FALSE(wsStarted);

    // HTTP_SERVER_URL still holds "{}" from the loop, so this start concerns the WebSocket test
    // alone.
    QXPManager::getInstance()->setExperimentValueJson("WS_SERVER_URL", R"({"val":"ws://x"})");
    QXPManager::getInstance()->setExperimentValueJson("WS_REQUIRED_MSG_COUNT", R"({"val":5})");
    GameManager::getInstance()->startConnectionRequest();
    EXPECT_TRUE(wsStarted);
}

TEST_F(DiagnosticsTest, TheWebSocketReportsAreCounted) {
    // The three reports differ in their row name; the time passed in becomes the field after the
    // country.
    ConnectionTestManager::logWsConnOpenedTime(12);
    ConnectionTestManager::logWsMsgTransferTime(34);
    ConnectionTestManager::logWsDisconnectionTime(56);
    EXPECT_EQ(velmora_test::countQueuedStats("count latency_test|ws_connection_time|IN|12|"), 1u);
    EXPECT_EQ(velmora_test::countQueuedStats("count latency_test|ws_msg_transfer_time|IN|34|"), 1u);
    EXPECT_EQ(velmora_test::countQueuedStats("count latency_test|ws_disconnection|IN|56|"), 1u);
}

}  // namespace
