/*
 * Turns one call into one HTTP request and routes the answer back to the caller's pair of
 * functions. request() copies the route to the heap, builds the headers and passes both to
 * web_request::send. The completion lambda hands the answer to onRequestComplete, which takes the
 * route from the request's user data and picks a function by status code.
 */
#include "services/QAPI.h"

#include <memory>

#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpResponse.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "services/AuthManager.h"
#include "services/StatsManager.h"
#include "services/UrlOrigin.h"
#include "services/WebRequest.h"

namespace {
constexpr const char kTag[] = "POST Request";
}

QAPI* QAPI::getInstance() {
    static QAPI* instance = new QAPI();
    return instance;
}

QAPI::QAPI() : m_authManager(AuthManager::getInstance()) {}

std::vector<std::string> QAPI::headersFor(const std::string& url,
                                          const std::vector<std::string>& extraHeaders) {
    std::vector<std::string> headers;
    headers.push_back("app-id: " + std::to_string(GameConfig::Q_GAME_ID));
    headers.push_back("Content-Type: application/json");
    headers.insert(headers.end(), extraHeaders.begin(), extraHeaders.end());
    Player* player = GameManager::getInstance()->getPlayer();
    // The session is the maker API's alone: another host never sees it.
    if (player != nullptr && player->isPlayerRegistered() &&
        UrlOrigin::sameOrigin(url, GameConfig::QAPI_URL)) {
        headers.push_back("Authorization: token " + player->getSessionToken());
    }
    return headers;
}

void QAPI::request(const std::string& url, const QAPICallback& callback, HTTPMethod method,
                   const char* data, size_t length,
                   const std::vector<std::string>& extraHeaders) {
    // The request's own copy of the route, freed with the request once the
    // answer has been dispatched.
    auto route = std::make_shared<QAPICallback>(callback);
    // The lambda's captured shared_ptr keeps the route alive, while the raw pointer passed last is
    // what onRequestComplete reads back. Without the capture that pointer would dangle as soon as
    // this method returns.
    web_request::send(
        url, web_request::typeFor(method), web_request::bodyFor(method, data, length),
        headersFor(url, extraHeaders), kTag,
        [route](engine::HttpClient* client, engine::HttpResponse* response) {
            QAPI::getInstance()->onRequestComplete(client, response);
        },
        route.get());
}

void QAPI::onRequestComplete(engine::HttpClient*, engine::HttpResponse* response) {
    if (response == nullptr || response->getHttpRequest() == nullptr) return;
    auto* route = static_cast<QAPICallback*>(response->getHttpRequest()->getUserData());
    if (route == nullptr) return;
    long code = response->getResponseCode();
    std::string body = response->getResponseDataString();
    // Other 2xx codes take the failure path too: a 204 is counted in analytics and goes to
    // route->failure. Calling an empty std::function throws, hence the test before each call.
    if (code == 200 || code == 201) {
        if (route->success) route->success(body, route->customData);
        return;
    }
    StatsManager::count("error_log", "qapi_failure", "", "", "", "", 1, "", "", 1);
    if (route->failure) route->failure(body, route->customData);
}
