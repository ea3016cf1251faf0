// Power-ups: which shape makes which power-up, which tiles each power-up and
// combination hits, and the detonation passes that set off the victims.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/scene/ParticleSystem.h"
#include "game/core/CoreLibrary.h"
#include "game/core/SoundManager.h"
#include "game/layers/BoardTimerKeys.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/TileLists.h"
#include "game/tiles/TileBase.h"

namespace {

// Turns matched groups into power-ups, works out which tiles a power-up or combination hits, and
// sets off waves of victims. checkPowerups marks one tile of a group and finishes its set-up in a
// delayed callback. detonationController waits for running tile actions, then hands victimTiles to
// detonate, which asks GetExplosionList for the hits of each tile it sets off and follows hit
// power-ups into chains. The passes share victimTiles, detonatedTiles and cascadePhase, while the
// two tiles of the last move decide what a colour power-up takes. A pass ends by scheduling the
// deletion step.
constexpr int kRegular = 1;
constexpr int kPowerup = 2;
constexpr int kBlocker = 3;
constexpr int kHazard = 4;
constexpr int kKind6 = 6;
// Compared with getBlockerKind(), while the equal value below is compared with powerupType; the
// two are unrelated and must not be merged.
constexpr int kUnbreakableBlocker = 8;
constexpr int kColourPowerup = 8;
constexpr int kPowerupMadeSound = 9;
// Types 105 and 106 need the most room: their own step plus up to six lines makes 7. Those lines
// queue nothing further, so push never has to drop a step. A new combination that queues more must
// raise this.
constexpr size_t kStepQueueSize = 10;

using BoardTimerKeys::kDeletion;
using BoardTimerKeys::kDetonation;

bool contains(const std::vector<TileBase*>& list, const TileBase* t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

// Either mark is enough, because they are not set together everywhere: the layout set-up sets
// isPowerup and does not touch kind itself.
bool isPowerupTile(const TileBase* t) { return t->isPowerup || t->kind == kPowerup; }

}  // namespace

// Returns the tile that becomes the power-up, or null if there is none. The tests run from the
// strongest shape down: a line of five, then crossing lines of three, then a line of four, then
// whatever is left. The group comes by value, so sorting it here does not disturb the caller's
// order.
TileBase* LayerGameGrid::checkPowerups(std::vector<TileBase*> group, std::vector<TileBase*> sameGroup,
                                       TileBase* partner) {
    if (group.size() < 4 || isPowerupsDisabled()) return nullptr;
    SoundManager::playEffects(static_cast<EffectsList>(kPowerupMadeSound));
    // Only a tile of this group can become its power-up: the partner of an
    // earlier match of the same step is not one.
    if (partner && !contains(group, partner)) partner = nullptr;
    // Must come before the anchor is taken: without a partner the anchor is whichever tile sorts
    // last.
    TileLists::sortTiles(group);
    TileBase* anchor = partner ? partner : group.back();

    std::vector<TileBase*> rowPart;
    std::vector<TileBase*> columnPart;
    TileLists::segregateHorVer(group, width, rowPart, columnPart);
    const size_t h = rowPart.size();
    const size_t v = columnPart.size();
    // Null when the two parts share no tile; the shapes that rely on it are caught by the check on
    // chosen below.
    TileBase* crossing = TileLists::findIntersection(rowPart, columnPart);

    TileBase* chosen = nullptr;
    int type = 0;
    if (h >= 5) {
        // The swapped tile wins. Otherwise a plain line takes its middle tile (h = 5 and v = 1
        // give rowPart[2]) and a line with a side arm takes the crossing.
        chosen = partner ? partner : (v == 1 ? rowPart[h / 2] : crossing);
        type = 8;
    } else if (v >= 5) {
        chosen = partner ? partner : (h == 1 ? columnPart[v / 2] : crossing);
        type = 8;
    } else if (h >= 3 && v >= 3) {
        chosen = partner ? partner : crossing;
        type = 4;
    } else if (v == 4) {
        // The direction turns round here: a column of four makes type 1, which clears a row, and a
        // row of four makes type 2, which clears a column.
        chosen = anchor;
        type = 1;
    } else if (h == 4) {
        chosen = anchor;
        type = 2;
    } else {
        // Four or more tiles without any of the lines above; type 64 hits a single tile chosen by
        // getPrioritizedRandomTiles.
        chosen = anchor;
        type = 64;
    }
    if (!chosen) {
        // Lines that do not cross and no partner: nowhere to put the power-up.
        engine::log("checkPowerups: no tile for a type %d power-up", type);
        return nullptr;
    }

    // Nothing on the tiles has changed before this point, so the early return above leaves the
    // group as it was.
    chosen->powerupType = type;
    chosen->fallCandidate = 1;
    // Made in place: should the fall start before its set-up has run, only
    // the holes below it may move it, never the length of its last fall.
    chosen->fallDistance = 0;
    chosen->isPowerup = true;
    chosen->kind = kPowerup;
    // Stays listed until the set-up callback takes it out again and clears fallCandidate.
    fallingTiles.push_back(chosen);
    AddHalo(chosen);
    // Only plain tiles that are also in sameGroup merge; other members of the group are left to
    // their own handling.
    for (TileBase* t : group)
        if (t != chosen && t->kind == kRegular && contains(sameGroup, t)) t->mergingIntoPowerup = true;

    // Simulation skips the movement alone; the set-up queued further down runs in both cases.
    if (!CoreLibrary::simulation) {
        const engine::Vec2 target = getCellPosition(chosen->cell);
        for (TileBase* t : group) {
            if (t->cell == chosen->cell || t->kind != kRegular || !contains(sameGroup, t)) continue;
            // The callback holds a reference, so the tile is still valid when busyAction is
            // cleared, even if the board has dropped it by then.
            engine::RefPtr<TileBase> keep(t);
            // The merge lasts 0.15 + 0.05 + 0.2 = 0.4 s. detonationController does nothing while a
            // tile on the board has a busyAction, so clearing it at the end is what lets the turn
            // go on.
            t->busyAction = t->runAction(engine::Sequence::create(
                engine::MoveTo::create(0.15f, target), engine::DelayTime::create(0.05f),
                engine::ScaleTo::create(0.2f, 0.01f), engine::CallFunc::create([keep] { keep->busyAction = nullptr; }),
                nullptr));
        }
        engine::RefPtr<TileBase> keepAnchor(anchor);
        anchor->busyAction = anchor->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.1f), engine::ScaleTo::create(0.1f, 0.01f),
            engine::CallFunc::create([keepAnchor] { keepAnchor->busyAction = nullptr; }), nullptr));
    }

    // Counts set-ups queued but not yet run; raised before the action is started.
    ++powerupSetupsPending;
    engine::RefPtr<TileBase> keepChosen(chosen);
    runAction(engine::Sequence::create(engine::DelayTime::create(0.25f), engine::CallFunc::create([this, keepChosen] {
                                           // Lowered ahead of the early return, so a tile that has
                                           // left the board does not keep the count up.
                                           --powerupSetupsPending;
                                           TileBase* t = keepChosen.get();
                                           if (!t->getBoard()) return;  // left the board meanwhile
                                           t->makePowerup(true);
                                           t->fallCandidate = 0;
                                           fallingTiles.erase(std::remove(fallingTiles.begin(), fallingTiles.end(), t),
                                                              fallingTiles.end());
                                       }),
                                       nullptr));
    return chosen;
}

// The common filter for blasts: null, clouded tiles, unbreakable blockers and kinds not named
// here, such as the kind 5 of unplayable cells, are dropped. Repeats are not: a tile where a row
// and a column blast cross is listed twice, and detonate guards against that through
// detonatedTiles.
void LayerGameGrid::AddToExplosionList(TileBase* tile, std::vector<TileBase*>& list) {
    if (!tile || tile->clouded) return;
    switch (tile->kind) {
        case kRegular:
        case kPowerup:
        case kHazard:
        case kKind6: list.push_back(tile); break;
        case kBlocker:
            if (tile->getBlockerKind() != kUnbreakableBlocker) list.push_back(tile);
            break;
        default: break;
    }
}

// Compares the stored colour. Sparkle tiles are stored with their id less 10, so id 13 is found
// under colour 3.
std::vector<TileBase*> LayerGameGrid::FindTilesOfType(int colour) {
    std::vector<TileBase*> out;
    for (TileBase* t : cells)
        if (t && t->colour == colour) out.push_back(t);
    return out;
}

// Draws without putting back, so no entry of the pool is picked twice, and returns fewer than n
// when the pool runs out. Colour -1 means the freshly updated inventory[0]; the pool is a copy, so
// erasing from it leaves the inventory whole.
std::vector<TileBase*> LayerGameGrid::SelectRandomTilesofType(int colour, int n) {
    std::vector<TileBase*> pool;
    if (colour == -1) {
        updateInventory();
        pool = inventory[0];
    } else {
        pool = FindTilesOfType(colour);
    }
    std::vector<TileBase*> picked;
    while (n-- > 0 && !pool.empty()) {
        const size_t i = static_cast<size_t>(engine::Random::lrand48()) % pool.size();
        picked.push_back(pool[i]);
        pool.erase(pool.begin() + static_cast<long>(i));
    }
    return picked;
}

// Not a pure query: it can clear premiumUsed and comboSwap, change powerupType on the tiles it
// picks, and draw random numbers. Call it once per tile that goes off, as detonate does; a second
// call could give another list.
std::vector<TileBase*> LayerGameGrid::GetExplosionList(TileBase* tile, bool, float) {
    std::vector<TileBase*> list;
    if (!tile) return list;

    if (premPowerupMode && premiumUsed && tile->premiumDirection >= 0) {
        // Cleared at once, so one armed premium power-up serves a single tile. Direction 1 takes
        // the tile alone, 2 its row, and 0 or anything above 2 its column.
        premiumUsed = false;
        const int row = tile->cell / width;
        const int col = tile->cell % width;
        if (tile->premiumDirection == 1) {
            AddToExplosionList(tile, list);
        } else if (tile->premiumDirection == 2) {
            for (int c = 0; c < width; ++c) AddToExplosionList(GetTileFromGridAddress(c + row * width), list);
        } else {
            for (int r = 0; r < height; ++r) AddToExplosionList(GetTileFromGridAddress(col + r * width), list);
        }
        return list;
    }
    // A tile that is no power-up (type 0 or none) takes nothing with it: most
    // tiles of a wave.
    if (tile->powerupType <= 0) return list;

    struct Step {
        int type;
        int cell;
    };
    // The step queue is bounded, so it lives on the stack.
    std::array<Step, kStepQueueSize> steps{};
    size_t stepCount = 0;
    // The tile's own type is the first step. A combination adds plain line steps behind it, and
    // the loop below runs them because it reads stepCount afresh each time round.
    steps[stepCount++] = {tile->powerupType, tile->cell};
    auto push = [&steps, &stepCount](int type, int cell) {
        if (stepCount < kStepQueueSize) steps[stepCount++] = {type, cell};
    };
    auto addRow = [&](int row, int from, int to) {
        for (int c = from; c <= to; ++c) AddToExplosionList(GetTileFromGridAddress(c + row * width), list);
    };
    auto addColumn = [&](int col, int from, int to) {
        for (int r = from; r <= to; ++r) AddToExplosionList(GetTileFromGridAddress(col + r * width), list);
    };
    auto addAll = [&](const std::vector<TileBase*>& tiles) {
        for (TileBase* t : tiles) AddToExplosionList(t, list);
    };

    for (size_t i = 0; i < stepCount && steps[i].type != 0; ++i) {
        const int type = steps[i].type;
        const int cell = steps[i].cell;
        const int row = cell / width;
        const int col = cell % width;
        switch (type) {
            case 1:
            case 5: addRow(row, 0, width - 1); break;
            case 2:
            case 6: addColumn(col, 0, height - 1); break;
            // Centred on the tile rather than on the step's cell; the two agree because squares
            // are never queued by another step.
            case 4: addAll(FindSquare(tile, 1)); break;
            case 8:
            case 16:
            case 32: {
                // The colour comes from the tile swapped with the colour power-up. When neither
                // moved tile is one, as when a chain sets it off, giver stays null and a colour is
                // drawn from the library. A partner with a negative colour, such as an intro
                // power-up's -2, also leads to a draw.
                TileBase* giver = nullptr;
                bool whole = false;
                if (moveTargetTile && moveTargetTile->powerupType == kColourPowerup) {
                    if (moveSourceTile && moveSourceTile->powerupType == kColourPowerup) {
                        whole = true;
                    } else {
                        giver = moveSourceTile;
                    }
                } else if (moveSourceTile && moveSourceTile->powerupType == kColourPowerup) {
                    giver = moveTargetTile;
                }
                if (whole) {
                    // Two colour power-ups: the whole board (empty cells left out).
                    for (TileBase* t : cells)
                        if (t) list.push_back(t);
                    break;
                }
                const int colour =
                    giver && giver->colour >= 0 ? giver->colour : SelectTileFromLibrary(-1, 1, false);
                addAll(FindTilesOfType(colour));
                break;
            }
            case 64: {
                std::vector<TileBase*> target = getPrioritizedRandomTiles(1, {{tile->cell, 1}});
                if (!target.empty()) AddToExplosionList(target.front(), list);
                break;
            }
            case 102:
            case 103:
            case 104:
                push(5, cell);
                push(6, cell);
                break;
            case 105:
            case 106:
                // Three rows and three columns around the cell. The edge tests matter: at column
                // 0, cell - 1 would be the last cell of the row above. In the top left corner two
                // rows and two columns remain.
                push(1, cell);
                if (col > 0) push(2, cell - 1);
                if (col < width - 1) push(2, cell + 1);
                push(2, cell);
                if (row > 0) push(1, cell - width);
                if (row < height - 1) push(1, cell + width);
                break;
            case 108:
                // Centred on the tile swapped onto, not on the one going off; without a move
                // target it hits nothing.
                if (moveTargetTile) addAll(FindSquare(moveTargetTile, 2));
                break;
            case 109:
            case 110:
                for (TileBase* t : SelectRandomTilesofType(-1, 5)) {
                    AddToExplosionList(t, list);
                    t->powerupType = engine::Random::lrand48() % 2 == 0 ? 1 : 2;
                }
                break;
            case 112:
                for (TileBase* t : SelectRandomTilesofType(-1, 5)) {
                    t->powerupType = 4;
                    AddToExplosionList(t, list);
                }
                break;
            case 116:
                addAll(cells);
                comboSwap = false;
                break;
            case 165:
            case 166:
            case 168:
                for (TileBase* t : SelectRandomTilesofType(-1, 1)) {
                    t->powerupType = type == 165 ? 2 : type == 166 ? 1 : 4;
                    if (type == 168) {
                        AddToExplosionList(t, list);
                    } else {
                        list.push_back(t);
                    }
                }
                break;
            case 172:
                for (TileBase* t : SelectRandomTilesofType(-1, 5)) {
                    // detonate follows only hits with isPowerup set, so clearing it keeps these
                    // tiles from going off as links of the current chain.
                    t->isPowerup = false;
                    t->powerupType = 64;
                    AddToExplosionList(t, list);
                }
                break;
            case 228: addAll(getPrioritizedRandomTiles(3)); break;
            case 1000: {
                if (!moveTargetTile) break;
                // Clears from the tile to the edge on the side away from the target, the tile
                // included. With width 9, tile 31 and target 32, d is 1 and row 3 is cleared from
                // column 0 to 4. A target that is not a direct neighbour gives nothing.
                const int d = moveTargetTile->cell - tile->cell;
                if (d == 1) {
                    addRow(row, 0, col);
                } else if (d == -1) {
                    addRow(row, col, width - 1);
                } else if (d == width) {
                    addColumn(col, 0, row);
                } else if (d == -width) {
                    addColumn(col, row, height - 1);
                }
                break;
            }
            default: break;
        }
    }
    return list;
}

// Runs as a timer step and simply returns, still scheduled, until no tile has an action running.
// Simulation does not wait, as it plays no tile actions.
void LayerGameGrid::detonationController(float) {
    if (!CoreLibrary::simulation) {
        for (TileBase* t : cells)
            if (t && t->busyAction) return;
    }
    if (detonationStarted) return;
    unschedule(kDetonation);
    detonationStarted = true;
    // Set before detonate is called, which reads it to let off one power-up chain per pass.
    cascadePhase = true;
    if (victimTiles.empty()) {
        ExecuteMatch(false);
    } else {
        detonate(victimTiles, 0.f);
    }
}

// The roots must be a copy: the controller passes victimTiles itself, which is cleared two lines
// in and filled again at the end with the roots left waiting.
void LayerGameGrid::detonate(std::vector<TileBase*> roots, float base) {
    deletionStarted = false;
    victimTiles.clear();
    // Repeated and empty entries are ignored (dropped in place: the roots
    // are this call's own copy).
    auto kept = roots.begin();
    // Compacts in place, with kept marking the end of the entries accepted so far: A, null, B, A
    // becomes A, B.
    for (TileBase* t : roots)
        if (t && std::find(roots.begin(), kept, t) == kept) *kept++ = t;
    roots.erase(kept, roots.end());
    std::vector<TileBase*> pending = std::move(roots);

    std::vector<TileBase*> waiting;  // power-up roots left for a later pass
    std::vector<TileBase*> queue;    // one chain at a time, its storage kept
    int regularCount = 0;
    bool chainDone = false;
    while (!pending.empty()) {
        // Plain tiles go first. With none left, the root is the one in the topmost row and, within
        // it, the furthest right: of cells 12, 14 and 20 at width 9, it is 14.
        auto regular = std::find_if(pending.begin(), pending.end(), [](TileBase* t) { return t->kind == kRegular; });
        TileBase* root = nullptr;
        if (regular != pending.end()) {
            root = *regular;
        } else {
            for (TileBase* t : pending) {
                if (!root || t->cell / width < root->cell / width ||
                    (t->cell / width == root->cell / width && t->cell > root->cell))
                    root = t;
            }
        }
        if (root->kind == kRegular) root->detonationOrder = ++regularCount;
        // Its own parent, so its distance is 0 and no earlier delay is added.
        root->detonationParent = root;
        queue.assign(1, root);
        // Every root must end up in this list: the clean-up below drops pending tiles by looking
        // here, and that is what makes the outer loop end.
        if (!contains(detonatedTiles, root)) detonatedTiles.push_back(root);
        const bool chain = isPowerupTile(root);

        // Every tile queued is already in detonatedTiles, so the queue holds
        // each tile once and is read front to back; the pending roots drop it
        // with the others that went off.
        for (size_t next = 0; next < queue.size(); ++next) {
            TileBase* t = queue[next];
            std::vector<TileBase*> hits = GetExplosionList(t);
            TileBase* parent = t->detonationParent ? t->detonationParent : t;
            int d = std::abs(parent->cell - t->cell);
            // Steps down a column differ by whole widths and are reduced to rows. At width 9,
            // parent 31 and tile 49 give d = 18, then 17 / 9 = 1, so 1/40 s; tile 35 in the
            // parent's row gives 4/40 s.
            if (width > 0 && d % width == 0) d = (d - 1) / width;
            // The parent's delay is already final, since a parent is handled earlier in the queue
            // than the tiles it hits.
            float delay = base + static_cast<float>(d) / 40.f + (parent != t ? parent->detonationDelay : 0.f);
            if (t->kind != kRegular) delay += t->powerupType == 2 ? 0.18f : 0.13f;
            t->detonationDelay = delay;
            AnimateExplosion(t, hits, delay);

            for (TileBase* u : hits) {
                // Hits that are no power-ups are handed to AnimateExplosion above and start
                // nothing further here.
                if (!u->isPowerup || u->cell == t->cell || contains(detonatedTiles, u)) continue;
                u->detonationParent = t;
                // Entered when queued, not when handled; otherwise two blasts reaching the same
                // power-up would queue it twice.
                detonatedTiles.push_back(u);
                queue.push_back(u);
            }
            pending.erase(std::remove_if(pending.begin(), pending.end(),
                                         [this](TileBase* p) { return contains(detonatedTiles, p); }),
                          pending.end());
        }
        if (chain) chainDone = true;

        // In a cascade one power-up chain goes off per pass; the other
        // power-up roots wait for the next match step, which collects them by
        // their mark. Blockers and other plain roots all go now.
        if (cascadePhase && chainDone) {
            for (auto it = pending.begin(); it != pending.end();) {
                if (isPowerupTile(*it)) {
                    waiting.push_back(*it);
                    it = pending.erase(it);
                } else {
                    ++it;
                }
            }
        }
    }
    for (TileBase* t : waiting) {
        t->markedForDestruction = true;
        victimTiles.push_back(t);
    }
    schedule([this](float dt) { deleteVictimTiles(dt); }, premiumSwapTiles.empty() ? 0.f : 0.1f, kDeletion);
}

// Sets off one tile as a pass of its own. Like any call of detonate it empties victimTiles first,
// so victims collected before are lost.
void LayerGameGrid::BuildDetonationList(TileBase* tile, bool, float delay) {
    // The swap is not played again here: its end would run the match step a
    // second time and charge a second move.
    if (!tile) return;
    detonate({tile}, delay);
}

// Types without a case of their own, such as 8, 112 or 1000, take the default of 5.
float LayerGameGrid::getDetonationDelay(int type) {
    switch (type) {
        case 1:
        case 2:
        case 4:
        case 5:
        case 6: return 2.0f;
        case 64:
        case 228: return 0.7f;
        case 102:
        case 103:
        case 104:
        case 108: return 2.5f;
        case 105:
        case 106: return 2.25f;
        case 116: return 6.0f;
        case 165:
        case 166:
        case 168: return 0.2f;
        default: return 5.0f;
    }
}

// Takes one level off the frost on the tile's cell: level 2 needs two calls. Cells without frost
// are left alone.
void LayerGameGrid::removeFrostTile(TileBase* tile) {
    if (!tile) return;
    TileBase* frost = getFrostTile(tile->cell);
    if (!frost) return;
    frost->frostLevel -= 1;
    if (!CoreLibrary::simulation && container) {
        if (auto* glass =
                engine::ParticleSystem::create("particle_systems/GlassBreakFX/FX_TransparentGlassBreak.plist")) {
            glass->setPositionType(engine::ParticleSystem::PositionType::FREE);
            glass->setPosition(getCellPosition(tile->cell));
            glass->setGlobalZOrder(111.f);
            glass->setLife(0.75f);
            container->addChild(glass);
        }
    }
    if (frost->frostLevel <= 0) {
        // The overlay picture is a child of the frost tile, so its pointer is cleared along with
        // the children. The frost tile is not touched after it is taken out of the grid.
        frost->removeAllChildren();
        frost->overlaySprite = nullptr;
        setFrostTile(tile->cell, nullptr);
    }
}
