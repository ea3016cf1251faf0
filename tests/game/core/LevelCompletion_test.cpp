/*
 * Tests the two percentage helpers for level progress, one counting up to a target and one
 * counting down from it.
 */
#include <gtest/gtest.h>

#include "game/core/LevelCompletion.h"
#include "support/EngineTest.h"

namespace {

class LevelCompletionTest : public velmora_test::EngineTest {};

TEST_F(LevelCompletionTest, PercentOfTarget) {
    struct Case {
        double achieved, total;
        int expected;
    };
    // Fractions are cut off, not rounded: 999 of 1000 is 99.9 and gives 99. Results above 100 are
    // not capped.
    const Case cases[] = {
        {0, 1000, 0}, {500, 1000, 50}, {999, 1000, 99}, {1500, 1000, 150},
        {1, 3, 33},
        // a zero or negative target reads 0, not a division by zero
        {500, 0, 0}, {0, 0, 0}, {500, -10, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelCompletion::percentOf(c.achieved, c.total), c.expected)
            << c.achieved << " of " << c.total;
    }
}

TEST_F(LevelCompletionTest, PercentDoneFromRemaining) {
    struct Case {
        double remaining, total;
        int expected;
    };
    // The share done is what is no longer remaining: 3 left of 4 gives 1 / 4 = 25. Going past the
    // goal counts further, so -2 left gives 6 / 4 = 150.
    const Case cases[] = {
        {4, 4, 0}, {3, 4, 25}, {0, 4, 100}, {-2, 4, 150}, {2, 3, 33},
        // nothing asked for: 0, not NaN turned into an arbitrary integer
        {0, 0, 0}, {3, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelCompletion::percentDone(c.remaining, c.total), c.expected)
            << c.remaining << " left of " << c.total;
    }
}

}  // namespace
