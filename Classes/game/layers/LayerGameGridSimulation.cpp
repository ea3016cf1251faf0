// Legal moves and reshuffles of a settled board, and the driver that plays a
// move and settles its turn on the engine's virtual clock (level simulation,
// tests and tools).
#include <algorithm>
#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/director/Director.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/RulesAnalytics.h"
#include "game/core/SoundManager.h"
#include "game/layers/BoardShuffle.h"
#include "game/layers/BoardTimerKeys.h"
#include "game/layers/BoardWalls.h"
#include "game/layers/ColourBits.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerGameGridPremiumHost.h"
#include "game/layers/LayerGameGridScene.h"
#include "game/model/Player.h"
#include "game/objectives/Objective.h"
#include "game/tiles/TileBase.h"
#include "game/tiles/TileBlock.h"

namespace {

constexpr int kRegular = 1;
constexpr int kPowerupKind = 2;
constexpr int kBlocker = 3;
constexpr int kHazard = 4;
constexpr int kColourPowerup = 8;
constexpr int kHintHoldSeconds = 99999;
constexpr int kHintWaitSeconds = 5;
constexpr int kShuffleSound = 53;
constexpr int kNeighbourOffsets[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};  // above, below, left, right

int32_t nowSeconds() { return static_cast<int32_t>(engine::Clock::wallSeconds()); }

using BoardShuffle::shuffle;

// The tile type of a regular tile: its colour, or colour + 10 for a butterfly.
int tileTypeOf(const TileBase* t) { return t->hasSparkle ? t->colour + 10 : t->colour; }

// Gives a regular tile another type: its old picture and sparkle go first, so
// it keeps one picture.
void retype(LayerGameGrid& board, TileBase* t, int type) {
    if (t->sprite) {
        t->sprite->removeFromParent();
        t->sprite = nullptr;
    }
    if (t->sparkle) {
        t->sparkle->removeFromParent();
        t->sparkle = nullptr;
    }
    t->hasSparkle = false;
    board.AddColorToTile(t, type);
}

// On the trial colour grid (a border of -1 all round), whether swapping the
// entries of cells `a` and `b` cannot make a match: neither colour has a
// neighbour of its own colour at its new cell. Then the trial swap would say
// no; when this returns false, it has to be asked.
bool swapCannotMatch(const int32_t* grid, int stride, int ga, int gb) {
    auto neighbourOf = [grid, stride](int at, int32_t colour, int skip) {
        if (colour < 0) return false;
        const int up = at - stride;
        const int down = at + stride;
        return (up != skip && grid[up] == colour) || (down != skip && grid[down] == colour) ||
               (at - 1 != skip && grid[at - 1] == colour) || (at + 1 != skip && grid[at + 1] == colour);
    };
    return !neighbourOf(gb, grid[ga], ga) && !neighbourOf(ga, grid[gb], gb);
}

// The moves of a board without a match, in cell order. A swap of two free
// regular tiles is answered by the bit planes' swaps (a wall still refuses
// it); every other tile, and a free tile's swap with one, is asked one by
// one, as on the general path: `movesOf(tile)` for all of a tile's moves,
// `askSwap(tile, side)` for one swap (sides above, below, left, right).
template <typename MovesOf, typename AskSwap>
void appendLegalMoves(const ColourBits& bits, ColourBits::Bits freeTiles, ColourBits::Bits rightSwaps,
                      ColourBits::Bits downSwaps, const std::vector<TileBase*>& cells, int width,
                      std::vector<Move>& moves, MovesOf&& movesOf, AskSwap&& askSwap) {
    using Bits = ColourBits::Bits;
    const int S = bits.stride();
    rightSwaps &= freeTiles & (freeTiles >> 1);
    downSwaps &= freeTiles & (freeTiles >> S);
    const Bits others = bits.board() & ~freeTiles;
    // Per side: the free cells whose partner there is another free tile and
    // the planes allow the swap, and those whose partner there is anything
    // else.
    const Bits legal[4] = {downSwaps << S, downSwaps, rightSwaps << 1, rightSwaps};
    const Bits ask[4] = {freeTiles & (others << S), freeTiles & (others >> S), freeTiles & (others << 1),
                         freeTiles & (others >> 1)};
    const Bits visit = legal[0] | legal[1] | legal[2] | legal[3] | ask[0] | ask[1] | ask[2] | ask[3] | others;
    const int step[4] = {-width, width, -1, 1};
    const bool walls = BoardWalls::any();
    // Word by word, so each test is a 64-bit shift.
    for (int word = 0; word < 2; ++word) {
        auto part = [word](Bits b) { return static_cast<uint64_t>(word ? b >> 64 : b); };
        const uint64_t freeHere = part(freeTiles);
        const uint64_t legalHere[4] = {part(legal[0]), part(legal[1]), part(legal[2]), part(legal[3])};
        const uint64_t askHere[4] = {part(ask[0]), part(ask[1]), part(ask[2]), part(ask[3])};
        const uint64_t askAny = askHere[0] | askHere[1] | askHere[2] | askHere[3];
        for (uint64_t pending = part(visit); pending; pending &= pending - 1) {
            const int b = __builtin_ctzll(pending);
            const int cell = bits.cellOf(b + 64 * word);
            TileBase* t = cells[static_cast<size_t>(cell)];
            if (!t) continue;
            if (!((freeHere >> b) & 1)) {
                movesOf(t);
                continue;
            }
            const bool asking = (askAny >> b) & 1;
            for (int side = 0; side < 4; ++side) {
                if (asking && ((askHere[side] >> b) & 1)) {
                    askSwap(t, side);
                } else if ((legalHere[side] >> b) & 1) {
                    const int n = cell + step[side];
                    if (!walls || !BoardWalls::between(cell, n))
                        moves.push_back({cell, t->powerupType, n, cells[static_cast<size_t>(n)]->powerupType});
                }
            }
        }
    }
}

}  // namespace

bool LayerGameGrid::IsUnwinnable2() {
    legalMoves.clear();
    // With the colours as bit planes, a board without a match answers every
    // swap of two free regular tiles at once (the same answer as the trial
    // swap below); only the tiles around anything else are asked one by one.
    static thread_local ColourBits bits;
    ColourBits::Bits freeTiles = 0;
    ColourBits::Bits rightSwaps = 0;
    ColourBits::Bits downSwaps = 0;
    bool matchSomewhere = true;
    if (readColourBits(bits, &freeTiles)) bits.swaps(rightSwaps, downSwaps, matchSomewhere);
    const bool fast = !matchSomewhere;
    // Whether trialColours holds the board: on the fast path only the
    // one-by-one asking needs it, so it is filled when that first comes.
    bool gridFilled = false;
    if (fast) {
        // What prepareTrialColoursIfNoMatch would answer.
        localTrialSwaps = true;
    } else {
        // On a board without a match, a swap of two free regular tiles can
        // only make a match through one of the two cells: the trial swap then
        // looks there alone (same answer as a whole-board search, far cheaper).
        // The cheap no-match check fills the trial colours itself; only when
        // it cannot tell is the match finder asked.
        localTrialSwaps = prepareTrialColoursIfNoMatch();
        if (!localTrialSwaps) {
            localTrialSwaps = CheckMatches().empty();
            if (localTrialSwaps) prepareTrialColours();
        }
        gridFilled = true;
    }
    const int offsets[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};  // above, below, left, right
    // Every swap is asked from both sides. On the colour-only path the answer
    // is the same both ways and changes nothing, so the second asking reuses
    // it: per cell, the answer for its swap downwards and to the right.
    static thread_local std::vector<int8_t> down;
    static thread_local std::vector<int8_t> right;
    down.assign(cells.size(), -1);
    right.assign(cells.size(), -1);
    auto plainTile = [](const TileBase* x) { return x->kind == kRegular && x->matchState == 0; };
    // The trial grid's shape, read once for every swapCannotMatch below.
    const int stride = width + 2;
    const int cellsOnBoard = width * height;
    bool gridReady = false;
    const int32_t* grid = nullptr;
    auto readyGrid = [&] {
        if (!gridFilled) prepareTrialColours();
        gridFilled = true;
        gridReady = trialColours.size() == static_cast<size_t>(stride * (height + 2));
        grid = trialColours.data();
    };
    if (gridFilled) readyGrid();
    auto gridEntry = [this, stride](int a) { return (a % width + 1) + (a / width + 1) * stride; };
    // One swap of a tile, asked on its own.
    auto askSwap = [&](TileBase* t, int side) {
        const auto& o = offsets[side];
        const int c = t->cell % width + o[0];
        const int r = t->cell / width + o[1];
        if (c < 0 || c >= width || r < 0 || r >= height) return;
        const int n = c + r * width;
        TileBase* other = cells[static_cast<size_t>(n)];
        int8_t* memo = nullptr;
        if (t->cell >= 0 && t->cell < cellCount()) {
            if (o[1] == 1) memo = &down[static_cast<size_t>(t->cell)];
            if (o[0] == 1) memo = &right[static_cast<size_t>(t->cell)];
        }
        if (o[1] == -1) memo = &down[static_cast<size_t>(n)];
        if (o[0] == -1) memo = &right[static_cast<size_t>(n)];
        // Asked once: a trial swap changes neither kinds nor match states.
        const bool plain = memo && localTrialSwaps && plainTile(t) && other && plainTile(other);
        if (plain && !gridFilled) readyGrid();
        bool legal;
        if (plain && *memo >= 0) {
            legal = *memo != 0;
        } else if (plain && gridReady && other->cell >= 0 && other->cell < cellsOnBoard && t->cell >= 0 &&
                   t->cell < cellsOnBoard &&
                   swapCannotMatch(grid, stride, gridEntry(t->cell), gridEntry(other->cell))) {
            legal = false;
            *memo = 0;
        } else {
            legal = IsMoveLegal(t, other, false);
            if (plain) *memo = legal ? 1 : 0;
        }
        if (legal) legalMoves.push_back({t->cell, t->powerupType, n, other->powerupType});
    };
    // All moves of a tile: a tap on a power-up, else its swaps all round.
    auto movesOf = [&](TileBase* t) {
        if (t->isPowerup && t->powerupType != kColourPowerup) {
            if (!t->clouded) legalMoves.push_back({t->cell, t->powerupType, -1, 0});
            return;
        }
        for (int side = 0; side < 4; ++side) askSwap(t, side);
    };
    if (fast) {
        appendLegalMoves(bits, freeTiles, rightSwaps, downSwaps, cells, width, legalMoves, movesOf, askSwap);
    } else {
        for (TileBase* t : cells)
            if (t) movesOf(t);
    }
    localTrialSwaps = false;
    if (legalMoves.empty()) {
        nextHintTime = nowSeconds() + kHintHoldSeconds;
        return true;
    }
    nextHintTime = nowSeconds() + kHintWaitSeconds;
    return false;
}

std::vector<Move> LayerGameGrid::getMovesAvailable() {
    if (IsUnwinnable2()) reshuffleBoard();
    return legalMoves;
}

MoveMetaInfo LayerGameGrid::getMovesMetaInfo(TileBase* a, TileBase* b, const MoveMetaScope& scope) {
    MoveMetaInfo info;
    if (!a || !b) return info;
    // Reused lists: the simulator asks this for every swap of every move.
    static thread_local std::vector<TileBase*> joined;
    static thread_local std::vector<TileBase*> other;
    SwapTiles(a, b);
    findNeighborsInto(a, -1, joined);
    findNeighborsInto(b, -1, other);
    info.makesPowerup = joined.size() >= 4 || other.size() >= 4;
    info.makesMatch = !joined.empty() || !other.empty();
    joined.insert(joined.end(), other.begin(), other.end());
    if (scope.sparkleOrFrost) {
        for (TileBase* t : joined) {
            if (t->hasSparkle) ++info.sparkleTiles;
            if (getFrostTile(t->cell)) ++info.frostedCells;
        }
    }
    if (scope.blockersOrHazards) countBlockersAndHazards(joined, info);
    if (Objective* objective = scene ? scene->getObjective() : nullptr)
        info.objectiveWeight = objective->getMoveWeight(joined);
    SwapTiles(a, b);
    return info;
}

void LayerGameGrid::countBlockersAndHazards(const std::vector<TileBase*>& joined, MoveMetaInfo& info) {
    auto colourUnder = [](TileBase* t) {
        auto* blocker = dynamic_cast<TileBlock*>(t);
        return blocker && blocker->colourUnder;
    };
    // Next to the groups only blockers and hazards count, each once: the list
    // holds just those (few), not every neighbour.
    static thread_local std::vector<TileBase*> around;
    around.clear();
    for (TileBase* t : joined) {
        if (t->kind == kBlocker && colourUnder(t)) ++info.blockersHit;
        // FindImmediateNeighbours without its list.
        const int address = t->GetGridAddress();
        if (width <= 0 || address < 0) continue;
        const int column = address % width;
        const int row = address / width;
        for (const auto& o : kNeighbourOffsets) {
            const int c = column + o[0];
            const int r = row + o[1];
            if (c < 0 || c >= width || r < 0 || r >= height) continue;
            TileBase* n = GetTileFromGridAddress(c + r * width);
            if (!n || (n->kind != kBlocker && n->kind != kHazard)) continue;
            if (std::find(around.begin(), around.end(), n) == around.end()) around.push_back(n);
        }
    }
    for (TileBase* n : around) {
        if (n->kind == kBlocker && !colourUnder(n)) ++info.blockersHit;
        if (n->kind == kHazard) ++info.hazardsHit;
    }
}

MoveMetaScope LayerGameGrid::getMovesMetaScope() const {
    MoveMetaScope scope;
    scope.sparkleOrFrost =
        std::any_of(frostTiles.begin(), frostTiles.end(), [](const TileBase* f) { return f != nullptr; });
    scope.blockersOrHazards = false;
    for (const TileBase* t : cells) {
        if (!t) continue;
        scope.sparkleOrFrost = scope.sparkleOrFrost || t->hasSparkle;
        scope.blockersOrHazards = scope.blockersOrHazards || t->kind == kBlocker || t->kind == kHazard;
    }
    return scope;
}

int LayerGameGrid::getPowerupWeight(TileBase* tile) {
    if (!tile || tile->kind < kPowerupKind) return 0;
    std::vector<TileBase*> hits = GetExplosionList(tile);
    int weight = 0;
    for (TileBase* t : hits)
        if (t->kind == kHazard || t->kind == kBlocker) ++weight;
    if (Objective* objective = scene ? scene->getObjective() : nullptr) weight += objective->getMoveWeight(hits);
    return weight;
}

void LayerGameGrid::reshuffleBoard() {
    if (reshuffleInProgress) return;
    reshuffleInProgress = true;
    if (auto* bar = getPremiumHost()) bar->setPremiumTapsEnabled(false);
    reshufflesThisTurn += 1;
    countReshuffle();

    if (CoreLibrary::simulation) {
        std::vector<TileBase*> tiles;
        std::vector<int> types;
        for (TileBase* t : cells) {
            if (t && t->kind == kRegular && !t->clouded) {
                tiles.push_back(t);
                types.push_back(tileTypeOf(t));
            }
        }
        shuffle(types);
        for (size_t i = 0; i < tiles.size(); ++i) {
            if (tileTypeOf(tiles[i]) != types[i]) retype(*this, tiles[i], types[i]);
        }
        // Nothing moves, so nothing else would end the reshuffle.
        reshuffleInProgress = false;
        ExecuteMatch(false);
        return;
    }

    engine::log("reshuffling Board");
    if (scene) scene->NoMoreMoves();
    runAction(engine::Sequence::create(engine::DelayTime::create(4.f), engine::CallFunc::create([this] {
                                           std::vector<TileBase*> tiles;
                                           std::vector<int> targets;
                                           for (TileBase* t : cells) {
                                               if (t && t->kind == kRegular && !t->clouded) {
                                                   tiles.push_back(t);
                                                   targets.push_back(t->cell);
                                               }
                                           }
                                           shuffle(targets);
                                           SoundManager::playEffects(static_cast<EffectsList>(kShuffleSound));
                                           for (size_t i = 0; i < tiles.size(); ++i) {
                                               tiles[i]->fallFrom = tiles[i]->cell;
                                               tiles[i]->fallTo = targets[i];
                                               tiles[i]->fallCandidate = 1;
                                               fallingTiles.push_back(tiles[i]);
                                           }
                                           if (fallingTiles.empty()) {
                                               reshuffleInProgress = false;
                                               ExecuteMatch(false);
                                               return;
                                           }
                                           const std::vector<TileBase*> moving = fallingTiles;
                                           for (TileBase* t : moving) {
                                               t->slowMove = true;
                                               t->move();
                                           }
                                       }),
                                       nullptr));
}

void LayerGameGrid::countReshuffle() {
    GameState* state = scene ? scene->getGameState() : nullptr;
    const int movesUsed = CoreLibrary::MovesAvailable - (state ? state->GetMovesLeft() : CoreLibrary::MovesAvailable);
    Player* player = GameManager::getInstance()->getPlayer();
    const int tries = player ? player->getLevelData(CoreLibrary::currentLevel).tries : 0;
    RulesAnalytics::count("gameplay", std::to_string(CoreLibrary::currentLevel), "level_in_progress",
                          "gameboard_reshuffle", "", std::to_string(tries), movesUsed, "", "", 1);
}

bool LayerGameGrid::playMove(const Move& move, double frameSeconds) {
    TileBase* from = GetTileFromGridAddress(move.fromCell);
    if (!from || turnInProgress || levelFinished || levelOutcome != 0 || levelOverPending) return false;
    selectedTile = nullptr;
    if (move.toCell < 0) {
        OnTileWasSelected(from, false);
    } else {
        TileBase* to = GetTileFromGridAddress(move.toCell);
        if (!to) return false;
        OnTileWasSelected(from, true);
        if (selectedTile != from) return false;
        OnTileWasSelected(to, true);
    }
    if (!turnInProgress) {
        selectedTile = nullptr;
        return false;
    }
    return settleTurn(frameSeconds);
}

bool LayerGameGrid::isTurnSettled() {
    if (levelOutcome != 0) return true;
    if (levelOverPending || powerupSetupsPending > 0 || !hasGridSettled()) return false;
    // A turn under way is not settled whatever is scheduled (the same answer
    // as below, without the timer look-ups of every frame of a turn).
    if (!levelFinished && turnInProgress) return false;
    using namespace BoardTimerKeys;
    for (std::string_view key : {kDetonation, kDeletion, kFallSequence, kPostFall})
        if (isScheduled(key)) return false;
    // A won level hands the turn to its level-end sequence instead.
    if (levelFinished) return true;
    return !turnInProgress && !isScheduled(kHandBack);
}

bool LayerGameGrid::settleTurn(double frameSeconds, double limitSeconds) {
    if (!isRunning()) {
        engine::log("LayerGameGrid: settleTurn needs the board in the running scene");
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    for (double t = 0; t < limitSeconds; t += frameSeconds) {
        if (isTurnSettled()) return true;
        director->mainLoop(frameSeconds);
    }
    engine::log("LayerGameGrid: the turn did not settle within %.0f s", limitSeconds);
    return false;
}
