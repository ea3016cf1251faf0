#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/HttpRequest.h"
#include "services/HTTPMethod.h"

// What the web-API clients share when they hand a request to the engine's
// HTTP client.
namespace web_request {

// 1, 2 and 3 are POST, PUT and DELETE; every other value is GET.
engine::HttpRequest::Type typeFor(HTTPMethod method);
// The bytes sent: none for GET or a null body; with length 0 the text up to
// its terminating NUL, else exactly length bytes.
std::string bodyFor(HTTPMethod method, const char* data, size_t length);

// Builds and sends one request; `onAnswer` runs on the engine thread on a
// later frame. `userData` travels with the request.
void send(const std::string& url, engine::HttpRequest::Type type, const std::string& body,
          const std::vector<std::string>& headers, const std::string& tag,
          engine::HttpRequest::Callback onAnswer, void* userData = nullptr);

}  // namespace web_request
