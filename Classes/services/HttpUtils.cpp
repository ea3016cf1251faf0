/*
 * Sends requests through web_request and reduces each answer to one string for a plain function
 * pointer. GET and POST judge the answer by its JSON content and do not look at the HTTP code,
 * while postAuthCalls judges by the code alone. The lambdas capture the pointer by value, so it
 * stays usable after the sending method has returned.
 */
#include "services/HttpUtils.h"

#include "engine/base/Log.h"
#include "engine/platform/HttpResponse.h"
#include "game/core/GameConfig.h"
#include "services/QAPIHelper.h"
#include "services/WebRequest.h"

using engine::HttpRequest;

HttpUtils* HttpUtils::getInstance() {
    // Created on the first call and not deleted here, so the pointer can be kept.
    static HttpUtils* instance = new HttpUtils();
    return instance;
}

void HttpUtils::GET(const std::string& url, Function fn) {
    web_request::send(url, HttpRequest::Type::GET, "",
                      {"Content-Type: application/json; charset=utf-8"}, "GET Request",
                      [fn](engine::HttpClient*, engine::HttpResponse* r) { onStatusAnswer(r, fn); });
}

void HttpUtils::POST(const std::string& url, Function fn, const std::string& data) {
    web_request::send(url, HttpRequest::Type::POST, data,
                      {"app-id: " + std::to_string(GameConfig::Q_GAME_ID), "auth-type: app",
                       "Content-Type: application/json"},
                      "POST Request",
                      [fn](engine::HttpClient*, engine::HttpResponse* r) { onStatusAnswer(r, fn); });
}

void HttpUtils::postAuthCalls(const std::string& url, Function fn, const std::string& data) {
    web_request::send(url, HttpRequest::Type::POST, data,
                      {"app-id: " + std::to_string(GameConfig::Q_GAME_ID),
                       "Content-Type: application/json"},
                      "POST Request",
                      [fn](engine::HttpClient*, engine::HttpResponse* r) { onAuthAnswer(r, fn); });
}

void HttpUtils::onStatusAnswer(engine::HttpResponse* response, Function fn) {
    rapidjson::Document doc = QAPIHelper::stringToJson(response->getResponseDataString());
    if (doc.IsObject()) {
        auto status = doc.FindMember("status");
        // Only the JSON literal true passes; a status of 1 or "true" ends in the log line below,
        // and fn is then not called at all.
        if (status != doc.MemberEnd() && status->value.IsTrue()) {
            auto data = doc.FindMember("data");
            std::string text;
            if (data != doc.MemberEnd()) {
                // A string is passed on without its JSON quotes and anything else as JSON text, so
                // "ok" arrives as ok; without a "data" member fn gets an empty text.
                text = data->value.IsString()
                           ? std::string(data->value.GetString(), data->value.GetStringLength())
                           : QAPIHelper::jsonToString(data->value);
            }
            if (fn) fn(text);
            return;
        }
    }
    engine::log("HTTP Response is not a valid json format");
}

void HttpUtils::onAuthAnswer(engine::HttpResponse* response, Function fn) {
    if (!fn) return;
    // Success is exactly 200: a 201 also becomes "Error", and its body is dropped.
    fn(response->getResponseCode() == 200 ? response->getResponseDataString() : "Error");
}
