/*
 * Measures elapsed time, memory use and frame rate and sends the results to StatsManager::perf. A
 * timer lives in a locked map from startCounter until stopCounter takes it out and reports it. The
 * two samplers are fed by update, which the scheduler drives: it gathers totals and about once a
 * minute passes them to the report methods, which end a sampler after its wanted number of
 * reports. The lock covers the timer map only, so tracking calls belong on the thread that runs
 * update.
 */
#include "services/PerformanceCounters.h"

#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "game/utils/Utilities.h"
#include "services/DeviceInfo.h"
#include "services/StatsManager.h"

namespace {
PerformanceCounters* sInstance = nullptr;
constexpr float kSampleSeconds = 1.0f;
constexpr float kReportSeconds = 60.0f;
constexpr const char kMetric[] = "performance";
}  // namespace

PerformanceCounters* PerformanceCounters::getInstance() {
    if (!sInstance) sInstance = new PerformanceCounters();
    return sInstance;
}

// Clearing the pointer makes the next getInstance build a fresh object, with no timers, no
// tracking and both accumulators at zero.
void PerformanceCounters::destroyInstance() {
    if (!sInstance) return;
    sInstance->release();
    sInstance = nullptr;
}

PerformanceCounters::PerformanceCounters()
    : deviceName(DeviceInfo::getDeviceName()),
      platformName(DeviceInfo::getPlatformName()),
      osVersion(DeviceInfo::getOSVersion()),
      buildVersion(DeviceInfo::getBuildVersion()) {
    // Updates are requested as soon as the instance exists, even with no tracking on, so the
    // accumulators advance from then on.
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false);
}

PerformanceCounters::~PerformanceCounters() {
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void PerformanceCounters::report(int value, const std::string& kingdom,
                                 const std::string& phylum) {
    StatsManager::perf(kMetric, value, kingdom, phylum, deviceName, osVersion, buildVersion, "",
                       "", 1);
}

void PerformanceCounters::startCounter(const std::string& name, const std::string& phylum) {
    PerformanceCounters* self = getInstance();
    std::lock_guard<std::mutex> guard(self->countersLock);
    if (self->counters.count(name)) return;  // the first start wins
    Counter c;
    c.name = name;
    c.phylum = phylum;
    // Milliseconds since launch kept in an int, which holds about 24 days.
    c.start = static_cast<int>(Utilities::getTimeSinceAppLaunchMS());
    self->counters[name] = c;
}

void PerformanceCounters::stopCounter(const std::string& name) {
    PerformanceCounters* self = getInstance();
    // The timer is copied out and erased under the lock, then reported after the lock is released,
    // so reporting never blocks other timers. A second stop finds nothing and sends nothing. A
    // start of 1200 and a stop at 1950 report 750.
    Counter c;
    {
        std::lock_guard<std::mutex> guard(self->countersLock);
        auto it = self->counters.find(name);
        if (it == self->counters.end()) return;
        c = it->second;
        self->counters.erase(it);
    }
    int now = static_cast<int>(Utilities::getTimeSinceAppLaunchMS());
    self->report(now - c.start, c.name, c.phylum);
}

int PerformanceCounters::getCounterValue(const std::string& name) {
    PerformanceCounters* self = getInstance();
    std::lock_guard<std::mutex> guard(self->countersLock);
    auto it = self->counters.find(name);
    if (it == self->counters.end() || it->second.stop <= 0) return 0;
    return it->second.stop - it->second.start;
}

void PerformanceCounters::startMemoryTracking(const std::string& kingdom,
                                              const std::string& phylum, int reports) {
    // A count of zero or less is ignored and leaves any tracking already running untouched.
    if (reports <= 0) return;
    MemoryTracking& m = getInstance()->memory;
    // Starting again discards the earlier samples and report count. The minute clock is shared
    // with frame-rate tracking and is not restarted, so the first report may cover less than a
    // minute.
    m = MemoryTracking();
    m.on = true;
    m.kingdom = kingdom;
    m.phylum = phylum;
    m.wanted = reports;
}

void PerformanceCounters::stopMemoryTracking() { getInstance()->memory = MemoryTracking(); }

void PerformanceCounters::startFrameRateTracking(const std::string& kingdom,
                                                 const std::string& phylum, int reports) {
    if (reports <= 0) return;
    FrameTracking& f = getInstance()->frames;
    f = FrameTracking();
    f.on = true;
    f.kingdom = kingdom;
    f.phylum = phylum;
    f.wanted = reports;
}

void PerformanceCounters::stopFrameRateTracking() { getInstance()->frames = FrameTracking(); }

// Sends the unfinished period before stopping. If that was the last wanted report, reportFrameRate
// has already cleared the state and the second stop changes nothing.
void PerformanceCounters::stopAndLogFrameRateTracking() {
    PerformanceCounters* self = getInstance();
    if (!self->frames.on) return;
    self->reportFrameRate();
    stopFrameRateTracking();
}

std::string PerformanceCounters::getCurrentFrameRateTrackingKingdom() {
    const FrameTracking& f = getInstance()->frames;
    return f.on ? f.kingdom : std::string();
}

void PerformanceCounters::logGfxMemoryUsage(const std::string& kingdom,
                                            const std::string& phylum) {
    int64_t kb = Utilities::getUsedGraphicsMemKB();
    // A reading below 1 KB produces no event.
    if (kb >= 1) getInstance()->report(static_cast<int>(kb), kingdom, phylum);
}

// Reports the mean of the samples: 60 samples summing to 6,000,000 KB give 100,000. A period
// without samples sends nothing but still counts as done, so tracking always reaches its end.
void PerformanceCounters::reportMemory() {
    if (memory.samples > 0) {
        report(static_cast<int>(memory.sumKB / memory.samples), memory.kingdom, memory.phylum);
    }
    if (++memory.done >= memory.wanted) {
        stopMemoryTracking();
    } else {
        memory.samples = 0;
        memory.sumKB = 0;
    }
}

void PerformanceCounters::reportFrameRate() {
    // The guard prevents division by zero. The cast drops the fraction: 1,797 frames in 60 seconds
    // are 29.95 and go out as 29.
    if (frames.frames > 0 && frames.seconds > 0.0f) {
        report(static_cast<int>(frames.frames / frames.seconds), frames.kingdom, frames.phylum);
    }
    if (++frames.done >= frames.wanted) {
        stopFrameRateTracking();
    } else {
        frames.frames = 0;
        frames.seconds = 0.0f;
    }
}

void PerformanceCounters::update(float dt) {
    secondAccumulator += dt;
    if (frames.on) {
        ++frames.frames;
        frames.seconds += dt;
    }
    if (secondAccumulator < kSampleSeconds) return;

    reportAccumulator += secondAccumulator;
    if (memory.on) {
        ++memory.samples;
        memory.sumKB += Utilities::getUsedMemoryKB();
    }
    // Checked after the memory sample is added, so the newest reading is part of the report and
    // the mean has at least one sample.
    if (reportAccumulator >= kReportSeconds) {
        if (memory.on) reportMemory();
        if (frames.on) reportFrameRate();
        reportAccumulator = 0.0f;
    }
    secondAccumulator = 0.0f;
}
