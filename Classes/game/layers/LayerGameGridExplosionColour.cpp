// The power-ups that reach tiles away from themselves with missiles: the
// flowerpot (one missile to every tile of its colour, all destroyed at the
// end) and the two-shot (one missile to its target). While the board's combo
// flag is set the hit tiles become power-ups instead of going.
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/SkeletonAnimation.h"
#include "game/core/SoundManager.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerGameGridExplosion.h"
#include "game/layers/LayerGameGridExplosionHost.h"
#include "game/layers/LayerGameGridScene.h"
#include "game/layers/TileLists.h"
#include "game/tiles/TileBase.h"
#include "game/utils/Utilities.h"

using namespace ExplosionFx;

namespace {

constexpr int kPowerup = 2;
// flowerpotDestroy tests for this kind before it looks at frost or at the combo flag, so such a
// tile is deleted and not turned into a power-up, and the frost entry of its cell is left alone.
constexpr int kBlocker = 3;
constexpr int kColourColour = 116;
constexpr int kTwoShotPoints = 150;
// Seconds over which the flowerpot's launches are spread, whatever the number of targets: 5
// targets are shot at 0.5, 1.0, 1.5, 2.0 and 2.5 s, 50 targets one every 0.05 s.
constexpr float kMissileSpread = 2.5f;

bool bothSwappedPowerups(const LayerGameGrid& b) {
    return b.selectedTile && b.swapPartnerTile && b.selectedTile->kind == kPowerup &&
           b.swapPartnerTile->kind == kPowerup;
}

// Colour + colour with the combo flag already cleared by its list.
bool colourColourFinale(const LayerGameGrid& b) {
    // The answer can change during one explosion, because comboSwap and the swapped tiles are read
    // afresh on each call. The opening asks once for its look, and the finale asks again when the
    // shake is due.
    return b.selectedTile && b.swapPartnerTile &&
           (b.selectedTile->powerupType == kColourColour || b.swapPartnerTile->powerupType == kColourColour) &&
           !b.comboSwap;
}

// powerupType is not written here, so the tile keeps the type it already carries. The flags and
// the kind are set before makePowerup runs.
void turnIntoPowerup(TileBase* t) {
    t->markedForDestruction = true;
    t->isPowerup = true;
    t->kind = kPowerup;
    t->makePowerup(true);
}

void dropChild(engine::Node* parent, int tag) {
    if (engine::Node* c = child(parent, tag)) c->removeFromParent();
}

void fadeAndDrop(engine::Node* parent, int tag) {
    if (engine::Node* c = child(parent, tag)) {
        c->runAction(engine::FadeOut::create(0.1f));
        c->removeFromParent();
    }
}

// The score comes first and does not depend on the skeleton: if that fails to load, the popup has
// been shown and just the animation is missing.
void flowerpotOpening(LayerGameGrid* board, TileBase* pot, int points) {
    scorePopup(*board, pot->getPosition(), points);
    engine::SkeletonAnimation* anim = skeleton("Animations/PowerUps_Anim/Flowerpot/Anim_Flowerpot.json",
                                               "Animations/PowerUps_Anim/Flowerpot/Anim_Flowerpot.atlas", 1.f);
    if (!anim) return;
    anim->setScale(bothSwappedPowerups(*board) || board->comboSwap ? 1.2f : 1.0f);
    anim->setTimeScale(0.75f);
    anim->setGlobalZOrder(200.f);
    anim->setAnimation(0, "animation2", false);
    anim->addAnimation(0, "idle", false, 0.f);
    pot->addChild(anim, 10);
    if (!colourColourFinale(*board)) return;
    // Setting track 0 again replaces the opening animation and the idle queued behind it, so the
    // colour and colour finale plays this one instead.
    anim->setAnimation(0, "combo_animation", false);
    if (engine::Sprite* glow = engine::Sprite::create("particle_systems/BasicMatchFX/BasicMatchGlow.png")) {
        glow->setOpacity(0);
        glow->runAction(engine::FadeIn::create(0.02f));
        glow->setScale(7.0f);
        glow->setGlobalZOrder(121.f);
        pot->addChild(glow);
    }
}

// The burst is a child of the pot, so its position is relative to the pot and it goes when the pot
// goes.
void flowerpotBurst(TileBase* pot) {
    engine::ParticleSystem* burst = particle("particle_systems/PowerUpFX/Flowerpot/FX_FlowerPot_Burst.plist", 400.f);
    burst->setPosition(engine::Vec2(0.f, 100.f));
    burst->setRotation(0.f);
    burst->setScale(1.0f);
    pot->addChild(burst);
}

// Both ends are read when the missile leaves, not when the flowerpot step was set up. Without a
// container nothing flies, but the impact and the removal still follow, since they are separate
// steps of the caller's sequence.
void flowerpotMissile(LayerGameGrid* board, TileBase* pot, TileBase* target) {
    if (!board->container) return;
    const engine::Vec2 from = pot->getPosition();
    const engine::Vec2 to = target->getPosition();
    engine::BezierConfig arc;
    // Each control point lies 500 above its own end, which makes the path rise steeply and drop
    // onto the target. From (100, 200) to (300, 400) the control points are (100, 700) and (300,
    // 900).
    arc.controlPoint_1 = engine::Vec2(from.x, from.y + 500.f);
    arc.controlPoint_2 = engine::Vec2(to.x, to.y + 500.f);
    arc.endPosition = to;
    if (engine::Sprite* spark = engine::Sprite::create("Animations/PowerUps_Anim/Flowerpot/FlowerPotStreakSparkle.png")) {
        spark->setPosition(from);
        spark->setRotation(180.f);
        spark->setScale(1.f);
        spark->setGlobalZOrder(200.f);
        board->container->addChild(spark);
        spark->runAction(engine::Sequence::create(engine::BezierTo::create(0.45f, arc), engine::FadeOut::create(0.85f)));
        Utilities::killAfterDelay(spark, 0.9f);
    }
    engine::MotionStreak* streak = engine::MotionStreak::create(
        0.35f, 5.f, 30.f, engine::Color3B::WHITE, "Animations/PowerUps_Anim/Flowerpot/FlowerpotStreak.png");
    if (!streak) return;
    streak->setPosition(engine::Vec2(from.x, from.y + 20.f));
    streak->setRotation(0.f);
    streak->setScale(1.f);
    streak->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    streak->setGlobalZOrder(200.f);
    streak->setFastMode(false);
    streak->setCascadeColorEnabled(true);
    board->container->addChild(streak);
    // The streak takes the same arc and the same 0.45 s as the spark so that the two stay
    // together. The caller waits 0.47 s before the impact, so a change of this time has to be made
    // there too.
    streak->runAction(engine::BezierTo::create(0.45f, arc));
}

// The effect is added to the board and not to the target, so it plays on after the target is
// deleted.
void missileImpact(LayerGameGrid* board, TileBase* target, const char* file) {
    engine::ParticleSystem* impact = particle(file, 125.f);
    impact->setPosition(target->getPosition());
    impact->setRotation(0.f);
    impact->setScale(1.0f);
    board->addChild(impact);
}

// Runs once for each flowerpot, after the last impact or, with no targets, after a fixed wait. The
// pot shrinks to nothing in 0.12 s, within the 0.2 handed to softDelete.
void flowerpotClosing(LayerGameGrid* board, TileBase* pot) {
    board->removeFrostTile(pot);
    pot->runAction(engine::ScaleBy::create(0.12f, 0.f));
    pot->softDelete(0.2f);
}

void flowerpotConversion(LayerGameGrid* board, TileBase* pot, TileBase* t) {
    if (engine::Node* glow = child(t, 1)) glow->runAction(engine::FadeOut::create(0.1f));
    dropChild(t, 4);
    // The flag is read again at the impact, although the sequence was chosen by its value at the
    // start. The target becomes a power-up if the flag is still set and the pot is one of the two
    // swapped tiles; otherwise it is deleted.
    if (board->comboSwap && (board->isSameTile(pot, board->selectedTile) || board->isSameTile(pot, board->swapPartnerTile))) {
        turnIntoPowerup(t);
    } else {
        t->softDelete(0.f);
    }
}

void flowerpotDestroy(LayerGameGrid* board, TileBase* u) {
    fadeAndDrop(u, 1);
    if (u->kind == kBlocker) {
        if (engine::Node* select = child(u, 4)) {
            select->setVisible(false);
            select->removeFromParent();
        }
        u->softDelete(0.3f);
        return;
    }
    const int cell = u->GetGridAddress();
    // A frosted tile is handled before the combo flag is looked at, so it is destroyed with its
    // frost even when plain tiles are being turned into power-ups. The frost pointer is not used
    // again once the cell has let go of it.
    if (TileBase* frost = board->getFrostTile(cell)) {
        if (board->container) {
            engine::ParticleSystem* glass =
                particle("particle_systems/GlassBreakFX/FX_TransparentGlassBreak.plist", 111.f);
            glass->setLife(0.75f);
            glass->setPosition(board->getCellPosition(cell));
            board->container->addChild(glass);
        }
        u->runAction(engine::ScaleTo::create(0.3f, 0.01f));
        fadeAndDrop(u, 4);
        // Every frost layer of the cell goes at once.
        frost->removeAllChildren();
        board->setFrostTile(cell, nullptr);
        u->softDelete(0.f);
        return;
    }
    if (board->comboSwap) {
        turnIntoPowerup(u);
        return;
    }
    dropChild(u, 4);
    u->softDelete(0.f);
}

// Destroys the visited tiles in the order of sortTiles instead of the random order of the shots.
// The raw pointers in the sorted list are good while visited holds its references, and each
// delayed step takes a reference of its own because visited is gone by the time it runs.
void flowerpotFinale(LayerGameGrid* board, std::vector<TileRef> visited) {
    std::vector<TileBase*> order;
    for (const TileRef& t : visited) order.push_back(t.get());
    TileLists::sortTiles(order);

    std::vector<engine::FiniteTimeAction*> steps{wait(0.12f)};
    steps.push_back(call([board] {
        auto* sceneNode = dynamic_cast<engine::Node*>(board->getCurrentScene());
        engine::Node* runner = sceneNode ? sceneNode : board;
        // The shake waits in a sequence of its own so that its 0.25 s do not hold up the
        // destruction. It is due about 0.37 s after the finale begins.
        run(runner, {wait(0.25f), call([board] {
                         if (!colourColourFinale(*board)) return;
                         if (LayerGameGridExplosionHost* h = host(*board)) h->startScreenShake();
                     })});
    }));
    for (TileBase* u : order) {
        TileRef keep(u);
        steps.push_back(call([board, keep] { flowerpotDestroy(board, keep.get()); }));
        // One tile goes every 0.05 s after the first 0.12 s: with 10 tiles the first goes at 0.12
        // s and the last at 0.57 s.
        steps.push_back(wait(0.05f));
    }
    steps.push_back(wait(0.4f));
    // The stop is sent whether or not a shake was started. It comes after the start even for a
    // single tile, at 0.12 + 0.05 + 0.4 = 0.57 s against 0.37 s.
    steps.push_back(call([board] {
        if (LayerGameGridExplosionHost* h = host(*board)) h->stopScreenShake();
    }));
    run(board, steps);
}

}  // namespace

namespace ExplosionBranches {

// Sets up all its sequences at once and returns; everything visible happens later in callbacks.
// These run on the board and hold references to the pot and the targets, so they do not depend on
// either tile staying in the grid.
void flowerpot(ExplosionCall& c, const ExplosionStep& step, int points) {
    TileBase* pot = step.tile;
    if (!pot) return;
    SoundManager::playEffects(EFFECT_POWERUP_FLOWERPOT);
    LayerGameGrid* board = &c.board;
    TileRef keepPot(pot);

    run(board, {call([board, keepPot, points] { flowerpotOpening(board, keepPot.get(), points); }), wait(0.2f),
                call([keepPot] { flowerpotBurst(keepPot.get()); }), wait(3.35f)});

    // A whole-board list may hold empty cells; they get no missile.
    std::vector<TileBase*> remaining;
    for (TileBase* t : c.list)
        if (t) remaining.push_back(t);
    // The list belongs to the whole call, so a later step of the same call finds it empty after a
    // flowerpot. The targets live on in remaining.
    c.list.clear();
    if (remaining.empty()) {
        run(board, {wait(2.0f), call([board, keepPot] { flowerpotClosing(board, keepPot.get()); })});
        return;
    }

    // Fixes the shape of the sequences for all targets: with the flag set each target is dealt
    // with at its own impact, without it all of them wait for the finale. The callbacks themselves
    // read the board's flag again.
    const bool converting = board->comboSwap;
    const size_t n = remaining.size();
    std::vector<TileRef> visited;
    // Counting from 1 gives even the first missile a wait of one share, and the last one leaves
    // after the full 2.5 s.
    for (size_t i = 1; i <= n; ++i) {
        // Shuffling and then taking from the back picks a random entry and removes it, so each
        // entry of the list is shot at once.
        shuffle(remaining);
        TileRef target(remaining.back());
        remaining.pop_back();
        visited.push_back(target);
        const bool last = remaining.empty();

        std::vector<engine::FiniteTimeAction*> seq{
            wait(kMissileSpread / static_cast<float>(n) * static_cast<float>(i)),
            call([board, keepPot, target] { flowerpotMissile(board, keepPot.get(), target.get()); }),
            wait(0.47f),
            call([board, target] { missileImpact(board, target.get(), "particle_systems/PowerUpFX/FX_FPMissileImpact.plist"); }),
            call([board, target] {
                missileImpact(board, target.get(), "particle_systems/PowerUpFX/FX_FPMissileImpactGlow.plist");
            }),
            call([board, target] {
                if (!board->comboSwap) highlight(target.get());
            }),
        };
        // The last target has the longest wait, so the pot closes about 2.5 + 0.47 = 2.97 s after
        // the start, when the other missiles have landed.
        if (last) seq.push_back(call([board, keepPot] { flowerpotClosing(board, keepPot.get()); }));
        if (converting) {
            seq.push_back(call([board, keepPot, target] { flowerpotConversion(board, keepPot.get(), target.get()); }));
        } else if (last) {
            // Each target was added to visited before its sequence was built, so the copy captured
            // with the last one holds them all.
            seq.push_back(call([board, visited] { flowerpotFinale(board, visited); }));
        }
        run(board, seq);
    }
}

void twoShot(ExplosionCall& c, const ExplosionStep& step, int) {
    TileBase* shot = step.tile;
    if (!shot) return;
    SoundManager::playEffects(EFFECT_POWERUP_TWOSHOT);
    engine::log("inside ETA_Bomb_Square");
    std::vector<TileRef> hits = retained(c.list);
    if (hits.empty()) return;

    LayerGameGrid* board = &c.board;
    // The star flies to the first tile of the list, but the closing step acts on each tile in
    // hits. retained has left out the null entries, so the front is a real tile.
    TileRef target = hits.front();
    auto flash = [board](engine::Node* parent, engine::Vec2 at, bool onParent) {
        engine::ParticleSystem* p = particle("particle_systems/PowerUpFX/FX_2ShotFlash.plist", 400.f);
        // On the target the effect is a child at the tile's own origin and the point is ignored.
        // For the shot it goes into the container instead, so that hiding the shot a moment later
        // does not hide its flash.
        if (onParent) {
            parent->addChild(p);
        } else if (board->container) {
            p->setPosition(at);
            board->container->addChild(p);
        }
    };
    auto blast = [board](engine::Node* parent, engine::Vec2 at, bool onParent) {
        engine::ParticleSystem* p = particle("particle_systems/PowerUpFX/FX_2ShotExplosion.plist", 401.f);
        if (onParent) {
            parent->addChild(p);
        } else if (board->container) {
            p->setPosition(at);
            board->container->addChild(p);
        }
    };

    // After the call's delay the star leaves at 0.02 s, the target flashes at 0.43 s, and the
    // blast and the removal come at 0.44 s. The sequence runs on the shot itself, which is hidden
    // but not deleted here, since the later steps still read its position.
    engine::FiniteTimeAction* seq = run(
        shot,
        {wait(c.delay), call([board, shot, flash] {
             scorePopup(*board, shot->getPosition(), kTwoShotPoints);
             flash(shot, shot->getPosition(), false);
         }),
         wait(0.01f), call([shot, blast] { blast(shot, shot->getPosition(), false); }),
         call([board, shot] {
             board->removeFrostTile(shot);
             shot->setVisible(false);
             shot->busyAction = nullptr;
         }),
         wait(0.01f), call([board, shot, target] { missileStar(*board, shot->getPosition(), target->getPosition()); }),
         wait(0.41f), call([target, flash] { flash(target.get(), engine::Vec2(), true); }), wait(0.01f),
         call([target, blast] { blast(target.get(), engine::Vec2(), true); }), call([board, hits] {
             engine::log("hideTiles");
             for (const TileRef& v : hits) {
                 engine::log("hideTiles %d", v->GetGridAddress());
                 if (board->comboSwap) {
                     v->kind = kPowerup;
                     v->isPowerup = true;
                     v->markedForDestruction = true;
                     v->makePowerup(true);
                 } else {
                     v->softDelete(0.f);
                 }
             }
         })});
    // Marks the shot as busy with this sequence. The step that hides it clears the pointer again,
    // well before the sequence ends.
    shot->busyAction = seq;
}

}  // namespace ExplosionBranches
