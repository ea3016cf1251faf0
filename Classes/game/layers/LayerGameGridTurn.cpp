// The turn loop: match steps, scoring with the cascade factor, victim
// deletion, straight and diagonal falls, refills and the end of a turn.
//
// Play and level simulation run the same steps on the same timers; in
// simulation the tiles' motions jump to their end (the tile code does that),
// and settleTurn() advances the virtual clock until the turn is handed back.
#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameState.h"
#include "game/core/ScoreManager.h"
#include "game/core/SoundManager.h"
#include "game/layers/BoardWalls.h"
#include "game/layers/BoardTimerKeys.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerGameGridPremiumHost.h"
#include "game/layers/LayerGameGridScene.h"
#include "game/layers/LayerGameGridTurnHost.h"
#include "game/layers/TileLists.h"
#include "game/objectives/Objective.h"
#include "game/tiles/TileBase.h"
#include "game/tiles/TileItem.h"
#include "services/QXPManager.h"

namespace {

constexpr int kPowerup = 2;
constexpr int kBlocker = 3;
constexpr int kRegular = 1;
constexpr int kEmptyCell = 5;
constexpr int kItem = 7;
constexpr int kItemCodeBase = 202;
constexpr int kPathObjective = 3;
constexpr int kHintHoldSeconds = 99999;
constexpr int kPraiseThreshold = 200;
constexpr int kTilePopSound = 8;

const char* const kHighPriorityHintFlag = "HINT_OBJECTIVE_HIGHPRIORITY";
using BoardTimerKeys::kDeletion;
using BoardTimerKeys::kDetonation;
using BoardTimerKeys::kFallSequence;
using BoardTimerKeys::kHandBack;
using BoardTimerKeys::kPostFall;

int32_t nowSeconds() { return static_cast<int32_t>(engine::Clock::wallSeconds()); }

bool contains(const std::vector<TileBase*>& list, const TileBase* t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

void erase(std::vector<TileBase*>& list, const TileBase* t) {
    list.erase(std::remove(list.begin(), list.end(), t), list.end());
}

// Cells off the map count as free; writes off the map are dropped.
inline bool occupied(int a) {
    const auto& map = CoreLibrary::OccupancyMap;
    return static_cast<size_t>(a) < map.size() && map[static_cast<size_t>(a)];
}

inline void setOccupied(int a, bool v) {
    auto& map = CoreLibrary::OccupancyMap;
    if (static_cast<size_t>(a) < map.size()) map[static_cast<size_t>(a)] = v;
}

// Every one of the first `n` cells is occupied. Then no tile has a free cell
// below it and no column has room for a new tile: the refill passes have
// nothing to do, which is the usual case once a straight fall has landed.
bool allOccupied(int n) {
    const auto& map = CoreLibrary::OccupancyMap;
    if (n > static_cast<int>(map.size())) return false;
    return n <= 0 || std::memchr(map.data(), 0, static_cast<size_t>(n)) == nullptr;
}

// Whether a tile on the cell has a free cell to take a first step into; the
// destination search finds nothing (and changes nothing) otherwise.
bool hasFreeChild(int a) {
    const auto& children = CoreLibrary::ChildTiles;
    if (static_cast<size_t>(a) >= children.size()) return false;
    const ChildPointers& cp = children[static_cast<size_t>(a)];
    return (cp.below >= 0 && !occupied(cp.below)) || (cp.belowLeft >= 0 && !occupied(cp.belowLeft)) ||
           (cp.belowRight >= 0 && !occupied(cp.belowRight));
}

// Books a crooked fall before anything moves: the tile joins the falling list
// and the two cells trade their occupancy, so the next tile up sees the space.
void bookCrookedFall(std::vector<TileBase*>& falling, TileBase* t, int from, int to) {
    falling.push_back(t);
    t->fallCandidate = 1;
    t->fallFrom = from;
    t->fallTo = to;
    setOccupied(from, false);
    setOccupied(to, true);
}

// Praise picture for the points a turn gained; null at 500 or below.
const char* praiseFrame(int gain) {
    if (gain >= 1201) return "Text_Excellent.png";
    if (gain >= 1001) return "Text_Super.png";
    if (gain >= 801) return "Text_VeryGood.png";
    if (gain >= 501) return "Text_Wow.png";
    return nullptr;
}

}  // namespace

bool LayerGameGrid::isPowerupsDisabled() const { return CoreLibrary::currentLevel < 2; }

int LayerGameGrid::ExecuteMatch(bool cascade) {
    // The swap's trial already found this board's first match.
    bool firstFromTrial = !cascade && trialMatchAhead;
    trialMatchAhead = false;
    detonationStarted = false;
    if (!comboSwap) {
        victimTiles.clear();
        for (TileBase* t : cells)
            if (t && t->markedForDestruction) victimTiles.push_back(t);
    }

    TileBase* partner = nullptr;
    bool madePowerup = false;
    // A group that makes no power-up changes only match states, which the
    // colour planes do not hold: the next search walks the same planes.
    ColourBits planes;
    bool planesHeld = false;
    while (!comboSwap) {
        std::vector<TileBase*> m = firstFromTrial ? std::move(lastTrialMatch) : CheckMatches(planes, planesHeld);
        if (firstFromTrial) lastTrialMatch.clear();
        firstFromTrial = false;
        if (selectedTile && swapPartnerTile) {
            for (TileBase* t : m)
                if (t->cell == selectedTile->cell || t->cell == swapPartnerTile->cell) partner = t;
            // A power-up swapped against an ordinary tile always goes off; the
            // detonation pass ignores repeated entries.
            if (!madePowerup) {
                if (selectedTile->kind == kPowerup) {
                    victimTiles.push_back(selectedTile);
                } else if (swapPartnerTile->kind == kPowerup) {
                    victimTiles.push_back(swapPartnerTile);
                }
            }
        }
        if (m.empty()) break;

        SoundManager::playEffects(static_cast<EffectsList>(kTilePopSound));
        TileLists::sortTiles(m);
        const int n = static_cast<int>(m.size());
        TileBase* middle = m[static_cast<size_t>(n / 2)];
        if (cascade) cascadeCount += 1;
        for (TileBase* t : m) t->matchState = n > minMatch ? 3 : 2;

        TileBase* created = checkPowerups(m, m, partner);
        if (created) {
            planesHeld = false;
            const int where = created->cell;
            for (TileBase* t : m) {
                if (t->cell == where) {
                    t->markedForDestruction = true;
                    t->postSoftDelete();
                    t->setVisible(true);
                    t->deleteNow = false;
                    t->deleteNearbyBlockerHazard();
                    t->markedForDestruction = levelFinished;
                } else {
                    t->markedForDestruction = true;
                    t->deleteNearbyBlockerHazard();
                    t->markedForDestruction = false;
                    t->deleteNow = true;
                    t->postSoftDelete();
                }
            }
            erase(m, created);
            madePowerup = true;
        }

        const int points =
            ScoreManager::getScoreForTilesDestructed(n) * ScoreManager::getMultiplicationFactor(cascadeCount);
        if (n == 3 || isPowerupsDisabled()) {
            middle->pendingScore = points;
        } else if (points > 0) {
            // A group that made no power-up shows its points on its middle tile.
            TileBase* shownOn = created ? created : middle;
            showScorePopup(shownOn->getPosition(), points);
            addSceneScore(points);
        }
        victimTiles.insert(victimTiles.end(), m.begin(), m.end());
        cascade = false;
    }

    if (!victimTiles.empty()) {
        schedule([this](float dt) { detonationController(dt); }, cascade ? 0.1f : 0.f, kDetonation);
        return 1;
    }

    GameState* state = scene ? scene->getGameState() : nullptr;
    const int movesLeft = state ? state->GetMovesLeft() : 1;
    if (levelFinished) {
        if (movesLeft < 1) {
            levelOverPending = true;
            runAction(engine::Sequence::create(engine::DelayTime::create(1.f),
                                               engine::CallFunc::create([this] { LevelOver(true); }), nullptr));
        } else {
            levelFinishSequence();
        }
        return 1;
    }
    Objective* objective = scene ? scene->getObjective() : nullptr;
    if (objective && objective->hasWon()) {
        levelFinished = true;
        nextHintTime = nowSeconds() + kHintHoldSeconds;
        return 1;
    }
    if (movesLeft < 1 || reshufflesThisTurn > 2) {
        if (!levelOverPending) {
            levelOverPending = true;
            runAction(engine::Sequence::create(engine::DelayTime::create(1.f),
                                               engine::CallFunc::create([this] { LevelOver(false); }), nullptr));
        }
        return 1;
    }
    if (updateHazards() || moveConveyerBelt()) return 1;
    if (IsUnwinnable2()) {
        reshuffleBoard();
        return 1;
    }
    if (hasGridSettled()) {
        engine::log("toggleGamePlay from Match");
        if (CoreLibrary::ObjectiveType == kPathObjective &&
            QXPManager::getInstance()->getExperimentVariableBool(kHighPriorityHintFlag)) {
            // The path panel hands the turn back once its animation is over.
            if (objective) objective->boardSettled = true;
        } else {
            toggleGamePlay(true);
        }
    } else {
        engine::log("blocked");
    }
    return 0;
}

void LayerGameGrid::LevelOver(bool won) {
    levelOverPending = false;
    levelOutcome = won ? 1 : -1;
    engine::log("LevelOver %d", won ? 1 : 0);
    if (auto* host = getTurnHost()) host->LevelOver(won);
}

void LayerGameGrid::toggleGamePlay(bool start) {
    GameState* state = scene ? scene->getGameState() : nullptr;
    const int score = state ? state->GetScore() : 0;
    if (!start) {
        turnInProgress = true;
        turnStartScore = score;
        if (auto* host = getTurnHost()) host->PauseGameTimer(true);
        setEnableTouchListener(false);
        if (scene) scene->setSettingsEnabled(false);
        if (auto* bar = getPremiumHost()) bar->setPremiumTapsEnabled(false);
        return;
    }
    turnEndScore = score;
    const int gain = turnEndScore - turnStartScore;
    if (gain > kPraiseThreshold) cascadeDelightPopup(gain);
    scheduleOnce(
        [this](float) {
            setEnableTouchListener(true);
            if (auto* host = getTurnHost()) host->PauseGameTimer(false);
            if (Objective* objective = scene ? scene->getObjective() : nullptr) objective->boardSettled = true;
        },
        0.f, kHandBack);
    reshufflesThisTurn = 0;
    cascadeCount = 1;
    hazardStepDue = true;
    conveyorStepDue = true;
    hazardHitThisTurn = false;
    hazardSpreadThisTurn = false;
    if (scene) scene->setSettingsEnabled(true);
    if (auto* bar = getPremiumHost()) bar->setPremiumTapsEnabled(true);
    turnInProgress = false;
    showFtue(true);
}

void LayerGameGrid::cascadeDelightPopup(int gain) {
    if (CoreLibrary::simulation) return;
    const char* frame = praiseFrame(gain);
    engine::Scene* host = engine::Director::getInstance()->getRunningScene();
    if (!frame || !host) return;
    engine::Sprite* praise = engine::Sprite::createWithSpriteFrameName(frame);
    if (!praise) return;
    praise->setScale(0.01f);
    praise->setPositionNormalized(engine::Vec2(0.5f, 0.57f));
    praise->setGlobalZOrder(400.f);
    host->addChild(praise);
    praise->runAction(engine::Spawn::create(
        engine::EaseElasticOut::create(engine::ScaleTo::create(0.4f, 1.0f), 3.f),
        engine::Sequence::create(engine::DelayTime::create(0.3f),
                                 engine::MoveBy::create(0.6f, engine::Vec2(0.f, 200.f)), nullptr),
        engine::Sequence::create(engine::DelayTime::create(0.3f), engine::FadeOut::create(0.5f),
                                 engine::DelayTime::create(0.8f), engine::RemoveSelf::create(), nullptr),
        nullptr));
}

void LayerGameGrid::deleteVictimTiles(float) {
    if (!CoreLibrary::simulation) {
        for (TileBase* t : cells)
            if (t && t->busyAction) return;
    }
    unschedule(kDeletion);
    if (deletionStarted) return;
    deletionStarted = true;
    // A removed tile is freed at the frame's end: the move must not keep
    // pointing at it for a later wave's colour power-up.
    auto forgetMoveTile = [this](const TileBase* t) {
        if (moveSourceTile == t) moveSourceTile = nullptr;
        if (moveTargetTile == t) moveTargetTile = nullptr;
    };

    const size_t n = cells.size();  // removals never resize the board
    for (size_t a = 0; a < n; ++a) {
        TileBase* t = cells[a];
        if (!t || !t->deleteNow) continue;
        cells[a] = nullptr;
        setOccupied(static_cast<int>(a), false);
        forgetMoveTile(t);
        t->removeHiddenNode();
    }
    for (TileBase* t : detonatedTiles) {
        // A tile the board no longer holds may be freed already: it is
        // looked up by address before it is read.
        if (!t || std::find(cells.begin(), cells.end(), t) == cells.end()) continue;
        // Only the very tile leaves its cell: another may have moved in.
        if (t->kind == kRegular || t->kind == kBlocker) continue;
        if (GetTileFromGridAddress(t->cell) != t) continue;
        setCellTile(t->cell, nullptr);
        setOccupied(t->cell, false);
        forgetMoveTile(t);
        if (t->getParent()) {
            t->retain();
            t->autorelease();
            t->removeFromParentAndCleanup(true);
        }
    }
    detonatedTiles.clear();
    fallingTiles.clear();
    markFallingTiles();
    selectedTile = nullptr;
    swapPartnerTile = nullptr;
    comboSwap = false;
    premiumSwapTiles.clear();
    initiateFall();
}

void LayerGameGrid::markFallingTiles() {
    std::unique_lock<std::recursive_mutex> lock(tileUpdateLock, std::defer_lock);
    if (!CoreLibrary::simulation) lock.lock();
    const int w = width;
    TileBase* const* grid = cells.data();
    for (int c = 0; c < w; ++c) {
        // Nothing at or below the lowest hole moves: the count starts there.
        int a = c + (height - 1) * w;
        while (a >= 0 && grid[a]) a -= w;
        int holes = 0;
        for (; a >= 0; a -= w) {
            TileBase* t = grid[a];
            if (!t) {
                ++holes;
            } else if (t->kind == kEmptyCell) {
                continue;
            } else if (t->premiumSwapLocked) {
                holes = 0;
            } else if (holes > 0) {
                t->fallDistance = holes;
                t->fallCandidate = 1;
                fallingTiles.push_back(t);
            }
        }
        if (c < static_cast<int>(columnSpawnCounts.size())) columnSpawnCounts[static_cast<size_t>(c)] = holes;
    }
}

// Where a column's new tiles enter: its top cell, or the first cell below the
// empty-cell markers that cap the column.
static int spawnStartCell(const LayerGameGrid& board, int column) {
    int start = column;
    while (start + board.width < board.cellCount() && board.cells[static_cast<size_t>(start)] &&
           board.cells[static_cast<size_t>(start)]->kind == kEmptyCell)
        start += board.width;
    return start;
}

// A new tile for the column, created above the board and headed for
// `landing`; hidden until its fall starts.
static TileBase* spawnTile(LayerGameGrid& board, int column, int start, int landing) {
    const int code = board.SelectTileFromLibrary(column, 1, true);
    TileBase* t = nullptr;
    if (code > 200) {
        t = board.CreateTile2(landing, kItem);
        if (auto* item = dynamic_cast<TileItem*>(t)) item->addItem(code - kItemCodeBase);
    } else {
        t = board.CreateTile(board.getCellPosition(start), landing, code);
    }
    if (!t) return nullptr;
    t->setVisible(false);
    board.fallingTiles.push_back(t);
    board.setCellTile(landing, t);
    t->SetGridAddress(landing);
    t->fallFrom = start;
    t->fallTo = landing;
    t->fallDistance = 0;
    setOccupied(start, false);
    setOccupied(landing, true);
    return t;
}

void LayerGameGrid::initiateFall() {
    // The board's size and cell storage stay put while tiles fall and spawn.
    const int w = width;
    const int n = cellCount();
    TileBase* const* grid = cells.data();
    for (int c = 0; c < w && c < kMaxColumns; ++c) {
        columnFallCounts[static_cast<size_t>(c)] = 0;
        for (int a = c + (height - 1) * w; a >= 0; a -= w) {
            TileBase* t = grid[a];
            if (!t || t->fallCandidate != 1) continue;
            t->fallFrom = a;
            int to = a;
            for (int passed = 0; passed < t->fallDistance && to + w < n;) {
                to += w;
                TileBase* below = grid[to];
                if (below && below->kind == kEmptyCell && below != t) continue;
                ++passed;
            }
            t->fallTo = to;
            setOccupied(t->fallFrom, false);
            setOccupied(t->fallTo, true);
            t->StartTheFall(++columnFallCounts[static_cast<size_t>(c)]);
        }

        int& spawn = columnSpawnCounts[static_cast<size_t>(c)];
        while (spawn > 0) {
            const int start = spawnStartCell(*this, c);
            int landing = start;
            for (int passed = 0; passed < spawn - 1 && landing + width < cellCount();) {
                landing += width;
                if (!occupied(landing)) ++passed;
            }
            if (TileBase* t = spawnTile(*this, c, start, landing))
                columnFallQueues[static_cast<size_t>(c)].push_back(t);
            --spawn;
        }
    }
    for (auto& queue : columnFallQueues) std::reverse(queue.begin(), queue.end());
    schedule([this](float dt) { FallSequence(dt); }, 0.016f, kFallSequence);
}

void LayerGameGrid::FallSequence(float) {
    bool pending = false;
    for (int c = 0; c < width && c < kMaxColumns; ++c) {
        auto& queue = columnFallQueues[static_cast<size_t>(c)];
        if (queue.empty()) continue;
        TileBase* t = queue.back();
        queue.pop_back();
        setOccupied(t->fallFrom, false);
        setOccupied(t->fallTo, true);
        t->StartTheFall(++columnFallCounts[static_cast<size_t>(c)]);
        if (!queue.empty()) pending = true;
    }
    if (pending) return;
    unschedule(kFallSequence);
    if (hasGridSettled()) {
        engine::log("postFallActions from FallSequence FallSequence");
        schedulePostFall();
    }
}

void LayerGameGrid::schedulePostFall() {
    // Always from a later frame: a motion that ends at once (level
    // simulation) must not start the next step inside the step that started
    // it. The timer stops itself before it runs, so a request made while it
    // runs is kept. The callback is made once: every landing asks again.
    if (!postFallStep) {
        postFallStep = [this](float dt) {
            unschedule(kPostFall);
            bool queued = false;
            for (const auto& queue : columnFallQueues) queued = queued || !queue.empty();
            if (hasGridSettled() && !queued) postFallActions(dt);
        };
    }
    schedule(postFallStep, 0.f, kPostFall);
}

void LayerGameGrid::OnTileFinishedFalling(TileBase* tile, int address, bool flag) {
    if (!tile) return;
    tile->crookedPath.clear();
    const size_t n = cells.size();
    if (static_cast<size_t>(tile->cell) < n && cells[static_cast<size_t>(tile->cell)] == tile)
        cells[static_cast<size_t>(tile->cell)] = nullptr;
    if (static_cast<size_t>(address) < n) cells[static_cast<size_t>(address)] = tile;
    tile->SetGridAddress(address);
    tile->fallCandidate = 0;
    erase(fallingTiles, tile);
    erase(movingTiles, tile);
    if (!hasGridSettled()) return;
    if (flag) reshuffleInProgress = false;
    schedulePostFall();
}

void LayerGameGrid::postFallActions(float) {
    FillEmptySpaces();
    if (hasGridSettled() && !MoveTilesInNewPaths()) {
        // Falls that ended at once have asked for this step again; it is done.
        unschedule(kPostFall);
        detonationStarted = false;
        cascadePhase = true;
        ExecuteMatch(true);
    }
}

bool LayerGameGrid::GetEmptyTileBelow(TileBase* tile, short& address) {
    address = static_cast<short>(tile->cell);
    bool recorded = false;
    for (int next = tile->cell + width; next < cellCount(); next += width) {
        TileBase* t = cells[static_cast<size_t>(next)];
        if (t && t->kind == kEmptyCell) {
            address = static_cast<short>(next);
            continue;
        }
        if (occupied(next)) break;
        address = static_cast<short>(next);
        tile->crookedPath.push_back(next);
        recorded = true;
    }
    return recorded;
}

// New tiles for the free cells at the top of a column, each dropped at once;
// `countFree` lands them by free cells passed (else by cells passed, holes
// skipped). Returns how many were made.
int LayerGameGrid::refillColumnTop(int c, bool passOccupiedHoles, bool countFree) {
    int spawn = 0;
    for (int a = c; a < cellCount(); a += width) {
        if (!occupied(a)) {
            ++spawn;
            continue;
        }
        TileBase* t = cells[static_cast<size_t>(a)];
        if (passOccupiedHoles && t && t->kind == kEmptyCell) continue;
        break;
    }
    int made = 0;
    for (; spawn > 0; --spawn) {
        const int start = spawnStartCell(*this, c);
        int landing = start;
        for (int passed = 0; passed < spawn - 1 && landing + width < cellCount();) {
            landing += width;
            TileBase* t = cells[static_cast<size_t>(landing)];
            if (countFree) {
                if (!occupied(landing)) ++passed;
            } else if (!(t && t->kind == kEmptyCell)) {
                ++passed;
            }
        }
        if (occupied(landing) && GetTileFromGridAddress(landing)) break;  // nowhere left to land
        if (TileBase* t = spawnTile(*this, c, start, landing)) {
            ++made;
            t->StartTheFall(1);
        }
    }
    return made;
}

void LayerGameGrid::FillEmptySpaces() {
    if (allOccupied(cellCount())) return;
    for (int c = 0; c < width; ++c) {
        for (int round = 0; round < height + 1; ++round) {
            std::vector<TileBase*> noted;
            for (int r = height - 1; r >= 0; --r) {
                const int a = c + r * width;
                TileBase* t = cells[static_cast<size_t>(a)];
                if (!occupied(a) || !t || t->premiumSwapLocked || t->kind == kEmptyCell) continue;
                short target = 0;
                if (!GetEmptyTileBelow(t, target)) continue;
                int to = target;
                while (to > a && cells[static_cast<size_t>(to)] && cells[static_cast<size_t>(to)]->kind == kEmptyCell)
                    to -= width;
                if (contains(fallingTiles, t)) continue;
                bookCrookedFall(fallingTiles, t, a, to);
                noted.push_back(t);
            }
            for (TileBase* t : noted) t->StartCrookedFall(0);
            if (refillColumnTop(c, false, false) == 0) break;
        }
    }
}

bool LayerGameGrid::GetDestinationTile(TileBase* tile, short& address) {
    int cur = tile->cell;
    bool moved = false;
    const int home = tile->cell;
    const auto& children = CoreLibrary::ChildTiles;
    for (int guard = 0; guard < cellCount(); ++guard) {
        if (cur < 0 || cur >= static_cast<int>(children.size())) break;
        const ChildPointers& cp = children[static_cast<size_t>(cur)];
        int next = -1;
        if (cp.below >= 0 && !occupied(cp.below)) {
            next = cp.below;
        } else if (cp.belowLeft >= 0 && !occupied(cp.belowLeft)) {
            if (BoardWalls::hasRight(home) && BoardWalls::hasRight(home + width)) {
                tile->crookedPath.clear();
                return false;
            }
            next = cp.belowLeft;
        } else if (cp.belowRight >= 0 && !occupied(cp.belowRight)) {
            if (BoardWalls::hasLeft(home) && BoardWalls::hasLeft(home + width)) {
                tile->crookedPath.clear();
                return false;
            }
            next = cp.belowRight;
        }
        if (next < 0) break;
        cur = next;
        tile->crookedPath.push_back(cur);
        moved = true;
    }
    address = static_cast<short>(cur);
    return moved;
}

bool LayerGameGrid::MoveTilesInNewPaths() {
    if (allOccupied(cellCount())) return false;
    bool started = false;
    // Every move lowers a tile, so the passes end; the bound only guards
    // against a broken child table.
    for (int pass = 0; pass < cellCount() + 1; ++pass) {
        bool created = false;
        for (int c = 0; c < width; ++c) {
            for (int round = 0; round < height + 1; ++round) {
                std::vector<TileBase*> taken;
                for (int r = height - 1; r >= 0; --r) {
                    const int a = c + r * width;
                    TileBase* t = cells[static_cast<size_t>(a)];
                    if (!occupied(a) || !t || t->premiumSwapLocked || t->kind == kEmptyCell) continue;
                    if (!hasFreeChild(t->cell) || contains(fallingTiles, t)) continue;
                    short dest = 0;
                    if (!GetDestinationTile(t, dest)) continue;
                    bookCrookedFall(fallingTiles, t, a, dest);
                    taken.push_back(t);
                }
                for (TileBase* t : taken) t->StartCrookedFall(0);
                if (!taken.empty()) started = true;
                const int made = refillColumnTop(c, true, true);
                if (made == 0) break;
                created = true;
                started = true;
            }
        }
        if (!created) break;
    }
    return started;
}
