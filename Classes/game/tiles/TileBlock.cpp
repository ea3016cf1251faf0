/*
 * Builds a blocker from its catalogue type and plays out the hits on it. AddBlocker applies the
 * rules first and the picture second; softDelete then picks a reaction by blockerKind, and most
 * reactions queue a timed sequence for points, effects and picture changes. A pile's layer
 * switches before its sequence runs, so blockerKind can be ahead of what blockerSprite shows. The
 * points of a hit travel through hitPoints_, which softDelete writes before it calls a reaction.
 * Outside simulation the returned bool says whether the blocker goes (true) or stays in play
 * (false).
 */
#include "game/tiles/TileBlock.h"

#include <new>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/core/CoreLibrary.h"
#include "game/core/ScoreManager.h"
#include "game/core/SoundManager.h"
#include "game/tiles/TileBoard.h"
#include "game/tiles/TileCreation.h"
#include "game/tiles/TileLibrary.h"

using engine::FiniteTimeAction;
using engine::Vec2;

namespace {

// Extra seconds added to the hit's own delay when a layer breaks slowly: with a delay of 0.2 the
// burst comes after 0.58.
constexpr float kCrumbleDelay = 0.38f;
constexpr float kBlockerPictureScale = 1.08f;
constexpr float kLargeBlockerPictureScale = 1.134f;
constexpr int kBlockerPictureZ = 111;
constexpr int kTileKindBlocker = 3;

// Each layer of a pile crumbles at another corner.
Vec2 layerOffset(int blockerKind) {
    switch (blockerKind) {
        case 5: return Vec2(-21, 21);
        case 4: return Vec2(21, 21);
        case 3: return Vec2(21, -21);
        case 2: return Vec2(-21, -21);
        default: return Vec2(0, 0);
    }
}

// Kinds 9 and 10 draw from files rather than sheet frames.
const char* rockFile(int blockerKind) {
    if (blockerKind == 9) return "bg/Images_tile/UI_Blockers_RockCracked.png";
    if (blockerKind == 10) return "bg/Images_tile/UI_Blockers_RockWhole.png";
    return nullptr;
}

}  // namespace

TileBlock::TileBlock() {
    kind = kTileKindBlocker;
    hits = -1;
}

TileBlock* TileBlock::create() { return adoptNewTile(new (std::nothrow) TileBlock()); }

// ---------------------------------------------------------------- set-up

bool TileBlock::applyBlockerType(int n) {
    // No picture is touched here, so a hit can switch the rules at once and leave the drawing to a
    // later step. An unknown number returns before any field is written, and the tile keeps its
    // former state.
    const FBlockerType* type = getCatalogue().getBlockerType(n);
    if (!type) {
        engine::log("TileBlock: no blocker type %d", n);
        return false;
    }
    colour = -1;
    blockerKind = type->blockerKind;
    copyFlags(type->flags);
    colourUnder = type->colourUnder != 0;
    frostBreaking = colourUnder;
    // The count restarts from the new type and is not carried over from the layer above, so the
    // catalogue decides whether the next hit peels a layer or breaks the pile.
    hits = type->hits;
    return true;
}

void TileBlock::showBlockerPicture(int n) {
    const FBlockerType* type = getCatalogue().getBlockerType(n);
    if (!type) return;
    engine::Sprite* picture = nullptr;
    float scale = kBlockerPictureScale;
    if (const char* file = rockFile(type->blockerKind)) {
        picture = engine::Sprite::create(file);
        scale = kLargeBlockerPictureScale;
    } else {
        picture = engine::Sprite::createWithSpriteFrameName(type->frameName);
        if (type->blockerKind == 6) scale = kLargeBlockerPictureScale;
    }
    if (!picture) return;
    picture->setScale(scale);
    picture->setGlobalZOrder(kBlockerPictureZ);
    float w = picture->getContentSize().width;
    // The whole tile is scaled so that a width w fills a ninth of 972: w = 120 gives 972 / 1080 =
    // 0.9. The picture's own scale multiplies with that, here 0.9 * 1.08 = 0.972. The guard avoids
    // dividing by a zero width.
    if (w > 0.f) setScale(972.f / (w * 9.f));
    addChild(picture);
    // Only the newest picture is tracked. An older one stays a child of the tile, so a step that
    // replaces it has to hide it first, as loseLayer and hitWholeRock do.
    blockerSprite = picture;
}

void TileBlock::AddBlocker(int n) {
    if (!applyBlockerType(n)) return;
    showBlockerPicture(n);
}

// ---------------------------------------------------------------- hits

bool TileBlock::softDelete(float delay) {
    if (hideIfRemoved()) return true;
    // The score is taken from the tile itself, so it is read before a reaction changes blockerKind
    // or hits.
    int points = ScoreManager::getBlockersHazardsScore(this);
    if (CoreLibrary::simulation) {
        if (points > 0 && board) board->addSceneScore(points);
        return true;
    }
    if (kind == 1) {  // an opened cage: the regular removal
        TileBase::softDelete(0.f);
        return true;
    }
    markedForDestruction = false;
    hitPoints_ = points;
    switch (blockerKind) {
        case 1:
            SoundManager::playEffects(EFFECT_BLOCKER_MUD);
            hits -= 1;
            breakLastLayer(delay, true);
            return true;
        case 2:
        case 3:
        case 4:
        case 5:
            // A kind 3 pile with hits at 3 drops to 2, becomes type 2 through loseLayer and
            // returns false. With hits at 1 it drops to 0 and breaks for good.
            hits -= 1;
            if (hits > 0) {
                loseLayer(delay, blockerKind != 5);
                return false;
            }
            // A pile whose hits were already spent: it breaks like its last layer.
            breakLastLayer(delay, blockerKind == 5);
            return true;
        case 6:
            hitCage(delay);
            return false;
        case 7:
            hitLeaf(delay);
            return true;
        case 8:
            return false;
        case 9:
            hitCrackedRock(delay);
            return true;
        case 10:
            hitWholeRock(delay);
            return false;
        default:
            TileBase::softDelete(0.f);
            return true;
    }
}

FiniteTimeAction* TileBlock::effectStep(const char* file, int globalZ, bool grouped, Vec2 at) {
    // The step stores the pointer, not the text, so the path must outlive the sequence; string
    // literals do.
    return call([this, file, globalZ, grouped, at] {
        if (board) addEffect(file, globalZ, grouped, at);
    });
}

FiniteTimeAction* TileBlock::pointsAndEffectStep(int points, const char* file, int globalZ, bool grouped) {
    return call([this, points, file, globalZ, grouped] {
        if (!board) return;
        pointsStep(points);
        addEffect(file, globalZ, grouped);
    });
}

void TileBlock::rockBurst(Vec2 at, int points) {
    // Both callers check board before they come here, and a new caller must do the same. Hiding
    // the picture comes last and is skipped if the blocker never got one.
    pointsStep(points);
    addEffect("particle_systems/BlockersHazardsFX/FX_RocksExplosion.plist", 121, false, at);
    if (blockerSprite) blockerSprite->setVisible(false);
}

// The last layer goes: the tile leaves play at once and its effect follows.
void TileBlock::breakLastLayer(float delay, bool slow) {
    // Raised now rather than in the step: a picture change still waiting from an earlier hit
    // checks it and then draws nothing on a pile that is going.
    deleteNow = true;
    Vec2 at = layerOffset(blockerKind);
    // Copied because hitPoints_ belongs to the latest hit; another hit before the burst would
    // overwrite it.
    int points = hitPoints_;
    Steps steps{wait(delay)};
    if (slow) steps.push_back(wait(kCrumbleDelay));
    steps.push_back(call([this, at, points] {
        if (board) rockBurst(at, points);
    }));
    steps.push_back(wait(0.1f));
    steps.push_back(effectStep("particle_systems/BlockersHazardsFX/FX_MudFlyingOff.plist", 120, true, at));
    steps.push_back(wait(0.5f));
    steps.push_back(emptyStep());
    steps.push_back(releaseStep());
    // With delay 0 and slow set, the burst comes at 0.38 s, the flying debris at 0.48 s and the
    // two closing steps at 0.98 s.
    busyAction = runAction(engine::Sequence::createWithList(steps));
}

// One layer of a pile goes. The pile becomes the next lower kind now; the
// picture of whatever layer it then stands at replaces the old one when the
// burst shows.
void TileBlock::loseLayer(float delay, bool slow) {
    // The corner must be read before applyBlockerType lowers the kind. A kind 4 pile bursts at
    // (21, 21); read afterwards, it would burst at kind 3's corner.
    Vec2 at = layerOffset(blockerKind);
    int points = hitPoints_;
    // The kind doubles as the catalogue number here, so types 1 to 4 must describe the pile kinds
    // 1 to 4.
    applyBlockerType(blockerKind - 1);
    Steps steps{wait(delay)};
    if (slow) steps.push_back(wait(kCrumbleDelay));
    steps.push_back(call([this, at, points] {
        if (!board) return;
        rockBurst(at, points);
        // blockerKind is read when the step runs, not when it is queued. If two quick hits take a
        // pile from 4 to 2, both steps draw layer 2 and layer 3 is never shown.
        if (!deleteNow) showBlockerPicture(blockerKind);
    }));
    steps.push_back(wait(0.1f));
    steps.push_back(effectStep("particle_systems/BlockersHazardsFX/FX_RocksFlyingOff.plist", 120, true, at));
    steps.push_back(wait(0.5f));
    steps.push_back(releaseStep());
    runAction(engine::Sequence::createWithList(steps));
}

void TileBlock::hitCage(float delay) {
    SoundManager::playEffects(EFFECT_BLOCKER_TWIG);
    // The tile turns into a regular one before any effect plays. The next softDelete therefore
    // takes the kind == 1 branch and removes it as a normal piece, while this hit only opens the
    // cage.
    blockerKind = -1;
    kind = 1;
    immovable = false;
    premiumSwapLocked = false;
    int points = hitPoints_;
    Steps steps{wait(delay),
                pointsAndEffectStep(points, "particle_systems/BlockersHazardsFX/FX_TwigsExplosion.plist", 121, false),
                wait(0.1f),
                effectStep("particle_systems/BlockersHazardsFX/FX_TwigsBreak.plist", 120, true, Vec2()),
                call([this] {
                    if (!board) return;
                    if (blockerSprite) blockerSprite->setVisible(false);
                    powerupType = -1;
                }),
                wait(0.5f), releaseStep()};
    runAction(engine::Sequence::createWithList(steps));
}

void TileBlock::hitLeaf(float delay) {
    SoundManager::playEffects(EFFECT_BLOCKER_LEAF);
    int points = hitPoints_;
    Steps steps{wait(delay),
                pointsAndEffectStep(points, "particle_systems/BlockersHazardsFX/FX_LeavesFlyingOff.plist", 120, true),
                call([this] {
                    if (!board) return;
                    if (blockerSprite) blockerSprite->setVisible(false);
                    // Unlike the rocks and the last pile layer, the leaf raises deleteNow only
                    // when its picture disappears, after the delay.
                    deleteNow = true;
                }),
                wait(0.5f), emptyStep(), releaseStep()};
    busyAction = runAction(engine::Sequence::createWithList(steps));
}

void TileBlock::hitCrackedRock(float delay) {
    SoundManager::playEffects(EFFECT_BLOCKER_MUD);
    deleteNow = true;
    Steps steps{wait(delay), call([this] {
                    if (!board) return;
                    addEffect("particle_systems/BlockersHazardsFX/RockBlockerFX/FX_RockBlockerBreaking.plist", 121,
                              false, Vec2(-21, -21));
                    if (blockerSprite) blockerSprite->setVisible(false);
                }),
                wait(0.5f), releaseStep(), emptyStep()};
    busyAction = runAction(engine::Sequence::createWithList(steps));
}

// The whole rock cracks: it is the cracked rock from now on; no points.
void TileBlock::hitWholeRock(float delay) {
    // From here a second hit goes to hitCrackedRock even if the delay has not passed. That hit
    // raises deleteNow, and the step below then hides the whole rock without drawing the cracked
    // one.
    applyBlockerType(9);
    Steps steps{wait(delay), call([this] {
                    if (!board) return;
                    if (blockerSprite) blockerSprite->setVisible(false);
                    if (!deleteNow) showBlockerPicture(blockerKind);
                }),
                releaseStep()};
    runAction(engine::Sequence::createWithList(steps));
}

bool TileBlock::isLastHit() {
    switch (blockerKind) {
        // A kind 1 pile with one hit left answers true. The higher pile kinds answer false, since
        // a layer normally remains under them.
        case 1: return hits < 2;
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 8: return false;
        default: return true;
    }
}

void TileBlock::setNormalGlobalZOrder() {
    if (blockerSprite) blockerSprite->setGlobalZOrder(kBlockerPictureZ);
    // One below the picture's 111, so the cage is drawn over the piece it holds.
    if (blockerKind == 6 && sprite) sprite->setGlobalZOrder(110);
}
