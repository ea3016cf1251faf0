#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

// One HTTP request. Build it, hand it to HttpClient::send (the client keeps
// its own reference until the completion has run) and release yours.
class HttpRequest : public Ref {
public:
    enum class Type { GET, POST, PUT, DELETE, UNKNOWN };
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    HttpRequest() = default;

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    static const char* typeName(Type type);

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }

    // The body: exactly `length` bytes (which may hold NULs).
    void setRequestData(const char* data, size_t length) {
        data_.assign(data ? data : "", data ? length : 0);
    }
    const std::string& getRequestData() const { return data_; }
    size_t getRequestDataSize() const { return data_.size(); }

    // Complete header lines ("Name: value"), sent in this order, duplicates kept.
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    void addHeader(const std::string& line) { headers_.push_back(line); }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

    void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
    const Callback& getResponseCallback() const { return callback_; }

    // Not owned; handed back unchanged with the response.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

private:
    Type type_ = Type::UNKNOWN;
    std::string url_;
    std::string data_;
    std::vector<std::string> headers_;
    std::string tag_;
    Callback callback_;
    void* userData_ = nullptr;
};

}  // namespace engine
