// Two swapped power-ups going off as one combination. Line + bomb, bomb +
// bomb and target + target show their own effect; line + line, the colour
// and the target combinations hand over to plain steps (rockets, a
// flowerpot, a two-shot) carried out by one of the swapped tiles.
//
// The board normally names both swapped tiles and enough targets; a missing
// swapped tile or target is skipped, never read.
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/standins/SkeletonAnimation.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerGameGridExplosion.h"
#include "game/tiles/TileBase.h"
#include "game/utils/Utilities.h"

using namespace ExplosionFx;

namespace {

constexpr int kPowerup = 2;
// Serves both as the powerupType of a plain colour tile and as the type of the step appended for
// it.
constexpr int kColour = 8;
constexpr int kTarget = 64;
// A powerupType above this is a combination code and not a single power-up; targetCombo uses it to
// find the carrier when neither tile has the plain target type.
constexpr int kComboThreshold = 100;

// The type and the kind are written before makePowerup is called, so the call finds the tile
// already in its new state.
void rebuildAs(TileBase* t, int type) {
    if (!t) return;
    t->isPowerup = true;
    t->powerupType = type;
    t->kind = kPowerup;
    t->makePowerup(true);
}

// The cell's tile and the tile's address are two records of the same fact and have to be changed
// together.
void putBack(LayerGameGrid& board, TileBase* t, int cell) {
    if (!t) return;
    board.setCellTile(cell, t);
    t->SetGridAddress(cell);
}

void shrinkEffect(TileBase* t) {
    engine::Node* fx = liveEffectNode(t);
    if (!fx) return;
    fx->runAction(engine::ScaleTo::create(0.02f, 0.01f));
    dropEffectNode(t, 0.01f);
}

// Zero for a missing tile equals none of the types tested below and exceeds no threshold, so a
// tile picked through this function can be used without a further null check.
int typeOf(const TileBase* t) { return t ? t->powerupType : 0; }

void flashOn(engine::Node* tile) {
    tile->addChild(particle("particle_systems/PowerUpFX/FX_2ShotFlash.plist", 400.f));
}

void blastOn(engine::Node* tile) {
    tile->addChild(particle("particle_systems/PowerUpFX/FX_2ShotExplosion.plist", 401.f));
}

}  // namespace

namespace ExplosionBranches {

// Turns the two tiles into a crossing pair: type 1 is a row rocket and type 2 a column rocket.
// Nothing is cleared here; the two appended steps do that when their turn comes in the queue.
void lineLine(ExplosionCall& c, const ExplosionStep& step, int) {
    TileBase* a = c.board.selectedTile;
    TileBase* b = c.board.swapPartnerTile;
    shrinkEffect(a);
    shrinkEffect(b);
    rebuildAs(a, 1);
    rebuildAs(b, 2);
    if (a) c.appendStep(1, step.cell, a);
    if (b) c.appendStep(2, step.cell, b);
}

void lineBomb(ExplosionCall& c, const ExplosionStep& step, int) {
    LayerGameGrid* board = &c.board;
    const int cell = step.cell;
    if (TileBase* centre = board->GetTileFromGridAddress(cell)) {
        board->chakraMove(centre, 1, 0.f, true);
        board->chakraMove(centre, 2, 0.f, false);
    }
    // The swapped tiles are touched again after the call's delay, so references keep them alive
    // until then.
    TileRef a(board->selectedTile);
    TileRef b(board->swapPartnerTile);
    dropEffectNode(a.get(), 0.01f);
    dropEffectNode(b.get(), 0.01f);

    // Clears three neighbouring columns (direction 1) and three rows (direction 0) through the
    // cell. A neighbour outside the grid is left out: in the middle this makes six lines, in a
    // corner four. The variable side is read only after the lookup has said that the neighbour
    // exists.
    auto cross = [board, cell] {
        int side = -1;
        board->serialRocketExplosion(cell, 1, true, 0.f);
        if (board->GetGridAddressWithOffset(cell, -1, 0, side)) board->serialRocketExplosion(side, 1, true, 0.f);
        if (board->GetGridAddressWithOffset(cell, 1, 0, side)) board->serialRocketExplosion(side, 1, true, 0.f);
        board->serialRocketExplosion(cell, 0, true, 0.f);
        if (board->GetGridAddressWithOffset(cell, 0, -1, side)) board->serialRocketExplosion(side, 0, true, 0.f);
        if (board->GetGridAddressWithOffset(cell, 0, 1, side)) board->serialRocketExplosion(side, 0, true, 0.f);
    };
    auto hide = [a, b] {
        for (const TileRef& t : {a, b}) {
            if (!t) continue;
            t->markedForDestruction = false;
            t->deleteNow = true;
            t->setVisible(false);
        }
    };
    run(board, {wait(c.delay), call(cross), call(hide)});
}

void bombBomb(ExplosionCall& c, const ExplosionStep& step, int) {
    TileBase* t = step.tile;
    if (!t) return;
    LayerGameGrid* board = &c.board;
    const engine::Vec2 anchor = board->moveTargetTile ? board->moveTargetTile->getPosition() : t->getPosition();
    TileRef partner(board->swapPartnerTile);
    const float n = static_cast<float>(c.list.size());
    // Extra time for the bomb to stay before it shrinks: 20 tiles give 1.5 s, 5 give 0, and an
    // empty list gives -0.5; the last two add no wait. The size is turned into a float first,
    // since an unsigned subtraction would wrap round.
    const float hold = 0.1f * n - 0.5f;

    std::vector<engine::FiniteTimeAction*> main{
        wait(c.delay),
        call([t, partner] {
            if (engine::Node* other = liveEffectNode(partner.get())) other->setVisible(false);
            if (auto* fx = dynamic_cast<engine::SkeletonAnimation*>(liveEffectNode(t))) {
                fx->setScale(1.75f);
                fx->setAnimation(1, "Fx", true);
            }
        }),
        call([hits = retained(c.list), t] { removalChain(hits, t); }),
    };
    if (hold > 0.f) main.push_back(wait(hold));
    main.push_back(engine::ScaleTo::create(0.15f, 0.01f));
    main.push_back(call([board, t] {
        // Looks up the tile that the grid holds at the bomb's address at that moment and deletes
        // that one, or nothing if the cell is empty by then.
        if (TileBase* home = board->GetTileFromGridAddress(t->GetGridAddress())) home->softDelete(0.f);
    }));
    run(t, main);
    c.jitter(t, anchor, 150.f);
}

// Finds the tile that will carry the flowerpot and deals with the other according to the code, 112
// for colour + bomb and 116 for colour + colour. The carrier's powerupType is left as it is, so a
// 116 on it can still be recognised while the flowerpot runs.
void colourCombo(ExplosionCall& c, const ExplosionStep& step, int) {
    LayerGameGrid& board = c.board;
    const int code = step.type;
    if (code == 112) board.detonatedTiles.clear();
    shuffle(c.list);

    TileBase* a = board.selectedTile;
    TileBase* b = board.swapPartnerTile;
    // The colour tile carries the flowerpot step; the other one goes back
    // into the cell as a plain power-up (colour + bomb) or is hidden
    // (colour + colour).
    auto treatOther = [&board, code, &step](TileBase* other, bool fromCode) {
        if (!other) return;
        if (code == 112) {
            // When the carrier is a plain colour tile, the other one holds the combination code,
            // and 112 - 108 = 4 brings back its own type. When the carrier holds the code, 4 is
            // set directly.
            other->powerupType = fromCode ? other->powerupType - 108 : 4;
            putBack(board, other, step.cell);
        } else if (code == 116) {
            other->setVisible(false);
        }
    };
    TileBase* colour = nullptr;
    // The exact type is tried on both tiles before the larger codes. In the other order a tile
    // with a code could be taken as the carrier although its partner is the plain colour tile.
    if (typeOf(a) == kColour) {
        colour = a;
        treatOther(b, true);
    } else if (typeOf(b) == kColour) {
        colour = b;
        treatOther(a, true);
    } else if (typeOf(a) > kColour) {
        colour = a;
        treatOther(b, false);
    } else if (typeOf(b) > kColour) {
        colour = b;
        treatOther(a, false);
    }
    if (colour) c.appendStep(kColour, step.cell, colour);
}

void targetCombo(ExplosionCall& c, const ExplosionStep& step, int) {
    LayerGameGrid& board = c.board;
    board.detonatedTiles.clear();
    TileBase* a = board.selectedTile;
    TileBase* b = board.swapPartnerTile;
    TileBase* target = nullptr;
    auto keepAsPlain = [&board, &step](TileBase* t) {
        if (!t) return;
        t->markedForDestruction = true;
        putBack(board, t, step.cell);
    };
    if (typeOf(a) == kTarget) {
        target = a;
        dropEffectNode(b, 0.1f);
        // The code is the partner's own type plus 164, so 165 becomes 1 and 168 becomes 4. The
        // tile then goes back into the cell with its plain type.
        if (b) b->powerupType -= 164;
        keepAsPlain(b);
    } else if (typeOf(b) == kTarget) {
        target = b;
        dropEffectNode(b, 0.1f);
        if (a) a->powerupType -= 164;
        keepAsPlain(a);
    } else if (typeOf(a) > kComboThreshold) {
        target = a;
        dropEffectNode(a, 0.1f);
        // Here the carrier holds the code itself, so it is reset to the plain target type, and the
        // partner goes back with its type unchanged.
        a->powerupType = kTarget;
        keepAsPlain(b);
    } else if (typeOf(b) > kComboThreshold) {
        target = b;
        dropEffectNode(b, 0.1f);
        b->powerupType = kTarget;
        keepAsPlain(a);
    }
    if (target) c.appendStep(kTarget, step.cell, target);
}

void targetTarget(ExplosionCall& c, const ExplosionStep& step, int) {
    TileBase* t = step.tile;
    if (!t) return;
    LayerGameGrid* board = &c.board;
    TileRef a(board->selectedTile);
    TileRef b(board->swapPartnerTile);
    TileBase* other = t == a.get() ? b.get() : a.get();
    if (other) other->setVisible(false);

    // Up to three targets from the end of the list; a missing one is simply
    // not shot at.
    TileRef targets[3];
    // Null entries are popped and passed over until a tile turns up or the list is empty. A list
    // of two tiles fills the first two places and leaves the third empty.
    for (TileRef& target : targets) {
        while (!c.list.empty() && !target) {
            target = TileRef(c.list.back());
            c.list.pop_back();
        }
    }
    auto missile = [board, t](const TileRef& target) {
        return call([board, t, target] { missileStar(*board, t->getPosition(), target->getPosition()); });
    };
    auto hit = [](const TileRef& target) {
        return call([target] {
            blastOn(target.get());
            target->softDelete(0.f);
        });
    };
    auto flash = [](const TileRef& target) { return call([target] { flashOn(target.get()); }); };

    // The three sequences run side by side on the same tile. The stars leave at 0.02, 0.2 and 0.4
    // s and the hits land at 0.46, 0.64 and 0.94 s.
    std::vector<engine::FiniteTimeAction*> first{call([t] { flashOn(t); }), wait(0.01f), call([t] { blastOn(t); }),
                                                 wait(0.01f)};
    if (targets[0]) {
        for (auto* s : {missile(targets[0]), wait(0.43f), flash(targets[0]), wait(0.01f), hit(targets[0])})
            first.push_back(s);
    }
    run(t, first);
    if (targets[1])
        run(t, {wait(0.2f), missile(targets[1]), wait(0.43f), flash(targets[1]), wait(0.01f), hit(targets[1])});

    auto shrinkBoth = call([a, b] {
        for (const TileRef& s : {a, b})
            if (s) s->runAction(engine::ScaleTo::create(0.02f, 0.01f));
    });
    std::vector<engine::FiniteTimeAction*> third{wait(0.4f)};
    if (targets[2]) third.push_back(missile(targets[2]));
    // The swapped tiles shrink once the last star has left. This sequence is run even without a
    // third target, because otherwise neither tile would shrink.
    third.push_back(shrinkBoth);
    if (targets[2]) {
        for (auto* s : {wait(0.43f), wait(0.1f), flash(targets[2]), wait(0.01f), hit(targets[2])}) third.push_back(s);
    }
    run(t, third);
}

}  // namespace ExplosionBranches
