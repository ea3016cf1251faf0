/*
 * Checks sameOrigin on pairs of URLs: scheme, host and port must agree, while path and query play
 * no part.
 */
#include "services/UrlOrigin.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlOriginTest, SchemeHostAndPortDecide) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"https://api.example.com/", "https://api.example.com/auth/issueToken", true},
        {"https://api.example.com/", "https://API.Example.com:443/x", true},
        {"http://h:80/", "http://h/x", true},
        {"https://api.example.com/", "http://api.example.com/", false},
        {"https://api.example.com/", "https://api.example.com:8443/", false},
        {"https://api.example.com/", "https://api.example.com.evil.net/", false},
        {"https://api.example.com/", "https://evil.net/?https://api.example.com/", false},
        {"https://api.example.com/", "https://user@evil.net/", false},
        {"https://api.example.com/", "not a url", false},
        {"not a url", "not a url", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlOrigin::sameOrigin(c.a, c.b), c.same) << c.a << " vs " << c.b;
    }
}

}  // namespace
