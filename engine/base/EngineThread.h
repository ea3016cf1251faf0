#pragma once

#include <cstddef>
#include <functional>
#include <thread>

namespace engine {

// The run-on-engine-thread queue. Any thread may post; the director drains the
// queue once per frame on the engine thread, in the order posted. Work posted
// while a drain runs waits for the next frame.
class EngineThread {
public:
    static void post(std::function<void()> work);
    // Runs what was queued before this call; answers how many ran.
    static size_t drain();
    static size_t pending();
    static void clear();

    // The thread that runs the frame loop (the first to call markCurrent).
    static void markCurrent();
    static bool isCurrent();
};

}  // namespace engine
