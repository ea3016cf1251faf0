#pragma once

#include <string>

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// An older request helper kept beside QAPI; nothing in the game calls it.
class HttpUtils {
public:
    using Function = void (*)(std::string text);

    static HttpUtils* getInstance();

    // GET and POST answer fn with the "data" member of a JSON object whose
    // "status" is true.
    void GET(const std::string& url, Function fn);
    void POST(const std::string& url, Function fn, const std::string& data);
    // Answers fn with the body on 200, with "Error" otherwise.
    void postAuthCalls(const std::string& url, Function fn, const std::string& data);

private:
    HttpUtils() = default;
    static void onStatusAnswer(engine::HttpResponse* response, Function fn);
    static void onAuthAnswer(engine::HttpResponse* response, Function fn);
};
