#include "game/utils/Semaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "support/EngineTest.h"

namespace {

class SemaphoreTest : public velmora_test::EngineTest {};

TEST_F(SemaphoreTest, FreshSemaphoreIsNotInUse) {
    Semaphore s(3);
    EXPECT_FALSE(s.isResourceInUse());
    EXPECT_EQ(s.count(), 3);
}

TEST_F(SemaphoreTest, TryWaitTakesUntilEmpty) {
    Semaphore s(2);
    EXPECT_TRUE(s.try_wait());
    EXPECT_TRUE(s.isResourceInUse());
    EXPECT_TRUE(s.try_wait());
    EXPECT_FALSE(s.try_wait());
    EXPECT_EQ(s.count(), 0);
    s.notify();
    EXPECT_EQ(s.count(), 1);
}

TEST_F(SemaphoreTest, TrySetCountOnlyWhenNothingIsInUse) {
    Semaphore s(1);
    s.wait();
    EXPECT_FALSE(s.try_setCount(5));
    EXPECT_EQ(s.count(), 0);
    s.notify();
    EXPECT_TRUE(s.try_setCount(5));
    EXPECT_EQ(s.count(), 5);
    EXPECT_FALSE(s.isResourceInUse());
    s.wait();
    EXPECT_TRUE(s.isResourceInUse());
}

// Polls until a thread is blocked inside the semaphore, or the time runs out.
bool untilOneWaits(Semaphore& s, std::chrono::seconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (s.waiting() < 1 && std::chrono::steady_clock::now() < end) std::this_thread::yield();
    return s.waiting() >= 1;
}

TEST_F(SemaphoreTest, WaitBlocksUntilNotified) {
    Semaphore s(0);
    std::atomic<bool> through{false};
    std::thread waiter([&] {
        s.wait();
        through = true;
    });
    // The waiter has entered wait() and cannot pass a count of 0.
    EXPECT_TRUE(untilOneWaits(s)) << "the waiter never blocked";
    EXPECT_FALSE(through);
    EXPECT_FALSE(s.try_wait());
    s.notify();
    waiter.join();
    EXPECT_TRUE(through);
    EXPECT_EQ(s.waiting(), 0);
    EXPECT_EQ(s.count(), 0);
}

TEST_F(SemaphoreTest, SetCountWaitsForTheResourceToComeBack) {
    Semaphore s(2);
    s.wait();
    std::atomic<bool> resized{false};
    std::thread resizer([&] {
        s.setCount(4);
        resized = true;
    });
    // One of the two is still taken: the resize waits and leaves the count alone.
    EXPECT_TRUE(untilOneWaits(s)) << "the resize did not wait";
    EXPECT_FALSE(resized);
    EXPECT_EQ(s.count(), 1);
    s.notify();  // back to the initial count: the resize may go ahead
    resizer.join();
    EXPECT_TRUE(resized);
    EXPECT_EQ(s.count(), 4);
    EXPECT_FALSE(s.isResourceInUse());
}

}  // namespace
