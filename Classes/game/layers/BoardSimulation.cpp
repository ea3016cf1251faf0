#include "game/layers/BoardSimulation.h"

#include <memory>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/layers/LayerGameGridScene.h"
#include "game/layers/LayerGameGridTurnHost.h"
#include "game/model/Level.h"
#include "game/objectives/Objective.h"
#include "game/objectives/ObjectiveBoard.h"
#include "game/objectives/ObjectiveColorFlow.h"
#include "game/objectives/ObjectiveColorNum.h"
#include "game/objectives/ObjectiveReveal.h"
#include "game/objectives/ObjectiveScene.h"
#include "game/objectives/ObjectiveScore.h"
#include "game/objectives/ObjectiveSwirletFill.h"
#include "game/tiles/TileBase.h"

namespace {

// The level's objective by its kind.
std::unique_ptr<Objective> objectiveOfKind(int kind, ObjectiveScene* scene) {
    switch (kind) {
        case 1: return std::make_unique<ObjectiveScore>(scene);
        case 2: return std::make_unique<ObjectiveColorNum>(scene);
        case 3: return std::make_unique<ObjectiveColorFlow>(scene);
        case 4: return std::make_unique<ObjectiveReveal>(scene);
        case 5: return std::make_unique<ObjectiveSwirletFill>(scene);
        default: return nullptr;
    }
}

}  // namespace

// The game scene as far as a simulated level needs one. It stands between
// the objective and the board, so that it sees the objective start the
// level-end sequence.
class BoardSimulationScene : public engine::Scene,
                             public LayerGameGridScene,
                             public LayerGameGridTurnHost,
                             public ObjectiveScene,
                             public ObjectiveBoard {
public:
    static BoardSimulationScene* create() {
        auto* s = new BoardSimulationScene();
        s->init();
        s->autorelease();
        // A simulated level is never drawn: the frame loop skips the scene.
        s->setVisible(false);
        return s;
    }
    ~BoardSimulationScene() override {
        if (state_) state_->release();
    }

    GameState* getGameState() override { return state_; }
    Objective* getObjective() override { return objective_.get(); }
    ObjectiveBoard* getObjectiveBoard() override { return board_ ? this : nullptr; }
    LayerGameGrid* getGrid() override { return board_; }
    engine::Layer* getObjectivePanel() override { return panel_; }
    void AddScore(int points) override {
        if (state_) state_->AddScore(points);
    }
    float getFallSpeed() const override { return 700.f; }
    void LevelOver(bool won) override { outcome = won ? 1 : -1; }
    // As SceneGame's: a turn that starts clears the objective's
    // board-settled flag (the path panel waits for it again).
    void PauseGameTimer(bool paused) override {
        if (paused && objective_) objective_->boardSettled = false;
    }

    // The fill objective's item hand-out.
    int getItemsToAdd() override { return fill_ ? fill_->getItemsToAdd() : -1; }
    void markAddedItem(int kind) override {
        if (fill_) fill_->markAddedItem(kind);
    }
    bool hasItemReachedDestination(int cell) override { return fill_ && fill_->hasItemReachedDestination(cell); }

    void levelFinishSequence() override {
        ++levelEndStarts;
        if (board_) board_->levelFinishSequence();
    }
    const TileInventory& getInventory() const override { return board_->getInventory(); }
    engine::Vec2 getCellPosition(int cell) const override { return board_->getCellPosition(cell); }

    // The objective first (it sets the moves and the play state's counters),
    // then the board, the objective's own set-up and its panel, as the game
    // scene orders them.
    bool build(int objectiveType, BoardDecorationStock&& decoration) {
        state_ = GameState::create();
        state_->level = CoreLibrary::currentLevel;
        objective_ = objectiveOfKind(objectiveType, this);
        if (!objective_) return false;
        fill_ = dynamic_cast<ObjectiveSwirletFill*>(objective_.get());
        board_ = LayerGameGrid::create();
        board_->decoration.startRecording(std::move(decoration));
        board_->setScene(this);
        addChild(board_);
        board_->InitGrid2();
        objective_->init();
        panel_ = objective_->createPanel(state_);
        if (panel_) {
            panel_->init();
            addChild(panel_);
        }
        return true;
    }

    LayerGameGrid* board_ = nullptr;
    int outcome = 0;
    int levelEndStarts = 0;

private:
    BoardSimulationScene() = default;
    GameState* state_ = nullptr;
    std::unique_ptr<Objective> objective_;
    ObjectiveSwirletFill* fill_ = nullptr;
    engine::Layer* panel_ = nullptr;
};

BoardSimulation::BoardSimulation() = default;

BoardSimulation::~BoardSimulation() { stop(); }

bool BoardSimulation::start(int level, uint32_t seed) {
    // Taken before the board goes: its pictures outlive it here.
    BoardDecorationStock kept;
    if (scene_ && scene_->board_) kept = scene_->board_->decoration.handOver();
    stop();
    if (level < 1 || level > static_cast<int>(CoreLibrary::Levels.size())) {
        engine::log("BoardSimulation: no level %d", level);
        return false;
    }
    const Level& record = CoreLibrary::Levels[static_cast<size_t>(level - 1)];
    if (record.isRejected() || record.ObjectiveType < 1 || record.ObjectiveType > 5) {
        engine::log("BoardSimulation: level %d cannot be simulated", level);
        return false;
    }
    CoreLibrary::simulation = true;
    CoreLibrary::currentLevel = level;
    record.load();

    scene_ = BoardSimulationScene::create();
    scene_->retain();
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(scene_);
    } else {
        director->runWithScene(scene_);
    }
    director->mainLoop(1.0 / 60.0);  // the scene enters
    // Seeded once nothing of an earlier play, and no first-use set-up of the
    // player, can draw any more.
    GameManager::getInstance()->getPlayer();
    engine::Random::seedAll(seed);
    if (!scene_->build(record.ObjectiveType, std::move(kept))) {
        stop();
        return false;
    }
    // A first board without a move reshuffles; let that settle too.
    scene_->board_->settleTurn(frameSeconds_);
    return true;
}

void BoardSimulation::stop() {
    if (!scene_) return;
    scene_->removeAllChildrenWithCleanup(true);
    scene_->release();
    scene_ = nullptr;
}

LayerGameGrid* BoardSimulation::board() const { return scene_ ? scene_->board_ : nullptr; }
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

bool BoardSimulation::levelEndStarted() const { return scene_ && scene_->levelEndStarts > 0; }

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
