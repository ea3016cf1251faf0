#include "engine/base/EngineThread.h"

#include <atomic>
#include <deque>
#include <mutex>

namespace engine {

namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> items;
    // Mirrors !items.empty() (written under the mutex) so that a frame with
    // nothing queued takes no lock.
    std::atomic<bool> nonEmpty{false};
    std::thread::id engineThread;
    bool marked = false;
};

Queue& queue() {
    static Queue q;
    return q;
}

}  // namespace

void EngineThread::post(std::function<void()> work) {
    if (!work) return;
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.items.push_back(std::move(work));
    q.nonEmpty.store(true);
}

size_t EngineThread::drain() {
    Queue& q = queue();
    // Most frames have nothing queued: no lock and no batch to build then.
    if (!q.nonEmpty.load()) return 0;
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        batch.swap(q.items);
        q.nonEmpty.store(false);
    }
    for (auto& work : batch) work();
    return batch.size();
}

size_t EngineThread::pending() {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.items.size();
}

void EngineThread::clear() {
    Queue& q = queue();
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        dropped.swap(q.items);
        q.nonEmpty.store(false);
    }
    // Dropped outside the lock: what the work owned goes with it, and may
    // post again while it goes.
}

void EngineThread::markCurrent() {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.engineThread = std::this_thread::get_id();
    q.marked = true;
}

bool EngineThread::isCurrent() {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return !q.marked || q.engineThread == std::this_thread::get_id();
}

}  // namespace engine
