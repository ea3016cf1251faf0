#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"

namespace engine {

// Asynchronous HTTP over libcurl. One worker thread runs the requests one
// after another in the order sent; each completion is delivered on the engine
// thread through the run-on-engine-thread queue, on a later frame, never
// inside send(). TLS peers and host names are verified; "Expect:
// 100-continue" is never sent. An answer header holding a line break is
// dropped (logged by name).
class HttpClient {
public:
    // The first call also arranges for the process end to destroy the client
    // before the run-on-engine-thread queue.
    static HttpClient* getInstance();
    // Stops the worker (an exchange under way is aborted), joins it and drops
    // requests not yet run without calling their callbacks. Call on the
    // engine thread.
    static void destroyInstance();

    // Queues the request; the client holds a reference until its completion
    // has run. A null request is ignored. A header line holding a line break
    // is not sent (and logged by name).
    void send(HttpRequest* request);

    // Seconds; take effect for requests started afterwards.
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const;
    // The whole exchange, connection and decompression included.
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const;
    // The largest answer body kept, counted after decompression; a larger
    // answer fails as no answer (-1), logged by host and path.
    static constexpr size_t kDefaultMaxResponseBodySize = 8u << 20;
    void setMaxResponseBodySize(size_t bytes);
    size_t getMaxResponseBodySize() const;
    // A CA bundle to verify peers against instead of the system's (empty:
    // the system's).
    void setSslCaFile(const std::string& path);
    std::string getSslCaFile() const;

    // Requests sent whose completion has not run yet (tests).
    size_t pendingCount() const;

    ~HttpClient();

private:
    HttpClient();
    static void stopAtExit();
    struct Job;
    void workerLoop();
    void completed();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> queue_;
    bool stopping_ = false;
    size_t inFlight_ = 0;
    int connectTimeout_ = 30;
    int readTimeout_ = 60;
    size_t maxBodySize_ = kDefaultMaxResponseBodySize;
    std::string caFile_;
    std::shared_ptr<struct HttpClientShared> shared_;
    std::thread worker_;
};

}  // namespace engine
