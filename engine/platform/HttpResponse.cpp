/*
 * Keeps the request alive as long as its response by retaining it on construction and releasing it
 * on destruction, and maps request types to names.
 */
#include "engine/platform/HttpResponse.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {
    if (request_) request_->retain();
}

HttpResponse::~HttpResponse() {
    if (request_) request_->release();
}

const char* HttpRequest::typeName(Type type) {
    switch (type) {
        case Type::GET: return "GET";
        case Type::POST: return "POST";
        case Type::PUT: return "PUT";
        case Type::DELETE: return "DELETE";
        default: return "UNKNOWN";
    }
}

}  // namespace engine
