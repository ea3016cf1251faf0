#pragma once

#include <string>

// The scheme, host and port of a URL, compared to decide where a credential
// may go. A URL that does not parse has no origin and matches nothing.
class UrlOrigin {
public:
    explicit UrlOrigin(const std::string& url);

    bool isValid() const { return valid_; }
    bool operator==(const UrlOrigin& other) const;
    bool operator!=(const UrlOrigin& other) const { return !(*this == other); }

    static bool sameOrigin(const std::string& a, const std::string& b) {
        return UrlOrigin(a) == UrlOrigin(b);
    }

private:
    bool valid_ = false;
    std::string scheme_;
    std::string host_;
    std::string port_;
};
