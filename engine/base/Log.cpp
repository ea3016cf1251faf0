#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>

namespace engine {

namespace {

constexpr size_t kMaxKeptLines = 20000;

struct LogState {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool echo = false;
    std::function<void(const std::string&)> sink;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void log(const char* format, ...) {
    std::string line;
    if (!std::strchr(format, '%')) {
        // Nothing to format: the text is the line (what vsnprintf would give).
        line = format;
    } else {
        char stackBuf[1024];
        va_list args;
        va_start(args, format);
        va_list copy;
        va_copy(copy, args);
        int n = std::vsnprintf(stackBuf, sizeof stackBuf, format, args);
        va_end(args);
        if (n < 0) {
            line = format;
        } else if (static_cast<size_t>(n) < sizeof stackBuf) {
            line.assign(stackBuf, static_cast<size_t>(n));
        } else {
            line.resize(static_cast<size_t>(n) + 1);
            std::vsnprintf(line.data(), line.size(), format, copy);
            line.resize(static_cast<size_t>(n));
        }
        va_end(copy);
    }

    std::function<void(const std::string&)> sink;
    {
        LogState& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
        if (s.sink) {
            sink = s.sink;
            s.lines.push_back(line);
        } else {
            s.lines.push_back(std::move(line));
        }
        if (s.lines.size() > kMaxKeptLines) s.lines.pop_front();
    }
    if (sink) sink(line);
}

std::vector<std::string> LogCapture::lines() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return {s.lines.begin(), s.lines.end()};
}

void LogCapture::clear() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lines.clear();
}

size_t LogCapture::count(const std::string& fragment) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    size_t n = 0;
    for (const auto& l : s.lines)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

bool LogCapture::contains(const std::string& fragment) { return count(fragment) > 0; }

void LogCapture::setEcho(bool echo) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.echo = echo;
}

void LogCapture::setSink(std::function<void(const std::string&)> sink) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sink = std::move(sink);
}

}  // namespace engine
