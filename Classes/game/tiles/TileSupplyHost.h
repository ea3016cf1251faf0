#pragma once

#include <vector>

// What the tile supply asks of the board it fills: two census questions, the
// fill objective's item hand-out, and the difficulty tuning row of the level.
// The board implements it; tests give a small fake.
class TileSupplyHost {
public:
    virtual ~TileSupplyHost() = default;

    // True as soon as n regular tiles of that colour are on the board.
    virtual bool nTilesPresentOfColor(int colour, int n) = 0;
    // Item tiles on the board.
    virtual int getCurrentItemCount() = 0;
    // The fill objective's next item kind to add, or -1 for none.
    virtual int getItemsToAdd() = 0;
    // Tells the fill objective that an item of that kind entered the board.
    virtual void markAddedItem(int itemKind) = 0;
    // The tuning row for the current level and player: fall-pattern weights
    // followed by the butterfly chance.
    virtual std::vector<int> getFallTuningRow() = 0;
};
