#include "services/AWS.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpResponse.h"
#include "game/core/GameConfig.h"
#include "services/AuthManager.h"
#include "services/UrlOrigin.h"
#include "services/WebRequest.h"

namespace {
constexpr const char kTag[] = "POST Request";
}

AWS* AWS::getInstance() {
    static AWS* instance = new AWS();
    return instance;
}

AWS::AWS() : m_authManager(AuthManager::getInstance()) {}

std::vector<std::string> AWS::headersFor(const std::string& url) {
    std::vector<std::string> headers;
    headers.push_back("Content-Type: application/json");
    // The key is the gateway's alone.
    if (UrlOrigin::sameOrigin(url, GameConfig::AWS_LINK)) {
        headers.push_back("X-API-KEY: " + GameConfig::AWS_KEY);
    }
    return headers;
}

void AWS::request(const std::string& url, const AWSCallback& callback, HTTPMethod method,
                  const char* data, size_t length) {
    engine::log("[AWS] Making POST REQUEST to %s", url.c_str());
    auto route = std::make_shared<AWSCallback>(callback);
    web_request::send(
        url, web_request::typeFor(method), web_request::bodyFor(method, data, length),
        headersFor(url), kTag,
        [route](engine::HttpClient* client, engine::HttpResponse* response) {
            AWS::getInstance()->onRequestComplete(client, response);
        },
        route.get());
}

void AWS::onRequestComplete(engine::HttpClient*, engine::HttpResponse* response) {
    if (response == nullptr || response->getHttpRequest() == nullptr) return;
    auto* route = static_cast<AWSCallback*>(response->getHttpRequest()->getUserData());
    if (route == nullptr) return;
    std::string body = response->getResponseDataString();
    if (response->getResponseCode() == 200) {
        if (route->success) route->success(body, route->customData);
    } else if (route->failure) {
        route->failure(body, route->customData);
    }
}
