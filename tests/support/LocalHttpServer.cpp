/*
 * Runs two loopback servers on background threads while the test thread scripts and inspects them.
 * LocalHttpServer sends its requests into Impl::handle, which copies the request, logs it, wakes
 * waiters and then asks answerFor for the scripted reply; routes, log and stopping flag are shared
 * under Impl::mutex. RawHttpListener works on plain sockets instead: its loop takes one connection
 * at a time, records the bytes and writes a fixed answer. Both record a request before answering
 * it, so a client that has its answer finds the request already logged.
 */
#include <httplib.h>

#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <strings.h>

namespace velmora_test {

namespace {

bool sameName(const std::string& a, const std::string& b) {
    // The sizes are compared first, so "Qid" equals "qid" but is never taken for a prefix of
    // "Qid2".
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

// Cuts at the first '?' and decodes nothing: "/a%20b?x=1" gives "/a%20b".
std::string pathOfTarget(const std::string& target) {
    size_t q = target.find('?');
    return q == std::string::npos ? target : target.substr(0, q);
}

}  // namespace

std::string LocalHttpServer::Request::header(const std::string& name) const {
    for (const auto& [k, v] : headers)
        if (sameName(k, name)) return v;
    return {};
}

std::vector<std::string> LocalHttpServer::Request::headerValues(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& [k, v] : headers)
        if (sameName(k, name)) out.push_back(v);
    return out;
}

// Tells an absent header from one sent with an empty value, which header() returns alike.
bool LocalHttpServer::Request::hasHeader(const std::string& name) const {
    for (const auto& h : headers)
        if (sameName(h.first, name)) return true;
    return false;
}

struct LocalHttpServer::Impl {
    struct Route {
        std::vector<Answer> answers;
        // Index of the next answer to give; it stops at answers.size(), past which the last answer
        // repeats.
        size_t next = 0;
        Handler handler;
    };

    std::unique_ptr<httplib::Server> owned;
    // Declared after owned because members are initialised in declaration order and this reference
    // binds to *owned.
    httplib::Server& server;
    std::thread thread;

    explicit Impl(std::unique_ptr<httplib::Server> s) : owned(std::move(s)), server(*owned) {}
    // Guards routes, log and stopping, which the test thread and the server's threads both touch.
    mutable std::mutex mutex;
    mutable std::condition_variable changed;  // requests logged, or stopping
    std::map<std::pair<std::string, std::string>, Route> routes;
    std::vector<Request> log;
    bool stopping = false;

    Answer answerFor(const Request& request) {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = routes.find({request.method, request.path});
        if (it == routes.end()) {
            Answer a;
            a.status = 404;
            a.body = "no route for " + request.method + " " + request.path;
            a.contentType = "text/plain";
            return a;
        }
        Route& r = it->second;
        if (r.handler) {
            // The handler is copied and run with the mutex released, so it can call requests() or
            // route() on this server without deadlock, even replacing its own route. The mutex is
            // taken again because the lock guard releases it on return; r is not used after this
            // point.
            Handler h = r.handler;
            mutex.unlock();
            Answer a = h(request);
            mutex.lock();
            return a;
        }
        if (r.answers.empty()) return Answer();
        // With two answers, next runs 0, 1, 2, 2 and the index 0, 1, 1, 1: the first once, then
        // the second for good. The empty case has returned above, so size() - 1 cannot wrap.
        const Answer& a = r.answers[std::min(r.next, r.answers.size() - 1)];
        if (r.next < r.answers.size()) ++r.next;
        return a;
    }

    // Real-time wait that ends early when the server stops.
    void sleepFor(double seconds) {
        std::unique_lock<std::mutex> lock(mutex);
        // Each logged request also notifies this condition, so the predicate keeps a delayed
        // answer waiting until its time is up or the server stops.
        changed.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return stopping; });
    }

    void handle(const httplib::Request& req, httplib::Response& res) {
        Request r;
        r.method = req.method;
        r.target = req.target;
        // Taken from the raw target so that routes match the path exactly as it was sent.
        r.path = req.target.empty() ? req.path : pathOfTarget(req.target);
        r.body = req.body;
        for (const auto& [k, v] : req.headers) {
            // Added by the server library, not sent by the client.
            if (k == "REMOTE_ADDR" || k == "REMOTE_PORT" || k == "LOCAL_ADDR" || k == "LOCAL_PORT")
                continue;
            r.headers.emplace_back(k, v);
        }
        {
            // Logged before any delay, so waitForRequests can return while the answer is still
            // being held back.
            std::lock_guard<std::mutex> lock(mutex);
            log.push_back(r);
        }
        changed.notify_all();
        Answer a = answerFor(r);
        if (a.delaySeconds > 0) sleepFor(a.delaySeconds);
        res.status = a.status;
        for (const auto& [k, v] : a.headers) res.set_header(k.c_str(), v);
        if (a.drop) {
            // Promise a body, then close the connection before any of it.
            res.set_content_provider(
                1024, a.contentType.c_str(),
                [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        res.set_content(a.body, a.contentType.c_str());
    }
};

LocalHttpServer::LocalHttpServer()
    : impl_(std::make_unique<Impl>(std::make_unique<httplib::Server>())) {
    start();
}

LocalHttpServer::LocalHttpServer(const std::string& certFile, const std::string& keyFile)
    : impl_(std::make_unique<Impl>(
          std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str()))),
      tls_(true) {
    // Without a usable certificate and key the server is never started, port_ stays 0 and
    // isValid() is false.
    if (impl_->server.is_valid()) start();
}

void LocalHttpServer::start() {
    Impl* impl = impl_.get();
    // Each connection carries a single request, so clients have to connect again for the next one.
    impl->server.set_keep_alive_max_count(1);
    // One catch-all handler per method (after the body has been read); the
    // exact path is matched by our own table, not by the library's patterns.
    auto all = [impl](const httplib::Request& req, httplib::Response& res) {
        impl->handle(req, res);
    };
    const char* any = "(.*)";
    impl->server.Get(any, all);
    impl->server.Post(any, all);
    impl->server.Put(any, all);
    impl->server.Delete(any, all);
    impl->server.Patch(any, all);
    impl->server.Options(any, all);
    // Binding happens here rather than on the thread, so the port is known when the constructor
    // returns. On failure no thread is started and isValid() is false.
    port_ = impl->server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return;
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    // Waits for the accept loop to come up, for about a second at most (500 sleeps of 2 ms), then
    // goes on either way.
    for (int i = 0; i < 500 && !impl->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

LocalHttpServer::~LocalHttpServer() { stop(); }

void LocalHttpServer::stop() {
    if (!impl_) return;
    {
        // The flag is set and announced before the join; otherwise joining would sit out the full
        // delay of an answer still sleeping in sleepFor. A second call finds no joinable thread
        // and does nothing more, and the log stays readable.
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    if (impl_->thread.joinable()) {
        impl_->server.stop();
        impl_->thread.join();
    }
}

std::string LocalHttpServer::url(const std::string& path) const {
    return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) + path;
}

void LocalHttpServer::route(const std::string& method, const std::string& path, Answer answer) {
    routeSequence(method, path, {std::move(answer)});
}

void LocalHttpServer::routeSequence(const std::string& method, const std::string& path,
                                    std::vector<Answer> answers) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // A fresh Route replaces the old one whole, so scripting a path again restarts its sequence
    // and drops any handler. An empty list answers with a default Answer: status 200, no body.
    Impl::Route r;
    r.answers = std::move(answers);
    impl_->routes[{method, path}] = std::move(r);
}

void LocalHttpServer::routeHandler(const std::string& method, const std::string& path,
                                   Handler handler) {
    // The handler will run on a server thread, so whatever it shares with the test needs its own
    // synchronisation.
    std::lock_guard<std::mutex> lock(impl_->mutex);
    Impl::Route r;
    r.handler = std::move(handler);
    impl_->routes[{method, path}] = std::move(r);
}

std::vector<LocalHttpServer::Request> LocalHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->log;
}

size_t LocalHttpServer::requestCount() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->log.size();
}

bool LocalHttpServer::waitForRequests(size_t n, double timeoutSeconds) const {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    // Counts what was logged since the last clearLog(). The result is false if the time passes
    // first; stop() does not cut the wait short.
    return impl_->changed.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                   [&] { return impl_->log.size() >= n; });
}

void LocalHttpServer::clearLog() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->log.clear();
}

// --- RawHttpListener ---------------------------------------------------------

namespace {

// Returns a listening descriptor that the caller must close, or -1 with port left untouched.
int listenLocal(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which getsockname reads back below.
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return -1;
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

// Reads one request: headers, then the body a Content-Length announces.
std::string readRequest(int fd) {
    std::string data;
    char buf[4096];
    size_t want = std::string::npos;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // The two seconds apply to each wait, not to the whole request; on silence, whatever has
        // arrived is returned.
        if (::poll(&p, 1, 2000) <= 0) break;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        data.append(buf, static_cast<size_t>(n));
        // Searched in everything received so far, since the blank line may be split between two
        // reads.
        size_t end = data.find("\r\n\r\n");
        if (end == std::string::npos) continue;
        if (want == std::string::npos) {
            size_t length = 0;
            std::string lower = data.substr(0, end);
            for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // The leading line break keeps a name such as "X-Content-Length" from matching. The
            // pattern is 17 characters long, so the number is read from at + 17.
            size_t at = lower.find("\r\ncontent-length:");
            if (at != std::string::npos) length = std::stoul(lower.substr(at + 17));
            // With the blank line at offset 60 and a length of 5, the request is complete at 60 +
            // 4 + 5 = 69 bytes.
            want = end + 4 + length;
        }
        if (data.size() >= want) break;
    }
    return data;
}

}  // namespace

RawHttpListener::RawHttpListener(std::string answer) : answer_(std::move(answer)) {
    listenFd_ = listenLocal(port_);
    if (listenFd_ >= 0) thread_ = std::thread([this] { loop(); });
}

RawHttpListener::~RawHttpListener() {
    // The thread is joined before the socket is closed, so loop() never polls a closed descriptor.
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) ::close(listenFd_);
}

void RawHttpListener::loop() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The short timeout lets an idle loop notice stopping_ within about 20 ms.
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        std::string request = readRequest(fd);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(request);
        }
        arrived_.notify_all();
        // MSG_NOSIGNAL turns a client that has already gone into an error return instead of a
        // SIGPIPE that would end the test process.
        if (!answer_.empty()) ::send(fd, answer_.data(), answer_.size(), MSG_NOSIGNAL);
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }
}

std::string RawHttpListener::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> RawHttpListener::rawRequests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

bool RawHttpListener::waitForRequests(size_t n, double timeoutSeconds) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                             [&] { return requests_.size() >= n; });
}

// Has the kernel pick a port, then closes the socket without accepting anything; gives 0 when no
// socket could be set up.
int unusedLocalPort() {
    int port = 0;
    int fd = listenLocal(port);
    if (fd >= 0) ::close(fd);
    return port;
}

}  // namespace velmora_test
