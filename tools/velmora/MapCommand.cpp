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
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/layers/LayerDailySpinWheel.h"
#include "game/layers/LayerIntro.h"
#include "game/layers/LayerMapNode.h"
#include "game/layers/LayerStarterPack.h"
#include "game/model/Level.h"
#include "game/model/Player.h"
#include "game/scenes/SceneGame.h"
#include "game/scenes/SceneMap.h"
#include "game/scenes/SceneSketchbook.h"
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

bool isMaster(int level) {
    const size_t index = static_cast<size_t>(level - 1);
    return level >= 1 && index < CoreLibrary::Levels.size() && CoreLibrary::Levels[index].isMasterSwirletLvl;
}

// Whether the map's pointer sits over the level's node (its bounce lifts it
// up to 30 points).
bool pointerOver(SceneMap* map, int level) {
    const engine::Vec2 target =
        map->getLevelPos(level) + (isMaster(level) ? engine::Vec2(70, 260) : engine::Vec2(50, 216));
    const engine::Vec2 at = map->getPointer()->getPosition();
    return map->getPointer()->isVisible() && at.x == target.x && at.y >= target.y && at.y <= target.y + 30;
}

// Prints the pointer while it moves on the map the won screen led to, until
// that map is replaced or the pointer rests.
void watchPointer() {
    SceneMap* map = runningMap();
    engine::Vec2 last(-1, -1);
    for (int i = 0; i < 24 && map != nullptr && runningMap() == map; ++i) {
        const engine::Vec2 at = map->getPointer()->getPosition();
        if (at != last) printPointer(map);
        last = at;
        runFor(0.25);
    }
}

// The book has opened on its page and waits for the player: its page
// shown, its arrows and back armed, no celebration running.
bool bookOpen(SceneSketchbook* book) {
    return book->getPageLayer() != nullptr && book->isNavigationEnabled() && book->isInteractive() &&
           !book->isBusy() && book->getBackButton() != nullptr && book->getBackButton()->isEnabled();
}

// Takes what the road shows between a won level and the next level's intro,
// as a player would, until that intro is open: the daily wheel, the
// sketchbook's way back, the starter pack's close, and a tap on the next
// level's node when the map opens nothing by itself. Answers whether the
// intro came.
bool followRoadTo(int level) {
    constexpr double kIdleBeforeTap = 6.0;
    double idle = 0;
    for (double t = 0; t < 120.0; t += kFrame) {
        if (LayerIntro* intro = GameIntroOutroUIUtils::getLayerIntro()) {
            if (CoreLibrary::currentLevel == level && intro->getParent() != nullptr) return true;
        }
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (auto* book = dynamic_cast<SceneSketchbook*>(scene)) {
            if (bookOpen(book)) {
                std::printf("[%7.3f s] screen: sketchbook, back pressed\n", now());
                engine::testing::tapNode(book->getBackButton());
                runFor(2.0);
                continue;
            }
        } else if (engine::testing::findByType<LayerDailySpinWheel>() != nullptr) {
            if (!LevelPlayer::followDailyWheel()) return false;
            idle = 0;
            continue;
        } else if (auto* pack = engine::testing::findByType<LayerStarterPack>()) {
            runFor(0.8);
            std::printf("[%7.3f s] screen: starter pack, close pressed\n", now());
            engine::testing::tapNode(engine::testing::findByName("close", pack));
            runFor(1.0);
            idle = 0;
            continue;
        } else if (SceneMap* map = runningMap()) {
            const bool quiet =
                !map->isBusy() && map->getChildByTag(SceneMap::kPopupTag) == nullptr;
            idle = quiet ? idle + kFrame : 0;
            if (idle >= kIdleBeforeTap) {
                if (LayerMapNode* node = map->getNode(level)) {
                    std::printf("[%7.3f s] map: tap level node %d\n", now(), level);
                    engine::testing::tapNode(node);
                }
                idle = 0;
            }
        }
        engine::Director::getInstance()->mainLoop(kFrame);
    }
    return false;
}

// Plays the level whose intro is open (or which starts without one) until a
// play wins, a lost play retried from its lost screen; then takes the won
// screen's " Next " back to the map. Answers whether the map came back.
bool winLevel(int level) {
    SceneGame* game = LevelPlayer::pressIntroPlay(level);
    if (game == nullptr) {
        std::fprintf(stderr, "velmora: level %d did not open\n", level);
        return false;
    }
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
        return false;
    }
    if (!LevelPlayer::nextFromWonScreen(game, true) || runningMap() == nullptr) {
        std::fprintf(stderr, "velmora: the won screen did not lead back to the map\n");
        return false;
    }
    return true;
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
    // Level by level: won, back on the map, the road followed to the next
    // level's intro, which the map opens (or a tap on its node does).
    bool arrived = true;
    int last = level;
    for (int n = 0; n < options.levels && arrived; ++n, ++last) {
        if (!LevelPlayer::followDailyWheel() || !winLevel(last)) return 1;
        watchPointer();
        arrived = followRoadTo(last + 1);
        SceneMap* shown = runningMap();
        const bool over = shown != nullptr && pointerOver(shown, last + 1);
        std::printf("[%7.3f s] map: pointer %s level %d's node\n", now(), over ? "reached" : "did not reach",
                    last + 1);
        arrived = arrived && over;
        if (arrived) {
            std::printf("[%7.3f s] screen: level intro, \"Level %d\"\n", now(), CoreLibrary::currentLevel);
            runFor(1.0);
        }
    }
    std::printf("[%7.3f s] done: player on level %d, level %d tried %d time(s)\n", now(), player->getCurrentLevel(),
                last, player->getLevelTries(last));
    GameIntroOutroUIUtils::reset();
    engine::Director::reset();
    GameManager::destroyInstance();
    QXPManager::destroyInstance();
    engine::SettingsStore::destroyInstance();
    return arrived ? 0 : 1;
}
