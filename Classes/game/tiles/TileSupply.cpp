/*
 * Keeps a queue of tile codes per column and hands out the next code each time the board asks for
 * a tile. A request first looks for tiles left for the column and, if there are none, refills its
 * queue: a fall pattern is picked by weight, the colour slots are shuffled, and the pattern's
 * entries are turned into colours. Queues are read from the back, so what is appended last falls
 * first. The host supplies the board counts and the tuning row, while the scripted lists and item
 * limits live in CoreLibrary. reset() has to run before the first refill, since it builds the
 * patterns and slots that refills index into.
 */
#include "game/tiles/TileSupply.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/core/CoreLibrary.h"
#include "game/core/DynamicTuningTableManager.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "game/tiles/TileLibrary.h"
#include "game/tiles/TileSupplyHost.h"
#include "game/utils/Utilities.h"

namespace {

constexpr int kItemCodeBase = 202;
constexpr int kFillObjective = 5;

bool isItemCode(int code) { return code > 200; }

bool fillLevel() { return CoreLibrary::ObjectiveType == kFillObjective; }

}  // namespace

// Only the address of the library is kept, for the later butterfly picks, so the catalogue must
// outlive this supply or be replaced through setLibrary().
void TileSupply::reset(int columns, const TileLibrary& library) {
    library_ = &library;
    columnQueues.assign(columns > 0 ? columns : 0, {});
    initFallPatterns();
    initColourSlots(library);
}

// Entries are positions in the shuffled colourSlots, not colour ids, and -1 marks the place of the
// special choice. With slots shuffled to colours 4, 2, ..., pattern 0 queues 4, 4, 2 and serves
// them as 2, 4, 4.
void TileSupply::initFallPatterns() {
    fallPatterns.clear();
    fallPatterns[0] = {0, 0, 1, -1};
    fallPatterns[1] = {0, 0, 1, 1, -1};
    fallPatterns[2] = {0, 1, 1, 2, 3, -1};
    fallPatterns[3] = {0, 1, 2, 3, 4, 5, -1};
}

// Slots are numbered without gaps over the types that pass the test. If colours 0, 1 and 2 have
// weights 1, 0 and 1, slot 0 maps to colour 0 and slot 1 to colour 2.
void TileSupply::initColourSlots(const TileLibrary& library) {
    slotColours.clear();
    colourSlots.clear();
    int slot = 0;
    for (const FTileType& t : library.getTileTypes()) {
        if (t.weight > 0.f && !t.flags[kTileFlagSparkle]) {
            slotColours[slot] = t.colourId;
            colourSlots.push_back(slot);
            ++slot;
        }
    }
}

// Grows the list for a column beyond the size given to reset(). The column must not be negative,
// and a later growth invalidates the returned reference.
std::vector<int>& TileSupply::queueOf(int column) {
    if (column >= static_cast<int>(columnQueues.size())) columnQueues.resize(column + 1);
    return columnQueues[column];
}

std::vector<int> TileSupply::currentLevelTuningRow() {
    int failures = 0, wins = 0;
    if (Player* player = GameManager::getInstance()->getPlayer()) {
        PlayerLevelData record = player->getLevelData(CoreLibrary::currentLevel);
        failures = record.failCount;
        wins = record.succCount;
    }
    TuningRow row = DynamicTuningTableManager::getTuningTable(
        CoreLibrary::Difficulty, CoreLibrary::assistanceFactor, failures, wins, false);
    return std::vector<int>(row.begin(), row.end());
}

FallPattern TileSupply::getFallPattern() {
    // The row is fetched once and then reused, except on fill levels, where it is asked for again
    // as long as the butterfly chance is 0. An empty row leaves the earlier weights in place.
    if (fallWeights.empty() || (fillLevel() && butterflyChanceOverride == 0)) {
        std::vector<int> row = host_ ? host_->getFallTuningRow() : std::vector<int>{};
        if (!row.empty()) {
            // The last number is split off before the rest become weights: 10, 20, 30, 40, 65
            // gives a chance of 65 and four weights, one per pattern.
            butterflyChanceOverride = row.back();
            row.pop_back();
            fallWeights = row;
        }
    }
    int index = pickPatternIndex(fallWeights);
    auto it = fallPatterns.find(index);
    return it == fallPatterns.end() ? FallPattern{} : it->second;
}

// Weighted pick: r = draw mod sum, the first index whose running total reaches
// r. A row without entries or without weight would divide by zero; it picks
// among the patterns (or the row's entries) with equal weights instead.
int TileSupply::pickPatternIndex(const std::vector<int>& weights) {
    int64_t sum = 0;
    for (int w : weights) sum += w;
    std::vector<int> equal;
    const std::vector<int>* use = &weights;
    if (weights.empty() || sum <= 0) {
        size_t n = weights.empty() ? fallPatterns.size() : weights.size();
        if (n == 0) return 0;
        // Logged once per supply, as this branch can be reached at every refill.
        if (!loggedWeightFallback_) {
            engine::log("TileSupply: fall-pattern weights %s; using equal weights",
                        weights.empty() ? "missing" : "sum to zero");
            loggedWeightFallback_ = true;
        }
        equal.assign(n, 1);
        use = &equal;
        sum = static_cast<int64_t>(n);
    }
    int64_t r = engine::Random::lrand48() % sum;
    int64_t total = 0;
    for (size_t i = 0; i < use->size(); ++i) {
        total += (*use)[i];
        if (total >= r) return static_cast<int>(i);
    }
    return static_cast<int>(use->size()) - 1;
}

// Each entry from the second on swaps with the entry at draw mod (i + 1).
void TileSupply::shuffleColourSlots() {
    for (size_t i = 1; i < colourSlots.size(); ++i) {
        size_t j = static_cast<size_t>(engine::Random::lrand48()) % (i + 1);
        std::swap(colourSlots[i], colourSlots[j]);
    }
}

void TileSupply::dropQueuedItems() {
    for (std::vector<int>& q : columnQueues)
        q.erase(std::remove_if(q.begin(), q.end(), [](int code) { return isItemCode(code); }), q.end());
}

// With minItems 2 and maxItems 4, a board holding 0 or 1 items passes, 2 or 3 leave it to the
// probability check, and 4 or more refuse.
bool TileSupply::itemChancePasses() const {
    int onBoard = host_ ? host_->getCurrentItemCount() : 0;
    if (onBoard < CoreLibrary::minItems) return true;
    if (onBoard < CoreLibrary::maxItems) return Utilities::checkProbability(1);
    return false;
}

void TileSupply::appendSpecialChoice(std::vector<int>& queue, int column, bool withItems) {
    if (!fillLevel()) return;
    if (Utilities::checkProbability(getButterflyProbability())) {
        int b = pickButterflyTile();
        if (b < 0) return;
        // Appended at the back, the butterfly is the next tile to leave this queue.
        queue.push_back(b);
    }
    const std::vector<int>& spawn = CoreLibrary::itemSpawnInfo;
    bool spawnColumn = std::find(spawn.begin(), spawn.end(), column) != spawn.end();
    if (withItems && spawnColumn && itemChancePasses()) {
        int k = host_ ? host_->getItemsToAdd() : -1;
        // Inserted at the front, the item leaves the queue after everything else in it. Kind 3 is
        // queued as 205.
        if (k != -1) queue.insert(queue.begin(), kItemCodeBase + k);
    }
}

void TileSupply::fillColTileSequence(int column, bool withItems) {
    FallPattern pattern = getFallPattern();
    shuffleColourSlots();
    // Item codes enter the queues only on fill levels, so only there can a
    // full board have any to drop (other levels skip counting the board).
    if (fillLevel()) {
        int onBoard = host_ ? host_->getCurrentItemCount() : 0;
        if (onBoard >= CoreLibrary::maxItems) dropQueuedItems();
    }
    std::vector<int>& queue = queueOf(column);
    for (int e : pattern) {
        if (e == -1) {
            appendSpecialChoice(queue, column, withItems);
        } else if (e >= 0 && e < static_cast<int>(colourSlots.size())) {
            // An entry with no matching slot is skipped, so with three colours in play pattern 2
            // loses its entry 3 and the queue is one tile shorter.
            queue.push_back(slotColours[colourSlots[e]]);
        }
    }
}

int TileSupply::SelectTileFromLibrary(int column, int n, bool withItems) {
    // A negative column bypasses the queues and looks for a colour that already has n tiles on the
    // board. The last slot's colour is returned without asking, so a search with any slots ends in
    // an in-play colour.
    if (column < 0) {
        for (size_t i = 0; i < colourSlots.size(); ++i) {
            int colour = slotColours[colourSlots[i]];
            if (i + 1 == colourSlots.size()) return colour;
            if (host_ && host_->nTilesPresentOfColor(colour, n)) return colour;
        }
        return 0;
    }
    if (!hasTilesinQueue(column)) fillColTileSequence(column, withItems);
    int code = getNextTileFromQueue(column, true);
    if (isItemCode(code)) {
        if (host_) host_->markAddedItem(code - kItemCodeBase);
        // The argument is ignored: this empties the queues of all columns, so each next unscripted
        // request refills with the new item count. Scripted lists stay.
        checkAndRemoveItems(code);
    }
    return code;
}

bool TileSupply::hasTilesinQueue(int column) const {
    if (column < 0) return false;
    const auto& scripted = CoreLibrary::cascadeTiles;
    if (column < static_cast<int>(scripted.size()) && !scripted[column].empty()) return true;
    return column < static_cast<int>(columnQueues.size()) && !columnQueues[column].empty();
}

// An empty column gives 0, which is also a colour id, so ask hasTilesinQueue() first when the
// difference matters.
int TileSupply::getNextTileFromQueue(int column, bool take) {
    if (!hasTilesinQueue(column)) return 0;
    auto& scripted = CoreLibrary::cascadeTiles;
    std::vector<int>& list = (column < static_cast<int>(scripted.size()) && !scripted[column].empty())
                                 ? scripted[column]
                                 : columnQueues[column];
    int code = list.back();
    // For a scripted column this consumes the shared CoreLibrary list itself, from its last entry
    // to its first.
    if (take) list.pop_back();
    return code;
}

void TileSupply::checkAndRemoveItems(int) {
    for (std::vector<int>& q : columnQueues) q.clear();
}

int TileSupply::getButterflyProbability() const {
    if (butterflyChanceOverride > 0) return butterflyChanceOverride;
    switch (CoreLibrary::Difficulty) {
        case 1: return 80;
        case 2: return 70;
        case 3:
        case 4: return 65;
        default: return 0;
    }
}

// Weighted pick among the butterflies with the shared Mersenne Twister:
// x = sum x draw / 2^32.
int TileSupply::pickButterflyTile() const {
    if (!library_) return 0;
    std::vector<const FTileType*> butterflies;
    float sum = 0.f;
    for (const FTileType& t : library_->getTileTypes()) {
        if (t.flags[kTileFlagSparkle]) {
            butterflies.push_back(&t);
            sum += t.weight;
        }
    }
    if (butterflies.empty()) return 0;
    // Drawn before the zero-weight test, so the shared generator advances by one either way.
    uint32_t draw = engine::Random::mt()();
    // With weights 1 and 3 and a draw of 2^31, x is 2: the total 1 falls short, 4 reaches it, and
    // the second butterfly is picked.
    float x = static_cast<float>(static_cast<double>(sum) * draw / 4294967296.0);
    if (sum == 0.f) return butterflies.front()->colourId - 10;
    float total = 0.f;
    for (const FTileType* t : butterflies) {
        total += t->weight;
        if (total >= x) return t->colourId;
    }
    return butterflies.back()->colourId;
}
