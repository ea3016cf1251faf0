#include "engine/base/EngineThread.h"

#include <deque>
#include <mutex>

namespace engine {

namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> items;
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
}

size_t EngineThread::drain() {
    Queue& q = queue();
    {
        // Most frames have nothing queued: no batch to build then.
        std::lock_guard<std::mutex> lock(q.mutex);
        if (q.items.empty()) return 0;
    }
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        batch.swap(q.items);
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
    std::lock_guard<std::mutex> lock(q.mutex);
    q.items.clear();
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
