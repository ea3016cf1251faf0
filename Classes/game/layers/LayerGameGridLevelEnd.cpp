// The end of a won level: a celebration, then every move the player has left
// turned, one by one, into a line power-up on a random regular tile (each
// flown in from the top of the screen), and every power-up on the board set
// off, until no move is left; then the level is over, won.
#include <algorithm>
#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/BlendFunc.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/SkeletonAnimation.h"
#include "game/core/CoreLibrary.h"
#include "game/core/DynamicTuningTableManager.h"
#include "game/core/GameState.h"
#include "game/core/SoundManager.h"
#include "game/layers/BoardShuffle.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerGameGridExplosion.h"
#include "game/layers/LayerGameGridPremiumHost.h"
#include "game/layers/LayerGameGridScene.h"
#include "game/tiles/TileBase.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"

namespace {

// Added to the next hint time instead of replacing it: 99999 seconds is more than 27 hours, so no
// hint comes due while the ending plays.
constexpr int kHintHoldSeconds = 99999;
constexpr int kLevelCompleteSound = 51;
constexpr int kMovesToRocketsSound = 47;
// Gap between the starts of two flights. It is shorter than one flight, so several moves are in
// the air together.
constexpr float kConversionSpacing = 0.35f;
// Must stay below the 0.8 second wait before the impact effects in convertAfterFlight, or a tile
// would be hit before its glow arrives.
constexpr float kFlightSeconds = 0.7f;

// The line power-ups a leftover move becomes.
constexpr int kRowLine = 1;
constexpr int kColumnLine = 2;

// A removeAfter of zero or less sets no timer, and the effect then stays for as long as its parent
// keeps it. A particle file that fails to load is skipped without a message.
void addEffect(engine::Node* parent, const char* file, engine::Vec2 at, float globalZ, float removeAfter) {
    engine::ParticleSystem* p = engine::ParticleSystem::create(file);
    if (!p || !parent) return;
    p->setPositionType(engine::ParticleSystem::PositionType::FREE);
    p->setPosition(at);
    p->setGlobalZOrder(globalZ);
    parent->addChild(p);
    if (removeAfter > 0.f) Utilities::killAfterDelay(p, removeAfter);
}

}  // namespace

// May be entered more than once for a level: the first call plays the celebration and later ones
// go straight to the next conversion round. The settings above that branch are therefore repeated
// on each call, and each call pushes the hint time further out.
void LayerGameGrid::levelFinishSequence() {
    TuningRow row = DynamicTuningTableManager::getTuningTable(getCurrentDifficulty(), CoreLibrary::assistanceFactor,
                                                              0, 0, true);
    // The last entry of the row is not passed on as a fall weight. The check matters because
    // pop_back on an empty vector is undefined; an empty row leaves the weights empty.
    if (!row.empty()) row.pop_back();
    supply.fallWeights.assign(row.begin(), row.end());

    unscheduleHightlightTiles();
    if (scene) scene->setSettingsEnabled(false);
    if (auto* bar = getPremiumHost()) bar->setPremiumTapsEnabled(false);
    Utilities::backButtonDisable();
    setPremPowerupMode(false);
    setPremPowerupId(-1);
    nextHintTime += kHintHoldSeconds;

    GameState* state = scene ? scene->getGameState() : nullptr;
    if (state) state->setLevelWonStatus(true);
    // A simulated game skips celebration and conversions alike, and ends with its leftover moves
    // unspent.
    if (CoreLibrary::simulation) {
        LevelOver(true);
        return;
    }
    if (levelEndStarted) {
        conversionStep();
        return;
    }
    // Set before the sequence is started, so that a second call during the delays cannot start a
    // second celebration. Counted from here, the banner comes at 0.5 s, the confetti at 0.75 s and
    // the first conversion round at 2.35 s.
    levelEndStarted = true;
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { celebrate(); }),
        engine::DelayTime::create(0.25f), engine::CallFunc::create([] {
            engine::Scene* host = engine::Director::getInstance()->getRunningScene();
            if (!host) return;
            engine::ParticleSystem* confetti =
                engine::ParticleSystem::create("particle_systems/LevelCompleteFX/FX_LCConfetti.plist");
            confetti->setPositionType(engine::ParticleSystem::PositionType::FREE);
            confetti->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
            confetti->setGlobalZOrder(410);
            host->addChild(confetti);
        }),
        engine::DelayTime::create(1.6f), engine::CallFunc::create([this] { conversionStep(); }), nullptr));
}

void LayerGameGrid::celebrate() {
    SoundManager::playEffects(static_cast<EffectsList>(kLevelCompleteSound));
    engine::Scene* host = engine::Director::getInstance()->getRunningScene();
    if (!host) return;
    auto* banner = engine::SkeletonAnimation::createWithJsonFile("celebration_text/hueburst/Level_Completed.json",
                                                                 "celebration_text/hueburst/Level_Completed.atlas",
                                                                 1.f);
    // The final false plays the animation once instead of looping it.
    banner->setAnimation(0, "animation", false);
    banner->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
    banner->setGlobalZOrder(400);
    host->addChild(banner);
    // The first conversions start 1.85 s after the banner appears, so it is still up while the
    // first moves fly.
    Utilities::killAfterDelay(banner, 4.f);
}

// One round of the ending. It marks the power-ups already on the board, then turns as many moves
// as there are regular tiles for; the closing ExecuteMatch sets off old and new ones together.
// With no moves left it ends the level instead.
void LayerGameGrid::conversionStep() {
    GameState* state = scene ? scene->getGameState() : nullptr;
    if (state) state->setLevelWonStatus(true);
    updateInventory();
    bool powerupsLeft = false;
    for (TileBase* t : cells) {
        if (t && t->isPowerup) {
            t->markedForDestruction = true;
            powerupsLeft = true;
        }
    }

    // Without a game state the count is 0, which leads to the ending and not to a round that could
    // never use up its moves.
    const int movesLeft = state ? state->GetMovesLeft() : 0;
    if (movesLeft <= 0) {
        levelOverPending = true;
        runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                           engine::CallFunc::create([this] { endWonLevel(); }), nullptr));
        return;
    }

    // A copy, so that shuffling leaves the order of the inventory itself alone.
    std::vector<TileBase*> regular = inventory[0];
    BoardShuffle::shuffle(regular);
    const int n = static_cast<int>(regular.size());
    if (!semaphore.try_setCount(n)) return;  // conversions of an earlier step are still under way
    // With 40 regular tiles and 12 moves, 12 are converted; with 5 tiles and 12 moves, only 5, and
    // 7 moves remain. As k never exceeds the count n just set, the waits below have enough
    // permits.
    const int k = std::min(n, movesLeft);
    std::vector<TileBase*> chosen;
    for (int i = 0; i < k; ++i) {
        semaphore.wait();
        // Taken from the back of the shuffled list, so no position is picked twice: for n = 40 and
        // k = 12, indices 39 down to 28.
        TileBase* t = regular[static_cast<size_t>(n - 1 - i)];
        if (!t) {
            // No conversion will follow for an empty entry, so its permit is handed back here.
            semaphore.notify();
            continue;
        }
        chosen.push_back(t);
    }
    if (chosen.empty()) {
        // Nothing to convert: what is marked still goes off, else the level
        // ends as it is.
        if (powerupsLeft) {
            ExecuteMatch(false);
        } else {
            levelOverPending = true;
            endWonLevel();
        }
        return;
    }
    // Numbered by place in the chosen list, so skipped entries leave no gap in the timing and
    // exactly one conversion is flagged as last.
    for (size_t i = 0; i < chosen.size(); ++i)
        convertAfterFlight(chosen[i], static_cast<int>(i), i + 1 == chosen.size());
}

// One leftover move flies to its tile and turns it into a line power-up.
void LayerGameGrid::convertAfterFlight(TileBase* tile, int index, bool last) {
    TileRef kept(tile);
    // Cell and centre are fixed now: the flight and impact go to this spot even if the tile has
    // moved by then.
    const int cell = tile->cell;
    const engine::Vec2 centre = getCellPosition(cell);
    auto flight = [this, cell, centre] {
        SoundManager::playEffects(static_cast<EffectsList>(kMovesToRocketsSound));
        const float s = UIUtils::getScaleFactor();
        // At a scale factor of 1 this is (1080, 2880); at 2 it is (810, 2400).
        const engine::Vec2 start(540.f / s + 540.f, 960.f / s + 1920.f);
        // For a width of 9, columns 5 to 8 count as right and the middle column 4 as left.
        // Right-hand targets get the smaller control x, left-hand ones the larger, so each path
        // swings in from the opposite side.
        const bool rightHalf = cell % width > width / 2;
        engine::BezierConfig curve;
        curve.controlPoint_1 = start;
        curve.controlPoint_2 = engine::Vec2(540.f * s + (rightHalf ? 300.f : 700.f), 960.f * s + 900.f);
        curve.endPosition = centre;

        engine::Sprite* glow = engine::Sprite::create("streaks/movesConvert/leading_white_glow1.png");
        glow->setScale(1.5f);
        glow->setGlobalZOrder(820);
        glow->setPosition(start);
        container->addChild(glow);
        glow->runAction(engine::Sequence::create(engine::BezierTo::create(kFlightSeconds, curve),
                                                 engine::FadeOut::create(0.3f), engine::RemoveSelf::create(),
                                                 nullptr));

        engine::MotionStreak* streak = engine::MotionStreak::create(0.35f, 5.f, 30.f, engine::Color3B::WHITE,
                                                                    "streaks/movesConvert/green_only.png");
        streak->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
        streak->setFastMode(false);
        streak->setCascadeColorEnabled(true);
        streak->setGlobalZOrder(800);
        streak->setPosition(start);
        container->addChild(streak);
        // Same curve and duration as the glow, so the trail stays on it. The extra 0.35 s equals
        // the streak's fade time and lets the tail die out before removal.
        streak->runAction(engine::Sequence::create(engine::BezierTo::create(kFlightSeconds, curve),
                                                   engine::DelayTime::create(0.35f), engine::RemoveSelf::create(),
                                                   nullptr));
    };
    auto convert = [this, kept] {
        TileBase* t = kept.get();
        // The move is counted even when the tile is gone, so that each round uses up moves and the
        // rounds come to an end.
        if (GameState* state = scene ? scene->getGameState() : nullptr) state->UpdateMovesDone(1);
        // The tile may have left the board or been replaced on its cell during the flight; only
        // one still standing where it says it is gets changed.
        if (t && t->board && GetTileFromGridAddress(t->cell) == t) {
            // makePowerup is not told the type, so the fields that describe it are set first.
            t->isPowerup = true;
            t->kind = 2;
            t->powerupType = BoardShuffle::draw(2) == 0 ? kRowLine : kColumnLine;
            t->makePowerup(false);
            t->markedForDestruction = true;
            AddHalo(t);
        }
        // Outside the check on purpose: each permit taken in conversionStep must come back,
        // converted or not, or a later round would be refused.
        semaphore.notify();
    };
    std::vector<engine::FiniteTimeAction*> steps{
        engine::DelayTime::create(static_cast<float>(index) * kConversionSpacing),
        engine::CallFunc::create(flight),
        engine::DelayTime::create(0.8f),
        engine::CallFunc::create([this, centre] {
            addEffect(container, "particle_systems/RemMovesFX/FX_RemMovesImpactGlow.plist", centre, 125, 1.f);
        }),
        engine::DelayTime::create(0.1f),
        engine::CallFunc::create([this, centre] {
            addEffect(container, "particle_systems/RemMovesFX/FX_RemMovesImpactCircle.plist", centre, 125, 1.f);
        }),
        engine::CallFunc::create(convert)};
    if (last) {
        steps.push_back(engine::DelayTime::create(0.5f));
        steps.push_back(engine::CallFunc::create([this] { ExecuteMatch(false); }));
    }
    // Run on the layer and not on the tile, so the move is still counted and the permit returned
    // if the tile is removed meanwhile.
    runAction(engine::Sequence::createWithList(steps));
}

// The won level's last step: unless the scene already ends it, the board
// stops listening and the scene is told.
void LayerGameGrid::endWonLevel() {
    // An outcome already reached wins: the pending flag is cleared and LevelOver is not called a
    // second time.
    if ((scene && scene->isLevelOver()) || levelOutcome != 0) {
        levelOverPending = false;
        return;
    }
    if (!CoreLibrary::simulation) {
        // Update and listeners go before LevelOver, so no frame update or touch reaches this board
        // once the result is being handled.
        unscheduleUpdate();
        // Only the level's own listeners: those of services outlive the scene.
        engine::EventDispatcher* dispatcher = getEventDispatcher();
        if (engine::Scene* running = engine::Director::getInstance()->getRunningScene())
            dispatcher->removeEventListenersForTarget(running, true);
        // Removed separately from the running scene, which may be absent or may not contain this
        // layer.
        dispatcher->removeEventListenersForTarget(this, true);
    }
    LevelOver(true);
}
