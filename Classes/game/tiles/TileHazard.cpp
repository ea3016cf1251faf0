/*
 * Sets up a hazard (pinwheel, ice spawner or cloud) from its catalogue type and plays its
 * destruction. addHazard must run first, because it sets hazardKind, which the other methods
 * branch on, and creates the animation or picture they use. softDelete stores the points in
 * hitPoints_, then starts one sequence for the kind, whose steps award those points, show the
 * break and release the tile. A cloud also frees the tiles it covers before it bursts. softDelete
 * returns true on each of its paths.
 */
#include "game/tiles/TileHazard.h"

#include <new>
#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/SkeletonAnimation.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/ScoreManager.h"
#include "game/core/SoundManager.h"
#include "game/layers/LayerGameGrid.h"
#include "game/tiles/TileBoard.h"
#include "game/tiles/TileCreation.h"
#include "game/tiles/TileLibrary.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"

using engine::FiniteTimeAction;
using engine::Vec2;

namespace {

constexpr int kTileKindHazard = 4;
constexpr int kPinwheel = 1;
constexpr int kIceSpawner = 2;
constexpr int kCloud = 3;
constexpr const char* kIceCreation = "particle_systems/BlockersHazardsFX/IceSpawnerFX/FX_IceHazard_Creation.plist";

// Gives null for a null layer or one that is not the game grid, so callers check the result before
// use.
LayerGameGrid* gridOf(engine::Layer* layer) { return dynamic_cast<LayerGameGrid*>(layer); }

}  // namespace

TileHazard::TileHazard() { kind = kTileKindHazard; }

TileHazard* TileHazard::create() { return adoptNewTile(new (std::nothrow) TileHazard()); }

// ---------------------------------------------------------------- set-up

void TileHazard::addHazard(int n) {
    const FHazardType* type = getCatalogue().getHazardType(n);
    if (!type) {
        engine::log("TileHazard: no hazard type %d", n);
        return;
    }
    colour = -1;
    copyFlags(type->flags);
    // Set after copyFlags on purpose: a hazard never moves, whatever its type's flag byte says. In
    // the other order the copy would overwrite this.
    immovable = true;
    premiumSwapLocked = type->flags[kTileFlagPremiumSwapLock] != 0;
    hits = type->hits;
    hazardKind = type->hazardKind;
    // Both start from the same shared setting. A label is made further down only when the value is
    // above 1, so countdownLabel can stay unset.
    countdown = period = CoreLibrary::SwirlCount;

    // The type's frame only gives the size the hazard is drawn to.
    if (engine::Sprite* sizer = engine::Sprite::createWithSpriteFrameName(type->frameName)) {
        // The sprite is measured but never added to the scene. With a visible width of 1080 and a
        // frame 108 wide the scale is 972 / 972 * 1.08 = 1.08. A missing frame or zero width
        // leaves the scale as it was.
        float w = sizer->getContentSize().width;
        float visible = engine::Director::getInstance()->getVisibleSize().width;
        if (w > 0.f) setScale(visible * 0.9f / (w * 9.f) * 1.08f);
    }

    switch (hazardKind) {
        case kPinwheel:
            hazardAnimation = engine::SkeletonAnimation::createWithJsonFile(
                "Animations/Pinwheel/Pinwheel.json", "Animations/Pinwheel/Pinwheel.atlas", 1.f);
            hazardAnimation->setAnimation(0, "Idle", true);
            hazardAnimation->setScale(0.864f);
            hazardAnimation->setAnchorPoint(Vec2(1.f, 1.f));
            hazardAnimation->setGlobalZOrder(121);
            addChild(hazardAnimation);
            break;
        case kIceSpawner: {
            icePicture = engine::Sprite::create("bg/Images_tile/UI_Hazard_IceSpawner.png");
            icePicture->setGlobalZOrder(122);
            icePicture->setScale(1.08f);
            // The picture starts invisible so that the creation effect appears first. The fade
            // begins after 0.25 s and ends at 0.5 s.
            icePicture->setOpacity(0);
            addChild(icePicture);
            engine::Sprite* ice = icePicture;
            runAction(engine::Sequence::create(call([this] { addEffect(kIceCreation, 121); }), wait(0.25f),
                                               call([ice] { ice->runAction(engine::FadeIn::create(0.25f)); }),
                                               nullptr));
            break;
        }
        case kCloud:
            hazardAnimation = engine::SkeletonAnimation::createWithJsonFile(
                "Animations/Cloud_Hazards/Cloud_Hazards.json", "Animations/Cloud_Hazards/Cloud_Hazards.atlas", 1.f);
            hazardAnimation->setAnimation(0, "Small_Idle", true);
            hazardAnimation->setAnchorPoint(Vec2(1.f, 1.f));
            hazardAnimation->setGlobalZOrder(125);
            addChild(hazardAnimation);
            break;
        default:
            break;
    }

    if (period > 1) {
        countdownLabel = UIUtils::createLabel(std::to_string(period), Constants::DefaultFont, 30);
        countdownLabel->setTextColor(engine::Color4B(0, 0, 0, 255));
        countdownLabel->setGlobalZOrder(106);
        addChild(countdownLabel);
    }
}

void TileHazard::showAnimation() {
    if (!hazardAnimation) return;
    if (hazardKind == kPinwheel) {
        hazardAnimation->setAnimation(0, "Fx", false);
        hazardAnimation->addAnimation(0, "Idle", false);
    } else if (hazardKind == kCloud) {
        // covering is read as the state before the change and is not altered here. A caller that
        // flips it must do so after this call, or the opposite animation plays.
        if (!covering) {
            SoundManager::playEffects(EFFECT_HAZARD_CLOUD_ACTIVATED);
            hazardAnimation->setAnimation(0, "Small_To_Big", false);
            // addAnimation queues behind the clip just set on the same track, so the idle loop
            // begins when the growth ends; setAnimation here would cut the growth off.
            hazardAnimation->addAnimation(0, "Idle", true);
        } else {
            SoundManager::playEffects(EFFECT_HAZARD_CLOUD_DEACTIVATED);
            hazardAnimation->setAnimation(0, "Big_To_Small", false);
            hazardAnimation->addAnimation(0, "Small_Idle", true);
        }
    }
}

void TileHazard::setNormalGlobalZOrder() {
    // These repeat the orders given in addHazard, so a change there has to be made here too, or
    // the hazard would return to a different depth.
    if (hazardKind == kPinwheel && hazardAnimation) hazardAnimation->setGlobalZOrder(121);
    if (hazardKind == kIceSpawner && icePicture) icePicture->setGlobalZOrder(122);
    if (hazardKind == kCloud && hazardAnimation) hazardAnimation->setGlobalZOrder(125);
}

// ---------------------------------------------------------------- hits

bool TileHazard::softDelete(float delay) {
    if (hideIfRemoved()) return true;
    // Stored in a member because the steps read it later, after the delay. It is taken before hits
    // is lowered.
    hitPoints_ = ScoreManager::getBlockersHazardsScore(this);
    // Simulation adds the points directly and leaves hits, deleteNow and the scene untouched, so
    // no sequence is started.
    if (CoreLibrary::simulation) {
        if (hitPoints_ > 0 && board) board->addSceneScore(hitPoints_);
        return true;
    }
    markedForDestruction = false;
    switch (hazardKind) {
        case kPinwheel:
            // One hit starts the removal of any of the three kinds; the remaining count does not
            // hold it back.
            hits -= 1;
            hitPinwheel(delay);
            break;
        case kIceSpawner:
            hits -= 1;
            hitIceSpawner(delay);
            break;
        case kCloud:
            hits -= 1;
            hitCloud(delay);
            break;
        default:
            TileBase::softDelete(delay);
            break;
    }
    return true;
}

void TileHazard::hitPinwheel(float delay) {
    deleteNow = true;
    // Long delays are shortened by one second: 1.5 becomes 0.5, while 0.4 stays 0.4. The test
    // keeps the wait from going negative.
    float lead = delay >= 1.f ? delay - 1.f : delay;
    Steps steps{wait(lead), call([this] {
                    if (!board) return;
                    pointsStep(hitPoints_);
                    addEffect("particle_systems/BlockersHazardsFX/PinWheelBreakFX/FX_PinWBlueBreak.plist", 121);
                    addEffect("particle_systems/BlockersHazardsFX/PinWheelBreakFX/FX_PinWPurpleBreak.plist", 121);
                    addEffect("particle_systems/BlockersHazardsFX/PinWheelBreakFX/FX_PinWRedBreak.plist", 121);
                    addEffect("particle_systems/BlockersHazardsFX/PinWheelBreakFX/FX_PinWYellowBreak.plist", 121);
                    SoundManager::playEffects(EFFECT_HAZARD_PINWHEEL_DESTROYED);
                }),
                wait(1.25f), call([this] {
                    // The shrink runs on the animation node, so this sequence does not wait for it
                    // by itself. The 0.1 s wait that follows matches its length, and 0.3 s more
                    // pass before the release.
                    if (board && hazardAnimation) hazardAnimation->runAction(engine::ScaleTo::create(0.1f, 0.f));
                }),
                wait(0.1f), wait(0.3f), releaseStep()};
    busyAction = runAction(engine::Sequence::createWithList(steps));
}

void TileHazard::hitIceSpawner(float delay) {
    deleteNow = true;
    // Set when the hit is made, not after the delay, so code reading the flag in the same turn
    // sees it before the effect has played.
    if (LayerGameGrid* grid = gridOf(boardLayer)) grid->hazardHitThisTurn = true;
    Steps steps{wait(delay), call([this] {
                    if (!board) return;
                    pointsStep(hitPoints_);
                    addEffect("particle_systems/BlockersHazardsFX/IceSpawnerBreakFX/FX_IceSpawnerBreak.plist", 121);
                    SoundManager::playEffects(EFFECT_HAZARD_ICESPAWNER_DESTROYED);
                }),
                call([this] {
                    if (!board) return;
                    // The creation effect is reused as a break burst. Its settings are changed on
                    // this instance only: it emits for 0.2 s, with particles living 0.5 s, give or
                    // take 0.2.
                    engine::ParticleSystem* burst = addEffect(kIceCreation, 121);
                    burst->setDuration(0.2f);
                    burst->setLife(0.5f);
                    burst->setLifeVar(0.2f);
                    burst->setStartSize(70.f);
                    burst->setStartSizeVar(20.f);
                    burst->setEndSize(70.f);
                    burst->setEndSizeVar(10.f);
                }),
                call([this] {
                    if (board && icePicture) icePicture->setVisible(false);
                }),
                releaseStep()};
    busyAction = runAction(engine::Sequence::createWithList(steps));
}

void TileHazard::hitCloud(float delay) {
    deleteNow = true;
    // With a delay of 0.2 the covered tiles are freed at 0.3 s, the cloud has shrunk at 0.55 s,
    // the burst starts then, and the release follows at 1.1 s. The shrink scales the tile itself,
    // so it is part of the sequence and needs no separate wait.
    Steps steps{wait(delay + 0.1f), call([this] {
                    if (board) uncoverSquare();
                }),
                engine::ScaleTo::create(0.25f, 0.f), call([this] {
                    if (board) showCloudBreak();
                }),
                wait(0.25f), wait(0.3f), releaseStep()};
    busyAction = runAction(engine::Sequence::createWithList(steps));
}

void TileHazard::uncoverSquare() {
    LayerGameGrid* grid = gridOf(boardLayer);
    if (!grid) return;
    for (TileBase* t : grid->FindSquare(this, 1)) {
        // Entries can be null, and tiles that are not clouded are left alone, so a piece that is
        // immovable for another reason keeps that state.
        if (t && t->clouded) {
            t->clouded = false;
            // A blocker never moves, covered or not.
            if (t->kind != 3) t->immovable = false;
        }
    }
}

// The break effect goes on the board, not the cloud, which has shrunk away.
void TileHazard::showCloudBreak() {
    // board must be set, as it is used below without a check; the step in hitCloud makes sure of
    // it. The points are given first, so they count even if no parent is found for the effect.
    pointsStep(hitPoints_);
    engine::ParticleSystem* p =
        engine::ParticleSystem::create("particle_systems/BlockersHazardsFX/CloudBreakFX/FX_CloudSmallBreak.plist");
    p->setPositionType(engine::ParticleSystem::PositionType::FREE);
    // The position is in the coordinates of the cloud's parent, so the burst lands on the cloud
    // when the node it is added to shares them.
    p->setPosition(getPosition());
    p->setGlobalZOrder(121);
    // A cloud that has spread gets a faster burst with larger particles and a wider origin; a
    // small one keeps the values from the effect file.
    if (covering) {
        p->setSpeed(700.f);
        p->setStartSize(300.f);
        p->setEndSize(120.f);
        p->setTotalParticles(18);
        p->setPosVar(Vec2(60.f, 60.f));
    }
    engine::Node* parent = board->getTileContainer();
    if (!parent) parent = boardLayer;
    if (!parent) return;
    parent->addChild(p);
    SoundManager::playEffects(EFFECT_HAZARD_CLOUD_DESTROYED);
    // The effect is no child of the cloud and does not go away with it, so it needs its own
    // removal after 2 s.
    Utilities::killAfterDelay(p, 2.f);
}
