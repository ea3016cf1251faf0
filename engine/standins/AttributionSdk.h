#pragma once

#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

// What the attribution service answers about a session or an event.
struct AttributionSessionSuccess {
    std::string adid, message, timestamp, jsonResponse;
};
struct AttributionSessionFailure {
    std::string adid, message, timestamp, jsonResponse;
    bool willRetry = false;
};
struct AttributionEventSuccess {
    std::string adid, message, timestamp, jsonResponse, eventToken;
};
struct AttributionEventFailure {
    std::string adid, message, timestamp, jsonResponse, eventToken;
    bool willRetry = false;
};

struct AttributionConfig {
    std::string appToken;
    std::string environment;  // AttributionSdk::kEnvironmentProduction or ...Sandbox
    bool allowSuppressLogLevel = false;
    int logLevel = 0;
    std::function<void(const AttributionSessionSuccess&)> onSessionSuccess;
    std::function<void(const AttributionSessionFailure&)> onSessionFailure;
    std::function<void(const AttributionEventSuccess&)> onEventSuccess;
    std::function<void(const AttributionEventFailure&)> onEventFailure;
};

struct AttributionEvent {
    explicit AttributionEvent(std::string token = "") : eventToken(std::move(token)) {}
    void addCallbackParameter(const std::string& key, const std::string& value) {
        callbackParameters.emplace_back(key, value);
    }
    std::string eventToken;
    std::vector<std::pair<std::string, std::string>> callbackParameters;  // in order added
};

// The attribution SDK stand-in. start() tracks a session and trackEvent()
// tracks an event; the answers (success unless scripted otherwise) come back
// through the config's callbacks on the SDK's own thread, as the real SDK
// does. The ad id stays empty until the first session succeeds.
class AttributionSdk {
public:
    static constexpr const char* kEnvironmentProduction = "production";
    static constexpr const char* kEnvironmentSandbox = "sandbox";

    static void start(const AttributionConfig& config);
    static bool isStarted();
    static void onPause();
    static void onResume();
    static void trackEvent(const AttributionEvent& event);
    static std::string getAdid();

    // Test access.
    struct Record {
        std::string op;  // "start", "pause", "resume", "trackEvent"
        std::string appToken, environment;
        AttributionEvent event;
    };
    static std::vector<Record> records();
    static std::vector<AttributionEvent> trackedEvents();
    static bool isPaused();
    // Answers to script: the next session / events fail (with a message).
    static void setSessionFails(bool fails, const std::string& message = "");
    static void setEventsFail(bool fails, const std::string& message = "");
    static void setAdidOnSuccess(const std::string& adid);
    // Blocks until every queued callback has run (tests); answers how many
    // callbacks ran so far.
    static size_t waitIdle();
    static std::thread::id callbackThread();
    // Ends the SDK thread (joined, or from one of its callbacks ended once
    // that callback returns), drops callbacks still queued and forgets
    // everything.
    static void reset();
};

}  // namespace engine
