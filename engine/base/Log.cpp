/*
 * Formats a log line, keeps it in a bounded in-memory store and passes it on to stderr and a sink
 * when those are set. Writers and the LogCapture readers share one state behind one mutex, so a
 * reader sees whole lines, oldest first. The sink runs after the mutex is released.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace engine {

namespace {

constexpr size_t kMaxKeptLines = 20000;

// The kept lines: the oldest at `first` (0 until the bound is reached, then a
// ring). Clearing keeps the slots, so a line written later reuses a slot's
// storage instead of allocating its own.
class KeptLines {
public:
    const std::string& add(const char* text, size_t length) {
        std::string* slot;
        if (used_ < kMaxKeptLines) {
            if (used_ == slots_.size()) slots_.emplace_back();
            slot = &slots_[used_++];
        } else {
            slot = &slots_[first_];
            first_ = (first_ + 1) % kMaxKeptLines;
        }
        slot->assign(text, length);
        return *slot;
    }
    template <typename Fn>
    void forEach(Fn fn) const {
        // The modulo wraps past the last slot: with first_ at 1, the newest line (i = 19999) is in
        // slot 0.
        for (size_t i = 0; i < used_; ++i) fn(slots_[(first_ + i) % kMaxKeptLines]);
    }
    size_t size() const { return used_; }
    void clear() {
        first_ = 0;
        used_ = 0;
    }

private:
    std::vector<std::string> slots_;
    size_t first_ = 0;
    size_t used_ = 0;
};

struct LogState {
    std::mutex mutex;
    KeptLines lines;
    // Off until setEcho(true) is called.
    bool echo = false;
    std::function<void(const std::string&)> sink;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void log(const char* format, ...) {
    char stackBuf[1024];
    std::string longLine;  // only for a line longer than the stack buffer
    const char* text = format;
    size_t length = 0;
    if (!std::strchr(format, '%')) {
        // Nothing to format: the text is the line (what vsnprintf would give).
        length = std::strlen(format);
    } else {
        va_list args;
        va_start(args, format);
        // The first vsnprintf uses up args, so a second pass over a long line needs its own copy.
        va_list copy;
        va_copy(copy, args);
        int n = std::vsnprintf(stackBuf, sizeof stackBuf, format, args);
        va_end(args);
        // On a formatting error, text still points at the raw format, which is logged instead.
        if (n < 0) {
            length = std::strlen(format);
        } else if (static_cast<size_t>(n) < sizeof stackBuf) {
            text = stackBuf;
            length = static_cast<size_t>(n);
        } else {
            // n leaves out the terminator, so 1023 characters still fit the stack buffer and 1024
            // come here. The extra byte for the terminator is trimmed off afterwards.
            longLine.resize(static_cast<size_t>(n) + 1);
            std::vsnprintf(longLine.data(), longLine.size(), format, copy);
            longLine.resize(static_cast<size_t>(n));
            text = longLine.data();
            length = longLine.size();
        }
        va_end(copy);
    }

    // Both are copied under the lock, since another thread may replace the sink or overwrite the
    // slot before the call below. The mutex is not recursive, so calling the sink unlocked lets it
    // use LogCapture without deadlock.
    std::function<void(const std::string&)> sink;
    std::string forSink;
    {
        LogState& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        const std::string& line = s.lines.add(text, length);
        if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
        if (s.sink) {
            sink = s.sink;
            forSink = line;
        }
    }
    if (sink) sink(forSink);
}

std::vector<std::string> LogCapture::lines() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<std::string> out;
    out.reserve(s.lines.size());
    s.lines.forEach([&out](const std::string& l) { out.push_back(l); });
    return out;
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
    // Counts matching lines, not occurrences: a line holding the fragment twice adds one.
    s.lines.forEach([&](const std::string& l) {
        if (l.find(fragment) != std::string::npos) ++n;
    });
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
