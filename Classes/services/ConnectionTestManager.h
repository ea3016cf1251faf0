#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Latency tests aimed by experiment variables: one timed plain HTTP request
// and, through the Java side, a WebSocket test; each result is a
// "latency_test" analytics count.
class ConnectionTestManager {
public:
    using NanoClock = std::function<int64_t()>;

    static ConnectionTestManager* getInstance();
    static void destroyInstance();

    void startHttpRequest();
    void startWebSocketConnection();
    static void startWsTests(const std::string& url, int messageCount);

    static void onHttpRequestSuccess(const std::string& body, const std::string& customData);
    static void onHttpRequestFailure(const std::string& body, const std::string& customData);

    // The Java side's three reports, in milliseconds.
    static void logWsConnOpenedTime(int ms);
    static void logWsMsgTransferTime(int ms);
    static void logWsDisconnectionTime(int ms);

    // Milliseconds of a span of nanoseconds, truncated only at the end.
    static std::string elapsedMillisText(int64_t startNanos, int64_t endNanos);

    // A monotonic nanosecond clock (tests give their own).
    void setClock(NanoClock clock) { nanoClock = std::move(clock); }

private:
    ConnectionTestManager();
    void onHttpAnswer(bool success);
    static void reportLatency(const std::string& kingdom, const std::string& klass);

    NanoClock nanoClock;
    int64_t httpStart = 0;
    int64_t httpEnd = 0;
};
