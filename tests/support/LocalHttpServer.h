#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace velmora_test {

// An HTTP server on 127.0.0.1 with an ephemeral port, standing in for the
// maker's web services. Routes are scripted by method and exact path (no
// normalisation: "//messaging/x" and "/messaging/x" are different routes);
// every request is logged with its headers and body; answers can be delayed
// or dropped. Unrouted requests get 404.
class LocalHttpServer {
public:
    struct Answer {
        Answer() = default;
        Answer(int status_, std::string body_) : status(status_), body(std::move(body_)) {}

        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        std::vector<std::pair<std::string, std::string>> headers;
        double delaySeconds = 0;  // real seconds before answering
        // The connection is closed after the status line and headers, so no
        // complete answer ever arrives.
        bool drop = false;
    };

    struct Request {
        std::string method;
        std::string path;    // as received, query excluded
        std::string target;  // path with query, as received
        std::string body;
        // Sorted by name (case-insensitive); lines of one name in the order sent.
        std::vector<std::pair<std::string, std::string>> headers;
        // The value of the first line of that name; empty when absent.
        std::string header(const std::string& name) const;
        std::vector<std::string> headerValues(const std::string& name) const;
        bool hasHeader(const std::string& name) const;
    };

    using Handler = std::function<Answer(const Request&)>;

    LocalHttpServer();
    // The same over TLS with the given PEM certificate and key ("https://"
    // urls); isValid() is false when they cannot be loaded.
    LocalHttpServer(const std::string& certFile, const std::string& keyFile);
    ~LocalHttpServer();
    bool isValid() const { return port_ > 0; }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" (https for TLS) followed by the path (which
    // should start with "/").
    std::string url(const std::string& path = "/") const;

    void route(const std::string& method, const std::string& path, Answer answer);
    // Answers in turn; the last one repeats.
    void routeSequence(const std::string& method, const std::string& path,
                       std::vector<Answer> answers);
    void routeHandler(const std::string& method, const std::string& path, Handler handler);

    std::vector<Request> requests() const;
    size_t requestCount() const;
    // Waits (real time) until at least n requests arrived.
    bool waitForRequests(size_t n, double timeoutSeconds = 5.0) const;
    void clearLog();

    // Stops answering; later connections are refused. Called by the destructor.
    void stop();

private:
    void start();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
    bool tls_ = false;
};

// A bare TCP listener on 127.0.0.1 for what no HTTP server sends: a reply
// that is not HTTP, or a connection closed without a byte. It also keeps the
// request bytes exactly as they arrived (header order included).
class RawHttpListener {
public:
    // `answer` is written as is after the request's headers (and body, when a
    // Content-Length says so) arrived; empty closes without answering.
    explicit RawHttpListener(std::string answer);
    ~RawHttpListener();
    RawHttpListener(const RawHttpListener&) = delete;
    RawHttpListener& operator=(const RawHttpListener&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path = "/") const;
    std::vector<std::string> rawRequests() const;
    bool waitForRequests(size_t n, double timeoutSeconds = 5.0) const;

private:
    void loop();

    std::string answer_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens (connections are refused).
int unusedLocalPort();

}  // namespace velmora_test
