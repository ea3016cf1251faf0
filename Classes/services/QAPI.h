#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "services/HTTPMethod.h"
#include "services/QAPICallback.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class AuthManager;

// The client of the maker's web API: one request per call through the
// engine's HTTP client, with the standard headers; the answer's status picks
// the callback function. Nothing is retried, queued or timed out here.
class QAPI {
public:
    static QAPI* getInstance();

    // Sends one request and returns at once; the answer always arrives on a
    // later frame (a URL that does not parse included). `data` is the body
    // (null: none); with `length` 0 it runs to its terminating NUL. GET sends
    // no body. The session token goes only to the host of GameConfig::QAPI_URL.
    void request(const std::string& url, const QAPICallback& callback, HTTPMethod method,
                 const char* data, size_t length, const std::vector<std::string>& extraHeaders);

    // 200 and 201 call the success function; anything else is counted in
    // analytics and calls the failure function.
    void onRequestComplete(engine::HttpClient* client, engine::HttpResponse* response);

    // The header lines a request to `url` carries, in the order sent.
    static std::vector<std::string> headersFor(const std::string& url,
                                               const std::vector<std::string>& extraHeaders);

private:
    QAPI();
    AuthManager* m_authManager = nullptr;
};
