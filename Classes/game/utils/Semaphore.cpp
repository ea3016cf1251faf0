/*
 * Guards a count and its initial value with one mutex and one condition. Takers wait for a
 * positive count and resizers for the count to equal the initial one, so each change of the count
 * wakes all waiters to test their own condition again.
 */
#include "game/utils/Semaphore.h"

Semaphore::Semaphore(int n) : count_(n), initialCount_(n) {}

void Semaphore::wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    ++waiting_;
    condition_.wait(lock, [this] { return count_ > 0; });
    --waiting_;
    --count_;
    // Taking one can also free a resizer: with an initial count of 2 raised to 3 by notify, this
    // brings it back to 2.
    condition_.notify_all();
}

bool Semaphore::try_wait() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (count_ <= 0) return false;
    --count_;
    condition_.notify_all();
    return true;
}

void Semaphore::notify() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++count_;
    // notify_all: setCount waiters wait on the same condition as takers.
    condition_.notify_all();
}

void Semaphore::setCount(int n) {
    std::unique_lock<std::mutex> lock(mutex_);
    ++waiting_;
    condition_.wait(lock, [this] { return count_ == initialCount_; });
    --waiting_;
    // Both values change together, so the resized semaphore counts as unused, even at 0.
    count_ = n;
    initialCount_ = n;
    condition_.notify_all();
}

bool Semaphore::try_setCount(int n) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (count_ != initialCount_) return false;
    count_ = n;
    initialCount_ = n;
    condition_.notify_all();
    return true;
}

bool Semaphore::isResourceInUse() {
    std::lock_guard<std::mutex> lock(mutex_);
    return count_ != initialCount_;
}

// A snapshot; other threads may change the count before the caller uses it.
int Semaphore::count() {
    std::lock_guard<std::mutex> lock(mutex_);
    return count_;
}

int Semaphore::waiting() {
    std::lock_guard<std::mutex> lock(mutex_);
    return waiting_;
}
