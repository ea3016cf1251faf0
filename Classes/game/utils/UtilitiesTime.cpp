// Utilities: wall-clock and monotonic time helpers.
#include "game/utils/Utilities.h"

#include <ctime>

#include "engine/base/Clock.h"

namespace {

// Monotonic launch time in nanoseconds, reset on every foreground entry.
int64_t gAppLaunchNanos = 0;

double nowSeconds() { return engine::Clock::wallSeconds(); }

// Uses localtime_r, which fills the caller's struct instead of a shared one, and returns false
// when the time cannot be converted.
bool toLocal(long timestamp, std::tm& out) {
    std::time_t t = static_cast<std::time_t>(timestamp);
    return localtime_r(&t, &out) != nullptr;
}

std::string formatLocal(long timestamp, const char* format) {
    std::tm local{};
    if (!toLocal(timestamp, local)) return "";
    // The longest format used here needs 19 characters plus the NUL. strftime returns 0 if the
    // text does not fit, which gives an empty string.
    char buffer[30];
    size_t n = std::strftime(buffer, sizeof buffer, format, &local);
    return std::string(buffer, n);
}

}  // namespace

// Must run before getTimeSinceAppLaunchMS, which otherwise measures from zero.
void Utilities::InitStatic() { gAppLaunchNanos = engine::Clock::monotonicMillis() * 1000000LL; }

long long Utilities::getTimeSinceAppLaunchMS() {
    int64_t nowNanos = engine::Clock::monotonicMillis() * 1000000LL;
    return (nowNanos - gAppLaunchNanos) / 1000000LL;
}

double Utilities::timeSince(long start) { return nowSeconds() - double(start); }

double Utilities::timeSince(long end, long start) { return double(end) - double(start); }

// Negative once end has passed.
double Utilities::timeTill(long end) { return double(end) - nowSeconds(); }

// Distance from now in either direction: at 1000, both 900 and 1100 give 100.
double Utilities::timeDiff(long t) {
    return double(t) <= nowSeconds() ? timeSince(t) : timeTill(t);
}

// Day of the month in local time, 1 to 31, or 0 if the conversion fails.
int Utilities::dateFromTimestamp(long timestamp) {
    std::tm local{};
    if (!toLocal(timestamp, local)) return 0;
    return local.tm_mday;
}

std::string Utilities::timeStampToHReadble(long timestamp) {
    return formatLocal(timestamp, "%d-%m-%Y\n%H:%M:%S");
}

std::string Utilities::getCurrentFullDate() {
    return formatLocal(static_cast<long>(nowSeconds()), "%d-%m-%Y");
}
