/*
 * Plays one level or the whole level list through SceneSimulator and collects a summary row for
 * each level it accepts. runSimulation installs the log sink, virtual clock and scratch files
 * before it loads the levels, because the level number can be checked only against the loaded
 * list. A level that fails sets the exit code but does not stop the others, and the global state
 * is undone at the end on success and failure alike.
 */
#include "SimulateCommand.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/model/Level.h"
#include "game/scenes/SceneSimulator.h"
#include "game/utils/Utilities.h"

namespace {

// The simulator's own lines, not the board's chatter nor the file read back.
bool isProgressLine(const std::string& line) {
    // Compares only the start of the line, character for character, so the leading space of the
    // first entry counts.
    for (const char* start : {" *** Starting simulation", "Iteration #", "Found ", "*** Bad Instance", "Output written",
                              "Failed writing", "Time taken", "Avg per sim", "SceneSimulator:"})
        if (line.rfind(start, 0) == 0) return true;
    return false;
}

const char* kindName(int kind) {
    switch (kind) {
        case 1: return "score";
        case 2: return "colours";
        case 3: return "path";
        case 4: return "reveal";
        case 5: return "fill";
        default: return "-";
    }
}

void printSummary(const std::vector<SimulationSummary>& rows) {
    std::printf("%5s  %-7s  %8s  %8s  %10s  %12s  %13s  %10s\n", "level", "kind", "runs won", "bad runs",
                "mean score", "mean scoring", "mean power-up", "runs/s");
    for (const SimulationSummary& s : rows) {
        // The means are per won run. With 4 wins a total score of 1000 prints as 250.0; with none
        // the divisor is 1, which avoids a division by zero and prints the plain totals.
        const double won = s.runsWon > 0 ? s.runsWon : 1;
        // The rate counts bad runs too: 4 won and 1 bad in 2 seconds make 2.5 runs/s.
        const int runs = s.runsWon + s.badRuns;
        std::printf("%5d  %-7s  %8d  %8d  %10.1f  %12.2f  %13.2f  %10.1f\n", s.level, kindName(s.objectiveType),
                    s.runsWon, s.badRuns, s.totalScore / won, s.scoringMoves / won, s.powerupMoves / won,
                    s.seconds > 0 ? runs / s.seconds : 0.0);
    }
}

}  // namespace

int runSimulation(const SimulateOptions& options) {
    ScratchFolder scratch("sim");
    if (scratch.path().empty()) {
        std::fprintf(stderr, "velmora: no temporary folder for the simulation\n");
        return 1;
    }
    std::string outDir = options.outDir;
    if (outDir.empty()) {
        std::error_code ec;
        outDir = std::filesystem::temp_directory_path(ec).string();
        if (ec) outDir = "/tmp";
    }
    // Progress goes to stderr, which leaves stdout to the summary table.
    engine::LogCapture::setSink([](const std::string& line) {
        if (isProgressLine(line)) std::fprintf(stderr, "%s\n", line.c_str());
    });
    // Virtual time from now: the file names carry the real date.
    engine::Clock::useVirtual(static_cast<double>(std::time(nullptr)));
    engine::EngineThread::markCurrent();
    scratch.holdTheGamesFiles();
    engine::SpriteFrameCache::getInstance()->setPermissive(true);
    engine::Director::getInstance();
    Utilities::loadLevels();

    const int count = static_cast<int>(CoreLibrary::Levels.size());
    int status = 0;
    if (count == 0) {
        std::fprintf(stderr, "velmora: no levels could be read from the assets\n");
        status = 1;
    } else if (options.level > count) {
        std::fprintf(stderr, "velmora: --simulate wants a level from 1 to %d or \"all\"\n", count);
        status = 2;
    }
    std::vector<SimulationSummary> rows;
    if (status == 0) {
        SceneSimulator* simulator = SceneSimulator::create();
        // Holds a reference of its own, because the loop clears the autorelease pool after a level
        // and the simulator must outlive that; the release() after the loop matches it.
        simulator->retain();
        // Level 0 runs from 1 to count, while level 7 runs from 7 to 7.
        const int first = options.level > 0 ? options.level : 1;
        const int last = options.level > 0 ? options.level : count;
        for (int level = first; level <= last; ++level) {
            SimulationSummary s = simulator->runSimulation(level, options.plays, outDir, options.seed);
            // A refused level gets no row in the table, and the loop goes on with the next.
            if (s.refused) {
                std::fprintf(stderr, "velmora: level %d cannot be simulated\n", level);
                status = 1;
                continue;
            }
            // The runs took place even if their file was not written, so the row is kept and only
            // the exit code changes.
            if (!s.written) status = 1;
            rows.push_back(s);
            // Frees what the level left in the pool, so that a run over the whole list does not
            // pile it up.
            engine::AutoreleasePool::current().clear();
            engine::AudioEngine::reset();
        }
        simulator->release();
        engine::AutoreleasePool::current().clear();
        printSummary(rows);
    }
    // The error paths for an empty list and a level beyond it come through here too, so the sink
    // and the singletons never outlast the call.
    CoreLibrary::simulation = false;
    engine::LogCapture::setSink(nullptr);
    engine::Director::reset();
    GameManager::destroyInstance();
    engine::SettingsStore::destroyInstance();
    return status;
}
