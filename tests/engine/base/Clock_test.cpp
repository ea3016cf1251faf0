/*
 * Checks the test clock, which stands at zero until advance() moves it, and the queue that carries
 * work from other threads into the next frame().
 */
#include <thread>

#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "support/EngineTest.h"

namespace {

using velmora_test::EngineTest;
using ClockTest = EngineTest;

TEST_F(ClockTest, VirtualClockMovesOnlyWhenAdvanced) {
    double wall = engine::Clock::wallSeconds();
    EXPECT_EQ(engine::Clock::monotonicMillis(), 0);
    advance(1.0);
    EXPECT_EQ(engine::Clock::monotonicMillis(), 1000);
    EXPECT_NEAR(engine::Clock::wallSeconds() - wall, 1.0, 1e-6);
    engine::Clock::setWallSeconds(5.0);
    EXPECT_DOUBLE_EQ(engine::Clock::wallSeconds(), 5.0);
}

TEST_F(ClockTest, EngineThreadQueueRunsPostsFromOtherThreadsInOrder) {
    std::vector<int> seen;
    std::thread t([&] {
        for (int i = 0; i < 100; ++i) engine::EngineThread::post([&seen, i] { seen.push_back(i); });
    });
    // The join puts all hundred posts in the queue before frame() drains it. The test reads seen
    // on either side of that drain, so the vector needs no lock.
    t.join();
    EXPECT_TRUE(seen.empty());  // nothing runs inside post
    frame();
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
}

}  // namespace
