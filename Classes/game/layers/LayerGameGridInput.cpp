// Touch input: taps, swipes and the premium power-up targeting, and the end
// of a swap's display.
#include <algorithm>
#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/RulesAnalytics.h"
#include "game/layers/BoardWalls.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerGameGridExplosionHost.h"
#include "game/layers/LayerGameGridPremiumHost.h"
#include "game/layers/LayerGameGridScene.h"
#include "game/model/Player.h"
#include "game/tiles/TileBase.h"
#include "game/tiles/TileItem.h"
#include "game/utils/Utilities.h"

namespace {

constexpr int kRegular = 1;
constexpr int kPowerup = 2;
constexpr int kItem = 7;
constexpr int kColourPowerup = 8;
// Slot numbers as armedSlot returns them. applyPremiumPowerup tests for these two and sends any
// other slot down its last branch.
constexpr int kPremiumHammer = 1;
constexpr int kPremiumSwap = 4;
constexpr int kPathObjective = 3;
// 99999 s is about 27.8 hours, so a deadline set with it does not fall due within ordinary play.
constexpr int kHintHoldSeconds = 99999;
constexpr int kHintWaitSeconds = 5;
const char* const kSelectParticle = "particle_systems/PremiumPowerUpsFX/FX_TileSelect.plist";

int32_t nowSeconds() { return static_cast<int32_t>(engine::Clock::wallSeconds()); }

// A tile that is still alive: pending tiles may have been released by the
// time the finger moves on.
bool alive(TileBase* t) { return t && t->getReferenceCount() > 0; }

// May return null when the effect cannot be created, so callers test the result. The position set
// here is replaced by the tile's cell position when the effect is attached.
engine::ParticleSystem* makeSelectParticle() {
    engine::ParticleSystem* p = engine::ParticleSystem::create(kSelectParticle);
    if (!p) return nullptr;
    p->setPosition(engine::Vec2(70.f, 70.f));
    p->setScale(0.8f);
    return p;
}

// Takes the pointer by reference so that the caller's member becomes null too; a second call for
// the same member then does nothing.
void dropParticle(engine::ParticleSystem*& p) {
    if (!p) return;
    p->setVisible(false);
    p->removeFromParent();
    p = nullptr;
}

// The armed slot: the scene's, when it keeps one, as the presentation reads it.
int armedSlot(LayerGameGrid& board) {
    // A scene without this interface makes the cast give null, and the board's own premiumSlot is
    // used instead.
    if (auto* host = dynamic_cast<LayerGameGridExplosionHost*>(board.getCurrentScene()))
        return host->getCurrPremPowerup();
    return board.premiumSlot;
}

// The slot is held by the board and behind the bar, and both copies must go to -1 together, or
// armedSlot could still report a used power-up.
void clearArmedSlot(LayerGameGrid& board) {
    board.premiumSlot = -1;
    if (LayerGameGridPremiumHost* bar = board.getPremiumHost()) bar->setCurrPremPowerup(-1);
}

// One use of a premium power-up, for the analytics service.
void countPremiumUse(const char* family) {
    const int level = CoreLibrary::currentLevel;
    Player* player = GameManager::getInstance()->getPlayer();
    const int tries = player ? player->getLevelTries(level) : 0;
    const long sessions = player ? player->getSessionCount() : 0;
    RulesAnalytics::count("gameplay", std::to_string(level), "level_in_progress", "powerup_usage", family,
                          std::to_string(tries), CoreLibrary::MovesAvailable, std::to_string(sessions), "", 1);
}

// The six turns add up to 0 (-30, +60, -60, +60, -60, +30), so the node ends at its starting angle
// after 0.75 s.
void wiggle(engine::Node* node) {
    node->runAction(engine::Sequence::create(
        engine::RotateBy::create(0.125f, -30.f), engine::RotateBy::create(0.125f, 60.f),
        engine::RotateBy::create(0.125f, -60.f), engine::RotateBy::create(0.125f, 60.f),
        engine::RotateBy::create(0.125f, -60.f), engine::RotateBy::create(0.125f, 30.f), nullptr));
}

}  // namespace

void LayerGameGrid::onEnter() {
    engine::Layer::onEnter();
    // A layer can enter the stage more than once; the flag keeps a second entry from adding
    // another listener and handling each touch twice.
    if (entered) return;
    entered = true;
    pendingPowerupTile = nullptr;
    setPremPowerupMode(false);
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        TileBase* tile = hitTest(touch->getLocation());
        // Returning false declines the touch, so the moved and ended callbacks are not called for
        // it.
        if (!tile) return false;
        touchStartTile = tile;
        swipeArmed = true;
        if (!tile->isPowerup) {
            OnTileWasSelected(tile, false);
        } else {
            // A power-up is not selected on touch down, because it is not yet known whether this
            // is a tap, which sets it off, or the start of a swipe. The moved and ended callbacks
            // decide.
            pendingPowerupTile = tile;
        }
        return true;
    };
    touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        TileBase* tile = hitTest(touch->getLocation());
        // Staying on the starting tile is not a swipe, and swipeArmed allows one tile change per
        // touch, so dragging across several tiles asks for one swap only.
        if (!tile || !swipeArmed || tile == touchStartTile) return;
        if (pendingPowerupTile && alive(pendingPowerupTile)) {
            // The power-up gets its TileEnter before the tile now under the finger, which keeps
            // the swipe's start first and its target second. The member is cleared beforehand, so
            // lifting the finger later cannot also count as a tap on it.
            TileBase* pending = pendingPowerupTile;
            pendingPowerupTile = nullptr;
            pending->TileEnter(ETouchIndex::Type{});
        }
        pendingPowerupTile = nullptr;
        tile->TileEnter(ETouchIndex::Type{});
        swipeArmed = false;
    };
    touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        TileBase* tile = hitTest(touch->getLocation());
        if (!tile) return;
        // Finger down and up on the same power-up without a swipe in between: this is the tap.
        if (tile->isPowerup && tile == pendingPowerupTile) {
            pendingPowerupTile = nullptr;
            tile->TilePress(ETouchIndex::Type{}, false);
            return;
        }
        if (tile->kind == kRegular) tile->PlaySelectionEffect(false);
        // The premium swap picks its two tiles with separate taps, so its first choice has to
        // survive the finger being lifted; in ordinary play the selection ends with the touch.
        if (!(premPowerupMode && armedSlot(*this) == kPremiumSwap)) selectedTile = nullptr;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
}

// The index of a touch node is also the cell address. The point is turned into the node's own
// space, and edges count as inside. A tile that is not selectable does not end the search; a later
// node may still match.
TileBase* LayerGameGrid::hitTest(engine::Vec2 point) {
    for (size_t i = 0; i < cellTouchNodes.size(); ++i) {
        engine::Sprite* node = cellTouchNodes[i];
        if (!node) continue;
        engine::Vec2 local = node->convertToNodeSpace(point);
        engine::Size size = node->getContentSize();
        if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) continue;
        TileBase* tile = GetTileFromGridAddress(static_cast<int>(i));
        if (tile && tile->selectable) return tile;
    }
    return nullptr;
}

// Called once for each tile picked. With nothing selected, the tile is set off, refused or
// remembered in selectedTile; with a selection, it is the partner and the swap is tried. Null,
// clouded tiles and blocked input are ignored without any change of state.
void LayerGameGrid::OnTileWasSelected(TileBase* tile, bool swipe) {
    if (!tile || inputBlocked || tile->clouded) return;
    // Comes before anything moves, so hinted tiles are back on their cells and at normal scale
    // when the real action starts.
    HighlightStop();

    if (premPowerupMode) {
        applyPremiumPowerup(tile);
        return;
    }

    if (!selectedTile) {
        moveTargetTile = nullptr;
        moveSourceTile = tile;
        // A colour power-up is left out because it needs a partner: tapped alone, it falls through
        // to the selection below. The same holds for any power-up reached by a swipe.
        if (tile->isPowerup && !swipe && tile->powerupType != kColourPowerup) {
            // A tapped power-up goes off and costs one move.
            addTriggeredPowerupCount(tile->powerupType);
            if (GameState* state = scene ? scene->getGameState() : nullptr) state->UpdateMovesDone(1);
            clearFtue();
            toggleGamePlay(false);
            setEnableTouchListener(false);
            swapPartnerTile = tile;
            BuildDetonationList(tile, true, 0.f);
        } else if (tile->immovable) {
            OnMoveMade(EMatch3MoveType::Refused);
        } else {
            selectedTile = tile;
            tile->PlaySelectionEffect(true);
        }
        return;
    }

    clearFtue();
    moveTargetTile = tile;
    TileBase* selected = selectedTile;
    // Here and in the next check the first tile stays selected, so another neighbour can still be
    // tried and no move is lost.
    if (BoardWalls::between(tile->cell, selected->cell)) return;
    if (!AreAddressesNeighbors(tile->cell, selected->cell)) return;

    swapPartnerTile = tile;
    // One swap is judged by its trial swap: the match finder's fast path
    // answers it for less than preparing the two-cell check would cost.
    swapLegal = IsMoveLegal(tile, selected, true);
    toggleGamePlay(false);
    // The partner cannot move, so no motion will start and report back later; play and touch have
    // to be switched on again right here.
    if (tile->immovable) {
        OnMoveMade(EMatch3MoveType::Refused);
        toggleGamePlay(true);
        setEnableTouchListener(true);
        return;
    }
    setEnableTouchListener(false);

    if (comboSwap) {
        // Counting and the choice of dropEffect read both original types, so they must come before
        // selected->powerupType is overwritten below.
        addTriggeredPowerupCount(selected->powerupType);
        addTriggeredPowerupCount(tile->powerupType);
        auto lineOrTarget = [](int t) { return t == 64 || t == 1 || t == 2; };
        TileBase* dropEffect = nullptr;
        if (selected->powerupType == kColourPowerup && lineOrTarget(tile->powerupType)) dropEffect = tile;
        if (tile->powerupType == kColourPowerup && lineOrTarget(selected->powerupType)) dropEffect = selected;
        if (dropEffect && dropEffect->effectNode) Utilities::killAfterDelay(dropEffect->effectNode, 0.1f);
        selected->markedForDestruction = true;
        // The old address is kept in a local because it is needed to empty the cell, while
        // selected is given the partner's address just after.
        const int from = selected->cell;
        if (from >= 0 && from < static_cast<int>(CoreLibrary::OccupancyMap.size()))
            CoreLibrary::OccupancyMap[static_cast<size_t>(from)] = false;
        setCellTile(from, nullptr);
        selected->SetGridAddress(tile->cell);
        // The merged power-up takes over the partner's cell, and the partner is no longer in the
        // grid. OnSwapDisplayFinished therefore must not swap the two again.
        setCellTile(tile->cell, selected);
        // The combined type is the sum plus 100, whichever tile was picked first: 8 with 1 gives
        // 109 and 1 with 8 gives 109 as well.
        selected->powerupType = selected->powerupType + tile->powerupType + 100;
        victimTiles.push_back(selected);
    }

    // In level simulation the motions jump to their end and report at once;
    // the turn then runs on the same path as in play.
    const bool bothPowerups = moveSourceTile && moveTargetTile && moveSourceTile->kind == kPowerup &&
                              moveTargetTile->kind == kPowerup;
    // Two plain tiles were judged by a trial swap; in simulation their turn
    // runs inside the moves below, on the board that trial saw.
    trialMatchAhead = CoreLibrary::simulation && swapLegal && !comboSwap && tile->kind == kRegular &&
                      selected->kind == kRegular;
    // By now swapLegal, comboSwap and the grid must be final, since in simulation the whole turn
    // can run inside these calls.
    selected->OnSwapMove(tile, swapLegal, true);
    if (bothPowerups) {
        tile->OnSwapMove(tile, swapLegal, false);
    } else {
        tile->OnSwapMove(selected, swapLegal, false);
    }
    trialMatchAhead = false;
}

// Premium power-ups of the bottom bar cost no move.
void LayerGameGrid::applyPremiumPowerup(TileBase* tile) {
    // An item with a node just wiggles. Nothing has been spent at this point, so the power-up
    // stays armed for another tile.
    if (tile->kind == kItem) {
        if (auto* item = dynamic_cast<TileItem*>(tile)) {
            if (engine::Node* node = item->itemNode) {
                wiggle(node);
                return;
            }
        }
    }
    LayerGameGridPremiumHost* bar = getPremiumHost();
    const int slot = armedSlot(*this);
    if (bar && bar->isPremiumTutorialOn()) {
        if (slot == kPremiumSwap && !premiumSwapPartnerChosen) {
            // The tutorial moves on to its second tile.
            clearFtue();
            showFtue(true);
        } else {
            bar->setPremiumTutorialOn(false);
            if (CoreLibrary::ObjectiveType == kPathObjective) bar->raisePathPanel();
            clearFtue();
        }
    }
    // Premium power-ups do not act on board power-ups. Returning before premiumUsed is set keeps
    // the armed slot for the next tap.
    if (tile->kind == kPowerup) return;
    premiumUsed = true;

    if (slot == kPremiumSwap) {
        applyPremiumSwap(tile);
        return;
    }
    // A null target marks an action on one tile; it also clears the partner left by an earlier
    // swap.
    moveSourceTile = tile;
    moveTargetTile = nullptr;
    if (slot == kPremiumHammer) {
        tile->premiumDirection = 1;
        if (bar) bar->setPremPowerUpSelected(slot, false);
        countPremiumUse("hammer");
        toggleGamePlay(false);
        setEnableTouchListener(false);
        BuildDetonationList(tile, true, 0.f);
    } else {
        // Every slot other than the hammer and the swap ends up here and is counted as a rocket.
        if (bar) bar->setPremPowerUpSelected(slot, false);
        countPremiumUse("rocket");
        toggleGamePlay(false);
        setEnableTouchListener(false);
        AnimateExplosion(tile, {}, 0.f);
    }
    setPremPowerupMode(false);
    if (bar) {
        bar->disableAllPremiumPowerupAnimation();
        bar->setInPremPowerupMode(false);
    }
    // AnimateExplosion is not given the slot number, so the armed slot stays in place until that
    // call has returned.
    clearArmedSlot(*this);
    if (bar) bar->changeDarkOverlayVisibility(false);
}

// Works over two taps: the first stores selectedTile and marks it, the second starts the timed
// swap if the tiles are neighbours with no wall between them. A second tile that does not fit
// leaves the first one selected.
void LayerGameGrid::applyPremiumSwap(TileBase* tile) {
    if (tile->premiumSwapLocked) return;
    tile->PlaySelectionEffect(true);
    if (!selectedTile) premiumSelectParticle1 = makeSelectParticle();
    // The last condition keeps a further tap from starting the sequence again while it is already
    // running.
    if (selectedTile && AreAddressesNeighbors(selectedTile->cell, tile->cell) && !premiumSwapPartnerChosen) {
        if (BoardWalls::between(selectedTile->cell, tile->cell)) return;
        // Also tells OnSwapDisplayFinished that this swap is free; that method resets the flag
        // once it has skipped the charge.
        premiumSwapPartnerChosen = true;
        premiumSelectParticle2 = makeSelectParticle();
        if (premiumSelectParticle2 && container) {
            premiumSelectParticle2->setPosition(getCellPosition(tile->cell));
            premiumSelectParticle2->setGlobalZOrder(450.f);
            container->addChild(premiumSelectParticle2);
        }
        countPremiumUse("swap");
        LayerGameGridPremiumHost* bar = getPremiumHost();
        if (bar) bar->changeDarkOverlayVisibility(false);
        // Both tiles are kept until the swap step has run.
        engine::RefPtr<TileBase> partner(tile);
        engine::RefPtr<TileBase> selected(selectedTile);
        AnimateExplosion(selected.get(), {tile}, 0.f);
        moveTargetTile = tile;
        moveSourceTile = selected.get();
        // The tiles swap after 1.75 s, and the bar is reset 1 s later, at 2.75 s. The armed slot
        // stays set until that second step.
        runAction(engine::Sequence::create(
            engine::DelayTime::create(1.75f), engine::CallFunc::create([this, partner, selected] {
                TileBase* p = partner.get();
                TileBase* s = selected.get();
                if (p && s && p != s && !p->immovable && !s->immovable) {
                    // A premium swap needs no match, so the flag is forced on; otherwise
                    // OnSwapDisplayFinished would treat it as a refused swap.
                    swapLegal = true;
                    s->OnSwapMove(p, true, true);
                    p->OnSwapMove(s, true, false);
                }
                premiumSwapTiles.push_back(p);
                premiumSwapTiles.push_back(s);
                setPremPowerupMode(false);
                selectedTile = nullptr;
                dropParticle(premiumSelectParticle1);
                dropParticle(premiumSelectParticle2);
            }),
            engine::DelayTime::create(1.0f), engine::CallFunc::create([this] {
                if (LayerGameGridPremiumHost* host = getPremiumHost()) {
                    host->setPremPowerUpSelected(kPremiumSwap, false);
                    host->disableAllPremiumPowerupAnimation();
                    host->setInPremPowerupMode(false);
                }
                clearArmedSlot(*this);
            }),
            nullptr));
    } else if (!selectedTile) {
        // First tap: the tile is remembered, and the particle made above is attached at its cell.
        selectedTile = tile;
        if (premiumSelectParticle1 && container) {
            premiumSelectParticle1->setPosition(getCellPosition(tile->cell));
            premiumSelectParticle1->setGlobalZOrder(450.f);
            container->addChild(premiumSelectParticle1);
        }
    }
}

// Both tiles of a swap report here, and nothing happens until the second report. An accepted swap
// then changes the grid, is charged and starts the matching; a refused one costs no move and gives
// touch back.
void LayerGameGrid::OnSwapDisplayFinished(TileBase* tile) {
    swapFinishedTiles.push_back(tile);
    if (swapFinishedTiles.size() != 2) return;
    TileBase* a = swapFinishedTiles[0];
    TileBase* b = swapFinishedTiles[1];
    if (!a || !b) {
        swapFinishedTiles.pop_back();
        if (!a) swapFinishedTiles.erase(swapFinishedTiles.begin());
        return;
    }
    if (swapLegal) {
        // For a combo the merged tile was already placed in OnTileWasSelected; swapping again
        // would disturb that placement.
        if (!comboSwap) SwapTiles(a, b);
        // Has to follow SwapTiles, because the destination test needs the cell each item has now,
        // not the one it came from.
        for (TileBase* t : {a, b})
            if (t->kind == kItem && hasItemReachedDestination(t->cell)) t->markedForDestruction = true;
        swapFinishedTiles.clear();
        // The move is charged before the turn runs, so that the end-of-turn
        // check sees the moves that are really left.
        if (!premiumSwapPartnerChosen)
            if (GameState* state = scene ? scene->getGameState() : nullptr) state->UpdateMovesDone(1);
        // Reset after the charge above has read it and before the turn starts, so the next
        // ordinary swap is charged again.
        premiumSwapPartnerChosen = false;
        ExecuteMatch(false);
        return;
    }
    engine::log("Unsuccessful swap..");
    setEnableTouchListener(true);
    swapFinishedTiles.clear();
    OnMoveMade(EMatch3MoveType::Refused);
    // Both references are dropped, so the next touch starts a new selection rather than pairing
    // with a tile of the refused swap.
    selectedTile = nullptr;
    swapPartnerTile = nullptr;
}

// Pairs touch input with the idle hint: enabling starts a fresh 5 s wait, disabling ends a hint on
// screen. In simulation it returns first, so neither the listener nor the deadline changes.
void LayerGameGrid::setEnableTouchListener(bool enable) {
    if (CoreLibrary::simulation) return;
    if (enable) {
        if (touchListener) touchListener->setEnabled(true);
        printGrid();
        engine::log("Touch Enabled!");
        nextHintTime = nowSeconds() + kHintWaitSeconds;
    } else {
        nextHintTime = nowSeconds() + kHintHoldSeconds;
        HighlightStop();
        if (touchListener) touchListener->setEnabled(false);
        engine::log("Touch Disabled!");
    }
}

// Can be called at any stage of a premium swap, since dropParticle accepts members that are
// already null.
void LayerGameGrid::removeSwapSelectionAnimation() {
    dropParticle(premiumSelectParticle1);
    dropParticle(premiumSelectParticle2);
    selectedTile = nullptr;
}

// Slot 2 gives the first cell of the address's row, any other slot the last row's cell in the same
// column. With width 8 and height 9, address 19 gives 19 / 8 * 8 = 16 for slot 2 and 8 * 8 + 3 =
// 67 otherwise. The width check prevents a division by zero.
int LayerGameGrid::getPremPowerupPos(int slot, int address) const {
    if (width <= 0) return address;
    if (slot == 2) return (address / width) * width;
    return (height - 1) * width + address % width;
}
