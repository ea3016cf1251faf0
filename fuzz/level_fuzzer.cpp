// The level loader: a level file as text. Every score level it accepts is
// built headless and played a few moves.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/AudioEngine.h"
#include "game/core/CoreLibrary.h"
#include "game/layers/BoardSimulation.h"
#include "game/model/Level.h"
#include "game/utils/Utilities.h"

namespace {

// Caps on the work per input, so a file with many levels stays quick to run.
constexpr int kLevelsPlayed = 2;
constexpr int kMovesPlayed = 4;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velmora_fuzz::bootOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Keeps the level count of the previous input from carrying over.
    CoreLibrary::maxLevels = 0;
    CoreLibrary::Levels = Utilities::loadLevels(text);
    // The table was filled directly from the input, so the flag is set by hand as well.
    Utilities::isLevelLoaded = true;
    int played = 0;
    {
        // Scoped so that the simulation is gone before the pool is cleared and the game ended.
        BoardSimulation sim;
        sim.setFrameSeconds(0.25);
        const int count = static_cast<int>(CoreLibrary::Levels.size());
        for (int n = 1; n <= count && played < kLevelsPlayed; ++n) {
            const Level& record = CoreLibrary::Levels[static_cast<size_t>(n - 1)];
            if (record.isRejected() || record.ObjectiveType != 1) continue;
            // Counted before the start, so a level that fails to start uses up the cap too.
            ++played;
            if (!sim.start(n, static_cast<uint32_t>(size))) continue;
            for (int m = 0; m < kMovesPlayed && !sim.isOver(); ++m) {
                const auto moves = sim.legalMoves();
                if (moves.empty()) break;
                // Steps through the list and wraps: with three legal moves each time, the picks
                // are 0, 1, 2, 0.
                sim.play(moves[static_cast<size_t>(m) % moves.size()]);
            }
            (void)sim.snapshot();
        }
        sim.stop();
    }
    engine::AutoreleasePool::current().clear();
    engine::AudioEngine::reset();
    velmora_fuzz::endGame();
    return 0;
}
