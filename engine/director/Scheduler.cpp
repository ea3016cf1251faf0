/*
 * Keeps two kinds of callbacks per target, frame updates and keyed timers, and drives both from
 * update(dt), updates first and timers after. index_ maps a target to its place in the lists, so
 * pausing, querying and removing need no search through them. Callbacks may schedule and
 * unschedule while update runs: updating_ makes removals mark entries instead of erasing them, and
 * the dirty flags tell compactTimers and compactUpdates what to sweep once the outermost update is
 * over. Finished timers go to spareTimers_, from which newTimer takes them again.
 */
#include "engine/director/Scheduler.h"

#include <algorithm>
#include <climits>

#include "engine/base/EngineThread.h"

namespace engine {

const int Scheduler::PRIORITY_SYSTEM = INT_MIN;
// One above the system value: an update scheduled here still runs after a system one, since
// updatesNegative_ is sorted ascending.
const int Scheduler::PRIORITY_NON_SYSTEM_MIN = INT_MIN + 1;

// The function goes to the thread's queue and not to the lists here, so pausing a target,
// unscheduleAll and the time scale do not touch it.
void Scheduler::performFunctionInEngineThread(std::function<void()> fn) { EngineThread::post(std::move(fn)); }

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// The pointer leads into a std::list node, so it stays valid while other targets come and go,
// until this target's own entry is erased. During update it can also find a target whose timers
// are all cancelled.
Scheduler::TimerTarget* Scheduler::findTimerTarget(const void* target) const {
    auto it = index_.find(target);
    return it == index_.end() || !it->second.hasTimers ? nullptr : &*it->second.timers;
}

Scheduler::UpdateEntry* Scheduler::findUpdate(const void* target) const {
    auto it = index_.find(target);
    return it == index_.end() || !it->second.hasUpdate ? nullptr : &*it->second.update.it;
}

// The index entry is shared with the update half, so it is erased only when neither half is left.
void Scheduler::unindexTimers(const void* target) {
    auto it = index_.find(target);
    if (it == index_.end()) return;
    it->second.hasTimers = false;
    if (!it->second.hasUpdate) index_.erase(it);
}

void Scheduler::unindexUpdate(const void* target) {
    auto it = index_.find(target);
    if (it == index_.end()) return;
    it->second.hasUpdate = false;
    if (!it->second.hasTimers) index_.erase(it);
}

namespace {
constexpr size_t kMaxSpareTimers = 64;
}

void Scheduler::schedule(const SchedulerFunc& callback, void* target, float interval, bool paused,
                         std::string_view key) {
    schedule(callback, target, interval, REPEAT_FOREVER, 0.f, paused, key);
}

// A target and key name one live timer. Scheduling the pair again changes just the interval and
// ignores the new callback, repeat and delay; unschedule first to replace them. The paused
// argument counts only when the target has no timer entry yet, since its timers share one flag.
void Scheduler::schedule(const SchedulerFunc& callback, void* target, float interval, unsigned int repeat,
                         float delay, bool paused, std::string_view key) {
    if (!callback || !target) return;
    TimerTarget* tt = findTimerTarget(target);
    if (!tt) {
        timerTargets_.emplace_back();
        auto it = std::prev(timerTargets_.end());
        tt = &*it;
        tt->target = target;
        tt->paused = paused;
        IndexEntry& entry = index_[target];
        entry.timers = it;
        entry.hasTimers = true;
    }
    for (auto& t : tt->timers) {
        // A cancelled timer does not match, so unscheduling and rescheduling a key inside a
        // callback gives a fresh timer beside the old one, which the sweep drops later.
        if (!t->cancelled && t->key == key) {
            // Already scheduled: only the interval changes (the callback may
            // be the one running now).
            t->interval = interval;
            return;
        }
    }
    std::unique_ptr<Timer> timer = newTimer();
    timer->key.assign(key.data(), key.size());
    timer->callback = callback;
    timer->interval = interval;
    timer->delay = delay;
    timer->useDelay = delay > 0.f;
    timer->repeat = repeat;
    timer->forever = repeat == REPEAT_FOREVER;
    tt->timers.push_back(std::move(timer));
}

std::unique_ptr<Scheduler::Timer> Scheduler::newTimer() {
    if (spareTimers_.empty()) {
        auto fresh = std::make_unique<Timer>();
        // Room for the usual key names, so a reused timer rarely regrows it.
        fresh->key.reserve(31);
        return fresh;
    }
    // The callback needs no reset: dropCancelled emptied it before the timer came here.
    std::unique_ptr<Timer> t = std::move(spareTimers_.back());
    spareTimers_.pop_back();
    // Fresh state; the key string keeps its storage.
    t->interval = 0.f;
    t->delay = 0.f;
    // A negative value marks a clock not yet started; runTimer looks for it.
    t->elapsed = -1.f;
    t->repeat = 0;
    t->timesExecuted = 0;
    t->useDelay = false;
    t->forever = false;
    t->cancelled = false;
    return t;
}

// Works in one pass: live A, cancelled B, live C becomes A, C, with B pooled, or freed if the pool
// is full. It shifts indices, so it must not run while update walks the vector.
void Scheduler::dropCancelled(std::vector<std::unique_ptr<Timer>>& v) {
    size_t kept = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i]->cancelled) {
            if (i != kept) v[kept] = std::move(v[i]);
            ++kept;
            continue;
        }
        std::unique_ptr<Timer> gone = std::move(v[i]);
        // What the callback captured goes now, as when the timer was freed.
        gone->callback = nullptr;
        if (spareTimers_.size() < kMaxSpareTimers) spareTimers_.push_back(std::move(gone));
    }
    v.resize(kept);
}

// May erase tt, so the caller must not use it afterwards. While update runs it only leaves a note
// for compactTimers, because the loop there still holds pointers to the target and its timers.
void Scheduler::settleTarget(TimerTarget& tt) {
    if (updating_) {
        timersDirty_ = true;
        return;
    }
    if (tt.hasCancelled) {
        dropCancelled(tt.timers);
        tt.hasCancelled = false;
    }
    if (tt.timers.empty()) {
        auto it = index_.find(tt.target);
        if (it != index_.end() && it->second.hasTimers) {
            auto listIt = it->second.timers;
            it->second.hasTimers = false;
            if (!it->second.hasUpdate) index_.erase(it);
            timerTargets_.erase(listIt);
        }
    }
}

void Scheduler::unschedule(std::string_view key, void* target) {
    TimerTarget* tt = findTimerTarget(target);
    if (!tt) return;
    bool any = false;
    for (auto& t : tt->timers) {
        if (!t->cancelled && t->key == key) {
            t->cancelled = true;
            tt->hasCancelled = true;
            any = true;
        }
    }
    if (any) settleTarget(*tt);
}

bool Scheduler::isScheduled(std::string_view key, const void* target) const {
    TimerTarget* tt = findTimerTarget(target);
    if (!tt) return false;
    for (auto& t : tt->timers)
        if (!t->cancelled && t->key == key) return true;
    return false;
}

// A target has one update: while a live entry exists, a second call changes nothing, not even the
// priority.
void Scheduler::scheduleUpdate(void* target, int priority, bool paused, const SchedulerFunc& callback) {
    if (!target || !callback) return;
    auto found = index_.find(target);
    if (found != index_.end() && found->second.hasUpdate) {
        UpdateEntry& e = *found->second.update.it;
        if (!e.removed) return;
        if (e.priority == priority) {
            e.removed = false;
            // Never replace a callback that may be running now.
            if (!updating_) e.callback = callback;
            e.paused = paused;
            return;
        }
        // A removed entry at another priority: let it go for good.
        e.target = nullptr;
        // Without a target, the old entry is later erased by compactUpdates with no index lookup,
        // as the index then describes the new entry.
        found->second.hasUpdate = false;
        if (!found->second.hasTimers) index_.erase(found);
    }
    UpdateList* list = priority < 0 ? &updatesNegative_ : (priority == 0 ? &updatesZero_ : &updatesPositive_);
    auto pos = list->end();
    if (priority != 0) {
        // Stops at the first larger priority, so equal ones keep arrival order: adding 2 to 1, 2,
        // 5 gives 1, 2, 2, 5. Priority 0 is simply appended.
        pos = std::find_if(list->begin(), list->end(), [priority](const UpdateEntry& e) { return e.priority > priority; });
    }
    UpdateEntry entry;
    entry.target = target;
    entry.priority = priority;
    entry.callback = callback;
    entry.paused = paused;
    auto it = list->insert(pos, std::move(entry));
    IndexEntry& indexed = index_[target];
    indexed.update = UpdateRef{list, it};
    indexed.hasUpdate = true;
}

void Scheduler::unscheduleUpdate(void* target) {
    auto found = index_.find(target);
    if (found == index_.end() || !found->second.hasUpdate) return;
    UpdateRef& ref = found->second.update;
    // The entry stays linked for now, since runUpdates may be standing on it.
    if (updating_) {
        ref.it->removed = true;
        updatesDirty_ = true;
        return;
    }
    ref.list->erase(ref.it);
    found->second.hasUpdate = false;
    if (!found->second.hasTimers) index_.erase(found);
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    UpdateEntry* e = findUpdate(target);
    return e && !e->removed;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    auto found = index_.find(target);
    if (found == index_.end()) return;  // neither timers nor an update
    // Copied because erasing the index entry takes the iterators with it.
    const IndexEntry entry = found->second;
    // The target may be going away, and a new object may take its address
    // within this very frame: its entries leave the index now, so the new one
    // starts afresh (not paused, with its own callbacks). While the scheduler
    // runs, the entries stay in their lists, cancelled and ownerless, until
    // the end of the frame drops them.
    index_.erase(found);
    if (entry.hasTimers) {
        TimerTarget& tt = *entry.timers;
        for (auto& t : tt.timers) t->cancelled = true;
        tt.hasCancelled = true;
        if (updating_) {
            tt.target = nullptr;
            timersDirty_ = true;
        } else {
            // Moves the timers to the spare pool first; erasing the target alone would free them.
            dropCancelled(tt.timers);
            timerTargets_.erase(entry.timers);
        }
    }
    if (entry.hasUpdate) {
        if (updating_) {
            entry.update.it->removed = true;
            entry.update.it->target = nullptr;
            updatesDirty_ = true;
        } else {
            entry.update.list->erase(entry.update.it);
        }
    }
}

void Scheduler::unscheduleAll() {
    for (TimerTarget& tt : timerTargets_) {
        for (auto& t : tt.timers) t->cancelled = true;
        tt.hasCancelled = true;
    }
    timersDirty_ = true;
    for (UpdateList* list : {&updatesNegative_, &updatesZero_, &updatesPositive_})
        for (UpdateEntry& e : *list) e.removed = true;
    updatesDirty_ = true;
    // Inside a callback the marks are enough, and the running update does the sweep when it ends.
    if (!updating_) {
        compactTimers();
        compactUpdates();
    }
}

// Timers and update have separate flags, kept in step here. A target with neither is ignored, so a
// pause made before scheduling is not remembered.
void Scheduler::setTargetPaused(const void* target, bool paused) {
    auto found = index_.find(target);
    if (found == index_.end()) return;
    if (found->second.hasTimers) found->second.timers->paused = paused;
    if (found->second.hasUpdate) found->second.update.it->paused = paused;
}

void Scheduler::pauseTarget(void* target) { setTargetPaused(target, true); }

void Scheduler::resumeTarget(void* target) { setTargetPaused(target, false); }

bool Scheduler::isTargetPaused(const void* target) const {
    auto found = index_.find(target);
    if (found == index_.end()) return false;
    // The timers' flag answers first; the update's counts only when there is no timer entry.
    if (found->second.hasTimers) return found->second.timers->paused;
    return found->second.hasUpdate && found->second.update.it->paused;
}

size_t Scheduler::getTimerCount() const {
    size_t n = 0;
    for (const TimerTarget& tt : timerTargets_)
        for (auto& t : tt.timers)
            if (!t->cancelled) ++n;
    return n;
}

size_t Scheduler::getUpdateCount() const {
    size_t n = 0;
    for (const UpdateList* list : {&updatesNegative_, &updatesZero_, &updatesPositive_})
        for (const UpdateEntry& e : *list)
            if (!e.removed && e.target) ++n;
    return n;
}

// Advances one timer and fires it as often as the elapsed time allows. With delay 0.5, interval
// 0.25 and 1.125 elapsed, the delay fires once, two intervals follow, and 0.125 carries over to
// the next tick.
void Scheduler::runTimer(TimerTarget& tt, Timer& t, float dt) {
    // The first tick only starts the clock.
    if (t.elapsed < 0.f) {
        t.elapsed = 0.f;
        t.timesExecuted = 0;
        return;
    }
    t.elapsed += dt;
    auto fire = [&](float step) {
        t.callback(step);
        ++t.timesExecuted;
        // repeat counts the extra calls, the one after the delay included: with repeat 2, the
        // third call brings timesExecuted to 3 and cancels the timer.
        if (!t.forever && t.timesExecuted > t.repeat) {
            t.cancelled = true;
            tt.hasCancelled = true;
            timersDirty_ = true;
        }
    };
    if (t.useDelay) {
        if (t.elapsed < t.delay) return;
        t.elapsed -= t.delay;
        t.useDelay = false;
        fire(t.delay);
        if (t.cancelled) return;
    }
    // An interval of zero or less means one call per tick, with the whole elapsed time as its
    // step. The length is fixed for this tick, so a new interval set by the callback is measured
    // from the next one.
    float interval = t.interval > 0.f ? t.interval : t.elapsed;
    // Catches up after a long frame. A callback that cancels the timer or pauses the target ends
    // the loop, and the time left stays in elapsed.
    while (t.elapsed >= interval && !t.cancelled && !tt.paused) {
        t.elapsed -= interval;
        fire(interval);
        if (t.interval <= 0.f || t.elapsed <= 0.f) break;
    }
}

void Scheduler::runUpdates(UpdateList& list, float dt) {
    // Entries added meanwhile are appended (or inserted) and may run this
    // frame; removal only marks them, so iterators stay valid.
    for (auto it = list.begin(); it != list.end(); ++it) {
        UpdateEntry& e = *it;
        if (e.removed || e.paused || !e.target) continue;
        e.callback(dt);
    }
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    // A callback may call update again. Only the outermost call sweeps, because its loops still
    // stand on the lists while an inner one runs.
    bool outer = !updating_;
    updating_ = true;
    runUpdates(updatesNegative_, dt);
    runUpdates(updatesZero_, dt);
    runUpdates(updatesPositive_, dt);
    for (auto it = timerTargets_.begin(); it != timerTargets_.end(); ++it) {
        TimerTarget* tt = &*it;
        // Goes by index and rereads the size, because a callback may append timers and make the
        // vector reallocate. The Timer objects themselves stay put, as the vector holds pointers.
        for (size_t j = 0; j < tt->timers.size(); ++j) {
            if (tt->paused) break;
            Timer* t = tt->timers[j].get();
            if (t->cancelled) continue;
            runTimer(*tt, *t, dt);
        }
    }
    if (outer) {
        updating_ = false;
        compactTimers();
        compactUpdates();
    }
}

void Scheduler::compactTimers() {
    if (!timersDirty_) return;
    timersDirty_ = false;
    for (auto it = timerTargets_.begin(); it != timerTargets_.end();) {
        TimerTarget& tt = *it;
        if (tt.hasCancelled) {
            dropCancelled(tt.timers);
            tt.hasCancelled = false;
        }
        if (tt.timers.empty()) {
            // A detached target is null here, and schedule refuses null targets, so the lookup
            // finds nothing and a newer entry at the same address is left alone.
            unindexTimers(tt.target);
            it = timerTargets_.erase(it);
        } else {
            ++it;
        }
    }
}

void Scheduler::compactUpdates() {
    if (!updatesDirty_) return;
    updatesDirty_ = false;
    for (UpdateList* list : {&updatesNegative_, &updatesZero_, &updatesPositive_}) {
        for (auto it = list->begin(); it != list->end();) {
            // A null target means the index was already settled by unscheduleAllForTarget or by a
            // change of priority.
            if (!it->target) {
                it = list->erase(it);
            } else if (it->removed) {
                unindexUpdate(it->target);
                it = list->erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace engine
