#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one seam for randomness. The game's draws use the POSIX lrand48 family
// (implemented here bit for bit, so one seed gives one sequence everywhere) and
// one shared 32-bit Mersenne Twister, seeded once from the random device unless
// a test seeds it.
class Random {
public:
    // lrand48 family over one shared 48-bit state.
    static void srand48(long seed);
    static long lrand48();   // [0, 2^31)
    static long mrand48();   // [-2^31, 2^31)
    static double drand48(); // [0, 1)

    // The shared Mersenne Twister.
    static std::mt19937& mt();
    static void seedMt(uint32_t seed);

    // Seeds both generators (tests: one call gives a fully repeatable run).
    static void seedAll(uint32_t seed);
};

}  // namespace engine
