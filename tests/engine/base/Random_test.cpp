/*
 * Compares the engine's random draws with the C library's, then checks that a seed replays them
 * and that draws made on several threads lose none. The generators are reached through static
 * calls and shared by the threads, so each test seeds before it draws.
 */
#include <algorithm>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/base/Random.h"
#include "support/EngineTest.h"

namespace {

using velmora_test::EngineTest;
using RandomTest = EngineTest;

// Our lrand48 family must match the C library's bit for bit, so that a seed
// recorded on a device replays the same board here.
TEST_F(RandomTest, Lrand48FamilyMatchesTheCLibrary) {
    for (long seed : {0L, 1L, 42L, 123456789L, -7L}) {
        engine::Random::srand48(seed);
        ::srand48(seed);
        // In the C library these three calls step one shared state, so mixing them also catches a
        // draw that steps it too often or not at all.
        for (int i = 0; i < 50; ++i) {
            ASSERT_EQ(engine::Random::lrand48(), ::lrand48()) << "seed " << seed << " draw " << i;
            ASSERT_EQ(engine::Random::mrand48(), ::mrand48()) << "seed " << seed << " draw " << i;
            ASSERT_DOUBLE_EQ(engine::Random::drand48(), ::drand48()) << "seed " << seed;
        }
    }
}

TEST_F(RandomTest, SeedAllRepeatsBothGenerators) {
    engine::Random::seedAll(99);
    long a = engine::Random::lrand48();
    uint32_t m = engine::Random::mt()();
    engine::Random::seedAll(99);
    EXPECT_EQ(a, engine::Random::lrand48());
    EXPECT_EQ(m, engine::Random::mt()());
}

TEST_F(RandomTest, DrawsFromSeveralThreadsAreEachOneStepOfTheSequence) {
    constexpr int kThreads = 4, kDraws = 2000;
    engine::Random::srand48(7);
    std::vector<std::vector<long>> drawn(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&drawn, t] {
            // The outer vector got its size before the threads began and each thread appends to
            // its own inner one, so the generator is all they contend for.
            for (int i = 0; i < kDraws; ++i) drawn[static_cast<size_t>(t)].push_back(engine::Random::lrand48());
        });
    }
    for (auto& th : threads) th.join();
    std::vector<long> together;
    for (const auto& d : drawn) together.insert(together.end(), d.begin(), d.end());
    // The same seed drawn on one thread gives the 4 * 2000 = 8000 values to expect.
    engine::Random::srand48(7);
    std::vector<long> alone;
    for (int i = 0; i < kThreads * kDraws; ++i) alone.push_back(engine::Random::lrand48());
    // No draw lost or repeated: the same values, whatever the interleaving.
    std::sort(together.begin(), together.end());
    std::sort(alone.begin(), alone.end());
    EXPECT_EQ(together, alone);
}

}  // namespace
