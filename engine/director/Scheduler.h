#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

// Per-frame updates and timers for any object (nodes or plain Refs), keyed by
// target and name. The first tick after scheduling only starts the clock; a
// timer fires once its interval (after its delay) has elapsed, and fires
// `repeat + 1` times unless it repeats forever. A timer may unschedule itself
// (or anything else) from inside its callback. A node is scheduled through
// its own schedule calls, never here directly: only then does it know to
// pause, resume and unschedule itself.
class Scheduler : public Ref {
public:
    // Update priorities below this run before everything else (the action manager).
    static const int PRIORITY_SYSTEM;
    static const int PRIORITY_NON_SYSTEM_MIN;

    Scheduler();
    ~Scheduler() override;

    void update(float dt);

    // Keys are views: callers naming a timer with a literal build no string.
    void schedule(const SchedulerFunc& callback, void* target, float interval, unsigned int repeat,
                  float delay, bool paused, std::string_view key);
    void schedule(const SchedulerFunc& callback, void* target, float interval, bool paused,
                  std::string_view key);
    void unschedule(std::string_view key, void* target);
    bool isScheduled(std::string_view key, const void* target) const;

    // Calls callback(dt) every frame; lower priority values run first, equal
    // ones in the order scheduled.
    void scheduleUpdate(void* target, int priority, bool paused, const SchedulerFunc& callback);
    template <typename T>
    void scheduleUpdate(T* target, int priority, bool paused) {
        scheduleUpdate(static_cast<void*>(target), priority, paused,
                       [target](float dt) { target->update(dt); });
    }
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(const void* target) const;

    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Runs the function on the engine thread with the next frame (any thread
    // may call this; the same queue as EngineThread::post).
    static void performFunctionInEngineThread(std::function<void()> fn);

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Live timers and update entries (tests, leak checks).
    size_t getTimerCount() const;
    size_t getUpdateCount() const;

private:
    struct Timer {
        std::string key;
        SchedulerFunc callback;
        float interval = 0.f;
        float delay = 0.f;
        float elapsed = -1.f;
        unsigned int repeat = 0;
        unsigned int timesExecuted = 0;
        bool useDelay = false;
        bool forever = false;
        bool cancelled = false;
    };
    struct TimerTarget {
        void* target = nullptr;
        std::vector<std::unique_ptr<Timer>> timers;
        bool paused = false;
        bool hasCancelled = false;
    };
    struct UpdateEntry {
        void* target = nullptr;
        int priority = 0;
        SchedulerFunc callback;
        bool paused = false;
        bool removed = false;
    };

    using TargetList = std::list<TimerTarget>;
    using UpdateList = std::list<UpdateEntry>;
    struct UpdateRef {
        UpdateList* list;
        UpdateList::iterator it;
    };

    void runTimer(TimerTarget& tt, Timer& timer, float dt);
    void runUpdates(UpdateList& list, float dt);
    // Drops cancelled timers of one target and the target once it has none
    // (deferred while the scheduler runs).
    void settleTarget(TimerTarget& tt);
    // Removes the cancelled timers of one target, keeping the others' order.
    void dropCancelled(std::vector<std::unique_ptr<Timer>>& timers);
    std::unique_ptr<Timer> newTimer();
    void compactTimers();
    void compactUpdates();
    TimerTarget* findTimerTarget(const void* target) const;
    UpdateEntry* findUpdate(const void* target) const;
    // Forget a target's timers or update entry in the index.
    void unindexTimers(const void* target);
    void setTargetPaused(const void* target, bool paused);
    void unindexUpdate(const void* target);

    // Lists keep arrival order and remove in O(1), so tearing down many
    // nodes stays linear.
    TargetList timerTargets_;
    // Updates below, at and above priority 0; the outer two sorted.
    UpdateList updatesNegative_, updatesZero_, updatesPositive_;
    // One entry per target with timers, an update, or both: pausing,
    // resuming or dropping a node asks once for both.
    struct IndexEntry {
        TargetList::iterator timers;
        UpdateRef update{};
        bool hasTimers = false;
        bool hasUpdate = false;
    };
    std::unordered_map<const void*, IndexEntry> index_;
    // Finished timers kept for reuse (with their key's storage): games
    // schedule and finish a few timers every frame.
    std::vector<std::unique_ptr<Timer>> spareTimers_;
    bool updating_ = false;
    bool timersDirty_ = false;
    bool updatesDirty_ = false;
    float timeScale_ = 1.f;
};

}  // namespace engine
