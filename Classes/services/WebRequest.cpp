/*
 * Maps a method and its data to the engine's request type and body, then builds the request and
 * hands it to the HTTP client.
 */
#include "services/WebRequest.h"

#include <cstring>

#include "engine/platform/HttpClient.h"

namespace web_request {

engine::HttpRequest::Type typeFor(HTTPMethod method) {
    switch (static_cast<int>(method)) {
        case 1: return engine::HttpRequest::Type::POST;
        case 2: return engine::HttpRequest::Type::PUT;
        case 3: return engine::HttpRequest::Type::DELETE;
        default: return engine::HttpRequest::Type::GET;
    }
}

std::string bodyFor(HTTPMethod method, const char* data, size_t length) {
    // GET is decided through typeFor, so an unknown method value, which maps to GET, sends no body
    // either.
    if (data == nullptr || typeFor(method) == engine::HttpRequest::Type::GET) return {};
    // With length 0, "abc" gives three bytes; binary data holding a NUL needs its real length.
    return std::string(data, length == 0 ? std::strlen(data) : length);
}

void send(const std::string& url, engine::HttpRequest::Type type, const std::string& body,
          const std::vector<std::string>& headers, const std::string& tag,
          engine::HttpRequest::Callback onAnswer, void* userData) {
    auto* request = new engine::HttpRequest();
    request->setUrl(url);
    request->setRequestType(type);
    request->setHeaders(headers);
    request->setTag(tag);
    if (!body.empty()) request->setRequestData(body.data(), body.size());
    request->setUserData(userData);
    request->setResponseCallback(std::move(onAnswer));
    engine::HttpClient::getInstance()->send(request);
    // Drops the reference held since new; from here the request lives only as long as something
    // else holds it.
    request->release();
}

}  // namespace web_request
