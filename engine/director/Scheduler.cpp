#include "engine/director/Scheduler.h"

#include <algorithm>
#include <climits>

namespace engine {

const int Scheduler::PRIORITY_SYSTEM = INT_MIN;
const int Scheduler::PRIORITY_NON_SYSTEM_MIN = INT_MIN + 1;

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TimerTarget* Scheduler::findTimerTarget(const void* target) const {
    auto it = timerIndex_.find(target);
    return it == timerIndex_.end() ? nullptr : it->second;
}

Scheduler::UpdateEntry* Scheduler::findUpdate(const void* target) const {
    auto it = updateIndex_.find(target);
    return it == updateIndex_.end() ? nullptr : it->second;
}

void Scheduler::schedule(const SchedulerFunc& callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(callback, target, interval, REPEAT_FOREVER, 0.f, paused, key);
}

void Scheduler::schedule(const SchedulerFunc& callback, void* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
    if (!callback || !target) return;
    TimerTarget* tt = findTimerTarget(target);
    if (!tt) {
        timerTargets_.push_back(std::make_unique<TimerTarget>());
        tt = timerTargets_.back().get();
        tt->target = target;
        tt->paused = paused;
        timerIndex_[target] = tt;
    }
    for (auto& t : tt->timers) {
        if (!t->cancelled && t->key == key) {
            // Already scheduled: only the interval changes (the callback may
            // be the one running now).
            t->interval = interval;
            return;
        }
    }
    auto timer = std::make_unique<Timer>();
    timer->key = key;
    timer->callback = callback;
    timer->interval = interval;
    timer->delay = delay;
    timer->useDelay = delay > 0.f;
    timer->repeat = repeat;
    timer->forever = repeat == REPEAT_FOREVER;
    tt->timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, void* target) {
    TimerTarget* tt = findTimerTarget(target);
    if (!tt) return;
    for (auto& t : tt->timers) {
        if (!t->cancelled && t->key == key) {
            t->cancelled = true;
            tt->hasCancelled = true;
            timersDirty_ = true;
        }
    }
    if (!updating_) compactTimers();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    TimerTarget* tt = findTimerTarget(target);
    if (!tt) return false;
    for (auto& t : tt->timers)
        if (!t->cancelled && t->key == key) return true;
    return false;
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, const SchedulerFunc& callback) {
    if (!target || !callback) return;
    if (UpdateEntry* e = findUpdate(target)) {
        if (!e->removed) return;
        if (e->priority == priority) {
            e->removed = false;
            // Never replace a callback that may be running now.
            if (!updating_) e->callback = callback;
            e->paused = paused;
            return;
        }
        // A removed entry at another priority: drop it for good first.
        updateIndex_.erase(target);
        e->target = nullptr;
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->callback = callback;
    entry->paused = paused;
    updateIndex_[target] = entry.get();
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
    if (updating_) {
        // Keep indices stable while iterating: append and sort afterwards.
        updates_.push_back(std::move(entry));
        updatesDirty_ = true;
    } else {
        updates_.insert(pos, std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    UpdateEntry* e = findUpdate(target);
    if (!e) return;
    e->removed = true;
    updatesDirty_ = true;
    if (!updating_) compactUpdates();
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    UpdateEntry* e = findUpdate(target);
    return e && !e->removed;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    if (TimerTarget* tt = findTimerTarget(target)) {
        for (auto& t : tt->timers) t->cancelled = true;
        tt->hasCancelled = true;
        timersDirty_ = true;
        if (!updating_) compactTimers();
    }
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
    for (auto& tt : timerTargets_) {
        for (auto& t : tt->timers) t->cancelled = true;
        tt->hasCancelled = true;
    }
    timersDirty_ = true;
    for (auto& e : updates_) e->removed = true;
    updatesDirty_ = true;
    if (!updating_) {
        compactTimers();
        compactUpdates();
    }
}

void Scheduler::pauseTarget(void* target) {
    if (TimerTarget* tt = findTimerTarget(target)) tt->paused = true;
    if (UpdateEntry* e = findUpdate(target)) e->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    if (TimerTarget* tt = findTimerTarget(target)) tt->paused = false;
    if (UpdateEntry* e = findUpdate(target)) e->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    if (TimerTarget* tt = findTimerTarget(target)) return tt->paused;
    if (UpdateEntry* e = findUpdate(target)) return e->paused;
    return false;
}

size_t Scheduler::getTimerCount() const {
    size_t n = 0;
    for (auto& tt : timerTargets_)
        for (auto& t : tt->timers)
            if (!t->cancelled) ++n;
    return n;
}

size_t Scheduler::getUpdateCount() const {
    size_t n = 0;
    for (auto& e : updates_)
        if (!e->removed && e->target) ++n;
    return n;
}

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
    float interval = t.interval > 0.f ? t.interval : t.elapsed;
    while (t.elapsed >= interval && !t.cancelled && !tt.paused) {
        t.elapsed -= interval;
        fire(interval);
        if (t.interval <= 0.f || t.elapsed <= 0.f) break;
    }
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    bool outer = !updating_;
    updating_ = true;
    for (size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry* e = updates_[i].get();
        if (e->removed || e->paused || !e->target) continue;
        // Removal only marks the entry, so the callback outlives its own call.
        e->callback(dt);
    }
    for (size_t i = 0; i < timerTargets_.size(); ++i) {
        TimerTarget* tt = timerTargets_[i].get();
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
    for (auto& tt : timerTargets_) {
        if (!tt->hasCancelled) continue;
        tt->hasCancelled = false;
        auto& v = tt->timers;
        v.erase(std::remove_if(v.begin(), v.end(), [](const std::unique_ptr<Timer>& t) { return t->cancelled; }),
                v.end());
    }
    auto empty = [this](const std::unique_ptr<TimerTarget>& tt) {
        if (!tt->timers.empty()) return false;
        timerIndex_.erase(tt->target);
        return true;
    };
    timerTargets_.erase(std::remove_if(timerTargets_.begin(), timerTargets_.end(), empty), timerTargets_.end());
}

void Scheduler::compactUpdates() {
    if (!updatesDirty_) return;
    updatesDirty_ = false;
    auto gone = [this](const std::unique_ptr<UpdateEntry>& e) {
        if (!e->target) return true;
        if (!e->removed) return false;
        updateIndex_.erase(e->target);
        return true;
    };
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), gone), updates_.end());
    std::stable_sort(updates_.begin(), updates_.end(),
                     [](const std::unique_ptr<UpdateEntry>& a, const std::unique_ptr<UpdateEntry>& b) {
                         return a->priority < b->priority;
                     });
}

}  // namespace engine
