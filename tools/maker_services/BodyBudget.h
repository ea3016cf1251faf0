#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace maker {

// The request bytes the server holds at once, across all requests: a body is
// read only once its room is taken, so many large posts at the same time
// wait their turn instead of all sitting in memory together.
class BodyBudget {
public:
    explicit BodyBudget(size_t bytes) : capacity_(bytes) {}
    void setCapacity(size_t bytes) {
        std::lock_guard<std::mutex> lock(mutex_);
        capacity_ = bytes;
    }
    // Waits up to `wait` for room; false when there was none (a body larger
    // than the whole budget never fits).
    bool take(size_t bytes, std::chrono::milliseconds wait) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (bytes > capacity_) return false;
        if (!freed_.wait_for(lock, wait, [&] { return used_ + bytes <= capacity_; })) return false;
        used_ += bytes;
        return true;
    }
    void give(size_t bytes) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            used_ -= bytes;
        }
        freed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable freed_;
    size_t capacity_;
    size_t used_ = 0;
};

}  // namespace maker
