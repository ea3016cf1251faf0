// The HTTP answer path: whatever bytes a hostile server sends back to a
// request, through the engine's HTTP client to the completion on the engine
// thread.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "FuzzEngine.h"
#include "engine/base/EngineThread.h"
#include "engine/director/Director.h"
#include "engine/platform/HttpClient.h"

namespace {

// A bare listener on 127.0.0.1 that answers every connection with the
// current input once the request's headers arrived.
class RawServer {
public:
    // Binds to port 0, which lets the system choose a free port, so several fuzz processes can run
    // side by side. getsockname then reads the chosen port back. The socket already listens when
    // the thread starts, so an early connection waits in the queue and is not refused.
    RawServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { loop(); });
        // The loop has no end, so there is nothing to join. The thread uses the members until the
        // process exits, which is why server() never deletes the object.
        thread_.detach();
    }
    int port() const { return port_; }
    void setAnswer(std::string answer) {
        std::lock_guard<std::mutex> lock(mutex_);
        answer_ = std::move(answer);
    }

private:
    // Serves one connection at a time; further ones wait in the listen queue.
    void loop() {
        for (;;) {
            int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            // One second without data ends the wait for the request, so a silent client cannot
            // hold up the loop.
            timeval tv{1, 0};
            ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            std::string request;
            char buf[4096];
            // Searches all that has arrived so far, as the blank line may be split over two reads.
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(client, buf, sizeof buf, 0);
                // A closed connection or a timeout only ends the reading; the answer is still
                // sent.
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            std::string answer;
            {
                // Copied under the lock and sent outside it, so a slow send never blocks
                // setAnswer.
                std::lock_guard<std::mutex> lock(mutex_);
                answer = answer_;
            }
            ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::shutdown(client, SHUT_WR);
            ::close(client);
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::string answer_;
    std::thread thread_;
};

RawServer* server() {
    static RawServer* s = new RawServer();
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velmora_fuzz::bootOnce();
    auto* client = engine::HttpClient::getInstance();
    client->setTimeoutForConnect(2);
    client->setTimeoutForRead(2);
    // Small enough that the limit is reached often.
    client->setMaxResponseBodySize(64 * 1024);
    server();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Set before the request goes out, or the server could answer with the previous input.
    server()->setAnswer(std::string(reinterpret_cast<const char*>(data), size));
    std::atomic<bool> done{false};
    auto* request = new engine::HttpRequest();
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setUrl("http://127.0.0.1:" + std::to_string(server()->port()) + "/answer?x=1");
    // Holds a reference to a local. That is sound because the function returns only once done is
    // set; a timeout aborts in require.
    request->setResponseCallback([&done](engine::HttpClient*, engine::HttpResponse* response) {
        const std::string body = response->getResponseDataString();
        for (const std::string& line : response->getResponseHeaders()) {
            velmora_fuzz::require(line.find_first_of("\r\n") == std::string::npos,
                                  "an answer header holds a line break");
        }
        // Has to match the limit set in LLVMFuzzerInitialize.
        velmora_fuzz::require(body.size() <= 64 * 1024, "an answer past the body limit");
        // Checked both ways: a 204 must count as success, and a 304 must not.
        velmora_fuzz::require(response->isSucceed() == (response->getResponseCode() >= 200 &&
                                                        response->getResponseCode() < 300),
                              "success that is no 2xx answer");
        done = true;
    });
    engine::HttpClient::getInstance()->send(request);
    request->release();
    // Real time, not the engine's virtual clock, because the socket traffic runs in real time. Ten
    // seconds leaves room for the 2 s connect and read limits.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < end) {
        // The completion is delivered on the engine thread, which is this one, so the loop has to
        // keep running frames while it waits.
        engine::Director::getInstance()->mainLoop(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    velmora_fuzz::require(done, "no completion within 10 s");
    return 0;
}
