#pragma once

#include <condition_variable>
#include <mutex>

// A counting semaphore that also remembers its initial count, so a user can
// ask whether any of the resource is taken and re-size it when none is.
class Semaphore {
public:
    explicit Semaphore(int n);

    void wait();      // blocks while the count is 0, then takes one
    bool try_wait();  // takes one when the count is positive
    void notify();    // gives one back and wakes one waiter

    void setCount(int n);      // waits until nothing is in use, then re-sizes
    bool try_setCount(int n);  // re-sizes only when nothing is in use
    bool isResourceInUse();    // count differs from the initial count

    int count();
    int waiting();  // threads blocked in wait or setCount (lets a test see a block)

private:
    std::mutex mutex_;
    std::condition_variable condition_;
    int count_;
    int initialCount_;
    int waiting_ = 0;
};
