#include "game/layers/BoardSimulation.h"

#include <memory>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/model/Level.h"
#include "game/objectives/Objective.h"
#include "game/scenes/SceneGame.h"
#include "game/tiles/TileBase.h"
#include "game/utils/Utilities.h"

BoardSimulation::BoardSimulation() = default;

BoardSimulation::~BoardSimulation() { stop(); }

bool BoardSimulation::start(int level, uint32_t seed) {
    // Taken before the board goes: its pictures outlive it here.
    BoardDecorationStock kept;
    if (scene_ && scene_->getGrid()) kept = scene_->getGrid()->decoration.handOver();
    engine::Director* director = engine::Director::getInstance();
    // The same level on the stage again: its scene plays it once more.
    const bool again = scene_ && scene_->getLevel() == level && scene_->isRunning() &&
                       director->getRunningScene() == scene_;
    if (!again) stop();
    if (level < 1 || level > static_cast<int>(CoreLibrary::Levels.size())) {
        engine::log("BoardSimulation: no level %d", level);
        stop();
        return false;
    }
    const Level& record = CoreLibrary::Levels[static_cast<size_t>(level - 1)];
    if (record.isRejected() || record.ObjectiveType < 1 || record.ObjectiveType > 5) {
        engine::log("BoardSimulation: level %d cannot be simulated", level);
        stop();
        return false;
    }
    CoreLibrary::simulation = true;
    // Seeded once nothing of an earlier play, and no first-use set-up of the
    // player, can draw any more.
    GameManager::getInstance()->getPlayer();
    engine::Random::seedAll(seed);
    auto handOn = [&kept](LayerGameGrid* board) { board->decoration.startRecording(std::move(kept)); };
    if (again) {
        scene_->onBoardCreated = handOn;
        const bool replayed = scene_->replayLevel(level);
        scene_->onBoardCreated = nullptr;
        if (replayed) {
            // As for a fresh scene: one frame while it is off the stage, then
            // it enters.
            director->mainLoop(1.0 / 60.0);
            scene_->onEnter();
            scene_->onEnterTransitionDidFinish();
            scene_->getGrid()->settleTurn(frameSeconds_);
            return true;
        }
        // Back on the stage as it was, so that the director lets it go as usual.
        if (!scene_->isRunning()) scene_->onEnter();
        stop();
    }
    // The level is built as the game builds it: the game scene with its play
    // state and objective, then its board, objective set-up and panel.
    scene_ = Utilities::loadGameSceneWithLevel(level);
    if (!scene_) return false;
    scene_->retain();
    // A simulated level is never drawn: the frame loop skips the scene.
    scene_->setVisible(false);
    scene_->onBoardCreated = handOn;
    scene_->init();
    scene_->onBoardCreated = nullptr;
    if (director->getRunningScene()) {
        director->replaceScene(scene_);
    } else {
        director->runWithScene(scene_);
    }
    director->mainLoop(1.0 / 60.0);  // the scene enters
    // A first board without a move reshuffles; let that settle too.
    scene_->getGrid()->settleTurn(frameSeconds_);
    return true;
}

void BoardSimulation::stop() {
    if (!scene_) return;
    scene_->removeAllChildrenWithCleanup(true);
    scene_->release();
    scene_ = nullptr;
}

LayerGameGrid* BoardSimulation::board() const { return scene_ ? scene_->getGrid() : nullptr; }
GameState* BoardSimulation::state() const { return scene_ ? scene_->getGameState() : nullptr; }
Objective* BoardSimulation::objective() const { return scene_ ? scene_->getObjective() : nullptr; }

std::vector<Move> BoardSimulation::legalMoves() {
    LayerGameGrid* b = board();
    return b ? b->getMovesAvailable() : std::vector<Move>{};
}

bool BoardSimulation::play(const Move& move) {
    LayerGameGrid* b = board();
    if (!b || isOver()) return false;
    if (!b->playMove(move, frameSeconds_)) return false;
    if (b->levelFinished) awaitLevelEnd();
    return true;
}

// In simulation the level-end sequence goes straight to the level's end.
bool BoardSimulation::levelEndStarted() const {
    LayerGameGrid* b = board();
    return b && (b->levelEndStarted || b->levelOutcome == 1);
}

bool BoardSimulation::awaitLevelEnd(double limitSeconds) {
    LayerGameGrid* b = board();
    if (!b || !b->isRunning()) return false;
    // A won objective's panel plays its win animation first and then starts
    // the level-end sequence, as in play.
    engine::Director* director = engine::Director::getInstance();
    for (double t = 0; t < limitSeconds; t += frameSeconds_) {
        if (levelEndStarted() || b->levelOutcome != 0) return true;
        director->mainLoop(frameSeconds_);
    }
    engine::log("BoardSimulation: the won level did not reach its end within %.0f s", limitSeconds);
    return false;
}

bool BoardSimulation::isWon() const {
    LayerGameGrid* b = board();
    return b && (b->levelFinished || b->levelOutcome == 1);
}

bool BoardSimulation::isOver() const {
    LayerGameGrid* b = board();
    if (!b) return true;
    if (isWon() || b->levelOutcome != 0) return true;
    GameState* s = state();
    return s && s->GetMovesLeft() < 1;
}

int BoardSimulation::playRandomUntilEnd(int maxMoves) {
    int made = 0;
    LayerGameGrid* b = board();
    while (b && made < maxMoves && !isOver()) {
        // The end of every turn lists the legal moves; the first board too.
        std::vector<Move> moves = b->legalMoves;
        if (moves.empty()) moves = legalMoves();
        if (moves.empty()) break;
        const Move& m = moves[static_cast<size_t>(engine::Random::lrand48()) % moves.size()];
        if (!play(m)) break;
        ++made;
    }
    return made;
}

std::vector<int32_t> BoardSimulation::snapshot() const {
    std::vector<int32_t> out;
    LayerGameGrid* b = board();
    if (!b) return out;
    for (TileBase* t : b->cells) {
        out.push_back(t ? t->kind : 0);
        out.push_back(t ? t->colour : 0);
        out.push_back(t ? t->powerupType : 0);
    }
    if (GameState* s = state()) {
        out.push_back(s->GetScore());
        out.push_back(s->GetMovesLeft());
    }
    return out;
}
