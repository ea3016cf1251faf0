#include <cstdlib>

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

}  // namespace
