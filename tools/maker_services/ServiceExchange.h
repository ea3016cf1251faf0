#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

namespace maker {

// One request as the routes see it.
struct ServiceRequest {
    std::string method;
    std::string path;  // as sent, query excluded
    std::string body;
    std::map<std::string, std::string> query;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::string> captures;  // the route pattern's groups
    std::string header(const std::string& name) const;  // first of that name, any case
};

struct ServiceAnswer {
    int status = 200;
    std::string body;
};

// Wall-clock seconds for stamps and token expiry; tests may set their own.
class ServiceClock {
public:
    int64_t now() const;
    void set(std::function<int64_t()> source);  // empty: the system clock

private:
    mutable std::mutex mutex_;
    std::function<int64_t()> source_;
};

// Answers of the shape every route shares.
ServiceAnswer jsonAnswer(int status, std::string body);
// {"error": {"message": text}}
ServiceAnswer errorAnswer(int status, const std::string& message);

// The body as a JSON object; false for anything else.
bool parseObject(const std::string& body, rapidjson::Document& out);
// A text member, or false when absent or not text.
bool textMember(const rapidjson::Value& object, const char* name, std::string& out);

}  // namespace maker
