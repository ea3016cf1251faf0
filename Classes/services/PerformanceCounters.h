#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"

// Named millisecond timers, memory sampling once a second and frame-rate
// tracking, each result reported as a "performance" analytics event. The
// per-frame update runs on the engine thread; the timer map takes the lock.
class PerformanceCounters : public engine::Ref {
public:
    struct Counter {
        std::string name;
        std::string phylum;
        int start = 0;
        int stop = 0;
    };

    static PerformanceCounters* getInstance();
    // Drops the instance and its per-frame update (tests restart with it).
    static void destroyInstance();

    static void startCounter(const std::string& name, const std::string& phylum);
    static void stopCounter(const std::string& name);
    static int getCounterValue(const std::string& name);

    static void startMemoryTracking(const std::string& kingdom, const std::string& phylum,
                                    int reports);
    static void stopMemoryTracking();
    static void startFrameRateTracking(const std::string& kingdom, const std::string& phylum,
                                       int reports);
    static void stopFrameRateTracking();
    static void stopAndLogFrameRateTracking();
    static std::string getCurrentFrameRateTrackingKingdom();
    static void logGfxMemoryUsage(const std::string& kingdom, const std::string& phylum);

    void update(float dt);

    bool isMemoryTracking() const { return memory.on; }
    bool isFrameRateTracking() const { return frames.on; }

private:
    struct Tracking {
        bool on = false;
        std::string kingdom, phylum;
        int wanted = 0, done = 0;
    };
    struct MemoryTracking : Tracking {
        int samples = 0;
        long long sumKB = 0;
    };
    struct FrameTracking : Tracking {
        int frames = 0;
        float seconds = 0.0f;
    };

    PerformanceCounters();
    ~PerformanceCounters() override;
    void report(int value, const std::string& kingdom, const std::string& phylum);
    void reportMemory();
    void reportFrameRate();

    std::string deviceName, platformName, osVersion, buildVersion;
    std::unordered_map<std::string, Counter> counters;
    std::mutex countersLock;
    float secondAccumulator = 0.0f;
    float reportAccumulator = 0.0f;
    MemoryTracking memory;
    FrameTracking frames;
};
