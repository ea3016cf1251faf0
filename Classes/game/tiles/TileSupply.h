#pragma once

#include <map>
#include <vector>

#include "game/tiles/FallPattern.h"

class TileLibrary;
class TileSupplyHost;

// Decides which tile enters a board cell: per column a spawn queue of tile
// codes, refilled from a fall pattern picked by weight from the level's tuning
// row, with the colour order reshuffled at every refill and, on fill levels,
// butterflies and droppable items mixed in. A level can script the exact tiles
// of a column (CoreLibrary::cascadeTiles), which come first.
//
// Codes: 0..7 a tile colour id, 10..15 a butterfly, 202 + k an item of kind k.
// The board owns one supply and forwards its supply operations to it.
class TileSupply {
public:
    explicit TileSupply(TileSupplyHost* host) : host_(host) {}

    // Per-level set-up: one empty queue per column, the four fall patterns,
    // and a colour slot for every in-play colour of the catalogue.
    void reset(int columns, const TileLibrary& library);

    void initFallPatterns();
    void initColourSlots(const TileLibrary& library);

    FallPattern getFallPattern();
    void fillColTileSequence(int column, bool withItems);
    int SelectTileFromLibrary(int column, int n, bool withItems);
    bool hasTilesinQueue(int column) const;
    int getNextTileFromQueue(int column, bool take);
    void checkAndRemoveItems(int code);
    int getButterflyProbability() const;
    int pickButterflyTile() const;

    void setLibrary(const TileLibrary* library) { library_ = library; }

    // The board's usual answer to TileSupplyHost::getFallTuningRow: the tuning
    // row of the current difficulty and assistance factor for the player's
    // failures and wins of the current level.
    static std::vector<int> currentLevelTuningRow();

    // State the board and the level-end sequence read and write.
    std::map<int, FallPattern> fallPatterns;
    std::vector<int> fallWeights;
    int butterflyChanceOverride = 0;
    std::map<int, int> slotColours;
    std::vector<int> colourSlots;
    std::vector<std::vector<int>> columnQueues;

private:
    int pickPatternIndex(const std::vector<int>& weights);
    void shuffleColourSlots();
    void dropQueuedItems();
    void appendSpecialChoice(std::vector<int>& queue, int column, bool withItems);
    bool itemChancePasses() const;
    std::vector<int>& queueOf(int column);

    TileSupplyHost* host_;
    const TileLibrary* library_ = nullptr;
    bool loggedWeightFallback_ = false;
};
