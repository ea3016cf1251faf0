#include "MapCommand.h"

#include "LevelPlayer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "HostOutput.h"
#include "ScratchFolder.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/TransitionFade.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/testing/Testing.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/layers/LayerMapNode.h"
#include "game/model/Player.h"
#include "game/scenes/SceneGame.h"
#include "game/scenes/SceneMap.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "game/utils/Utilities.h"
#include "game/scenes/ScreenHooks.h"
#include "services/QXPManager.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// A lost play is retried while lives last.
constexpr int kMaxPlays = 5;
constexpr int kMaxMoves = 400;

using LevelPlayer::now;

void runFor(double seconds) {
    engine::Director* director = engine::Director::getInstance();
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) director->mainLoop(kFrame);
}

SceneMap* runningMap() { return dynamic_cast<SceneMap*>(engine::Director::getInstance()->getRunningScene()); }

void printPointer(SceneMap* map) {
    const engine::Vec2 at = map->getPointer()->getPosition();
    std::printf("[%7.3f s] map: pointer at (%.0f, %.0f)\n", now(), at.x, at.y);
}

}  // namespace

int runMap(const MapOptions& options) {
    ScratchFolder scratch("map");
    if (scratch.path().empty()) {
        std::fprintf(stderr, "velmora: no temporary folder for the map run\n");
        return 1;
    }
    engine::LogCapture::setEcho(false);
    engine::Clock::useVirtual();
    engine::EngineThread::markCurrent();
    scratch.holdTheGamesFiles();
    engine::SpriteFrameCache::getInstance()->setPermissive(true);
    LevelPlayer::addPanelFrames();
    engine::Director* director = engine::Director::getInstance();
    auto* view = engine::GLView::create("Velmora");
    view->setFrameSize(1080, 1920);
    view->setDesignResolutionSize(1080, 1920, engine::ResolutionPolicy::NO_BORDER);
    director->setOpenGLView(view);
    director->setAnimationInterval(kFrame);
    director->setSceneChangeListener(&HostOutput::printSceneChange);
    // The screens' routes, as the app delegate installs them at launch.
    ScreenHooks::install();
    Utilities::loadLevels();
    Utilities::loadMasterSwirlets();

    Player* player = GameManager::getInstance()->getPlayer();
    // A returning player: level 1 won, so the map opens without the story.
    player->addLevelTry(1);
    player->onLevelOver(1, true, 5, 1000, {}, {}, 100);
    Utilities::setMapIndexForSceneMap();
    const int level = player->getCurrentLevel();
    CoreLibrary::currentLevel = level;
    std::printf("[%7.3f s] boot: player on level %d\n", now(), level);

    SceneMap* map = SceneMap::create();
    Constants::_currentScene = map;
    director->runWithScene(map);
    runFor(1.0);
    printPointer(map);

    LayerMapNode* node = map->getNode(level);
    if (node == nullptr) {
        std::fprintf(stderr, "velmora: no node for level %d\n", level);
        return 1;
    }
    std::printf("[%7.3f s] map: tap level node %d\n", now(), level);
    engine::testing::tapNode(node);
    engine::Random::seedAll(options.seed);
    SceneGame* game = LevelPlayer::pressIntroPlay(level);
    if (game == nullptr) {
        std::fprintf(stderr, "velmora: the node tap started no level\n");
        return 1;
    }
    // Played in its game scene until a play wins; a lost play is retried
    // from its lost screen.
    bool won = false;
    for (int play = 0; play < kMaxPlays && game != nullptr; ++play) {
        if (LevelPlayer::playScene(game, kMaxMoves) != 0) break;
        if (game->levelWon) {
            won = true;
            break;
        }
        game = LevelPlayer::retryFromLostScreen(game, level, true);
    }
    if (!won) {
        std::fprintf(stderr, "velmora: level %d was not won\n", level);
        return 1;
    }
    // The won screen's " Next " leads back to the map.
    if (!LevelPlayer::nextFromWonScreen(game, true) || runningMap() == nullptr) {
        std::fprintf(stderr, "velmora: the won screen did not lead back to the map\n");
        return 1;
    }
    SceneMap* back = runningMap();
    const engine::Vec2 target = back->getLevelPos(level + 1) + engine::Vec2(50, 216);
    engine::Vec2 last(-1, -1);
    for (int i = 0; i < 24 && runningMap() == back; ++i) {
        const engine::Vec2 at = back->getPointer()->getPosition();
        if (at != last) printPointer(back);
        last = at;
        runFor(0.25);
    }
    const bool arrived = last.x == target.x && last.y >= target.y && last.y <= target.y + 30;
    std::printf("[%7.3f s] map: pointer %s level %d's node\n", now(), arrived ? "reached" : "did not reach",
                level + 1);
    // The map starts the next level: its intro slides over the map.
    if (LevelPlayer::pumpUntil([] { return GameIntroOutroUIUtils::getLayerIntro() != nullptr; }, 4.0))
        std::printf("[%7.3f s] screen: level intro, \"Level %d\"\n", now(), CoreLibrary::currentLevel);
    runFor(1.0);
    std::printf("[%7.3f s] done: player on level %d, level %d tried %d time(s)\n", now(), player->getCurrentLevel(),
                level + 1, player->getLevelTries(level + 1));
    GameIntroOutroUIUtils::reset();
    engine::Director::reset();
    GameManager::destroyInstance();
    QXPManager::destroyInstance();
    engine::SettingsStore::destroyInstance();
    return arrived ? 0 : 1;
}
