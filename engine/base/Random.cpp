#include "engine/base/Random.h"

#include <mutex>

namespace engine {

namespace {

// POSIX: X(n+1) = (a X(n) + c) mod 2^48, a = 0x5DEECE66D, c = 0xB.
constexpr uint64_t kA = 0x5DEECE66DULL;
constexpr uint64_t kC = 0xBULL;
constexpr uint64_t kMask = (1ULL << 48) - 1;

struct Lcg48 {
    std::mutex mutex;
    // The POSIX initial state when srand48 was never called.
    uint64_t x = 0x1234ABCD330EULL;
    uint64_t next() {
        x = (kA * x + kC) & kMask;
        return x;
    }
};

Lcg48& lcg() {
    static Lcg48 s;
    return s;
}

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
    Lcg48& s = lcg();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.x = ((static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16) | 0x330EULL) & kMask;
}

long Random::lrand48() {
    Lcg48& s = lcg();
    std::lock_guard<std::mutex> lock(s.mutex);
    return static_cast<long>(s.next() >> 17);
}

long Random::mrand48() {
    Lcg48& s = lcg();
    std::lock_guard<std::mutex> lock(s.mutex);
    return static_cast<long>(static_cast<int32_t>(static_cast<uint32_t>(s.next() >> 16)));
}

double Random::drand48() {
    Lcg48& s = lcg();
    std::lock_guard<std::mutex> lock(s.mutex);
    return static_cast<double>(s.next()) / static_cast<double>(1ULL << 48);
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
