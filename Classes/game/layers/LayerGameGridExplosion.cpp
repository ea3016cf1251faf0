// The presentation of a power-up going off: the common preparation, the
// dispatch on the power-up type and the effect helpers every branch shares.
//
// The detonation code has already chosen the hit tiles; here they get their
// busy marks, their effects and, through their soft deletion, their removal
// times. The board moves on only when no tile holds a busy action any more.
#include <map>
#include <mutex>
#include <utility>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/SkeletonAnimation.h"
#include "game/core/CoreLibrary.h"
#include "game/core/ScoreManager.h"
#include "game/core/SoundManager.h"
#include "game/layers/BoardShuffle.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerGameGridExplosion.h"
#include "game/layers/LayerGameGridExplosionHost.h"
#include "game/layers/LayerGameGridScene.h"
#include "game/tiles/TileBase.h"
#include "game/utils/Utilities.h"
#include "services/QXPManager.h"

namespace {

constexpr int kRegular = 1;
constexpr int kPowerup = 2;
constexpr int kBlocker = 3;
constexpr int kHazard = 4;
constexpr int kListKind6 = 6;
// Compared with getBlockerKind(), while the values above are compared with a tile's kind.
constexpr int kUnbreakableBlocker = 8;
constexpr int kPathObjective = 3;
// This and the next two are premium slots. They reuse the numbers 2 to 4 of the tile kinds above,
// so the two sets must not be mixed in a comparison.
constexpr int kRowRocket = 2;
constexpr int kColumnRocket = 3;
constexpr int kPremiumSwap = 4;
constexpr int kComboThreshold = 100;
// With the closing move back to the anchor a jitter is 36 moves of 0.07 s, about 2.5 s.
constexpr int kJitterMoves = 35;
constexpr float kJitterStep = 0.07f;

const char* const kHighPriorityHintFlag = "HINT_OBJECTIVE_HIGHPRIORITY";

// Built once, on the first call. A type without an entry falls to defaultBranch in
// AnimateExplosion, so a new power-up type needs a row here to get its own effect.
const std::map<int, ExplosionBranch>& branchTable() {
    using namespace ExplosionBranches;
    static const std::map<int, ExplosionBranch> table = {
        {1, rocket},         {2, rocket},         {4, bomb},           {5, roll},
        {6, roll},           {8, flowerpot},      {16, flowerpot},     {32, flowerpot},
        {64, twoShot},       {102, lineLine},     {103, lineLine},     {104, lineLine},
        {105, lineBomb},     {106, lineBomb},     {108, bombBomb},     {109, colourCombo},
        {110, colourCombo},  {112, colourCombo},  {116, colourCombo},  {172, colourCombo},
        {165, targetCombo},  {166, targetCombo},  {168, targetCombo},  {228, targetTarget},
    };
    return table;
}

// Tiles the explosion may still take: they hold the board until their
// removal has run.
bool takesBusyMark(const TileBase* t) {
    // Hit lists may hold null entries; this test lets the marking loop pass over them.
    if (!t) return false;
    if (t->kind == kRegular || t->kind == kPowerup || t->kind == kHazard) return true;
    return t->kind == kBlocker && t->getBlockerKind() != kUnbreakableBlocker;
}

// The host scene's slot wins; the board's own premiumSlot counts only when there is no scene or
// the scene does not implement the host interface.
int currentPremiumSlot(LayerGameGrid& board) {
    if (LayerGameGridExplosionHost* h = ExplosionFx::host(board)) return h->getCurrPremPowerup();
    return board.premiumSlot;
}

// Takes only the tile going off, not its hit list: the tile is deleted without delay and its
// points go straight to the score, with no popup. A premium use is paid by slot, otherwise a
// non-zero power-up type decides.
void simulate(LayerGameGrid& board, TileBase* tile) {
    tile->softDelete(0.f);
    int points = 0;
    const bool premium = board.isInPremPowerupMode();
    // Outside premium mode the slot stays -1, so an ordinary explosion can never match the rocket
    // slots tested at the end.
    const int slot = premium ? currentPremiumSlot(board) : -1;
    if (premium) {
        points = ScoreManager::getPremPowerupScore(slot);
    } else if (tile->powerupType != 0) {
        points = ScoreManager::getPowerupScore(tile->powerupType);
    }
    if (points > 0) board.addSceneScore(points);
    // The premium rocket's turn goes on only through a detonation pass, which
    // its presentation starts in play; without one the turn is never handed
    // back. The pass removes the soft-deleted tile and ends the turn.
    if (slot == kRowRocket || slot == kColumnRocket) {
        board.setPremPowerupMode(false);
        board.BuildDetonationList(tile, true, 0.f);
    }
}

// For types missing from the branch table: the tile goes at once, ignoring the call's delay and
// the points.
void defaultBranch(ExplosionCall&, const ExplosionStep& step, int) {
    if (!step.tile) return;
    step.tile->markedForDestruction = true;
    step.tile->softDelete(0.f);
}

}  // namespace

// ---------------------------------------------------------------- the call

ExplosionCall::ExplosionCall(LayerGameGrid& b, TileBase* tile, std::vector<TileBase*> l, float d)
    : board(b), list(std::move(l)), delay(d) {
    // The first step is the tile's own type and cell. The tile is read without a check, so the
    // caller must rule out null first, as AnimateExplosion does.
    steps[0] = ExplosionStep{tile->powerupType, tile->GetGridAddress(), tile};
    // wait() gives null for a zero delay, so the shared list may begin with a null entry; run()
    // skips it.
    shared.push_back(ExplosionFx::wait(delay));
}

// May be called from a running branch: the loop in AnimateExplosion reads the queue afresh on each
// pass and reaches the new step later in the same call. A step of type 0 would end that loop, so
// it must not be appended.
bool ExplosionCall::appendStep(int type, int cell, TileBase* tile) {
    if (used_ >= kMaxSteps) {
        engine::log("Explosion: step queue full, step %d dropped", type);
        return false;
    }
    steps[static_cast<size_t>(used_++)] = ExplosionStep{type, cell, tile};
    return true;
}

void ExplosionCall::jitter(TileBase* tile, engine::Vec2 anchor, float amplitude) {
    auto coordinate = [amplitude](float centre) {
        // An anchor coordinate of 100 with amplitude 4 gives targets between 96 and 104. Each
        // target is measured from the anchor, not from the last position, so the tile cannot drift
        // away.
        const float a = centre - amplitude;
        const float b = centre + amplitude;
        return a + (b - a) * static_cast<float>(engine::Random::drand48());
    };
    for (int i = 0; i < kJitterMoves; ++i) {
        // Separate statements fix the order of the random draws, x before y; as arguments of one
        // call their order would be unspecified.
        const float x = coordinate(anchor.x);
        const float y = coordinate(anchor.y);
        shared.push_back(engine::MoveTo::create(kJitterStep, engine::Vec2(x, y)));
    }
    // Ends exactly on the anchor, or the tile would stay at its last random offset. The moves are
    // added after whatever the shared list already holds, and the list is not emptied afterwards.
    shared.push_back(engine::MoveTo::create(kJitterStep, anchor));
    runShared(tile);
}

void ExplosionCall::runShared(engine::Node* runner) { ExplosionFx::run(runner, shared); }

// ---------------------------------------------------------------- helpers

namespace ExplosionFx {

engine::FiniteTimeAction* call(std::function<void()> fn) { return engine::CallFunc::create(std::move(fn)); }

engine::FiniteTimeAction* wait(float seconds) {
    // A zero wait would still hold the next step for a frame.
    return seconds > 0.f ? engine::DelayTime::create(seconds) : nullptr;
}

// Returns the sequence already running on the node, or null when there is no runner or no sequence
// could be made.
engine::FiniteTimeAction* run(engine::Node* runner, const std::vector<engine::FiniteTimeAction*>& actions) {
    if (!runner) return nullptr;
    Utilities::ActionArray chain;
    for (engine::FiniteTimeAction* a : actions)
        if (a) chain.push_back(a);
    engine::FiniteTimeAction* sequence = Utilities::makeSequence(&chain);
    if (!sequence) return nullptr;
    runner->runAction(sequence);
    return sequence;
}

engine::ParticleSystem* particle(const char* file, float order) {
    engine::ParticleSystem* p = engine::ParticleSystem::create(file);
    // With FREE positioning, particles already emitted stay where they are when the emitter moves,
    // leaving a trail.
    p->setPositionType(engine::ParticleSystem::PositionType::FREE);
    p->setGlobalZOrder(order);
    return p;
}

void emitAtOnce(engine::ParticleSystem* system) {
    if (!system) return;
    // The first particle decides whether the loop below starts. From an empty system with a total
    // of 30, a rate of 0.5 lets it fill up to 30, while a rate of 10 leaves this single particle.
    system->addParticles(1);
    // Each pass adds a particle or stops, so the loop is bounded by the total.
    while (system->getParticleCount() < system->getTotalParticles() &&
           static_cast<float>(system->getParticleCount()) > system->getEmissionRate()) {
        if (system->addParticles(1) == 0) break;
    }
}

engine::SkeletonAnimation* skeleton(const char* json, const char* atlas, float scale) {
    return engine::SkeletonAnimation::createWithJsonFile(json, atlas, scale);
}

// Accepts a null parent, so lookups can be nested without a check at each level.
engine::Node* child(engine::Node* parent, int tag) { return parent ? parent->getChildByTag(tag) : nullptr; }

engine::Node* liveEffectNode(TileBase* tile) {
    if (!tile || !tile->effectNode) return nullptr;
    // The stored pointer may outlive its node, so it is only compared with the present children
    // and not followed until one of them matches.
    for (engine::Node* c : tile->getChildren())
        if (c == tile->effectNode) return c;
    return nullptr;
}

void dropEffectNode(TileBase* tile, float seconds) {
    if (engine::Node* node = liveEffectNode(tile)) Utilities::killAfterDelay(node, seconds);
    // Cleared at once although the node may linger for the given seconds, so a second call does
    // not schedule its removal again.
    if (tile) tile->effectNode = nullptr;
}

void scorePopup(LayerGameGrid& board, engine::Vec2 at, int points) {
    board.showScorePopup(at, points);
    board.addSceneScore(points);
}

void highlight(TileBase* tile) {
    if (!tile) return;
    if (engine::Sprite* glow = engine::Sprite::create("bg/Powerup_TileGlow.png")) {
        glow->setOpacity(0);
        glow->runAction(engine::FadeIn::create(0.12f));
        glow->setGlobalZOrder(121.f);
        // Tags 1 for the glow and 4 for the particles let child() find them later. Global order
        // 123 draws the particles over the glow at 121.
        tile->addChild(glow, 0, 1);
    }
    engine::ParticleSystem* select = particle("particle_systems/PowerUpFX/FX_PowUpTileSelct.plist", 123.f);
    tile->addChild(select, 0, 4);
}

void missileStar(LayerGameGrid& board, engine::Vec2 from, engine::Vec2 to) {
    if (!board.container) return;
    engine::Sprite* star = engine::Sprite::create("particle_systems/PowerUpFX/FX_FPMissileStar.png");
    if (!star) return;
    star->setPosition(from);
    star->setGlobalZOrder(401.f);
    board.container->addChild(star);
    engine::BezierConfig arc;
    // Both control points lie 300 above their ends, so the path bulges upward in either direction:
    // between two points of equal height the star peaks 225 above them.
    arc.controlPoint_1 = engine::Vec2(from.x, from.y + 300.f);
    arc.controlPoint_2 = engine::Vec2(to.x, to.y + 300.f);
    arc.endPosition = to;
    star->runAction(engine::Sequence::create(engine::BezierTo::create(0.4f, arc), engine::FadeOut::create(0.85f)));
    star->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.45f, 360.f)));
    // The star is cut off 0.05 s after landing at 0.4 s, so only the start of the 0.85 s fade is
    // seen. This also ends the endless rotation.
    Utilities::killAfterDelay(star, 0.45f);
}

// Null entries are dropped, so positions in the result need not match those in the input.
std::vector<TileRef> retained(const std::vector<TileBase*>& tiles) {
    std::vector<TileRef> out;
    for (TileBase* t : tiles)
        if (t) out.emplace_back(t);
    return out;
}

void shuffle(std::vector<TileBase*>& tiles) { BoardShuffle::shuffle(tiles); }

LayerGameGridExplosionHost* host(LayerGameGrid& board) {
    // Null without a scene, or when the scene lacks this interface; callers must check, as
    // currentPremiumSlot does.
    return dynamic_cast<LayerGameGridExplosionHost*>(board.getCurrentScene());
}

}  // namespace ExplosionFx

// ---------------------------------------------------------------- entry point

void LayerGameGrid::AnimateExplosion(TileBase* tile, std::vector<TileBase*> list, float delay) {
    // Held until every branch has returned. The actions they start run in later frames, outside
    // this lock.
    std::lock_guard<std::recursive_mutex> lock(tileUpdateLock);
    if (!tile) return;
    // Before the call is built: its shared delay action and list are for the
    // presentation, which a simulated board never shows.
    if (CoreLibrary::simulation) {
        simulate(*this, tile);
        return;
    }
    ExplosionCall call(*this, tile, std::move(list), delay);

    for (TileBase* t : call.list) {
        if (!takesBusyMark(t)) continue;
        // The delay runs on the board, not on the tile, and waits for nothing itself; what matters
        // is that busyAction is set.
        t->busyAction = runAction(engine::DelayTime::create(0.f));
        t->markedForDestruction = false;
    }

    const int slot = currentPremiumSlot(*this);
    // A premium swap only exchanges tiles, so a power-up picked for it is not reported to the
    // objective as used.
    if ((tile->kind == kPowerup || tile->kind == kListKind6) && !(premPowerupMode && slot == kPremiumSwap))
        updateObjective({tile});
    if (premPowerupMode && CoreLibrary::ObjectiveType == kPathObjective &&
        QXPManager::getInstance()->getExperimentVariableBool(kHighPriorityHintFlag))
        updateObjective({tile});

    if (premPowerupMode) {
        // Premium use bypasses the step queue and the type table completely.
        ExplosionBranches::premium(call, tile, slot);
        return;
    }

    // Tested once on the tile's own type: 105 plays the sound, 64 does not, and steps appended
    // later add none.
    if (tile->powerupType > kComboThreshold) SoundManager::playEffects(EFFECT_PLACEHOLDER_17);

    const auto& table = branchTable();
    // A tile whose powerupType is 0 stops the loop at once, so not even defaultBranch runs for it.
    for (int i = 0; i < ExplosionCall::kMaxSteps && call.steps[static_cast<size_t>(i)].type != 0; ++i) {
        // A copy: a branch may append to the queue while it runs.
        const ExplosionStep step = call.steps[static_cast<size_t>(i)];
        // Looked up per step, so an appended step carries the points of its own type.
        const int points = ScoreManager::getPowerupScore(step.type);
        auto found = table.find(step.type);
        ExplosionBranch branch = found != table.end() ? found->second : defaultBranch;
        branch(call, step, points);
    }
}
