#include "SimulateCommand.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/layers/BoardSimulation.h"
#include "game/utils/Utilities.h"

namespace {

// The run's saved state lives in a folder of its own, removed at the end, so
// a simulation never touches a player's real settings.
class ScratchFolder {
public:
    ScratchFolder() {
        char pattern[] = "/tmp/velmora-sim-XXXXXX";
        if (const char* dir = mkdtemp(pattern)) path_ = dir;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

int runSimulation(const SimulateOptions& options) {
    ScratchFolder scratch;
    if (scratch.path().empty()) {
        std::fprintf(stderr, "velmora: no temporary folder for the simulation\n");
        return 1;
    }
    engine::Clock::useVirtual();
    engine::EngineThread::markCurrent();
    engine::FileUtils::getInstance()->setWritablePath(scratch.path() + "/");
    engine::SettingsStore::setStorePath(scratch.path() + "/settings.db");
    engine::SpriteFrameCache::getInstance()->setPermissive(true);
    engine::Director::getInstance();
    Utilities::loadLevels();

    int status = 0;
    {
        BoardSimulation sim;
        for (int play = 0; play < options.plays; ++play) {
            const uint32_t seed = options.seed + static_cast<uint32_t>(play);
            if (!sim.start(options.level, seed)) {
                std::fprintf(stderr, "velmora: level %d cannot be simulated\n", options.level);
                status = 1;
                break;
            }
            const int moves = sim.playRandomUntilEnd();
            std::printf("simulate: level %d play %d seed %u: %d moves, score %d, %s\n", options.level, play + 1,
                        seed, moves, sim.state()->GetScore(), sim.isWon() ? "won" : "lost");
            engine::AutoreleasePool::current().clear();
            engine::AudioEngine::reset();
        }
        sim.stop();
    }
    engine::Director::reset();
    GameManager::destroyInstance();
    engine::SettingsStore::destroyInstance();
    return status;
}
