#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <limits>

#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"

namespace engine {

// State the worker shares with completions still queued on the engine
// thread, so a completion that runs after destroyInstance() finds its way.
struct HttpClientShared {
    std::atomic<bool> abort{false};
};

namespace {

std::mutex& instanceMutex() {
    static std::mutex m;
    return m;
}

HttpClient*& instancePtr() {
    static HttpClient* p = nullptr;
    return p;
}

void globalCurlInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What one exchange produced; turned into an HttpResponse on the engine thread.
struct Outcome {
    long code = HttpResponse::kNoAnswer;
    std::vector<char> body;
    std::vector<std::string> headers;
    // Names of answer headers dropped for a line break inside their value.
    std::vector<std::string> droppedHeaders;
    // A Content-Length that is no length curl can hold: curl would read on
    // to the end of the connection and call the cut answer whole.
    bool badLength = false;
    std::string error;
};

// True when the line is a Content-Length header whose value is no decimal
// number that fits a 64-bit length.
bool unreadableContentLength(const std::string& line) {
    static const char kName[] = "content-length:";
    const size_t nameSize = sizeof kName - 1;
    if (line.size() < nameSize) return false;
    for (size_t i = 0; i < nameSize; ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != kName[i]) return false;
    size_t begin = line.find_first_not_of(" \t", nameSize);
    size_t end = line.find_last_not_of(" \t");
    if (begin == std::string::npos) return true;
    const std::string value = line.substr(begin, end - begin + 1);
    if (value.find_first_not_of("0123456789") != std::string::npos) return true;
    const std::string largest = std::to_string(std::numeric_limits<curl_off_t>::max());
    const std::string digits = value.substr(std::min(value.find_first_not_of('0'), value.size()));
    return digits.size() > largest.size() || (digits.size() == largest.size() && digits > largest);
}

// What the transfer callbacks share for one exchange.
struct Transfer {
    Outcome* out = nullptr;
    HttpClientShared* shared = nullptr;
    size_t bodyLimit = 0;
    std::chrono::steady_clock::time_point deadline;
    bool overLimit = false;
    bool pastDeadline = false;

    // Decompression runs inside the transfer callbacks, so the deadline is
    // checked there too: the total time-out bounds the whole exchange.
    bool late() {
        if (std::chrono::steady_clock::now() > deadline) pastDeadline = true;
        return pastDeadline;
    }
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // The limit counts the bytes after decompression.
    if (n > t->bodyLimit - std::min(t->bodyLimit, t->out->body.size())) {
        t->overLimit = true;
        return 0;  // ends the transfer
    }
    if (t->late()) return 0;
    t->out->body.insert(t->out->body.end(), data, data + n);
    return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* out = static_cast<Outcome*>(user);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // A new status line (after a redirect or an interim answer) starts over.
    if (line.compare(0, 5, "HTTP/") == 0) {
        out->headers.clear();
        out->droppedHeaders.clear();
    }
    // A CR (or NUL) inside would let the value pass for header lines of its own.
    if (line.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) {
        out->droppedHeaders.push_back(line.substr(0, line.find_first_of(std::string(":\r\n\0", 4))));
        return size * count;
    }
    if (unreadableContentLength(line)) {
        out->badLength = true;
        return 0;  // ends the transfer
    }
    if (!line.empty()) out->headers.push_back(line);
    return size * count;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->shared->abort.load() || t->late() ? 1 : 0;
}

// "host/path" of a URL, for log lines: the query may carry secrets.
std::string hostAndPath(const std::string& url) {
    std::string result = url;
    if (CURLU* u = curl_url()) {
        char* host = nullptr;
        char* path = nullptr;
        if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_PATH, &path, 0) == CURLUE_OK) {
            result = std::string(host) + path;
        } else {
            result = url.substr(0, url.find_first_of("?#"));
        }
        curl_free(host);
        curl_free(path);
        curl_url_cleanup(u);
    }
    return result;
}

}  // namespace

struct HttpClient::Job {
    // The client's reference to the request, taken in send() and dropped on
    // the engine thread.
    HttpRequest* request = nullptr;
    // Copies made on the engine thread, so the worker never touches the Ref.
    HttpRequest::Type type = HttpRequest::Type::UNKNOWN;
    std::string url;
    std::string body;
    std::vector<std::string> headers;
    int connectTimeout = 30;
    int totalTimeout = 60;
    size_t bodyLimit = HttpClient::kDefaultMaxResponseBodySize;
    std::string caFile;
};

HttpClient* HttpClient::getInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex());
    HttpClient*& p = instancePtr();
    if (!p) {
        p = new HttpClient();
        stopAtExit();
    }
    return p;
}

void HttpClient::stopAtExit() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The engine queue is made first, so the process end stops the worker
        // (handlers run in reverse order) before the queue it posts to goes.
        (void)EngineThread::pending();
        std::atexit(&HttpClient::destroyInstance);
    });
}

void HttpClient::destroyInstance() {
    HttpClient* p;
    {
        std::lock_guard<std::mutex> lock(instanceMutex());
        p = instancePtr();
        instancePtr() = nullptr;
    }
    delete p;
}

HttpClient::HttpClient() : shared_(std::make_shared<HttpClientShared>()) {
    globalCurlInit();
    worker_ = std::thread([this] { workerLoop(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    shared_->abort = true;
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    // Requests never run: their callbacks are not called.
    for (auto& job : queue_)
        if (job->request) job->request->release();
    queue_.clear();
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    auto job = std::make_shared<Job>();
    request->retain();
    job->request = request;
    job->type = request->getRequestType();
    job->url = request->getUrl();
    job->body = request->getRequestData();
    for (const auto& line : request->getHeaders()) {
        // A line break would end the line early and start header lines of
        // its own; the value may be a secret, so only the name is logged.
        if (line.find_first_of("\r\n") != std::string::npos) {
            log("HttpClient: header %s holds a line break and is not sent",
                line.substr(0, line.find_first_of(":\r\n")).c_str());
            continue;
        }
        job->headers.push_back(line);
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job->connectTimeout = connectTimeout_;
        job->totalTimeout = readTimeout_;
        job->bodyLimit = maxBodySize_;
        job->caFile = caFile_;
        queue_.push_back(job);
        ++inFlight_;
    }
    wake_.notify_one();
}

void HttpClient::setTimeoutForConnect(int seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    connectTimeout_ = seconds > 0 ? seconds : 1;
}

int HttpClient::getTimeoutForConnect() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connectTimeout_;
}

void HttpClient::setTimeoutForRead(int seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    readTimeout_ = seconds > 0 ? seconds : 1;
}

int HttpClient::getTimeoutForRead() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return readTimeout_;
}

void HttpClient::setSslCaFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    caFile_ = path;
}

void HttpClient::setMaxResponseBodySize(size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    maxBodySize_ = bytes;
}

size_t HttpClient::getMaxResponseBodySize() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return maxBodySize_;
}

std::string HttpClient::getSslCaFile() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return caFile_;
}

size_t HttpClient::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return inFlight_;
}

namespace {

// curl reads "Name:" with nothing after the colon as "drop this header"; the
// caller meant a header with an empty value, which curl spells "Name;".
std::string curlHeaderLine(const std::string& line) {
    size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) return line;
    size_t value = line.find_first_not_of(" \t", colon + 1);
    if (value != std::string::npos) return line;
    return line.substr(0, colon) + ";";
}

Outcome perform(const std::string& url, HttpRequest::Type type, const std::string& body,
                const std::vector<std::string>& headers, int connectTimeout, int totalTimeout,
                size_t bodyLimit, const std::string& caFile, HttpClientShared* shared) {
    Outcome out;
    Transfer transfer;
    transfer.out = &out;
    transfer.shared = shared;
    transfer.bodyLimit = bodyLimit;
    transfer.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(totalTimeout);
    CURL* curl = curl_easy_init();
    if (!curl) {
        out.error = "cannot start a transfer";
        return out;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_slist* list = nullptr;
    for (const auto& line : headers) list = curl_slist_append(list, curlHeaderLine(line).c_str());
    // Never wait for a "100 Continue" before sending the body.
    list = curl_slist_append(list, "Expect:");

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeout));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(totalTimeout));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &out);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // Paths go out exactly as given ("//messaging/..." stays doubled).
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);

    switch (type) {
        case HttpRequest::Type::POST:
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
            break;
        case HttpRequest::Type::PUT:
        case HttpRequest::Type::DELETE:
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, HttpRequest::typeName(type));
            if (!body.empty()) {
                curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                                 static_cast<curl_off_t>(body.size()));
                curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
            }
            break;
        default:
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
            break;
    }

    CURLcode rc = curl_easy_perform(curl);
    if (rc == CURLE_OK) {
        long code = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        out.code = code > 0 ? code : HttpResponse::kNoAnswer;
        if (code <= 0) out.error = "no status in the answer";
    } else {
        out.code = HttpResponse::kNoAnswer;
        out.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(rc);
    }
    if (transfer.overLimit || transfer.pastDeadline || out.badLength) {
        // Nothing of a cut-off answer reaches the caller.
        out.code = HttpResponse::kNoAnswer;
        out.body.clear();
        out.body.shrink_to_fit();
        out.headers.clear();
        if (transfer.overLimit) {
            out.error = "the answer is larger than " + std::to_string(bodyLimit) + " bytes";
            log("HttpClient: the answer from %s is larger than %zu bytes; the request failed",
                hostAndPath(url).c_str(), bodyLimit);
        } else if (out.badLength) {
            out.error = "the answer's Content-Length is no length";
            log("HttpClient: the answer from %s has a Content-Length that is no length; the request failed",
                hostAndPath(url).c_str());
        } else {
            out.error = "the exchange took longer than " + std::to_string(totalTimeout) + " s";
        }
    }
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    return out;
}

}  // namespace

void HttpClient::workerLoop() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = queue_.front();
            queue_.pop_front();
        }
        Outcome outcome = perform(job->url, job->type, job->body, job->headers,
                                  job->connectTimeout, job->totalTimeout, job->bodyLimit,
                                  job->caFile, shared_.get());
        // The job's reference on the request goes back on the engine thread:
        // when the work posted there has run, or when that work is dropped
        // unrun (the engine's queue cleared), never on this thread.
        std::shared_ptr<HttpRequest> held(job->request, [](HttpRequest* r) { r->release(); });
        job->request = nullptr;
        if (shared_->abort) {
            // Shutting down: the completion is dropped.
            EngineThread::post([held = std::move(held)] {});
            return;
        }
        auto result = std::make_shared<Outcome>(std::move(outcome));
        std::weak_ptr<HttpClientShared> weakShared = shared_;
        // Two hops through the queue: the first drain that sees the answer
        // may belong to the frame that sent it; the callback runs on the next.
        EngineThread::post([held = std::move(held), result, weakShared] {
            EngineThread::post([held, result, weakShared] {
                HttpRequest* request = held.get();
                HttpClient* client = nullptr;
                {
                    std::lock_guard<std::mutex> lock(instanceMutex());
                    client = instancePtr();
                }
                // The client that sent it is gone: no client to hand over.
                if (weakShared.expired()) client = nullptr;
                auto* response = new HttpResponse(request);
                response->setResponseCode(result->code);
                response->setSucceed(result->code >= 200 && result->code < 300);
                response->setResponseData(std::move(result->body));
                response->setResponseHeaders(std::move(result->headers));
                response->setErrorBuffer(result->error);
                for (const std::string& name : result->droppedHeaders)
                    log("HttpClient: answer header %s holds a line break and is dropped",
                        name.c_str());
                if (result->code == HttpResponse::kNoAnswer)
                    log("HttpClient: %s %s failed: %s",
                        HttpRequest::typeName(request->getRequestType()),
                        request->getUrl().c_str(), result->error.c_str());
                if (client) client->completed();
                const auto& callback = request->getResponseCallback();
                if (callback) callback(client, response);
                response->release();
            });
        });
    }
}

void HttpClient::completed() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (inFlight_ > 0) --inFlight_;
}

}  // namespace engine
