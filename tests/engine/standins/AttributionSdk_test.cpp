#include "engine/standins/AttributionSdk.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "support/EngineTest.h"

using engine::AttributionConfig;
using engine::AttributionEvent;
using engine::AttributionSdk;

namespace {

class AttributionSdkTest : public velmora_test::EngineTest {
protected:
    // The callbacks capture `this`, so none may run once the fixture is gone. Tests may replace
    // single callbacks in the returned copy and keep the others.
    AttributionConfig config() {
        AttributionConfig c;
        c.appToken = "m4tx2bq7nk0e";
        c.environment = AttributionSdk::kEnvironmentProduction;
        c.logLevel = 1;
        c.onSessionSuccess = [this](const engine::AttributionSessionSuccess& s) {
            note("session-ok:" + s.adid);
        };
        c.onSessionFailure = [this](const engine::AttributionSessionFailure& f) {
            // A failure that will be retried gets a suffix, for example "session-fail:no
            // network:retry".
            note("session-fail:" + f.message + (f.willRetry ? ":retry" : ""));
        };
        c.onEventSuccess = [this](const engine::AttributionEventSuccess& e) {
            note("event-ok:" + e.eventToken);
        };
        c.onEventFailure = [this](const engine::AttributionEventFailure& e) {
            note("event-fail:" + e.eventToken + ":" + e.message);
        };
        return c;
    }
    // Runs on the SDK thread while the test thread may be reading, hence the lock. Both vectors
    // grow together, so threads_[i] is the thread that delivered events_[i].
    void note(const std::string& e) {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(e);
        threads_.push_back(std::this_thread::get_id());
    }
    // Returns a copy made under the lock, so callers can compare it while callbacks go on adding.
    // Don't call it with mutex_ already held: the mutex is not recursive.
    std::vector<std::string> events() {
        std::lock_guard<std::mutex> lock(mutex_);
        return events_;
    }
    std::mutex mutex_;
    std::vector<std::string> events_;
    std::vector<std::thread::id> threads_;
};

TEST_F(AttributionSdkTest, SessionAndEventCallbacksComeFromTheSdkThread) {
    // There is no adid before a session has succeeded.
    EXPECT_EQ(AttributionSdk::getAdid(), "");
    AttributionSdk::start(config());
    AttributionEvent event("w2ek8d");
    event.addCallbackParameter("event_name", "AppOpen");
    event.addCallbackParameter("QID", "42");
    AttributionSdk::trackEvent(event);
    // Waits for the queued session and event to be processed; the checks below depend on it.
    AttributionSdk::waitIdle();
    const std::string adid = AttributionSdk::getAdid();
    EXPECT_FALSE(adid.empty());
    EXPECT_EQ(events(), (std::vector<std::string>{"session-ok:" + adid, "event-ok:w2ek8d"}));
    for (auto id : threads_) {
        EXPECT_NE(id, std::this_thread::get_id());
        EXPECT_EQ(id, AttributionSdk::callbackThread());
    }
    auto tracked = AttributionSdk::trackedEvents();
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0].eventToken, "w2ek8d");
    ASSERT_EQ(tracked[0].callbackParameters.size(), 2u);
    // Parameters keep the order in which they were added.
    EXPECT_EQ(tracked[0].callbackParameters[0].first, "event_name");
    EXPECT_EQ(tracked[0].callbackParameters[1].second, "42");
    auto records = AttributionSdk::records();
    // The first record is the start itself and carries the token and environment from the
    // configuration.
    EXPECT_EQ(records.at(0).appToken, "m4tx2bq7nk0e");
    EXPECT_EQ(records.at(0).environment, "production");
}

TEST_F(AttributionSdkTest, ScriptedFailuresKeepTheAdidEmpty) {
    // Both failures are set up before start(), because the session is attempted as soon as the SDK
    // thread gets to it.
    AttributionSdk::setSessionFails(true, "no network");
    AttributionSdk::setEventsFail(true, "rejected");
    AttributionSdk::start(config());
    AttributionSdk::trackEvent(AttributionEvent("u9am3p"));
    AttributionSdk::waitIdle();
    EXPECT_EQ(events(),
              (std::vector<std::string>{"session-fail:no network:retry", "event-fail:u9am3p:rejected"}));
    // A failed session assigns no adid, even though the event after it was processed.
    EXPECT_EQ(AttributionSdk::getAdid(), "");
}

TEST_F(AttributionSdkTest, PauseResumeAreRecorded) {
    AttributionSdk::start(config());
    AttributionSdk::onPause();
    EXPECT_TRUE(AttributionSdk::isPaused());
    AttributionSdk::onResume();
    EXPECT_FALSE(AttributionSdk::isPaused());
    auto records = AttributionSdk::records();
    // Start, pause and resume make three records, so the pause is at index 1.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].op, "pause");
    EXPECT_EQ(records[2].op, "resume");
}

TEST_F(AttributionSdkTest, EventBeforeStartIsDroppedWithALogLine) {
    AttributionSdk::trackEvent(AttributionEvent("y5rn1c"));
    AttributionSdk::waitIdle();
    // The event is dropped, not kept for a later start, and the log line is its only trace.
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(engine::LogCapture::contains("event tracked before start"));
}

TEST_F(AttributionSdkTest, CallbackMayCallBackIntoTheSdk) {
    AttributionConfig c = config();
    // Only the session callback is replaced; the one from config() still reports the event's
    // success. The SDK must not hold a lock of its own that getAdid() or trackEvent() needs while
    // it runs this, or the callback would block forever.
    c.onSessionSuccess = [this](const engine::AttributionSessionSuccess&) {
        // As the game's device tracking does from its callbacks.
        note("adid:" + AttributionSdk::getAdid());
        AttributionSdk::trackEvent(AttributionEvent("y5rn1c"));
    };
    AttributionSdk::start(c);
    AttributionSdk::waitIdle();
    AttributionSdk::waitIdle();
    auto e = events();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0], "adid:" + AttributionSdk::getAdid());
    EXPECT_EQ(e[1], "event-ok:y5rn1c");
}

// A reset from inside a callback ends that SDK thread once the callback
// returns: afterwards only the new session's thread delivers.
TEST_F(AttributionSdkTest, ResetFromACallbackLeavesOneSdkThread) {
    AttributionConfig first = config();
    first.onSessionSuccess = [this](const engine::AttributionSessionSuccess&) {
        // The callback goes on after the reset, so "reset" is still recorded, by the thread that
        // is about to end.
        AttributionSdk::reset();
        note("reset");
    };
    AttributionSdk::start(first);
    AttributionSdk::waitIdle();
    ASSERT_EQ(events(), std::vector<std::string>{"reset"});

    AttributionSdk::start(config());
    for (int i = 0; i < 40; ++i) AttributionSdk::trackEvent(AttributionEvent("w2ek8d"));
    AttributionSdk::waitIdle();
    auto e = events();
    // One "reset" from the first session, one session success and 40 events: 1 + 1 + 40 = 42.
    ASSERT_EQ(e.size(), 42u);
    // Two loops left running would share the work between their threads.
    const std::thread::id sdkThread = AttributionSdk::callbackThread();
    // Taken after events() has returned, since that call locks the same mutex.
    std::lock_guard<std::mutex> lock(mutex_);
    // Index 0 is the "reset" entry from the old thread, so the comparison starts at 1.
    for (size_t i = 1; i < threads_.size(); ++i) EXPECT_EQ(threads_[i], sdkThread) << i;
}

}  // namespace
