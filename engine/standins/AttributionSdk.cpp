#include "engine/standins/AttributionSdk.h"

#include <condition_variable>
#include <deque>
#include <mutex>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    std::condition_variable wake;  // new work or stop
    std::condition_variable idle;  // queue drained
    std::deque<std::function<void()>> work;
    bool busy = false;
    bool stopping = false;
    std::thread thread;
    std::thread::id threadId;
    // Bumped by reset(): a loop of an older generation ends.
    unsigned generation = 0;
    size_t delivered = 0;

    bool started = false;
    bool paused = false;
    AttributionConfig config;
    std::string adid;
    std::string adidOnSuccess = "desktop0adid0000000000000000001";
    bool sessionFails = false;
    std::string sessionMessage;
    bool eventsFail = false;
    std::string eventMessage;
    std::vector<AttributionSdk::Record> records;
};

State& state() {
    static State s;
    return s;
}

void sdkLoop(unsigned generation) {
    State& s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&] {
            return s.generation != generation || s.stopping || !s.work.empty();
        });
        if (s.generation != generation) return;
        if (s.work.empty() && s.stopping) return;
        auto fn = std::move(s.work.front());
        s.work.pop_front();
        s.busy = true;
        lock.unlock();
        fn();
        lock.lock();
        // Reset from inside the callback: this loop is over; a newer one may
        // already be running.
        if (s.generation != generation) {
            s.idle.notify_all();
            return;
        }
        s.busy = false;
        ++s.delivered;
        if (s.work.empty()) s.idle.notify_all();
    }
}

// Queues a callback for the SDK thread; call with the lock held.
void queueLocked(State& s, std::function<void()> fn) {
    if (!s.thread.joinable()) {
        s.stopping = false;
        s.thread = std::thread(sdkLoop, s.generation);
        s.threadId = s.thread.get_id();
    }
    s.work.push_back(std::move(fn));
    s.wake.notify_one();
}

std::string timestamp() {
    return std::to_string(static_cast<long long>(Clock::wallSeconds()));
}

}  // namespace

void AttributionSdk::start(const AttributionConfig& config) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    Record r;
    r.op = "start";
    r.appToken = config.appToken;
    r.environment = config.environment;
    s.records.push_back(r);
    if (s.started) {
        log("AttributionSdk: already started");
        return;
    }
    s.started = true;
    s.config = config;
    bool fails = s.sessionFails;
    std::string message = s.sessionMessage;
    std::string ts = timestamp();
    queueLocked(s, [fails, message, ts] {
        State& st = state();
        AttributionConfig cfg;
        std::string adid;
        {
            std::lock_guard<std::mutex> l(st.mutex);
            if (!fails && st.adid.empty()) st.adid = st.adidOnSuccess;
            cfg = st.config;
            adid = st.adid;
        }
        if (fails) {
            AttributionSessionFailure f{adid, message.empty() ? "session failed" : message, ts,
                                        "{}", true};
            if (cfg.onSessionFailure) cfg.onSessionFailure(f);
        } else {
            AttributionSessionSuccess ok{adid, "Session tracked", ts, "{}"};
            if (cfg.onSessionSuccess) cfg.onSessionSuccess(ok);
        }
    });
}

bool AttributionSdk::isStarted() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.started;
}

void AttributionSdk::onPause() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.paused = true;
    s.records.push_back(Record{"pause", "", "", AttributionEvent()});
}

void AttributionSdk::onResume() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.paused = false;
    s.records.push_back(Record{"resume", "", "", AttributionEvent()});
}

void AttributionSdk::trackEvent(const AttributionEvent& event) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.records.push_back(Record{"trackEvent", "", "", event});
    if (!s.started) {
        // The real SDK drops events tracked before it was started.
        log("AttributionSdk: event tracked before start is dropped");
        return;
    }
    bool fails = s.eventsFail;
    std::string message = s.eventMessage;
    std::string token = event.eventToken;
    std::string ts = timestamp();
    queueLocked(s, [fails, message, token, ts] {
        State& st = state();
        AttributionConfig cfg;
        std::string adid;
        {
            std::lock_guard<std::mutex> l(st.mutex);
            cfg = st.config;
            adid = st.adid;
        }
        if (fails) {
            AttributionEventFailure f{adid, message.empty() ? "event failed" : message, ts, "{}",
                                      token, true};
            if (cfg.onEventFailure) cfg.onEventFailure(f);
        } else {
            AttributionEventSuccess ok{adid, "Event tracked", ts, "{}", token};
            if (cfg.onEventSuccess) cfg.onEventSuccess(ok);
        }
    });
}

std::string AttributionSdk::getAdid() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.adid;
}

std::vector<AttributionSdk::Record> AttributionSdk::records() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.records;
}

std::vector<AttributionEvent> AttributionSdk::trackedEvents() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<AttributionEvent> out;
    for (const auto& r : s.records)
        if (r.op == "trackEvent") out.push_back(r.event);
    return out;
}

bool AttributionSdk::isPaused() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.paused;
}

void AttributionSdk::setSessionFails(bool fails, const std::string& message) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sessionFails = fails;
    s.sessionMessage = message;
}

void AttributionSdk::setEventsFail(bool fails, const std::string& message) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.eventsFail = fails;
    s.eventMessage = message;
}

void AttributionSdk::setAdidOnSuccess(const std::string& adid) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.adidOnSuccess = adid;
}

size_t AttributionSdk::waitIdle() {
    State& s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    if (std::this_thread::get_id() == s.threadId) return s.delivered;  // from a callback
    s.idle.wait(lock, [&] { return s.work.empty() && !s.busy; });
    return s.delivered;
}

std::thread::id AttributionSdk::callbackThread() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.threadId;
}

void AttributionSdk::reset() {
    State& s = state();
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.stopping = true;
        ++s.generation;
        s.wake.notify_all();
        thread = std::move(s.thread);
    }
    if (thread.joinable()) {
        if (thread.get_id() != std::this_thread::get_id())
            thread.join();
        else
            thread.detach();  // reset from a callback: the loop ends after it
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    s.work.clear();
    s.busy = false;
    s.stopping = false;
    s.threadId = std::thread::id();
    s.delivered = 0;
    s.started = s.paused = false;
    s.config = AttributionConfig();
    s.adid.clear();
    s.adidOnSuccess = "desktop0adid0000000000000000001";
    s.sessionFails = s.eventsFail = false;
    s.sessionMessage.clear();
    s.eventMessage.clear();
    s.records.clear();
}

}  // namespace engine
