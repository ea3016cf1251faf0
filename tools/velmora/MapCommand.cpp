#include "MapCommand.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/TransitionFade.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/testing/Testing.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/layers/BoardSimulation.h"
#include "game/layers/LayerMapNode.h"
#include "game/model/Player.h"
#include "game/scenes/SceneMap.h"
#include "game/utils/Utilities.h"
#include "services/QXPManager.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kStartLevel = 2;

// Saved state lives in a folder of its own, removed at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        char pattern[] = "/tmp/velmora-map-XXXXXX";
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

double now() { return engine::Clock::monotonicMillis() / 1000.0; }

std::string sceneName(engine::Scene* scene) {
    if (scene == nullptr) return "none";
    if (dynamic_cast<engine::TransitionScene*>(scene)) return "fade";
    if (dynamic_cast<SceneMap*>(scene)) return "map";
    return scene->getName().empty() ? std::string("board") : scene->getName();
}

void runFor(double seconds) {
    engine::Director* director = engine::Director::getInstance();
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) director->mainLoop(kFrame);
}

bool runUntil(const std::function<bool()>& done, double limit) {
    engine::Director* director = engine::Director::getInstance();
    for (double t = 0; t < limit; t += kFrame) {
        if (done()) return true;
        director->mainLoop(kFrame);
    }
    return done();
}

SceneMap* runningMap() { return dynamic_cast<SceneMap*>(engine::Director::getInstance()->getRunningScene()); }

void printPointer(SceneMap* map) {
    const engine::Vec2 at = map->getPointer()->getPosition();
    std::printf("[%7.3f s] map: pointer at (%.0f, %.0f)\n", now(), at.x, at.y);
}

// Plays the level with legal moves until a play wins; answers the score.
int playUntilWon(int level, uint32_t seed, int& movesLeft) {
    BoardSimulation sim;
    for (uint32_t play = 0; play < 20; ++play) {
        if (!sim.start(level, seed + play)) return -1;
        const int moves = sim.playRandomUntilEnd();
        const bool won = sim.isWon();
        const int score = sim.state()->GetScore();
        movesLeft = sim.state()->GetMovesLeft();
        std::printf("[%7.3f s] level %d: %d legal moves, score %d, %s\n", now(), level, moves, score,
                    won ? "won" : "lost");
        if (won) {
            sim.stop();
            return score;
        }
    }
    sim.stop();
    return -1;
}

}  // namespace

int runMap(const MapOptions& options) {
    ScratchFolder scratch;
    if (scratch.path().empty()) {
        std::fprintf(stderr, "velmora: no temporary folder for the map run\n");
        return 1;
    }
    engine::LogCapture::setEcho(false);
    engine::Clock::useVirtual();
    engine::EngineThread::markCurrent();
    engine::FileUtils::getInstance()->setWritablePath(scratch.path() + "/");
    engine::SettingsStore::setStorePath(scratch.path() + "/settings.db");
    engine::SpriteFrameCache::getInstance()->setPermissive(true);
    engine::Director* director = engine::Director::getInstance();
    auto* view = engine::GLView::create("Velmora");
    view->setFrameSize(1080, 1920);
    view->setDesignResolutionSize(1080, 1920, engine::ResolutionPolicy::NO_BORDER);
    director->setOpenGLView(view);
    director->setAnimationInterval(kFrame);
    director->setSceneChangeListener([](engine::Scene* from, engine::Scene* to) {
        std::printf("[%7.3f s] scene: %s -> %s\n", now(), sceneName(from).c_str(), sceneName(to).c_str());
    });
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
    if (!runUntil([] { return engine::Director::getInstance()->getRunningScene()->getTag() == 2; }, 5.0)) {
        std::fprintf(stderr, "velmora: the node tap started no level\n");
        return 1;
    }

    int movesLeft = 0;
    const int score = playUntilWon(level, options.seed, movesLeft);
    CoreLibrary::simulation = false;
    if (score < 0) {
        std::fprintf(stderr, "velmora: level %d was not won\n", level);
        return 1;
    }
    // What the level end does: the result, the window, then back to the map.
    player->onLevelOver(level, true, movesLeft, score, {}, {}, 100);
    CoreLibrary::currentLevel = level;
    Utilities::setMapIndexForSceneMap();
    SceneMap* back = SceneMap::create();
    Constants::_previousScene = Constants::_currentScene;
    Constants::_currentScene = back;
    director->replaceScene(engine::TransitionFade::create(0.5f, back));
    runUntil([] { return runningMap() != nullptr; }, 2.0);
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
    runFor(4.0);
    std::printf("[%7.3f s] done: player on level %d, level %d tried %d time(s)\n", now(), player->getCurrentLevel(),
                level + 1, player->getLevelTries(level + 1));
    engine::Director::reset();
    GameManager::destroyInstance();
    QXPManager::destroyInstance();
    engine::SettingsStore::destroyInstance();
    return arrived ? 0 : 1;
}
