// Simulated moves per second on one core: a 9 x 9 sample level played with
// random legal moves until it ends, then started again with the next seed.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameState.h"
#include "game/layers/BoardSimulation.h"
#include "game/utils/Utilities.h"

namespace {

constexpr int kSampleLevel = 24;  // 9 x 9, target score, no blockers

void setUpEngine() {
    static bool done = false;
    if (done) return;
    done = true;
    char pattern[] = "/tmp/velmora-bench-XXXXXX";
    const char* dir = mkdtemp(pattern);
    engine::Clock::useVirtual();
    engine::Director::getInstance();
    if (dir) engine::FileUtils::getInstance()->setWritablePath(dir);
    engine::SettingsStore::setStorePath("");
    engine::SpriteFrameCache::getInstance()->setPermissive(true);
    engine::LogCapture::setEcho(false);
    if (CoreLibrary::Levels.empty()) Utilities::loadLevels();
}

void BM_SimulatedMoves(benchmark::State& state) {
    setUpEngine();
    BoardSimulation sim;
    uint32_t seed = 1;
    int64_t moves = 0;
    int64_t plays = 0;
    const uint64_t firstFrame = engine::Director::getInstance()->getTotalFrames();
    if (!sim.start(kSampleLevel, seed)) {
        state.SkipWithError("the sample level does not start");
        return;
    }
    for (auto _ : state) {
        if (sim.isOver()) {
            ++plays;
            engine::AutoreleasePool::current().clear();
            sim.start(kSampleLevel, ++seed);
            // The stand-ins keep what a test may read (log lines, every sound
            // played): drop the last play's, or they grow for the whole run.
            engine::LogCapture::clear();
            engine::AudioEngine::reset();
        }
        std::vector<Move> legal = sim.board()->legalMoves;
        if (legal.empty()) legal = sim.legalMoves();
        if (legal.empty() || !sim.play(legal[static_cast<size_t>(engine::Random::lrand48()) % legal.size()])) {
            sim.start(kSampleLevel, ++seed);
            continue;
        }
        ++moves;
    }
    const uint64_t frames = engine::Director::getInstance()->getTotalFrames() - firstFrame;
    state.counters["frames/move"] = moves ? static_cast<double>(frames) / static_cast<double>(moves) : 0.0;
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
    state.counters["plays/s"] = benchmark::Counter(static_cast<double>(plays), benchmark::Counter::kIsRate);
    sim.stop();
}
BENCHMARK(BM_SimulatedMoves)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
// A fixed number of moves, for instruction counts under a profiler:
// --benchmark_filter=fixed
BENCHMARK(BM_SimulatedMoves)->Name("BM_SimulatedMoves/fixed")->Unit(benchmark::kMicrosecond)->Iterations(3000);

// Resident memory in kB, from /proc/self/statm; 0 when it cannot be read.
long residentKiloBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0;
    long resident = 0;
    const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// Memory over many whole plays, each in the scene of the last: the resident
// size after the first 1,000 plays and after all of them, and the growth
// between (--benchmark_filter=memory; about a minute).
void BM_MemoryOverPlays(benchmark::State& state) {
    setUpEngine();
    const int64_t total = state.range(0);
    const int64_t warmUp = std::min<int64_t>(1000, total);
    BoardSimulation sim;
    long before = 0;
    long after = 0;
    int64_t moves = 0;
    for (auto _ : state) {
        for (int64_t play = 0; play < total; ++play) {
            if (play == warmUp) before = residentKiloBytes();
            if (!sim.start(kSampleLevel, static_cast<uint32_t>(play + 1))) {
                state.SkipWithError("the sample level does not start");
                return;
            }
            moves += sim.playRandomUntilEnd(200);
            engine::AutoreleasePool::current().clear();
            engine::LogCapture::clear();
            engine::AudioEngine::reset();
        }
        after = residentKiloBytes();
    }
    sim.stop();
    state.counters["plays"] = static_cast<double>(total);
    state.counters["moves"] = static_cast<double>(moves);
    state.counters["rss_kB_after_1000"] = static_cast<double>(before);
    state.counters["rss_kB_at_end"] = static_cast<double>(after);
    state.counters["rss_growth_kB"] = static_cast<double>(after - before);
}
BENCHMARK(BM_MemoryOverPlays)->Name("BM_SimulatedPlays/memory")->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
