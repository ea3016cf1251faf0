#pragma once

#include <string>
#include <vector>

namespace engine {

// Priorities of the Android log.
enum AndroidLogPriority {
    ANDROID_LOG_UNKNOWN = 0,
    ANDROID_LOG_DEFAULT = 1,
    ANDROID_LOG_VERBOSE = 2,
    ANDROID_LOG_DEBUG = 3,
    ANDROID_LOG_INFO = 4,
    ANDROID_LOG_WARN = 5,
    ANDROID_LOG_ERROR = 6,
    ANDROID_LOG_FATAL = 7,
    ANDROID_LOG_SILENT = 8,
};

// The Android log stand-in: lines are kept (priority, tag, text) for tests,
// and echoed to stderr when the engine log echoes.
class AndroidLog {
public:
    struct Entry {
        int priority = 0;
        std::string tag;
        std::string text;
    };

    // printf-style, as __android_log_print; answers the characters written.
    static int print(int priority, const char* tag, const char* format, ...)
        __attribute__((format(printf, 3, 4)));
    static int write(int priority, const char* tag, const char* text);

    static std::vector<Entry> entries();
    // Entries under the tag whose text holds the fragment.
    static size_t count(const std::string& tag, const std::string& fragment);
    static bool contains(const std::string& tag, const std::string& fragment);
    static void clear();
};

}  // namespace engine
