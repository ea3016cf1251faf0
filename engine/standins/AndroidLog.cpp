/*
 * Keeps log lines in memory so that they can be read back and searched. print formats its
 * arguments and passes the text to write, which appends it to one shared queue; a mutex guards
 * that queue in the readers and in clear too.
 */
#include "engine/standins/AndroidLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>

namespace engine {

namespace {

constexpr size_t kMaxEntries = 10000;

struct State {
    std::mutex mutex;
    std::deque<AndroidLog::Entry> entries;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

int AndroidLog::write(int priority, const char* tag, const char* text) {
    Entry e;
    e.priority = priority;
    e.tag = tag ? tag : "";
    e.text = text ? text : "";
    int n = static_cast<int>(e.text.size());
    if (std::getenv("VELMORA_TEST_LOG") != nullptr)
        std::fprintf(stderr, "[android %d] %s: %s\n", priority, e.tag.c_str(), e.text.c_str());
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.entries.push_back(std::move(e));
    // The 10001st entry pushes out the oldest, so count and contains see only the latest 10000.
    if (s.entries.size() > kMaxEntries) s.entries.pop_front();
    return n;
}

int AndroidLog::print(int priority, const char* tag, const char* format, ...) {
    if (!format) return write(priority, tag, "");
    va_list args;
    va_start(args, format);
    va_list copy;
    // The first vsnprintf uses up args, so the second pass needs its own copy.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    if (n > 0) {
        // One extra byte holds the terminator: the text x=42 gives n of 4, a buffer of 5 and a
        // final size of 4.
        text.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(text.data(), text.size(), format, copy);
        text.resize(static_cast<size_t>(n));
    }
    va_end(copy);
    return write(priority, tag, text.c_str());
}

std::vector<AndroidLog::Entry> AndroidLog::entries() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return {s.entries.begin(), s.entries.end()};
}

size_t AndroidLog::count(const std::string& tag, const std::string& fragment) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    size_t n = 0;
    for (const auto& e : s.entries)
        if (e.tag == tag && e.text.find(fragment) != std::string::npos) ++n;
    return n;
}

bool AndroidLog::contains(const std::string& tag, const std::string& fragment) {
    // Takes no lock itself, because count locks the same non-recursive mutex.
    return count(tag, fragment) > 0;
}

void AndroidLog::clear() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.entries.clear();
}

}  // namespace engine
