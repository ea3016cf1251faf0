#include "engine/base/Random.h"

#include <atomic>
#include <mutex>

namespace engine {

namespace {

// POSIX: X(n+1) = (a X(n) + c) mod 2^48, a = 0x5DEECE66D, c = 0xB.
constexpr uint64_t kA = 0x5DEECE66DULL;
constexpr uint64_t kC = 0xBULL;
constexpr uint64_t kMask = (1ULL << 48) - 1;

// One atomic word instead of a mutex: the game draws many times a move, and
// each draw is still one indivisible step of the shared sequence.
struct Lcg48 {
    // The POSIX initial state when srand48 was never called.
    std::atomic<uint64_t> x{0x1234ABCD330EULL};
    uint64_t next() {
        uint64_t cur = x.load(std::memory_order_relaxed);
        uint64_t n;
        do {
            n = (kA * cur + kC) & kMask;
        } while (!x.compare_exchange_weak(cur, n, std::memory_order_relaxed));
        return n;
    }
};

// Constant-initialised (no guard on each draw, ready before any static
// constructor runs).
Lcg48 g_lcg;

Lcg48& lcg() { return g_lcg; }

struct SharedMt {
    std::mutex mutex;
    std::mt19937 engine{std::random_device{}()};
};

SharedMt& sharedMt() {
    static SharedMt s;
    return s;
}

}  // namespace

void Random::srand48(long seed) {
    lcg().x.store(((static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16) | 0x330EULL) & kMask);
}

long Random::lrand48() {
    return static_cast<long>(lcg().next() >> 17);
}

long Random::mrand48() {
    return static_cast<long>(static_cast<int32_t>(static_cast<uint32_t>(lcg().next() >> 16)));
}

double Random::drand48() {
    return static_cast<double>(lcg().next()) / static_cast<double>(1ULL << 48);
}

std::mt19937& Random::mt() { return sharedMt().engine; }

void Random::seedMt(uint32_t seed) {
    SharedMt& s = sharedMt();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.engine.seed(seed);
}

void Random::seedAll(uint32_t seed) {
    srand48(static_cast<long>(seed));
    seedMt(seed);
}

}  // namespace engine
