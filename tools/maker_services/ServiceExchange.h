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
    // The account whose session token came in "Authorization: token T"; 0
    // without a valid one.
    int64_t caller = 0;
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

// 401: no valid session token; 403: the token's account may not do this.
ServiceAnswer unauthorised();
ServiceAnswer forbidden();

// The game these services serve: the app of the player ids that analytics
// and experiment requests name without an app of their own.
constexpr const char* kGameApp = "7213390";

// The most ids one call may name (a map, score or player-id lookup).
constexpr size_t kMaxIds = 5000;

// JSON nested deeper than this is refused (the parser runs without
// recursion, so any depth is safe to read).
constexpr unsigned kMaxJsonDepth = 64;

// The body as a JSON object; false for anything else, or nested too deep.
bool parseObject(const std::string& body, rapidjson::Document& out);
// A text member, or false when absent or not text.
bool textMember(const rapidjson::Value& object, const char* name, std::string& out);
// Any JSON document with the same depth check; false when it does not parse.
bool parseJson(const std::string& body, rapidjson::Document& out);
// A whole decimal number in int64 range, nothing else ("" and "12a" and
// "99999999999999999999" are not).
bool parseWholeNumber(const std::string& text, int64_t& out);

}  // namespace maker
