/*
 * Lets libcurl parse a URL once, in the constructor, and keeps its scheme, host and port in lower
 * case so that comparison is plain text equality.
 */
#include "services/UrlOrigin.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace {

std::string part(CURLU* handle, CURLUPart which, unsigned int flags) {
    char* value = nullptr;
    // A missing part comes back as an empty text, which leaves the origin invalid.
    if (curl_url_get(handle, which, &value, flags) != CURLUE_OK || value == nullptr) return {};
    std::string text(value);
    curl_free(value);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

UrlOrigin::UrlOrigin(const std::string& url) {
    CURLU* handle = curl_url();
    if (handle == nullptr) return;
    if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        scheme_ = part(handle, CURLUPART_SCHEME, 0);
        host_ = part(handle, CURLUPART_HOST, 0);
        port_ = part(handle, CURLUPART_PORT, CURLU_DEFAULT_PORT);
        valid_ = !scheme_.empty() && !host_.empty() && !port_.empty();
    }
    curl_url_cleanup(handle);
}

bool UrlOrigin::operator==(const UrlOrigin& other) const {
    // Two URLs that both fail to parse are still unequal, although their empty fields match.
    return valid_ && other.valid_ && scheme_ == other.scheme_ && host_ == other.host_ &&
           port_ == other.port_;
}
