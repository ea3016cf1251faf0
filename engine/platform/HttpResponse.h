#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/platform/HttpRequest.h"

namespace engine {

// The outcome of one request, handed to its callback on the engine thread.
class HttpResponse : public Ref {
public:
    // The status code when no HTTP answer came (refused, dropped, time-out,
    // malformed answer, bad URL).
    static constexpr long kNoAnswer = -1;

    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }

    // True when an HTTP answer arrived with a 2xx status.
    bool isSucceed() const { return succeed_; }
    long getResponseCode() const { return responseCode_; }
    // The body bytes as received.
    std::vector<char>* getResponseData() { return &responseData_; }
    std::string getResponseDataString() const {
        return std::string(responseData_.begin(), responseData_.end());
    }
    // Answer header lines as received (status line first), without CR LF.
    const std::vector<std::string>& getResponseHeaders() const { return responseHeaders_; }
    // What went wrong when there was no answer (empty otherwise).
    const std::string& getErrorBuffer() const { return errorBuffer_; }

    // Set by the client.
    void setSucceed(bool v) { succeed_ = v; }
    void setResponseCode(long code) { responseCode_ = code; }
    void setResponseData(std::vector<char> data) { responseData_ = std::move(data); }
    void setResponseHeaders(std::vector<std::string> lines) { responseHeaders_ = std::move(lines); }
    void setErrorBuffer(const std::string& text) { errorBuffer_ = text; }

private:
    HttpRequest* request_;
    bool succeed_ = false;
    long responseCode_ = kNoAnswer;
    std::vector<char> responseData_;
    std::vector<std::string> responseHeaders_;
    std::string errorBuffer_;
};

}  // namespace engine
