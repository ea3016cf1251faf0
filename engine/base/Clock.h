#pragma once

#include <cstdint>

namespace engine {

// The one seam for time. In real mode the answers come from the system; in
// virtual mode (tests, tools, the headless host) they are set and advanced by
// hand, and the director advances them with every frame it runs.
class Clock {
public:
    // Seconds since the Unix epoch (what the game stores and sends).
    static double wallSeconds();
    // Milliseconds on a monotonic clock (performance timers, tap timing).
    static int64_t monotonicMillis();
    // Processor time in seconds, as clock() / CLOCKS_PER_SEC.
    static double processorSeconds();

    // Switches to virtual time starting at the given wall time; the monotonic
    // and processor clocks start at 0.
    static void useVirtual(double wallStart = 1767225600.0 /* 2026-01-01 */);
    static void useReal();
    static bool isVirtual();

    // Virtual mode only: moves all three clocks forward.
    static void advance(double seconds);
    static void setWallSeconds(double seconds);
    static void setMonotonicMillis(int64_t millis);
};

}  // namespace engine
