#include "PlayCommand.h"

#include "LevelPlayer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "HostOutput.h"
#include "ScratchFolder.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/scenes/SceneMap.h"
#include "game/layers/LayerBigIntroOutroFrame.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerIntro.h"
#include "game/layers/LayerLevelLoseTip.h"
#include "game/layers/LayerLoseOutro.h"
#include "game/layers/LayerPowerupUnlocked.h"
#include "game/layers/LayerStarsBig.h"
#include "game/layers/LayerWonOutro.h"
#include "game/layers/LayerStats.h"
#include "game/model/Player.h"
#include "game/scenes/SceneChange.h"
#include "game/scenes/SceneGame.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "game/utils/Utilities.h"
#include "game/scenes/ScreenHooks.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

using LevelPlayer::now;

// Starts the level as a map node does: startNewGame, the intro, Play.
SceneGame* startLevel(int level, bool retry) {
    std::printf("[%7.3f s] screen: startNewGame(%d, %s)\n", now(), level, retry ? "retry" : "first try");
    if (!GameIntroOutroUIUtils::startNewGame(level, retry, false)) {
        std::printf("play: level %d does not start\n", level);
        return nullptr;
    }
    // The first start of level 11 opens the daily wheel before its intro.
    if (!LevelPlayer::followDailyWheel()) return nullptr;
    return LevelPlayer::pressIntroPlay(level);
}

// Prints the result screen on the scene, takes its way on (" Next " after a
// win, the close button after a loss) and answers the scene that follows:
// the next level's or the retry's, or null when the road ends.
SceneGame* goOn(SceneGame* scene, int* level, bool takeRoad) {
    if (scene->levelWon) {
        if (!LevelPlayer::nextFromWonScreen(scene, takeRoad)) {
            if (engine::testing::findByType<LayerWonOutro>(scene) == nullptr)
                std::printf("[%7.3f s] screen: none (level %d goes on in the same scene)\n", now(), scene->getLevel());
            return nullptr;
        }
        if (!takeRoad) return nullptr;
        *level += 1;
        return startLevel(*level, false);
    }
    return LevelPlayer::retryFromLostScreen(scene, *level, takeRoad);
}

}  // namespace

int runPlay(const PlayOptions& options) {
    ScratchFolder folder("play");
    if (folder.path().empty()) {
        std::fprintf(stderr, "velmora: no temporary folder for the play\n");
        return 1;
    }
    engine::Clock::useVirtual();
    engine::EngineThread::markCurrent();
    folder.holdTheGamesFiles();
    engine::SpriteFrameCache::getInstance()->setPermissive(true);
    LevelPlayer::addPanelFrames();
    engine::Director* director = engine::Director::getInstance();
    director->setSceneChangeListener(&HostOutput::printSceneChange);
    // The screens' routes, as the app delegate installs them at launch.
    ScreenHooks::install();
    Utilities::loadLevels();
    // The level starts from the map, as a map node would start it.
    director->runWithScene(SceneMap::create());
    LevelPlayer::pump(kFrame);
    GameManager::getInstance()->getPlayer();
    engine::Random::seedAll(options.seed);

    int status = 1;
    int level = options.level;
    if (SceneGame* scene = startLevel(level, false)) {
        status = LevelPlayer::playScene(scene, options.maxMoves);
        // The won or lost screen, then on to the next level or a retry, played too.
        if (status == 0) {
            if (SceneGame* next = goOn(scene, &level, true)) {
                status = LevelPlayer::playScene(next, options.maxMoves);
                if (status == 0) goOn(next, &level, false);
            }
        }
    } else {
        std::fprintf(stderr, "velmora: level %d cannot be played\n", options.level);
    }
    GameIntroOutroUIUtils::reset();
    engine::Director::reset();
    GameManager::destroyInstance();
    engine::SettingsStore::destroyInstance();
    return status;
}
