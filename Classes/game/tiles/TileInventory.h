#pragma once

#include <array>
#include <vector>

class TileBase;

// The board's census: ten lists of board tiles, by number. The numbers are the
// priorities the objective picks random target tiles by.
//   0 regular, 1 power-ups, 2 hazards, 3 blockers (not on unbreakable cells),
//   4 on frosted cells, 5 holes and unbreakable blockers, 6 butterflies,
//   7 colours still to collect, 8 path cells still to colour, 9 under items.
// A tile can be in several lists.
struct TileInventory {
    static constexpr int kLists = 10;
    std::array<std::vector<TileBase*>, kLists> lists;

    std::vector<TileBase*>& operator[](int i) { return lists[i]; }
    const std::vector<TileBase*>& operator[](int i) const { return lists[i]; }
    void clear() {
        for (auto& l : lists) l.clear();
    }
};
