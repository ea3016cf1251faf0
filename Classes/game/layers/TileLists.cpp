/*
 * Sorts, searches and splits lists of tiles by cell number, where cell / width is the row and a
 * step of width moves one row.
 */
#include "game/layers/TileLists.h"

#include <algorithm>

#include "game/tiles/TileBase.h"

bool TileLists::less_than_key(const TileBase* a, const TileBase* b) { return a->cell < b->cell; }

void TileLists::sortTiles(Tiles& tiles) { std::sort(tiles.begin(), tiles.end(), less_than_key); }

TileLists::Tiles::const_iterator TileLists::getElementAtGridAddress(const Tiles& tiles, int cell) {
    return std::find_if(tiles.begin(), tiles.end(), [cell](const TileBase* t) { return t->cell == cell; });
}

// Compares pointers, not cells, and returns the first shared tile in the order of a.
TileBase* TileLists::findIntersection(const Tiles& a, const Tiles& b) {
    for (TileBase* t : a)
        if (std::find(b.begin(), b.end(), t) != b.end()) return t;
    return nullptr;
}

// The group is a copy, so sorting it leaves the caller's order alone. With width 8, cells 2, 3, 4,
// 10, 18 give the row 2, 3, 4 and the column 18, 10, 2; the corner tile 2 is in both.
void TileLists::segregateHorVer(Tiles group, int width, Tiles& rowPart, Tiles& columnPart) {
    rowPart.clear();
    columnPart.clear();
    if (group.empty() || width <= 0) return;
    sortTiles(group);

    // Fullest row: the first row with strictly more tiles than every earlier one.
    size_t best = 0;
    for (size_t i = 0; i < group.size();) {
        const int row = group[i]->cell / width;
        size_t j = i;
        while (j < group.size() && group[j]->cell / width == row) ++j;
        if (j - i > best) {
            best = j - i;
            rowPart.assign(group.begin() + static_cast<long>(i), group.begin() + static_cast<long>(j));
        }
        i = j;
    }

    // Longest vertical run, taken from the bottom-most remaining tile upwards.
    Tiles rest = group;
    while (!rest.empty()) {
        Tiles run{rest.back()};
        rest.pop_back();
        for (int c = run.front()->cell - width;; c -= width) {
            auto it = getElementAtGridAddress(rest, c);
            if (it == rest.end()) break;
            run.push_back(*it);
            rest.erase(it);
        }
        // On equal lengths the run found first stays.
        if (run.size() > columnPart.size()) columnPart = run;
    }
}
