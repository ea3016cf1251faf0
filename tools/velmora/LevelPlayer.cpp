/*
 * Plays the game through its screens by tapping buttons and making random legal moves, with time
 * passing only as pump steps the director. A level runs from pressIntroPlay, which yields the game
 * scene, through playScene to either nextFromWonScreen or retryFromLostScreen, and the latter
 * leads back into pressIntroPlay. Each step waits for a screen with a time limit, then pumps a
 * little longer so that the screen can settle before it is tapped. Steps that may or may not turn
 * up, such as the daily wheel or a tutorial, get a short wait and are passed over when absent.
 */
#include "LevelPlayer.h"

#include "HostOutput.h"

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameState.h"
#include "game/layers/LayerBigIntroOutroFrame.h"
#include "game/layers/LayerDailySpinWheel.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerIntro.h"
#include "game/layers/LayerLevelLoseTip.h"
#include "game/layers/LayerLoseOutro.h"
#include "game/layers/LayerPowerupUnlocked.h"
#include "game/layers/LayerStarsBig.h"
#include "game/layers/LayerStats.h"
#include "game/layers/LayerWonOutro.h"
#include "game/scenes/SceneGame.h"
#include "game/utils/GameIntroOutroUIUtils.h"

namespace LevelPlayer {

namespace {

constexpr double kFrame = 1.0 / 60.0;
// A budget for the whole level, shared by refused moves and by waits for an empty board. Each one
// costs about 0.1 s, so a stuck level gives up after some 200 virtual seconds.
constexpr int kMaxRefused = 2000;

engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

// The level's animated tutorial is closed by its Play button once shown, and
// the board's own tutorial skipped with the back key, as a player would.
bool dismissTutorials(SceneGame* scene) {
    // A true answer means that something was pressed or waited for, and the caller should look at
    // the level again before it moves. False means nothing stands in the way.
    engine::Node* tutorial = engine::testing::findByName("AnimatedFtue", scene);
    if (engine::Node* play = tutorial ? engine::testing::findByName("Play", tutorial) : nullptr) {
        // The button can exist before it can be pressed, so this waits a moment and leaves the tap
        // to a later call.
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
    // While the back key is disabled the press is held off, and the tutorial stays up for a later
    // call.
    if (board->ftueShowing && !CoreLibrary::isBackButtonDisabled) {
        std::printf("[%7.3f s] play: the board tutorial skipped with the back key\n", now());
        engine::testing::pressBack();
        pump(0.5);
        return true;
    }
    return false;
}

// Taps the node as a finger would, printing what is pressed.
void press(engine::Node* node, const char* what) {
    std::printf("[%7.3f s] screen: %s pressed\n", now(), what);
    engine::testing::tapNode(node);
}

// The power-up tutorial over the intro: its "Continue" once it has slid in,
// then the intro is free again after the dark cover has gone.
void closePowerUpTutorial() {
    engine::Node* tutorial = nullptr;
    // The condition also stores the node it finds. No tutorial within half a second is an ordinary
    // case, not an error.
    if (!pumpUntil([&] { return (tutorial = engine::testing::findByName("PowerUpUnlockedFtue")) != nullptr; }, 0.5))
        return;
    pump(0.7);
    engine::Node* go = engine::testing::findFirst(
        [](engine::Node* n) {
            return dynamic_cast<engine::ui::Button*>(n) != nullptr &&
                   engine::testing::labelText(n) == "  Continue  ";
        },
        tutorial);
    if (go == nullptr) return;
    std::printf("[%7.3f s] screen: power-up tutorial, \"You can now start the level with these powerups!\"\n", now());
    press(go, "power-up tutorial, \"  Continue  \"");
    pump(1.2);
}

// Reads the label texts, so it gives what the player sees, which can trail the game state for a
// moment after a move.
std::string hudLine(SceneGame* scene) {
    auto* hud = dynamic_cast<LayerStats*>(scene->hud);
    if (!hud) return "no HUD";
    return "score " + hud->scoreLabel->getString() + ", moves " + hud->movesLabel->getString();
}

}  // namespace

double now() { return HostOutput::seconds(); }

void pump(double seconds) {
    engine::Director* director = engine::Director::getInstance();
    // Rounds up to whole frames: even 0.001 s runs one, while zero or less runs none.
    for (double t = 0; t < seconds; t += kFrame) director->mainLoop(kFrame);
}

// Registers the panel frames under fixed names and sizes, "frame_intro.png" at 800 x 600 for one.
// Call it before building a screen that looks them up.
void addPanelFrames() {
    for (const auto& [frame, w, h] : {std::make_tuple("frame_outro.png", 1000.f, 1500.f),
                                      std::make_tuple("frame_local_leaderboard.png", 900.f, 420.f),
                                      std::make_tuple("frame_intro.png", 800.f, 600.f)})
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create("sheet.png", engine::Rect(0.f, 0.f, w, h)), frame);
}

// True also when no wheel turns up, as there is then nothing to follow; false means that a wheel
// was there but got stuck.
bool followDailyWheel() {
    LayerDailySpinWheel* wheel = nullptr;
    if (!pumpUntil([&] { return (wheel = engine::testing::findByType<LayerDailySpinWheel>()) != nullptr; }, 0.5))
        return true;
    // The closing test below still reads the wheel after it has left its parent, so a reference is
    // held here to keep it alive until then.
    const engine::RefPtr<LayerDailySpinWheel> keep(wheel);
    pump(0.8);
    std::printf("[%7.3f s] screen: daily wheel, \"Swirlet Wheel\"\n", now());
    press(wheel->getStopButton(), "daily wheel, \"Stop\"");
    if (!pumpUntil([&] { return wheel->isAtRest(); }, 30.0)) {
        std::printf("play: the daily wheel did not come to rest\n");
        return false;
    }
    pump(0.8);
    press(wheel->getClaimButton(), "daily wheel, \"Claim\"");
    if (!pumpUntil([&] { return wheel->getParent() == nullptr; }, 3.0)) {
        std::printf("play: the daily wheel did not close\n");
        return false;
    }
    return true;
}

// Call it while the earlier scene still runs: success means that a game scene other than that one
// is running. This is also what tells a retry's new scene from the lost one. Null when the intro
// or the game scene fails to come in time.
SceneGame* pressIntroPlay(int level) {
    engine::Scene* from = running();
    // Level 1 opens without an intro, so there is no button to press and just the wait for the
    // scene remains.
    if (level != 1) {
        if (!pumpUntil([] { return GameIntroOutroUIUtils::getLayerIntro() != nullptr; }, 2.0)) {
            std::printf("play: no level intro\n");
            return nullptr;
        }
        closePowerUpTutorial();
        pump(0.7);
        LayerIntro* intro = GameIntroOutroUIUtils::getLayerIntro();
        std::printf("[%7.3f s] screen: level intro, \"Level %d\", button \"%s\" pressed\n", now(),
                    CoreLibrary::currentLevel, intro->isRetry() ? "Retry" : "Play");
        engine::testing::tapNode(intro->getPlayButton());
    }
    // During a fade the running scene is the transition, so the cast fails and the wait goes on
    // until the game scene itself runs.
    if (!pumpUntil([from] { return running() != from && dynamic_cast<SceneGame*>(running()) != nullptr; }, 5.0)) {
        std::printf("play: the game scene did not open\n");
        return nullptr;
    }
    return static_cast<SceneGame*>(running());
}

// Answers 0 when the level ends, won or lost, and 1 when it does not. The loop stops as soon as
// maxMoves moves are made, so give it more than the level can take.
int playScene(SceneGame* scene, int maxMoves) {
    LayerGameGrid* board = scene->getGrid();
    // The entry sequence blocks the back key and the board until it ends.
    pumpUntil([&] { return scene->isRunning() && CoreLibrary::isBackButtonDisabled; }, 5.0);
    // The wait above lets the entry sequence begin. Without it, a flag not yet set would look like
    // a sequence already over.
    if (!pumpUntil([&] { return !CoreLibrary::isBackButtonDisabled; }, 30.0)) {
        std::printf("play: the entry sequence did not end\n");
        return 1;
    }
    std::printf("[%7.3f s] play: level %d entered, %s\n", now(), scene->getLevel(), hudLine(scene).c_str());
    int made = 0;
    int refused = 0;
    bool endShown = false;
    while (!scene->isLevelOver() && made < maxMoves && refused < kMaxRefused) {
        if (dismissTutorials(scene)) continue;
        if (board->levelFinished || board->levelOverPending || board->levelOutcome != 0) {
            if (board->levelEndStarted && !endShown) {
                std::printf("[%7.3f s] play: level-end sequence, %d moves left become power-ups\n", now(),
                            scene->getGameState()->GetMovesLeft());
                endShown = true;
            }
            // Wakes for whichever comes first, the level's end or the start of the end sequence,
            // so that the next pass can print the latter once. After that just the level's end
            // counts. A time-out leaves the loop and is reported below.
            if (!pumpUntil([&] { return scene->isLevelOver() || (board->levelEndStarted && !endShown); }, 120.0)) break;
            continue;
        }
        if (board->turnInProgress) {
            // A turn of the board's own (a reshuffle) is still running.
            if (!board->settleTurn(kFrame, 120.0)) break;
            continue;
        }
        // A copy, so the choice does not hang on a list that the board may rebuild while the move
        // plays. The board's stored list is tried first, and a fresh search follows if it is
        // empty.
        std::vector<Move> moves = board->legalMoves;
        if (moves.empty()) moves = board->getMovesAvailable();
        if (moves.empty()) {
            // Nothing to play until the board reshuffles.
            ++refused;
            pump(0.1);
            continue;
        }
        // The list is known to hold something here, so the remainder is defined: a draw of 17 over
        // 5 moves picks index 2.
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
        std::printf("play: the level did not end after %d moves (%d refused; input %s, tutorial %s)\n", made, refused,
                    board->inputBlocked ? "blocked" : "open", board->ftueShowing ? "on" : "off");
        return 1;
    }
    // Taken before the pump below, during which the same scene may go on to another level and
    // change its values. The later comparison with level detects exactly that.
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

// Without takeRoad it reports the screen, leaves it open and answers true. With it, true means
// that the map was reached.
bool nextFromWonScreen(SceneGame* scene, bool takeRoad) {
    LayerWonOutro* wonScreen = nullptr;
    pumpUntil([&] { return (wonScreen = engine::testing::findByType<LayerWonOutro>(scene)) != nullptr; }, 3.0);
    if (wonScreen == nullptr) return false;
    pump(1.2);
    int stars = 0;
    for (int i = 0; i < 3; ++i) stars += wonScreen->getStars()->filledStar(i)->isVisible() ? 1 : 0;
    std::printf("[%7.3f s] screen: won screen, \"Level Complete!\", %d stars, score %d\n", now(), stars,
                scene->getGameState()->GetScore());
    if (!takeRoad) return true;
    std::printf("[%7.3f s] screen: won screen, \" Next \" pressed\n", now());
    engine::testing::tapNode(wonScreen->getNextButton());
    // The pop-up does not follow every win, so its absence just costs the wait.
    if (pumpUntil([] { return engine::testing::findByType<LayerPowerupUnlocked>() != nullptr; }, 1.5)) {
        pump(0.7);
        std::printf("[%7.3f s] screen: power-up unlocked pop-up, \" Claim \" pressed\n", now());
        engine::testing::tapNode(engine::testing::findByType<LayerPowerupUnlocked>()->getClaimButton());
    }
    if (!pumpUntil([] { return running() != nullptr && running()->getTag() == 1; }, 3.0)) return false;
    std::printf("[%7.3f s] screen: map\n", now());
    return true;
}

// Null has several meanings: no lost screen, a road not taken, or a retry that did not open.
// Callers that pass takeRoad as false should expect it.
SceneGame* retryFromLostScreen(SceneGame* scene, int level, bool takeRoad) {
    LayerLoseOutro* lostScreen = nullptr;
    pumpUntil([&] { return (lostScreen = engine::testing::findByType<LayerLoseOutro>(scene)) != nullptr; }, 3.0);
    if (lostScreen == nullptr) return nullptr;
    pump(0.7);
    std::printf("[%7.3f s] screen: lost screen, \"So close!\", score %d\n", now(), scene->getGameState()->GetScore());
    if (!takeRoad) return nullptr;
    std::printf("[%7.3f s] screen: lost screen, close pressed\n", now());
    engine::testing::tapNode(lostScreen->getFrame()->getCloseButton());
    pump(0.7);
    // Looked up once, after the lost screen has had time to close; without a tip the intro follows
    // directly.
    if (LayerLevelLoseTip* tip = engine::testing::findByType<LayerLevelLoseTip>()) {
        std::printf("[%7.3f s] screen: lose tip, closed\n", now());
        engine::testing::tapNode(tip->getCloseButton());
    }
    return pressIntroPlay(level);
}

}  // namespace LevelPlayer
