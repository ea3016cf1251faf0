// The single power-ups that clear a line or an area: the rocket (a row or a
// column through the tile), the chakra bomb (its list, one tile every 0.06 s)
// and the sweeping roll that the premium rocket leaves (a whole line swept
// from one end).
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/standins/SkeletonAnimation.h"
#include "game/core/SoundManager.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerGameGridExplosion.h"
#include "game/tiles/TileBase.h"
#include "game/utils/Utilities.h"

using namespace ExplosionFx;

namespace {

constexpr int kBombPoints = 250;
// The list must be longer than this for the stronger shake: 10 tiles still give 100, 11 give 175.
constexpr size_t kBigBombList = 10;
// Distance from the centre of the line to each end of the carrier's path, so the sweep covers 1100
// in all.
constexpr float kCarrierReach = 550.f;

}  // namespace

namespace ExplosionBranches {

void rocket(ExplosionCall& c, const ExplosionStep& step, int points) {
    TileBase* t = step.tile;
    if (!t) return;
    SoundManager::playEffects(EFFECT_POWERUP_ROCKET);
    LayerGameGrid& board = c.board;
    run(t, {wait(c.delay), call([&board, t, points] {
            scorePopup(board, t->getPosition(), points);
            if (auto* fx = dynamic_cast<engine::SkeletonAnimation*>(liveEffectNode(t))) {
                fx->setAnimation(1, "H_Rocket_Anim", false);
                fx->setGlobalZOrder(420.f);
            }
            board.removeFrostTile(t);
        })});
    // Dropping the bit of value 4 lets 2 and 6 both count as a column; 1 and 5 both come out as 1,
    // a row.
    const bool column = (step.type & ~4) == 2;
    // The line starts to clear 0.3 s after the popup and the rocket animation. It is scheduled
    // right away with the address the tile has now, not the one it may have after the delay.
    board.serialRocketExplosion(t->GetGridAddress(), column ? 1 : 0, true, c.delay + 0.3f);
}

// Runs as one sequence on the bomb, so the bomb has to outlast it. Ten other tiles take 0.6 s. The
// tile on the bomb's own cell is left to the caller, and a list with no other tile starts nothing.
void removalChain(const std::vector<TileRef>& list, TileBase* bomb) {
    std::vector<TileBase*> order;
    for (const TileRef& t : list)
        if (t) order.push_back(t.get());
    shuffle(order);
    std::vector<engine::FiniteTimeAction*> chain;
    const int home = bomb->GetGridAddress();
    for (TileBase* t : order) {
        if (t->GetGridAddress() == home) continue;
        TileRef keep(t);
        chain.push_back(wait(0.05f));
        chain.push_back(call([keep] {
            if (engine::Node* glow = child(keep.get(), 1)) glow->runAction(engine::FadeOut::create(0.2f));
        }));
        chain.push_back(wait(0.01f));
        chain.push_back(call([keep] { keep->softDelete(0.f); }));
    }
    run(bomb, chain);
}

void bomb(ExplosionCall& c, const ExplosionStep& step, int) {
    TileBase* t = step.tile;
    if (!t) return;
    SoundManager::playEffects(EFFECT_POWERUP_CHAKRA);
    LayerGameGrid& board = c.board;

    // A bomb moved by a tapped swap shakes where the swap put it.
    engine::Vec2 anchor = t->getPosition();
    if (board.swipeArmed && board.moveTargetTile) {
        // The two swapped tiles have changed places, so the bomb takes its partner's position as
        // the centre of the shake. If the partner is missing, or the bomb is neither of the two,
        // its own position stands.
        if (t == board.moveTargetTile && board.moveSourceTile) anchor = board.moveSourceTile->getPosition();
        else if (t == board.moveSourceTile) anchor = board.moveTargetTile->getPosition();
    }
    const float amplitude = c.list.size() > kBigBombList ? 175.f : 100.f;

    const float n = static_cast<float>(c.list.size());
    // The chain starts in a callback and does not hold up this sequence, so the wait after it has
    // to cover it: 0.1 s per tile against the chain's 0.06 s, for 9 tiles 0.9 s against at most
    // 0.54 s. The bomb shrinks and goes after that.
    run(t, {wait(c.delay), call([&board, t] {
                scorePopup(board, t->getPosition(), kBombPoints);
                if (auto* fx = dynamic_cast<engine::SkeletonAnimation*>(liveEffectNode(t))) {
                    fx->setAnimation(1, "Fx", false);
                    fx->setScale(1.2f);
                    fx->setGlobalZOrder(420.f);
                }
            }),
            call([hits = retained(c.list), t] { removalChain(hits, t); }), wait(0.1f * n), engine::ScaleTo::create(0.15f, 0.01f),
            call([&board, t] {
                board.removeFrostTile(t);
                t->softDelete(0.f);
            })});
    // The shake runs beside the sequence above, not after it.
    c.jitter(t, anchor, amplitude);
}

void roll(ExplosionCall& c, const ExplosionStep& step, int) {
    TileBase* t = step.tile;
    LayerGameGrid& board = c.board;
    if (!t || !board.container) return;
    const bool column = step.type == 6;
    const int cell = t->GetGridAddress();
    const int start = board.getPremPowerupPos(column ? 3 : 2, cell);
    const engine::Vec2 centre = board.getCenterPosition(cell, !column);

    engine::Node* carrier = engine::Node::create();
    carrier->setGlobalZOrder(115.f);
    // The carrier starts off at the left or lower end of the line. For a row centred on (300, 400)
    // it moves from (-250, 400) to (850, 400).
    carrier->setPosition(column ? engine::Vec2(centre.x, centre.y - kCarrierReach)
                                : engine::Vec2(centre.x - kCarrierReach, centre.y));
    board.container->addChild(carrier);
    // The burst and the sweep come 1.4 s later, so the callbacks hold references to the carrier
    // and the container.
    engine::RefPtr<engine::Node> keepCarrier(carrier);
    engine::RefPtr<engine::Node> keepContainer(board.container);

    auto showRoll = [keepContainer, centre, column] {
        engine::SkeletonAnimation* anim = skeleton("Animations/PremBijliRoll/Anim_BijliRoll.json",
                                                   "Animations/PremBijliRoll/Anim_BijliRoll.atlas", 1.f);
        if (!anim) return;
        anim->setAnimation(1, "animation", false);
        if (column) {
            anim->setPosition(engine::Vec2(centre.x + 5.f, centre.y - 80.f));
            // The animation is drawn for a row, and a quarter turn makes it run along the column.
            anim->setRotation(-90.f);
        } else {
            anim->setPosition(engine::Vec2(centre.x - 80.f, centre.y - 15.f));
        }
        anim->setGlobalZOrder(225.f);
        anim->setScale(1.005f);
        keepContainer->addChild(anim, 113);
        Utilities::killAfterDelay(anim, 2.5f);
    };
    auto burst = [keepCarrier] {
        // The effects are children of the carrier, so moving that one node takes all three along
        // the line.
        for (const char* file : {"particle_systems/BijliRollFX/FX_BijliRollBurst.plist",
                                 "particle_systems/BijliRollFX/FX_BijliRollPieces.plist",
                                 "particle_systems/BijliRollFX/FX_BijliRollSmoke.plist"})
            keepCarrier->addChild(particle(file, 111.f));
    };
    const engine::Vec2 end =
        column ? engine::Vec2(centre.x, centre.y + kCarrierReach) : engine::Vec2(centre.x + kCarrierReach, centre.y);
    auto sweep = [keepCarrier, end] {
        keepCarrier->runAction(engine::MoveTo::create(1.05f, end));
        Utilities::killAfterDelay(keepCarrier.get(), 1.1f);
    };
    run(t, {call(showRoll), wait(1.4f), call(burst), call(sweep)});
    // The tiles start to go 0.2 s after the carrier sets off at 1.4 s, beginning from the cell
    // that getPremPowerupPos gave. The two are tied together by these times alone, so they have to
    // be changed together.
    board.serialBijliExplosion(start, column ? 1 : 0, true, 1.6f);
}

}  // namespace ExplosionBranches
