// A process that ends with a request in flight. Its answer is held back
// until the engine's queue is gone; if the HTTP client's worker were still
// running then, it would take the answer and post its completion into the
// destroyed queue. The process end must stop the worker first: the held
// connection is found closed. Exit code 0 when it was, 1 when the worker
// still took the answer, 2 when the set-up failed.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/EngineThread.h"
#include "engine/platform/HttpClient.h"

namespace {

int gListener = -1;
int gConnection = -1;

void fail(const char* why) {
    std::fprintf(stderr, "http_client_exit: %s\n", why);
    std::fflush(stderr);
    _exit(2);
}

// Runs after every later-registered handler and static destructor, the
// engine queue's among them.
void checkTheHeldConnection() {
    pollfd p{gConnection, POLLIN, 0};
    char byte;
    // Closed by the client: readable, with nothing left to read.
    if (::poll(&p, 1, 0) == 1 && ::recv(gConnection, &byte, 1, MSG_DONTWAIT) == 0) _exit(0);
    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
    ::send(gConnection, answer.data(), answer.size(), MSG_NOSIGNAL);
    std::fprintf(stderr, "http_client_exit: the worker still ran after the engine queue was gone\n");
    std::fflush(stderr);
    _exit(1);
}

int listenOnLoopback() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 1) != 0)
        fail("cannot listen");
    return fd;
}

int portOf(int fd) {
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}

// Accepts the worker's connection and reads its request's headers.
int acceptRequest(int listener) {
    pollfd p{listener, POLLIN, 0};
    if (::poll(&p, 1, 20000) != 1) fail("no connection from the worker");
    int fd = ::accept(listener, nullptr, nullptr);
    std::string request;
    char buf[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd r{fd, POLLIN, 0};
        if (::poll(&r, 1, 20000) != 1) fail("no request from the worker");
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) fail("the request broke off");
        request.append(buf, static_cast<size_t>(n));
    }
    return fd;
}

}  // namespace

int main() {
    // First of all, so that it runs last.
    std::atexit(checkTheHeldConnection);
    engine::EngineThread::markCurrent();
    gListener = listenOnLoopback();
    auto* request = new engine::HttpRequest();
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setUrl("http://127.0.0.1:" + std::to_string(portOf(gListener)) + "/held");
    request->setResponseCallback([](engine::HttpClient*, engine::HttpResponse*) {});
    engine::HttpClient::getInstance()->setTimeoutForRead(60);
    engine::HttpClient::getInstance()->send(request);
    request->release();
    gConnection = acceptRequest(gListener);
    return 0;  // the exchange is under way
}
