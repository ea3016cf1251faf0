#pragma once

#include <functional>
#include <string>

// One maker-API request's answer route: exactly one of the two functions is
// called, with the answer body and the custom data handed back unchanged.
struct QAPICallback {
    using Function = std::function<void(const std::string& body, const std::string& customData)>;

    Function success;
    Function failure;
    std::string customData;
};
