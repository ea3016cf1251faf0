#include "PlayCommand.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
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
#include "game/layers/IntroOutroNeighbours.h"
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

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The run's saved state lives in a folder of its own, removed at the end.
class PlayFolder {
public:
    PlayFolder() {
        char pattern[] = "/tmp/velmora-play-XXXXXX";
        if (const char* dir = mkdtemp(pattern)) path_ = dir;
    }
    ~PlayFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

double now() { return engine::Clock::monotonicMillis() / 1000.0; }

void pump(double seconds) {
    engine::Director* director = engine::Director::getInstance();
    for (double t = 0; t < seconds; t += kFrame) director->mainLoop(kFrame);
}

template <typename Pred>
bool pumpUntil(Pred done, double limit) {
    engine::Director* director = engine::Director::getInstance();
    for (double t = 0; t < limit; t += kFrame) {
        if (done()) return true;
        director->mainLoop(kFrame);
    }
    return done();
}

constexpr int kMaxRefused = 2000;

// The level's animated tutorial is closed by its Play button once shown, and
// the board's own tutorial skipped with the back key, as a player would.
bool dismissTutorials(SceneGame* scene) {
    engine::Node* tutorial = engine::testing::findByName("AnimatedFtue", scene);
    if (engine::Node* play = tutorial ? engine::testing::findByName("Play", tutorial) : nullptr) {
        if (!engine::testing::isShown(play) || !static_cast<engine::ui::Widget*>(play)->isEnabled()) {
            pump(0.1);
            return true;
        }
        std::printf("[%7.3f s] play: the tutorial's Play button pressed\n", now());
        engine::testing::tapNode(play);
        pump(1.5);
        return true;
    }
    LayerGameGrid* board = scene->getGrid();
    if (board->ftueShowing && !CoreLibrary::isBackButtonDisabled) {
        std::printf("[%7.3f s] play: the board tutorial skipped with the back key\n", now());
        engine::testing::pressBack();
        pump(0.5);
        return true;
    }
    return false;
}

std::string hudLine(SceneGame* scene) {
    auto* hud = dynamic_cast<LayerStats*>(scene->hud);
    if (!hud) return "no HUD";
    return "score " + hud->scoreLabel->getString() + ", moves " + hud->movesLabel->getString();
}

int playScene(SceneGame* scene, const PlayOptions& options) {
    LayerGameGrid* board = scene->getGrid();
    // The entry sequence blocks the back key and the board until it ends.
    pumpUntil([&] { return scene->isRunning() && CoreLibrary::isBackButtonDisabled; }, 5.0);
    if (!pumpUntil([&] { return !CoreLibrary::isBackButtonDisabled; }, 30.0)) {
        std::printf("play: the entry sequence did not end\n");
        return 1;
    }
    std::printf("[%7.3f s] play: level %d entered, %s\n", now(), scene->getLevel(), hudLine(scene).c_str());
    int made = 0;
    int refused = 0;
    bool endShown = false;
    while (!scene->isLevelOver() && made < options.maxMoves && refused < kMaxRefused) {
        if (dismissTutorials(scene)) continue;
        if (board->levelFinished || board->levelOverPending || board->levelOutcome != 0) {
            if (board->levelEndStarted && !endShown) {
                std::printf("[%7.3f s] play: level-end sequence, %d moves left become power-ups\n", now(),
                            scene->getGameState()->GetMovesLeft());
                endShown = true;
            }
            if (!pumpUntil([&] { return scene->isLevelOver() || (board->levelEndStarted && !endShown); }, 120.0))
                break;
            continue;
        }
        if (board->turnInProgress) {
            // A turn of the board's own (a reshuffle) is still running.
            if (!board->settleTurn(kFrame, 120.0)) break;
            continue;
        }
        std::vector<Move> moves = board->legalMoves;
        if (moves.empty()) moves = board->getMovesAvailable();
        if (moves.empty()) {
            // Nothing to play until the board reshuffles.
            ++refused;
            pump(0.1);
            continue;
        }
        const Move m = moves[static_cast<size_t>(engine::Random::lrand48()) % moves.size()];
        if (!board->playMove(m, kFrame)) {
            ++refused;
            pump(0.1);
            continue;
        }
        ++made;
        pump(0.5);  // the HUD's score catches up
        std::printf("[%7.3f s] play: move %d (%d -> %d): %s\n", now(), made, m.fromCell, m.toCell,
                    hudLine(scene).c_str());
    }
    if (!scene->isLevelOver()) {
        std::printf("play: the level did not end after %d moves (%d refused; input %s, tutorial %s)\n", made,
                    refused, board->inputBlocked ? "blocked" : "open", board->ftueShowing ? "on" : "off");
        return 1;
    }
    const bool won = scene->levelWon;
    const int level = scene->getLevel();
    const int score = scene->getGameState()->GetScore();
    std::printf("[%7.3f s] play: level over, %s, %s\n", now(), won ? "won" : "lost", hudLine(scene).c_str());
    pump(3.5);  // the win's fade, overlay, fireworks and result step
    std::printf("[%7.3f s] play: outcome %s after %d moves, score %d", now(), won ? "won" : "lost", made, score);
    if (scene->getLevel() != level) std::printf(" (level %d follows in the same scene)", scene->getLevel());
    std::printf("\n");
    return 0;
}

engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

// The intro the level start opened (printed), with Play pressed; then the
// game scene it switches to, once it runs.
SceneGame* pressPlay(int level) {
    engine::Scene* from = running();
    if (level != 1) {
        if (!pumpUntil([] { return GameIntroOutroUIUtils::getLayerIntro() != nullptr; }, 2.0)) {
            std::printf("play: no level intro\n");
            return nullptr;
        }
        pump(0.7);
        LayerIntro* intro = GameIntroOutroUIUtils::getLayerIntro();
        std::printf("[%7.3f s] screen: level intro, \"Level %d\", button \"%s\" pressed\n", now(),
                    CoreLibrary::currentLevel, intro->isRetry() ? "Retry" : "Play");
        engine::testing::tapNode(intro->getPlayButton());
    }
    if (!pumpUntil([from] { return running() != from && dynamic_cast<SceneGame*>(running()) != nullptr; }, 5.0)) {
        std::printf("play: the game scene did not open\n");
        return nullptr;
    }
    return static_cast<SceneGame*>(running());
}

// Starts the level as a map node does: startNewGame, the intro, Play.
SceneGame* startLevel(int level, bool retry) {
    std::printf("[%7.3f s] screen: startNewGame(%d, %s)\n", now(), level, retry ? "retry" : "first try");
    if (!GameIntroOutroUIUtils::startNewGame(level, retry, false)) {
        std::printf("play: level %d does not start\n", level);
        return nullptr;
    }
    return pressPlay(level);
}

// Prints the result screen on the scene, takes its way on (" Next " after a
// win, the close button after a loss) and answers the scene that follows:
// the next level's or the retry's, or null when the road ends.
SceneGame* goOn(SceneGame* scene, int* level, bool takeRoad) {
    const bool won = scene->levelWon;
    LayerWonOutro* wonScreen = nullptr;
    LayerLoseOutro* lostScreen = nullptr;
    pumpUntil([&] {
        wonScreen = engine::testing::findByType<LayerWonOutro>(scene);
        lostScreen = engine::testing::findByType<LayerLoseOutro>(scene);
        return wonScreen != nullptr || lostScreen != nullptr;
    }, 3.0);
    if (won && wonScreen == nullptr) {
        std::printf("[%7.3f s] screen: none (level %d goes on in the same scene)\n", now(), scene->getLevel());
        return nullptr;
    }
    if (wonScreen != nullptr) {
        pump(1.2);
        int stars = 0;
        for (int i = 0; i < 3; ++i) stars += wonScreen->getStars()->filledStar(i)->isVisible() ? 1 : 0;
        std::printf("[%7.3f s] screen: won screen, \"Level Complete!\", %d stars, score %d\n", now(), stars,
                    scene->getGameState()->GetScore());
        if (!takeRoad) return nullptr;
        std::printf("[%7.3f s] screen: won screen, \" Next \" pressed\n", now());
        engine::testing::tapNode(wonScreen->getNextButton());
        if (pumpUntil([] { return engine::testing::findByType<LayerPowerupUnlocked>() != nullptr; }, 1.5)) {
            pump(0.7);
            std::printf("[%7.3f s] screen: power-up unlocked pop-up, \" Claim \" pressed\n", now());
            engine::testing::tapNode(engine::testing::findByType<LayerPowerupUnlocked>()->getClaimButton());
        }
        if (!pumpUntil([] { return running() != nullptr && running()->getTag() == 1; }, 3.0)) return nullptr;
        std::printf("[%7.3f s] screen: map\n", now());
        *level += 1;
        return startLevel(*level, false);
    }
    if (lostScreen == nullptr) return nullptr;
    pump(0.7);
    std::printf("[%7.3f s] screen: lost screen, \"So close!\", score %d\n", now(),
                scene->getGameState()->GetScore());
    if (!takeRoad) return nullptr;
    std::printf("[%7.3f s] screen: lost screen, close pressed\n", now());
    engine::testing::tapNode(lostScreen->getFrame()->getCloseButton());
    pump(0.7);
    if (LayerLevelLoseTip* tip = engine::testing::findByType<LayerLevelLoseTip>()) {
        std::printf("[%7.3f s] screen: lose tip, closed\n", now());
        engine::testing::tapNode(tip->getCloseButton());
    }
    return pressPlay(*level);
}

}  // namespace

int runPlay(const PlayOptions& options) {
    PlayFolder folder;
    if (folder.path().empty()) {
        std::fprintf(stderr, "velmora: no temporary folder for the play\n");
        return 1;
    }
    engine::Clock::useVirtual();
    engine::EngineThread::markCurrent();
    engine::FileUtils::getInstance()->setWritablePath(folder.path() + "/");
    engine::SettingsStore::setStorePath(folder.path() + "/settings.db");
    engine::SpriteFrameCache::getInstance()->setPermissive(true);
    // The panels the intro and result screens lay their buttons on, at the
    // sheets' sizes, so a button is pressed where it is drawn.
    for (const auto& [frame, w, h] : {std::make_tuple("frame_outro.png", 1000.f, 1500.f),
                                      std::make_tuple("frame_local_leaderboard.png", 900.f, 420.f),
                                      std::make_tuple("frame_intro.png", 800.f, 600.f)})
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create("sheet.png", engine::Rect(0.f, 0.f, w, h)), frame);
    engine::Director* director = engine::Director::getInstance();
    director->setSceneChangeListener([](engine::Scene* from, engine::Scene* to) {
        auto name = [](engine::Scene* s) -> std::string {
            if (!s) return "none";
            if (dynamic_cast<SceneGame*>(s)) return "SceneGame";
            return s->getName().empty() ? "fade" : s->getName();
        };
        std::printf("[%7.3f s] scene: %s -> %s\n", now(), name(from).c_str(), name(to).c_str());
    });
    Utilities::loadLevels();
    // The level starts from the map, as a map node would start it.
    director->runWithScene(IntroOutroNeighbours::createSceneMap());
    pump(kFrame);
    GameManager::getInstance()->getPlayer();
    engine::Random::seedAll(options.seed);

    int status = 1;
    int level = options.level;
    if (SceneGame* scene = startLevel(level, false)) {
        status = playScene(scene, options);
        // The won or lost screen, then on to the next level or a retry, played too.
        if (status == 0) {
            if (SceneGame* next = goOn(scene, &level, true)) {
                status = playScene(next, options);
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
