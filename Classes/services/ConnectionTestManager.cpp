/*
 * Times one HTTP round trip with a monotonic clock, has the Java side run a WebSocket test, and
 * sends each figure to analytics as text. Experiment variables supply the addresses; an empty or
 * "NA" address ends the start call before anything goes out. startHttpRequest keeps the start time
 * in the singleton, and the answer handler adds the end time and reports the difference. The Java
 * reports skip that step, because their figures arrive already measured.
 */
#include "services/ConnectionTestManager.h"

#include <chrono>

#include "engine/base/Log.h"
#include "engine/platform/HttpResponse.h"
#include "engine/standins/JniBridge.h"
#include "services/JavaQuery.h"
#include "services/QXPManager.h"
#include "services/StatsManager.h"
#include "services/WebRequest.h"

namespace {

ConnectionTestManager* sInstance = nullptr;
constexpr const char kActivityClass[] = "com/quorvex/swirlet/AppActivity";
constexpr const char kWsTestSig[] = "(Ljava/lang/String;I)V";
constexpr const char kCounter[] = "latency_test";
constexpr const char kOff[] = "NA";

int64_t steadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// An address the experiments leave empty counts as switched off.
bool isOff(const std::string& url) { return url.empty() || url == kOff; }

}  // namespace

ConnectionTestManager* ConnectionTestManager::getInstance() {
    if (!sInstance) sInstance = new ConnectionTestManager();
    return sInstance;
}

void ConnectionTestManager::destroyInstance() {
    delete sInstance;
    sInstance = nullptr;
}

ConnectionTestManager::ConnectionTestManager() : nanoClock(&steadyNanos) {}

// The division is done in floating point and only the result loses its fraction: a span of
// 2,750,000 ns is 2.75 ms and gives "2", and a span under one millisecond gives "0".
std::string ConnectionTestManager::elapsedMillisText(int64_t startNanos, int64_t endNanos) {
    double ms = static_cast<double>(endNanos - startNanos) / 1e9 * 1000.0;
    return std::to_string(static_cast<long long>(ms));
}

// The measured value travels as text in the klass field while the count itself stays 1, so an
// event stands for one measurement and not for a sum of milliseconds.
void ConnectionTestManager::reportLatency(const std::string& kingdom, const std::string& klass) {
    std::string country = QXPManager::getInstance()->getExperimentVariableString("COUNTRY_CODE");
    StatsManager::count(kCounter, kingdom, country, klass, "", "", 1, "", "", 1);
}

void ConnectionTestManager::startHttpRequest() {
    std::string url = QXPManager::getInstance()->getExperimentVariableString("HTTP_SERVER_URL");
    if (isOff(url)) return;
    // Stamped after the address check and right before sending, so the experiment lookup does not
    // add to the measured time.
    httpStart = nanoClock();
    // A plain request: the test address is nobody's API, so it gets none of
    // the maker's headers.
    web_request::send(url, engine::HttpRequest::Type::GET, "", {}, "latency test",
                      [](engine::HttpClient*, engine::HttpResponse* response) {
                          // A null response is read as code 0 with an empty body, which sends it
                          // down the failure branch.
                          long code = response ? response->getResponseCode() : 0;
                          std::string body = response ? response->getResponseDataString() : "";
                          if (code == 200 || code == 201) {
                              onHttpRequestSuccess(body, "");
                          } else {
                              onHttpRequestFailure(body, "");
                          }
                      });
}

void ConnectionTestManager::onHttpAnswer(bool success) {
    // The end is taken before the report is built, so analytics work stays out of the figure.
    // Failed requests are timed too, under a kingdom of their own.
    httpEnd = nanoClock();
    reportLatency(success ? "http_rtt_time" : "http_rtt_time_failure",
                  elapsedMillisText(httpStart, httpEnd));
}

void ConnectionTestManager::onHttpRequestSuccess(const std::string&, const std::string&) {
    getInstance()->onHttpAnswer(true);
}

void ConnectionTestManager::onHttpRequestFailure(const std::string&, const std::string&) {
    getInstance()->onHttpAnswer(false);
}

void ConnectionTestManager::startWebSocketConnection() {
    QXPManager* xp = QXPManager::getInstance();
    std::string url = xp->getExperimentVariableString("WS_SERVER_URL");
    if (isOff(url)) return;
    startWsTests(url, xp->getExperimentVariableInt("WS_REQUIRED_MSG_COUNT"));
}

void ConnectionTestManager::startWsTests(const std::string& url, int messageCount) {
    // Without the Java method the test is skipped silently, and no WebSocket figure follows from
    // this call.
    if (!java_query::exists(kActivityClass, "startWebSocketTest", kWsTestSig)) return;
    engine::JniBridge::callStaticVoidMethod(kActivityClass, "startWebSocketTest", kWsTestSig, url,
                                            messageCount);
}

void ConnectionTestManager::logWsConnOpenedTime(int ms) {
    reportLatency("ws_connection_time", std::to_string(ms));
}

void ConnectionTestManager::logWsMsgTransferTime(int ms) {
    reportLatency("ws_msg_transfer_time", std::to_string(ms));
}

void ConnectionTestManager::logWsDisconnectionTime(int ms) {
    reportLatency("ws_disconnection", std::to_string(ms));
}
