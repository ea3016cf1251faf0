// Move legality and the match finder.
#include <algorithm>

#include "game/layers/BoardWalls.h"
#include "game/layers/LayerGameGrid.h"
#include "game/tiles/TileBase.h"

namespace {

constexpr int kRegular = 1;
constexpr int kPowerup = 2;
constexpr int kColourPowerup = 8;

}  // namespace

bool LayerGameGrid::IsMoveLegal(TileBase* a, TileBase* b, bool markCombo) {
    if (!a || !b) return false;
    if (BoardWalls::between(a->cell, b->cell)) return false;
    if (a->clouded || b->clouded || a == b || a->immovable || b->immovable) return false;
    if (a->kind == kPowerup) {
        if (b->kind == kPowerup) {
            if (markCombo) comboSwap = true;
            return true;
        }
        return !(a->powerupType == kColourPowerup && b->kind != kRegular);
    }
    if (b->kind == kPowerup) return !(b->powerupType == kColourPowerup && a->kind != kRegular);
    if (a->colour == b->colour) return false;
    if (localTrialSwaps && a->kind == kRegular && b->kind == kRegular && a->matchState == 0 && b->matchState == 0) {
        // The board has no match: only the two swapped cells can start one.
        SwapTiles(a, b);
        const bool match = !FindNeighbors(a, -1).empty() || !FindNeighbors(b, -1).empty();
        SwapTiles(a, b);
        return match;
    }
    SwapTiles(a, b);
    lastTrialMatch = CheckMatches();
    SwapTiles(a, b);
    return !lastTrialMatch.empty();
}

void LayerGameGrid::SwapTiles(TileBase* a, TileBase* b, bool) {
    if (!a || !b) return;
    const int ca = a->cell;
    const int cb = b->cell;
    a->SetGridAddress(cb);
    b->SetGridAddress(ca);
    setCellTile(cb, a);
    setCellTile(ca, b);
}

bool LayerGameGrid::isSameTile(const TileBase* a, const TileBase* b) const {
    return a && b && a->runningId == b->runningId;
}

std::vector<TileBase*> LayerGameGrid::CheckMatches() {
    std::vector<TileBase*> best;
    // FindNeighbors never changes the cells, so walking them in place is the
    // same as walking a copy.
    for (size_t i = 0; i < cells.size(); ++i) {
        TileBase* t = cells[i];
        if (!t || t->matchState != 0 || t->immovable || t->kind != kRegular || t->clouded) continue;
        std::vector<TileBase*> group = FindNeighbors(t, -1);
        if (!group.empty() && group.size() >= best.size()) best.swap(group);
    }
    return best;
}

bool LayerGameGrid::doesTilesMatch(int address, int dColumn, int dRow, int& out) {
    int other = -1;
    if (!GetGridAddressWithOffset(address, dColumn, dRow, other)) return false;
    TileBase* a = GetTileFromGridAddress(address);
    TileBase* b = GetTileFromGridAddress(other);
    if (!a || !b || b->colour < 0 || b->colour != a->colour || a->clouded || b->clouded) return false;
    out = other;
    return true;
}

std::vector<TileBase*> LayerGameGrid::FindNeighbors(TileBase* tile, int minLength) {
    std::vector<TileBase*> result;
    if (!tile) return result;
    if (minLength < 0) minLength = minMatch;
    const int cell = tile->cell;
    std::vector<TileBase*> side;
    std::vector<TileBase*> pass;
    int up = 0;
    int down = 0;
    bool square = false;

    // A pass that reaches the threshold joins the group; a lone neighbour is
    // kept aside in case a square needs it. The threshold is shortened on a
    // board smaller than a line, so a two-row board matches pairs.
    auto closePass = [&](int boardSize) {
        const size_t threshold = static_cast<size_t>(std::min(minLength, boardSize));
        if (!pass.empty() && pass.size() + 1 >= threshold) {
            result.insert(result.end(), pass.begin(), pass.end());
        } else if (pass.size() == 1) {
            side.push_back(pass.front());
        }
        pass.clear();
    };

    for (int dir : {-1, 1}) {
        for (int k = 1; k < height; ++k) {
            int o = -1;
            if (!doesTilesMatch(cell, 0, dir * k, o)) break;
            pass.push_back(cells[static_cast<size_t>(o)]);
            (dir < 0 ? up : down) = k;
        }
    }
    closePass(height);

    for (int dir : {-1, 1}) {
        for (int k = 1; k < width; ++k) {
            int o = -1;
            if (!doesTilesMatch(cell, dir * k, 0, o)) break;
            pass.push_back(cells[static_cast<size_t>(o)]);
            if (up > 0) {
                for (int j = 1; doesTilesMatch(cell, dir * k, -j, o); ++j) {
                    pass.push_back(cells[static_cast<size_t>(o)]);
                    square = true;
                }
            }
            if (down > 0) {
                for (int j = 1; doesTilesMatch(cell, dir * k, j, o); ++j) {
                    pass.push_back(cells[static_cast<size_t>(o)]);
                    square = true;
                }
            }
        }
    }
    closePass(width);

    if (square) result.insert(result.end(), side.begin(), side.end());
    if (!result.empty()) result.push_back(tile);
    return result;
}
