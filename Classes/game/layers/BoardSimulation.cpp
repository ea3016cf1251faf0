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
#include "game/layers/LayerGameGridScene.h"
#include "game/layers/LayerGameGridTurnHost.h"
#include "game/model/Level.h"
#include "game/objectives/Objective.h"
#include "game/objectives/ObjectiveBoard.h"
#include "game/objectives/ObjectiveScene.h"
#include "game/tiles/TileBase.h"

namespace {

// The score objective's rule (reach the level's target score) without its
// on-screen panel, which a headless play has no use for.
class SimulatedScoreObjective : public Objective {
public:
    explicit SimulatedScoreObjective(ObjectiveScene* owner) : Objective(owner, nullptr) {}
    void init() override {}
    bool hasWon() override {
        GameState* state = getGameState();
        if (!forcedFinish && !(state && state->GetScore() >= CoreLibrary::TargetScore)) return false;
        levelFinishCallback();
        return true;
    }
    Tiles getAdditionalTilesToDestroy(Tiles) override { return {}; }
    Tiles getPrioritizedRandomTiles(int count) override { return Objective::getPrioritizedRandomTiles(count); }
    void update(Tiles) override {}
    void forceFinishLevel() override {}
    int getLevelCompletionPercentage() override { return 0; }
    int getMoveWeight(Tiles) override { return 0; }
};

}  // namespace

// The game scene as far as a simulated level needs one.
class BoardSimulationScene : public engine::Scene,
                             public LayerGameGridScene,
                             public LayerGameGridTurnHost,
                             public ObjectiveScene {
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
    ObjectiveBoard* getObjectiveBoard() override { return board_; }
    engine::Layer* getObjectivePanel() override { return nullptr; }
    void AddScore(int points) override {
        if (state_) state_->AddScore(points);
    }
    float getFallSpeed() const override { return 700.f; }
    void LevelOver(bool won) override { outcome = won ? 1 : -1; }
    void PauseGameTimer(bool) override {}

    bool build(int objectiveType, BoardDecorationStock&& decoration) {
        state_ = GameState::create();
        state_->level = CoreLibrary::currentLevel;
        if (objectiveType != 1) return false;
        objective_ = std::make_unique<SimulatedScoreObjective>(this);
        objective_->init();
        board_ = LayerGameGrid::create();
        board_->decoration.startRecording(std::move(decoration));
        board_->setScene(this);
        addChild(board_);
        board_->InitGrid2();
        return true;
    }

    LayerGameGrid* board_ = nullptr;
    int outcome = 0;

private:
    BoardSimulationScene() = default;
    GameState* state_ = nullptr;
    std::unique_ptr<Objective> objective_;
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
    if (record.isRejected() || record.ObjectiveType != 1) {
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
    return b->playMove(move, frameSeconds_);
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
