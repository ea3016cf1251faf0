// Level-simulator runs per second on one core: the board benchmark's level
// played with the simulator's move choice, whole simulations of 1000 runs
// (they end early once too many runs went bad).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/core/CoreLibrary.h"
#include "game/model/Level.h"
#include "game/scenes/SceneSimulator.h"
#include "game/utils/Utilities.h"

namespace {

constexpr int kSampleLevel = 24;  // the board benchmark's level

// Prepares the engine and returns the temporary directory. The static dir doubles as the "already
// done" mark: once it is filled, later calls return at once, which matters because the library may
// call a benchmark function several times.
std::string setUpEngine() {
    static std::string dir;
    if (!dir.empty()) return dir;
    // mkdtemp overwrites the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/velmora-simbench-XXXXXX";
    if (const char* made = mkdtemp(pattern)) dir = made;
    engine::Clock::useVirtual();
    engine::Director::getInstance();
    engine::FileUtils::getInstance()->setWritablePath(dir + "/");
    engine::SettingsStore::setStorePath("");
    engine::SpriteFrameCache::getInstance()->setPermissive(true);
    engine::LogCapture::setEcho(false);
    if (CoreLibrary::Levels.empty()) Utilities::loadLevels();
    return dir;
}

void BM_SimulatorRuns(benchmark::State& state) {
    const std::string dir = setUpEngine();
    SceneSimulator* simulator = SceneSimulator::create();
    // This reference keeps the simulator alive across the pool clears in the loop; the release
    // after the loop pairs with it.
    simulator->retain();
    uint32_t seed = 1;
    int64_t runs = 0;
    int64_t won = 0;
    for (auto _ : state) {
        const SimulationSummary s = simulator->runSimulation(kSampleLevel, 1000, dir, seed);
        // Steps past one seed per requested run: the first simulation starts at 1, the next at
        // 1001.
        seed += 1000;
        // Counts what the summary reports and not a flat 1000, since a simulation can end early.
        runs += s.runsWon + s.badRuns;
        won += s.runsWon;
        // Removes the file named by the summary, so the directory does not fill up over the
        // iterations.
        std::remove(s.fileName.c_str());
        engine::AutoreleasePool::current().clear();
        engine::LogCapture::clear();
        engine::AudioEngine::reset();
    }
    // kIsRate makes the library divide the total by the measured time.
    state.counters["runs/s"] = benchmark::Counter(static_cast<double>(runs), benchmark::Counter::kIsRate);
    state.counters["won/s"] = benchmark::Counter(static_cast<double>(won), benchmark::Counter::kIsRate);
    simulator->release();
    // A static flag, cleared so that it does not stay set after the benchmark.
    CoreLibrary::simulation = false;
}
BENCHMARK(BM_SimulatorRuns)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
