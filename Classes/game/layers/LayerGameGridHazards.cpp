// The once-a-turn hazard step (pinwheels shuffle the tiles around them, ice
// spawners spread, clouds cover and release) and the conveyor-belt step.
// Each step that acts takes the turn over and resumes the turn loop itself:
// through the landings of the tiles it moves, or a match step of its own.
#include <algorithm>
#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/core/CoreLibrary.h"
#include "game/core/SoundManager.h"
#include "game/layers/BoardShuffle.h"
#include "game/layers/LayerGameGrid.h"
#include "game/model/Level.h"
#include "game/tiles/TileBase.h"
#include "game/tiles/TileHazard.h"

namespace {

// Decides once per due turn which hazards act and whether the belts move, and then does the work
// in delayed actions. updateHazards counts the hazards down and starts their sequences through
// activateHazard; moveConveyerBelt hands each belt to moveBelt. Tiles to be moved are queued in
// fallingTiles or movingTiles with their fallFrom and fallTo cells, and a later callback sets them
// going. A true result from either step means the turn has been taken over, and where no tile will
// land, ExecuteMatch is called to carry on.
constexpr int kRegular = 1;
constexpr int kPowerup = 2;
constexpr int kBlocker = 3;
constexpr int kHazard = 4;
constexpr int kPinwheel = 1;
constexpr int kIceSpawner = 2;
constexpr int kCloud = 3;
constexpr int kPinwheelSound = 24;
constexpr int kIceSpreadSound = 25;
constexpr int kBeltSound = 31;
constexpr float kHazardLead = 1.f;
// Longer than the hazard lead of 1 s, so an ice spread or cloud switch has happened a quarter of a
// second before the match step looks at the board.
constexpr float kRematchDelay = 1.25f;
constexpr float kPinwheelShuffleDelay = 0.6f;

bool contains(const std::vector<TileBase*>& list, const TileBase* t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

// Null and hazards give false, so a cloud does not cover a pinwheel, an ice spawner or another
// cloud.
bool coverable(const TileBase* t) { return t && (t->kind == kRegular || t->kind == kPowerup || t->kind == kBlocker); }

// Cells outside the map are ignored, so callers need not check its size.
void setOccupied(int a, bool v) {
    auto& map = CoreLibrary::OccupancyMap;
    if (a >= 0 && static_cast<size_t>(a) < map.size()) map[static_cast<size_t>(a)] = v;
}

}  // namespace

// ---------------------------------------------------------------- hazards

bool LayerGameGrid::updateHazards() {
    // The due flag is used up even on a board without hazards, so one request leads to one step at
    // most.
    if (!hasHazards || !hazardStepDue) {
        hazardStepDue = false;
        return false;
    }
    hazardStepDue = false;
    std::vector<TileHazard*> hazards;
    for (TileBase* t : cells)
        if (t && t->kind == kHazard)
            if (auto* h = dynamic_cast<TileHazard*>(t)) hazards.push_back(h);

    bool acted = false;
    bool rematch = false;
    bool pinwheelActed = false;
    // Both are reset before the loop because the pinwheel callbacks, which run later, share them
    // to find out who resumes the turn.
    pinwheelsPending = 0;
    pinwheelMovedTiles = false;
    for (TileHazard* h : hazards) {
        // With a period of 3 the countdown goes 3, 2, 1, 0; at 0 the hazard acts and the count
        // returns to 3, so it acts on each third step.
        if (h->period > 0) h->countdown -= 1;
        // A period of 0 or less acts in every turn.
        if (h->period <= 0 || h->countdown <= 0) {
            h->countdown = h->period > 0 ? h->period : 0;
            switch (h->hazardKind) {
                case kIceSpawner:
                    // The flag is set when the ice really spreads, about a second from now, so
                    // several spawners can pass this test in one loop. The callback in
                    // activateHazard tests it again, which keeps the spread to one tile a turn.
                    if (!hazardSpreadThisTurn) activateHazard(h);
                    rematch = acted = true;
                    break;
                case kCloud:
                    activateHazard(h);
                    rematch = acted = true;
                    break;
                case kPinwheel:
                    pinwheelActed = acted = true;
                    // Counted before the activation, since each pinwheel's last callback takes one
                    // off again.
                    ++pinwheelsPending;
                    activateHazard(h);
                    break;
                default:
                    break;
            }
        }
        // Runs after the reset, so a hazard that has just acted shows its full period instead of
        // 0. A period of 1 would show the same number all the time and is left out.
        if (h->period > 1 && h->countdownLabel) h->countdownLabel->setString(std::to_string(h->countdown));
    }
    if (!acted) {
        for (TileBase* t : cells)
            if (coverable(t)) t->clouded = false;
    }
    // A pinwheel's tiles are still to move at this point: their landings, or
    // the pinwheel itself when it moved nothing, resume the turn instead.
    if (rematch && !pinwheelActed) {
        runAction(engine::Sequence::create(engine::DelayTime::create(kRematchDelay),
                                           engine::CallFunc::create([this] { ExecuteMatch(false); }), nullptr));
    }
    return acted;
}

// Builds one sequence: the lead, the steps of the hazard's kind, and a closing step that sets
// queued tiles moving. It runs on the hazard's own node, not on the board. A pinwheel shuffles at
// 1.0 + 0.6 = 1.6 s.
void LayerGameGrid::activateHazard(TileHazard* hazard) {
    if (!hazard) return;
    std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(kHazardLead)};
    switch (hazard->hazardKind) {
        case kPinwheel:
            steps.push_back(engine::CallFunc::create([hazard] { hazard->showAnimation(); }));
            steps.push_back(engine::DelayTime::create(kPinwheelShuffleDelay));
            steps.push_back(engine::CallFunc::create([this, hazard] { pinwheelShuffle(hazard); }));
            break;
        case kIceSpawner:
            steps.push_back(engine::CallFunc::create([this] {
                if (!hazardHitThisTurn && !hazardSpreadThisTurn) spreadIce();
            }));
            break;
        case kCloud:
            steps.push_back(engine::CallFunc::create([this, hazard] { switchCloud(hazard); }));
            break;
        default:
            break;
    }
    const bool pinwheel = hazard->hazardKind == kPinwheel;
    steps.push_back(engine::CallFunc::create([this, hazard, pinwheel] {
        // Iterates over a copy, so the loop stays valid if a move changes fallingTiles. The
        // closing call for a pinwheel comes after the moves have been started.
        const std::vector<TileBase*> moving = fallingTiles;
        for (TileBase* t : moving) t->moveCircular(hazard->GetGridAddress());
        if (pinwheel) pinwheelFinished();
    }));
    hazard->runAction(engine::Sequence::createWithList(steps));
}

void LayerGameGrid::pinwheelShuffle(TileHazard* hazard) {
    std::vector<TileBase*> kept;
    for (TileBase* t : FindSquare(hazard, 1)) {
        // Tiles already queued are passed over. Where two pinwheels share neighbours, the first to
        // run gets them and a tile is not given two targets.
        if (!t || t == hazard || contains(fallingTiles, t)) continue;
        if (t->kind == kRegular || t->kind == kPowerup || !t->immovable) kept.push_back(t);
    }
    // Leaves pinwheelMovedTiles as it was, which lets pinwheelFinished resume the turn if no other
    // pinwheel moved anything.
    if (kept.empty()) return;
    std::vector<int> targets;
    // The targets are the tiles' own cells in a new order, so each cell gets exactly one tile
    // back. Tiles from 10, 11 and 12 might get 12, 10 and 11; a tile can also draw its own cell.
    for (TileBase* t : kept) targets.push_back(t->cell);
    BoardShuffle::shuffle(targets);
    for (size_t i = 0; i < kept.size(); ++i) {
        kept[i]->fallFrom = kept[i]->cell;
        kept[i]->fallTo = targets[i];
        kept[i]->fallCandidate = 1;
        fallingTiles.push_back(kept[i]);
    }
    pinwheelMovedTiles = true;
    SoundManager::playEffects(static_cast<EffectsList>(kPinwheelSound));
}

// After the last pinwheel of the step: when none of them moved a tile, no
// landing will resume the turn, so the match step runs now.
void LayerGameGrid::pinwheelFinished() {
    if (pinwheelsPending > 0) --pinwheelsPending;
    // With two pinwheels, the first to finish leaves the count at 1 and does nothing more. The
    // second brings it to 0 and runs the match step unless either of them moved a tile.
    if (pinwheelsPending == 0 && !pinwheelMovedTiles) ExecuteMatch(false);
}

// Turns one random neighbour of the spawners into a new spawner. Candidates are regular tiles and
// power-ups; a tile beside two spawners is listed once, so its chance is no greater than
// another's.
void LayerGameGrid::spreadIce() {
    std::vector<TileBase*> victims;
    for (TileBase* t : cells) {
        if (!t || t->kind != kHazard || t->getHazardKind() != kIceSpawner) continue;
        for (TileBase* n : FindImmediateNeighbours(t))
            if (n && (n->kind == kRegular || n->kind == kPowerup) && !contains(victims, n)) victims.push_back(n);
    }
    // With no candidate the spread flag stays false.
    if (victims.empty()) return;
    BoardShuffle::shuffle(victims);
    SoundManager::playEffects(static_cast<EffectsList>(kIceSpreadSound));
    TileBase* old = victims.front();
    const int cell = old->cell;
    auto* spawner = dynamic_cast<TileHazard*>(CreateTile2(cell, kHazard));
    // Checked before the old tile is touched, so a failed creation leaves the cell as it was.
    if (!spawner) return;
    spawner->addHazard(kIceSpawner);
    setCellTile(cell, spawner);
    // The last move may still point at the tile that is about to go, so these pointers are cleared
    // first.
    if (moveSourceTile == old) moveSourceTile = nullptr;
    if (moveTargetTile == old) moveTargetTile = nullptr;
    old->hardDelete();
    // Off the board now: the node leaves at the frame's end.
    old->retain();
    // Hands the extra reference to the autorelease pool, so that removing the node from its parent
    // does not destroy it in the middle of this call.
    old->autorelease();
    old->removeFromParentAndCleanup(true);
    hazardSpreadThisTurn = true;
}

void LayerGameGrid::switchCloud(TileHazard* cloud) {
    cloud->showAnimation();
    // The release goes over all cells instead of the square, because the mark sits on the tile and
    // a covered tile may have moved away since. Covering takes just the square around the cloud.
    if (cloud->covering) {
        for (TileBase* t : cells)
            if (coverable(t)) t->clouded = false;
    } else {
        for (TileBase* t : FindSquare(cloud, 1))
            if (coverable(t)) t->clouded = true;
    }
    cloud->covering = !cloud->covering;
}

// ---------------------------------------------------------------- belts

bool LayerGameGrid::moveConveyerBelt() {
    // Levels are numbered from 1 and stored from 0. A number outside the list gives a null level,
    // which ends the step like a level without belts.
    const int levelIndex = CoreLibrary::currentLevel - 1;
    Level* level = levelIndex >= 0 && levelIndex < static_cast<int>(CoreLibrary::Levels.size())
                       ? &CoreLibrary::Levels[static_cast<size_t>(levelIndex)]
                       : nullptr;
    if (!conveyorStepDue || !level || !level->hasConveyerBelt) {
        conveyorStepDue = false;
        return false;
    }
    conveyorStepDue = false;
    bool moved = false;
    // moveBelt stands to the left of the ||, so it is called for each belt. The other way round,
    // the first belt that moved would keep the later ones still.
    for (const ConveyerBeltPos& belt : level->ConveyerBeltLayout)
        moved = moveBelt(level->ConveyerBeltMovement, belt.start, belt.end, belt.connected) || moved;
    if (!moved) return false;
    // The wait of 1 s matches the delay of the leaf sprites in moveBelt, so tiles and leaves start
    // together.
    runAction(engine::Sequence::create(engine::DelayTime::create(1.f), engine::CallFunc::create([this] {
                                           SoundManager::playEffects(static_cast<EffectsList>(kBeltSound));
                                           const std::vector<TileBase*> moving = movingTiles;
                                           if (moving.empty()) {
                                               // Only empty belt cells: nothing lands to go on.
                                               ExecuteMatch(false);
                                               return;
                                           }
                                           for (TileBase* t : moving) t->move();
                                       }),
                                       engine::DelayTime::create(0.5f), nullptr));
    return true;
}

// One belt one cell along: its tiles queued for their moves, the occupancy
// bits and the leaf sprites moved on. False for a belt the data does not
// close (logged), which then stays still.
bool LayerGameGrid::moveBelt(const std::vector<int32_t>& next, int start, int end, bool connected) {
    const int n = cellCount();
    auto nextOf = [&](int a) { return a >= 0 && a < static_cast<int>(next.size()) ? next[static_cast<size_t>(a)] : -1; };
    std::vector<int> noted;
    bool reached = false;
    // Follows the links from start to end and notes the cells in belt order. Links 3 to 4, 4 to 5
    // and 5 to 14 with end 14 give 3, 4, 5, 14 once the end is added below. A link off the board,
    // a cell met twice or a path that has reached the board's cell count stops the walk without
    // success.
    for (int x = start; x >= 0 && x < n && static_cast<int>(noted.size()) < n; x = nextOf(x)) {
        if (x == end) {
            reached = true;
            break;
        }
        if (std::find(noted.begin(), noted.end(), x) != noted.end()) break;
        noted.push_back(x);
    }
    if (!reached || end < 0 || end >= n) {
        engine::log("LayerGameGrid: level %d: the belt from %d does not reach its end %d", CoreLibrary::currentLevel,
                    start, end);
        return false;
    }
    noted.push_back(end);

    auto tileAt = [this](int a) { return cells[static_cast<size_t>(a)]; };
    // A tile already under way is left where it goes.
    auto queue = [this](TileBase* t, int from, int to) {
        if (!t || contains(fallingTiles, t) || contains(movingTiles, t)) return;
        t->fallFrom = from;
        t->fallTo = to;
        t->beltShortMove = true;
        movingTiles.push_back(t);
    };
    // Each tile gets the next cell as its target; the end cell's tile is queued separately, back
    // to the start.
    for (size_t i = 0; i + 1 < noted.size(); ++i) queue(tileAt(noted[i]), noted[i], noted[i + 1]);
    if (TileBase* last = tileAt(end)) {
        const bool queuedBefore = contains(movingTiles, last);
        queue(last, end, start);
        // Marks the jump on an open belt, and only if this call queued the tile. One that was
        // already under way keeps its setting.
        if (!connected && !queuedBefore && contains(movingTiles, last)) last->beltConnected = false;
    }

    // Occupancy after the move: each cell holds what the cell before it held.
    const bool endHeld = tileAt(end) != nullptr;
    // Read from cells, which does not change here, so the order of the writes does not matter. If
    // cell 4 of the belt 3, 4, 5, 14 is empty, cell 5 becomes free and cell 4 takes over the state
    // of cell 3.
    for (size_t i = noted.size() - 1; i > 0; --i) setOccupied(noted[i], tileAt(noted[i - 1]) != nullptr);
    setOccupied(start, endHeld);

    // Leaf sprites: each moves to the next cell's leaf; on an open belt the
    // end cell's leaf jumps back to the start.
    auto leafAt = [this](int a) { return beltLeafSprites[static_cast<size_t>(a)]; };
    for (size_t i = 0; i < noted.size(); ++i) {
        const int c = noted[i];
        const int to = i + 1 < noted.size() ? noted[i + 1] : start;
        engine::Sprite* leaf = leafAt(c);
        if (!leaf) continue;
        // All targets are read before the leaf array is shifted below, so each leaf heads for the
        // place of the leaf ahead of it, or for the cell's position where there is none.
        const engine::Vec2 target = leafAt(to) ? leafAt(to)->getPosition() : cellPositions[static_cast<size_t>(to)];
        if (!connected && i + 1 == noted.size()) {
            // Shrinking, jumping and growing take 0.2 + 0.01 + 0.2 = 0.41 s, close to the 0.4 s
            // slide of the other leaves, so the belt seems to move as one.
            leaf->runAction(engine::Sequence::create(
                engine::DelayTime::create(1.f), engine::ScaleTo::create(0.2f, 0.01f),
                engine::MoveTo::create(0.01f, target), engine::ScaleTo::create(0.2f, 1.08f), nullptr));
        } else {
            leaf->runAction(engine::Sequence::create(engine::DelayTime::create(1.f),
                                                     engine::MoveTo::create(0.4f, target), nullptr));
        }
    }
    // Saved first because the shift overwrites the end. The loop runs backwards for the same
    // reason: going forwards, the start's leaf would be copied into all later cells.
    engine::Sprite* endLeaf = leafAt(end);
    for (size_t i = noted.size() - 1; i > 0; --i)
        beltLeafSprites[static_cast<size_t>(noted[i])] = leafAt(noted[i - 1]);
    beltLeafSprites[static_cast<size_t>(start)] = endLeaf;
    return true;
}
