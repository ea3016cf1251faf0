#pragma once

#include <functional>
#include <string>

// One gateway request's answer route, as QAPICallback is for the maker API.
struct AWSCallback {
    using Function = std::function<void(const std::string& body, const std::string& customData)>;

    Function success;
    Function failure;
    std::string customData;
};
