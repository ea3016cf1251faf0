#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The engine's printf-style debug log. It has no levels; callers prefix their
// area ("LogAuth: ", "Progress: ").
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Test and tool access to what was logged. Lines are kept in memory (up to a
// bound) and echoed to stderr unless echo is switched off.
class LogCapture {
public:
    static std::vector<std::string> lines();
    static void clear();
    static bool contains(const std::string& fragment);
    static size_t count(const std::string& fragment);
    static void setEcho(bool echo);
    // Optional extra sink (the host tool prints lines as they come).
    static void setSink(std::function<void(const std::string&)> sink);
};

}  // namespace engine
