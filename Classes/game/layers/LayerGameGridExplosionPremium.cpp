// The premium power-ups of the bottom bar: the hammer, the swap and the two
// rockets. Each use takes one item of its slot from the player's inventory.
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/standins/SkeletonAnimation.h"
#include "game/core/GameManager.h"
#include "game/core/ScoreManager.h"
#include "game/core/SoundManager.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerGameGridExplosion.h"
#include "game/layers/LayerGameGridExplosionHost.h"
#include "game/model/Player.h"
#include "game/tiles/TileBase.h"
#include "game/utils/Utilities.h"

using namespace ExplosionFx;

namespace {

// Spends one inventory item for a premium slot and plays that slot's effect on the chosen tile.
// Control enters at premium(), which takes the item, has the host update the icon and passes the
// call to the hammer, swap or rocket function. Those functions queue timed actions, so much of
// their work runs after premium() has returned, and their lambdas carry their own positions and
// tile references. The hammer appends its steps to the call's shared list, while the swap and the
// rockets run sequences of their own.
constexpr int kPowerup = 2;
constexpr int kHammer = 1;
constexpr int kRowRocket = 2;
constexpr int kColumnRocket = 3;
constexpr int kSwap = 4;
constexpr int kRocketPoints = 150;

struct SlotItem {
    int slot;
    int item;
};
// The inventory item the game scene keeps for each premium slot.
constexpr SlotItem kSlotItems[] = {{kHammer, 6}, {kRowRocket, 3}, {kColumnRocket, 5}, {kSwap, 7}};

// Looks the position up by grid address, so a tile that is off its cell still yields the cell's
// place. An address outside the table falls back to the tile's own position.
engine::Vec2 cellCentre(const LayerGameGrid& board, const TileBase* t) {
    const int cell = t->GetGridAddress();
    if (cell < 0 || cell >= static_cast<int>(board.cellPositions.size())) return t->getPosition();
    return board.cellPositions[static_cast<size_t>(cell)];
}

void hammer(ExplosionCall& c, TileBase* tile) {
    LayerGameGrid* board = &c.board;
    const engine::Vec2 p = cellCentre(*board, tile);
    // The strike runs half a second after this function has ended, so the tile and the hit list
    // are held by reference objects instead of the raw pointers in c.list.
    TileRef keep(tile);
    std::vector<TileRef> hits = retained(c.list);
    auto broom = [board, p] {
        if (!board->container) return;
        engine::SkeletonAnimation* anim =
            skeleton("Animations/Broom/Broom_PowerUp.json", "Animations/Broom/Broom_PowerUp.atlas", 0.5f);
        if (!anim) return;
        anim->setAnimation(0, "animation", false);
        anim->setScale(2.0f);
        anim->setGlobalZOrder(500.f);
        anim->setPosition(engine::Vec2(p.x, p.y + 100.f));
        board->container->addChild(anim);
        Utilities::killAfterDelay(anim, 2.0f);
    };
    auto strike = [board, p, keep, hits] {
        const int points = ScoreManager::getPremPowerupScore(kHammer);
        if (points > 0) scorePopup(*board, p, points);
        // A struck power-up is detonated instead of deleted. The early return matters: the
        // detonation list decides what goes, and the hits gathered earlier are left alone.
        if (keep->kind == kPowerup) {
            board->BuildDetonationList(keep.get(), true, 0.5f);
            return;
        }
        for (const TileRef& t : hits) t->softDelete(1.0f);
    };
    c.shared.push_back(call(broom));
    c.shared.push_back(wait(0.5f));
    c.shared.push_back(call(strike));
    c.runShared(board);
    SoundManager::playEffects(EFFECT_POWERUP_BROOM);
}

// Plays the show around a swap and does not itself exchange the two tiles. The hand appears after
// 0.5 s, and the puffs and the release of the tiles follow at 1.0 s.
void swap(ExplosionCall& c, TileBase* tile) {
    LayerGameGrid* board = &c.board;
    const engine::Vec2 p0 = cellCentre(*board, tile);
    TileBase* partner = nullptr;
    // The partner is the first non-null tile of the list. Without one p1 equals p0, so the hand
    // and both puffs land on the same cell.
    for (TileBase* t : c.list)
        if (t && !partner) partner = t;
    const engine::Vec2 p1 = partner ? cellCentre(*board, partner) : p0;

    auto hand = [board, p0, p1] {
        if (!board->container) return;
        engine::SkeletonAnimation* anim =
            skeleton("Animations/HandSwap/skeleton.json", "Animations/HandSwap/skeleton.atlas", 0.5f);
        if (anim) {
            anim->setAnimation(0, "animation", false);
            anim->setScale(2.5f);
            anim->setGlobalZOrder(500.f);
            // The hand goes midway between the cells: centres (100, 200) and (180, 200) give (140,
            // 200).
            anim->setPosition(engine::Vec2((p0.x + p1.x) * 0.5f, (p0.y + p1.y) * 0.5f));
            board->container->addChild(anim);
            Utilities::killAfterDelay(anim, 1.2f);
        }
        SoundManager::playEffects(EFFECT_POWERUP_TILE_SWAP);
    };
    auto puffs = [board, p0, p1] {
        if (!board->container) return;
        for (const engine::Vec2& at : {p0, p1}) {
            engine::ParticleSystem* puff =
                particle("particle_systems/BasicMatchFX/FX_BasicMatchPuffSparkleSwap.plist", 400.f);
            puff->setPosition(at);
            puff->setLife(0.5f);
            puff->setEndColor(engine::Color4F(1.f, 1.f, 1.f, 0.f));
            emitAtOnce(puff);
            board->container->addChild(puff);
            Utilities::killAfterDelay(puff, 5.4f);
        }
    };
    auto releaseAll = [board] {
        // Clears the marker on all tiles of the board, not just on the one this function set it
        // on.
        for (TileBase* t : board->cells)
            if (t) t->busyAction = nullptr;
    };
    tile->busyAction = run(board, {wait(0.5f), call(hand), wait(0.5f), call(puffs), call(releaseAll)});
}

void premiumRocket(ExplosionCall& c, TileBase* tile, int slot) {
    LayerGameGrid* board = &c.board;
    // The type must be set before the sequence is built, because getDetonationDelay reads it there
    // to get the length of the wait.
    tile->powerupType = slot == kRowRocket ? 5 : 6;
    board->setPremPowerupMode(false);
    // The score rules give the premium rocket 120 points; the rocket itself
    // shows and adds 150 once those are due.
    const int points = ScoreManager::getPremPowerupScore(slot);
    TileRef keep(tile);
    run(board, {call([board, keep] { board->BuildDetonationList(keep.get(), true, 0.f); }),
                wait(LayerGameGrid::getDetonationDelay(tile->powerupType)), call([board, keep, points] {
                    if (points > 0) scorePopup(*board, keep->getPosition(), kRocketPoints);
                    // Marks both steps as due once the rocket is done; updateHazards and
                    // moveConveyerBelt do nothing while their flag is false.
                    board->hazardStepDue = true;
                    board->conveyorStepDue = true;
                })});
}

}  // namespace

namespace ExplosionBranches {

int premiumItemId(int slot) {
    for (const SlotItem& s : kSlotItems)
        if (s.slot == slot) return s.item;
    // No table entry uses a negative item, so -1 tells premium() to leave inventory and icon
    // alone.
    return -1;
}

void premium(ExplosionCall& c, TileBase* tile, int slot) {
    const int item = premiumItemId(slot);
    if (item >= 0) {
        // The item goes before the icon update, so the host is called with the inventory already
        // reduced.
        if (Player* player = GameManager::getInstance()->getPlayer()) player->removeItem(item, 1);
        if (LayerGameGridExplosionHost* h = host(c.board)) h->updatePremPowerUpIcon(slot);
    }
    switch (slot) {
        case kHammer: hammer(c, tile); break;
        case kSwap: swap(c, tile); break;
        case kRowRocket:
        case kColumnRocket: premiumRocket(c, tile, slot); break;
        default: break;
    }
}

}  // namespace ExplosionBranches
