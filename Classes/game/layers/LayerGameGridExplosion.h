#pragma once

// The pieces of LayerGameGrid::AnimateExplosion shared by its branches: the
// state of one call (its copy of the list, its delay, its step queue and the
// shared sequence list), the effect helpers and the branches themselves.
// Only the LayerGameGridExplosion*.cpp files include it.

#include <array>
#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

class LayerGameGrid;
class LayerGameGridExplosionHost;
class TileBase;

namespace engine {
class FiniteTimeAction;
class Node;
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

// A tile kept alive by a delayed step that names it.
using TileRef = engine::RefPtr<TileBase>;

struct ExplosionStep {
    int type = 0;
    int cell = -1;
    TileBase* tile = nullptr;
};

// One call of AnimateExplosion.
class ExplosionCall {
public:
    static constexpr int kMaxSteps = 10;

    ExplosionCall(LayerGameGrid& board, TileBase* tile, std::vector<TileBase*> list, float delay);

    // Writes a step into the next free entry; false (and logged) when the
    // queue is full.
    bool appendStep(int type, int cell, TileBase* tile);

    // The 36 moves of the jitter shake, appended to the shared list, which
    // the tile then runs.
    void jitter(TileBase* tile, engine::Vec2 anchor, float amplitude);
    // Runs the shared list (its delay and whatever was appended) on a node.
    void runShared(engine::Node* runner);

    LayerGameGrid& board;
    std::vector<TileBase*> list;
    float delay;
    std::array<ExplosionStep, kMaxSteps> steps{};
    std::vector<engine::FiniteTimeAction*> shared;

private:
    int used_ = 1;
};

using ExplosionBranch = void (*)(ExplosionCall& call, const ExplosionStep& step, int points);

// Effect helpers.
namespace ExplosionFx {

engine::FiniteTimeAction* call(std::function<void()> fn);
// A delay; null (skipped by run) for none.
engine::FiniteTimeAction* wait(float seconds);
// Runs the actions one after another on the node, null entries left out;
// the running action, or null when there was nothing to run.
engine::FiniteTimeAction* run(engine::Node* runner, const std::vector<engine::FiniteTimeAction*>& actions);

// A particle effect from a ".plist" file with a free position type and the
// drawing order given; never null (a missing file gives an empty system).
engine::ParticleSystem* particle(const char* file, float order);
// Emits at once: one particle, then one by one while the system holds fewer
// than all of its particles and more than its emission rate. Stops when the
// system takes no more, so it always ends.
void emitAtOnce(engine::ParticleSystem* system);

// A skeleton from its ".json" and ".atlas" files, or null.
engine::SkeletonAnimation* skeleton(const char* json, const char* atlas, float scale);

// The tile's effect node while it is still one of the tile's children (the
// pointer outlives a removed node), else null.
engine::Node* liveEffectNode(TileBase* tile);
// Removes the tile's effect node after the time given and forgets it.
void dropEffectNode(TileBase* tile, float seconds);
// The child with the tag, or null.
engine::Node* child(engine::Node* parent, int tag);

// showScorePopup at the point, then the scene's AddScore.
void scorePopup(LayerGameGrid& board, engine::Vec2 at, int points);
// Glow (tag 1) and selection particles (tag 4) on a target tile.
void highlight(TileBase* tile);
// A missile star from one point to another along the high arc, spinning.
void missileStar(LayerGameGrid& board, engine::Vec2 from, engine::Vec2 to);
// The tiles of a list, null entries left out, kept alive for a later step.
std::vector<TileRef> retained(const std::vector<TileBase*>& tiles);
// Fisher-Yates with lrand48.
void shuffle(std::vector<TileBase*>& tiles);

// The game scene's own presentation services, when it offers them.
LayerGameGridExplosionHost* host(LayerGameGrid& board);

}  // namespace ExplosionFx

// The branches, by family.
namespace ExplosionBranches {

void rocket(ExplosionCall& call, const ExplosionStep& step, int points);
void bomb(ExplosionCall& call, const ExplosionStep& step, int points);
void roll(ExplosionCall& call, const ExplosionStep& step, int points);
void flowerpot(ExplosionCall& call, const ExplosionStep& step, int points);
void twoShot(ExplosionCall& call, const ExplosionStep& step, int points);
void lineLine(ExplosionCall& call, const ExplosionStep& step, int points);
void lineBomb(ExplosionCall& call, const ExplosionStep& step, int points);
void bombBomb(ExplosionCall& call, const ExplosionStep& step, int points);
void colourCombo(ExplosionCall& call, const ExplosionStep& step, int points);
void targetCombo(ExplosionCall& call, const ExplosionStep& step, int points);
void targetTarget(ExplosionCall& call, const ExplosionStep& step, int points);
// The removal chain of the bombs: every list tile off the bomb's cell, one
// every 0.06 s, in random order.
void removalChain(const std::vector<TileRef>& list, TileBase* bomb);

// The premium presentation for the armed slot.
void premium(ExplosionCall& call, TileBase* tile, int slot);
// The inventory item of a premium slot, -1 for none.
int premiumItemId(int slot);

}  // namespace ExplosionBranches
