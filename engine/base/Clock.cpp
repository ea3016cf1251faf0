#include "engine/base/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {

namespace {

// A spin lock, not a mutex: the director takes it every frame, each hold is a
// few loads and stores, and nobody waits on it in practice.
class SpinLock {
public:
    void lock() {
        while (busy_.test_and_set(std::memory_order_acquire)) {
        }
    }
    void unlock() { busy_.clear(std::memory_order_release); }

private:
    std::atomic_flag busy_ = ATOMIC_FLAG_INIT;
};

struct VirtualTime {
    SpinLock mutex;
    bool active = false;
    // Wall time is kept as a base plus the elapsed seconds so that thousands
    // of 1/60 s steps do not lose precision against an epoch-sized value.
    double wallBase = 0.0;
    double monotonic = 0.0;  // seconds, also the elapsed time
    double processor = 0.0;
};

VirtualTime& vt() {
    static VirtualTime v;
    return v;
}

}  // namespace

double Clock::wallSeconds() {
    VirtualTime& v = vt();
    {
        std::lock_guard<SpinLock> lock(v.mutex);
        if (v.active) return v.wallBase + v.monotonic;
    }
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::monotonicMillis() {
    VirtualTime& v = vt();
    {
        std::lock_guard<SpinLock> lock(v.mutex);
        // Rounded to the nearest millisecond so that 1/60 s frames add up exactly.
        if (v.active) return static_cast<int64_t>(v.monotonic * 1000.0 + 0.5);
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

double Clock::processorSeconds() {
    VirtualTime& v = vt();
    {
        std::lock_guard<SpinLock> lock(v.mutex);
        if (v.active) return v.processor;
    }
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

void Clock::useVirtual(double wallStart) {
    VirtualTime& v = vt();
    std::lock_guard<SpinLock> lock(v.mutex);
    v.active = true;
    v.wallBase = wallStart;
    v.monotonic = 0.0;
    v.processor = 0.0;
}

void Clock::useReal() {
    VirtualTime& v = vt();
    std::lock_guard<SpinLock> lock(v.mutex);
    v.active = false;
}

bool Clock::isVirtual() {
    VirtualTime& v = vt();
    std::lock_guard<SpinLock> lock(v.mutex);
    return v.active;
}

void Clock::advance(double seconds) {
    VirtualTime& v = vt();
    std::lock_guard<SpinLock> lock(v.mutex);
    if (!v.active || seconds <= 0) return;
    v.monotonic += seconds;
    v.processor += seconds;
}

void Clock::setWallSeconds(double seconds) {
    VirtualTime& v = vt();
    std::lock_guard<SpinLock> lock(v.mutex);
    if (v.active) v.wallBase = seconds - v.monotonic;
}

void Clock::setMonotonicMillis(int64_t millis) {
    VirtualTime& v = vt();
    std::lock_guard<SpinLock> lock(v.mutex);
    if (!v.active) return;
    double wall = v.wallBase + v.monotonic;
    v.monotonic = static_cast<double>(millis) / 1000.0;
    v.wallBase = wall - v.monotonic;
}

}  // namespace engine
