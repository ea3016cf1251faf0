#pragma once

#include <vector>

class TileBase;

// Small helpers over lists of board tiles, used by the match finder, the
// power-up rules and the presentation. Every list holds tile pointers; none
// of them is ever null here.
class TileLists {
public:
    TileLists() = delete;
    using Tiles = std::vector<TileBase*>;

    // True when a's cell address is smaller than b's.
    static bool less_than_key(const TileBase* a, const TileBase* b);
    // Sorts by ascending cell address.
    static void sortTiles(Tiles& tiles);
    // Position of the first tile on that cell, or tiles.end().
    static Tiles::const_iterator getElementAtGridAddress(const Tiles& tiles, int cell);
    // The first tile of a (in a's order) that also occurs in b, else null.
    static TileBase* findIntersection(const Tiles& a, const Tiles& b);
    // Splits a matched group into its fullest row (left to right) and its
    // longest vertical run (from its lowest tile upwards). `width` is the
    // board width.
    static void segregateHorVer(Tiles group, int width, Tiles& rowPart, Tiles& columnPart);
};
