#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "services/AWSCallback.h"
#include "services/HTTPMethod.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class AuthManager;

// The API-gateway client: like QAPI, authorised by the gateway's key instead
// of the player's session, and successful only on status 200.
class AWS {
public:
    static AWS* getInstance();

    // The key goes only to the host of GameConfig::AWS_LINK.
    void request(const std::string& url, const AWSCallback& callback, HTTPMethod method,
                 const char* data, size_t length);
    void onRequestComplete(engine::HttpClient* client, engine::HttpResponse* response);

    static std::vector<std::string> headersFor(const std::string& url);

private:
    AWS();
    AuthManager* m_authManager = nullptr;
};
