// Move legality and the match finder.
#include <algorithm>
#include <cstdint>

#include "game/layers/BoardWalls.h"
#include "game/layers/LayerGameGrid.h"
#include "game/tiles/TileBase.h"

namespace {

constexpr int kRegular = 1;
constexpr int kPowerup = 2;
constexpr int kColourPowerup = 8;

// The cells' colours with a border of one empty cell all round, so that no
// step needs a bounds check; -1 matches nothing. Cell (c, r) is at
// (c + 1) + (r + 1) x (width + 2).
void fillColourGrid(const std::vector<TileBase*>& cells, int width, int height, std::vector<int32_t>& grid) {
    const int stride = width + 2;
    grid.assign(static_cast<size_t>(stride * (height + 2)), -1);
    // Column and row kept as counters: the same cell mapping without a
    // division per cell.
    int c = 0;
    int r = 0;
    for (size_t a = 0; a < cells.size(); ++a) {
        const TileBase* t = cells[a];
        if (t && t->colour >= 0 && !t->clouded) grid[static_cast<size_t>((c + 1) + (r + 1) * stride)] = t->colour;
        if (++c == width) {
            c = 0;
            ++r;
        }
    }
}

inline size_t gridIndex(int address, int width) {
    return static_cast<size_t>((address % width + 1) + (address / width + 1) * (width + 2));
}

// makesMatchAt over such a grid, at the grid entry `g`: `vMin` and `hMin` are
// the shortest vertical and horizontal lines that match.
inline bool colourGridMatchAt(const int32_t* g, int stride, int vMin, int hMin) {
    const int32_t ref = *g;
    if (ref < 0) return false;
    const bool u = g[-stride] == ref;
    const bool d = g[stride] == ref;
    const bool l = g[-1] == ref;
    const bool r = g[1] == ref;
    if (!(u || d || l || r)) return false;
    auto run = [&](int step) {
        int k = 1;
        while (g[k * step] == ref) ++k;
        return k - 1;
    };
    const int up = u ? run(-stride) : 0;
    const int down = d ? run(stride) : 0;
    const int left = l ? run(-1) : 0;
    const int right = r ? run(1) : 0;
    const int v = up + down;
    const int h = left + right;
    if (v > 0 && v + 1 >= vMin) return true;
    if (h > 0 && h + 1 >= hMin) return true;
    if (h == 0 || v == 0) return false;
    for (int dc : {-1, 1}) {
        if ((dc < 0 ? left : right) == 0) continue;
        if ((up > 0 && g[dc - stride] == ref) || (down > 0 && g[dc + stride] == ref)) return true;
    }
    return false;
}

// For every grid entry, whether colourGridMatchAt would hold there, worked
// out for the whole grid at once: an entry is in a line at least as long as
// the threshold (and two), or a corner of a 2 x 2 block of its colour.
void markColourMatches(const std::vector<int32_t>& grid, int width, int height, int vMin, int hMin,
                       std::vector<uint8_t>& mask) {
    const int stride = width + 2;
    mask.assign(grid.size(), 0);
    const int32_t* g = grid.data();
    const int hLine = std::max(2, hMin);
    const int vLine = std::max(2, vMin);
    if (hLine == 3 && vLine == 3) {
        // The usual thresholds, without a branch on the colours: a cell is
        // in a run of three or more when one of the windows of three
        // holding it is all one colour. The border never matches.
        static thread_local std::vector<uint8_t> right;  // entry equals the one to its right
        static thread_local std::vector<uint8_t> below;  // entry equals the one below it
        const size_t size = grid.size();
        right.assign(size, 0);
        below.assign(size, 0);
        uint8_t* rt = right.data();
        uint8_t* bl = below.data();
        uint8_t* mk = mask.data();
        const size_t s = static_cast<size_t>(stride);
        for (size_t a = 0; a + 1 < size; ++a) rt[a] = static_cast<uint8_t>((g[a] >= 0) & (g[a] == g[a + 1]));
        for (size_t a = 0; a + s < size; ++a) bl[a] = static_cast<uint8_t>((g[a] >= 0) & (g[a] == g[a + s]));
        for (int r = 1; r <= height; ++r) {
            for (int c = 1; c + 2 <= width; ++c) {
                const size_t a = static_cast<size_t>(c + r * stride);
                const uint8_t t = rt[a] & rt[a + 1];
                mk[a] |= t;
                mk[a + 1] |= t;
                mk[a + 2] |= t;
            }
        }
        for (int r = 1; r + 2 <= height; ++r) {
            for (int c = 1; c <= width; ++c) {
                const size_t a = static_cast<size_t>(c + r * stride);
                const uint8_t t = bl[a] & bl[a + s];
                mk[a] |= t;
                mk[a + s] |= t;
                mk[a + 2 * s] |= t;
            }
        }
        for (int r = 1; r < height; ++r) {
            for (int c = 1; c < width; ++c) {
                const size_t a = static_cast<size_t>(c + r * stride);
                const uint8_t t = rt[a] & bl[a] & rt[a + s];
                mk[a] |= t;
                mk[a + 1] |= t;
                mk[a + s] |= t;
                mk[a + s + 1] |= t;
            }
        }
        return;
    }
    for (int r = 1; r <= height; ++r) {
        for (int c = 1; c <= width;) {
            const int start = c + r * stride;
            const int32_t ref = g[start];
            int len = 1;
            while (c + len <= width && g[start + len] == ref) ++len;
            if (ref >= 0 && len >= hLine)
                for (int k = 0; k < len; ++k) mask[static_cast<size_t>(start + k)] = 1;
            c += len;
        }
    }
    for (int c = 1; c <= width; ++c) {
        for (int r = 1; r <= height;) {
            const int start = c + r * stride;
            const int32_t ref = g[start];
            int len = 1;
            while (r + len <= height && g[start + len * stride] == ref) ++len;
            if (ref >= 0 && len >= vLine)
                for (int k = 0; k < len; ++k) mask[static_cast<size_t>(start + k * stride)] = 1;
            r += len;
        }
    }
    for (int r = 1; r < height; ++r) {
        for (int c = 1; c < width; ++c) {
            const int a = c + r * stride;
            const int32_t ref = g[a];
            if (ref < 0 || g[a + 1] != ref || g[a + stride] != ref || g[a + stride + 1] != ref) continue;
            mask[static_cast<size_t>(a)] = 1;
            mask[static_cast<size_t>(a + 1)] = 1;
            mask[static_cast<size_t>(a + stride)] = 1;
            mask[static_cast<size_t>(a + stride + 1)] = 1;
        }
    }
}

// With the usual thresholds (three in a line, or a 2 x 2 block): whether
// the grid holds neither anywhere, i.e. markColourMatches would mark nothing.
// Stops at the first one found.
bool noRunOrBlock(const std::vector<int32_t>& grid, int width, int height) {
    const int stride = width + 2;
    const int32_t* g = grid.data();
    for (int r = 1; r <= height; ++r) {
        for (int c = 1; c <= width; ++c) {
            const int a = c + r * stride;
            const int32_t ref = g[a];
            if (ref < 0) continue;
            const bool right = g[a + 1] == ref;
            const bool below = g[a + stride] == ref;
            if (right && g[a + 2] == ref) return false;
            if (below && g[a + 2 * stride] == ref) return false;
            if (right && below && g[a + stride + 1] == ref) return false;
        }
    }
    return true;
}

bool usualThresholds(int vMin, int hMin) { return std::max(2, vMin) == 3 && std::max(2, hMin) == 3; }

// The colours fillColourGrid would hold (a tile's, unless clouded) into bit
// planes, and with kFree the cells whose tile swaps by its colour alone;
// false when a tile is not on its own cell or a colour has no plane.
template <bool kFree>
bool colourPlanes(const std::vector<TileBase*>& cells, int width, int height, ColourBits& bits,
                  ColourBits::Bits& freeTiles) {
    ColourBits::Bits bit = 1;
    ColourBits::Bits free = 0;
    const TileBase* const* at = cells.data();
    int a = 0;
    for (int r = 0; r < height; ++r, bit <<= 1) {
        for (int c = 0; c < width; ++c, ++a, bit <<= 1) {
            const TileBase* t = at[a];
            if (!t) continue;
            if (t->cell != a) return false;
            const int colour = t->colour;
            // One test for the usual case; no colour (< 0) is no bit.
            if (static_cast<unsigned>(colour) >= static_cast<unsigned>(ColourBits::kColours)) {
                if (colour >= 0 && !t->clouded) return false;
                continue;
            }
            if (t->clouded) continue;
            bits.add(bit, colour);
            if (kFree && t->kind == kRegular && t->matchState == 0 && !t->immovable && !t->isPowerup) free |= bit;
        }
    }
    freeTiles = free;
    return true;
}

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
    if (localTrialSwaps && a->kind == kRegular && b->kind == kRegular && a->matchState == 0 && b->matchState == 0 &&
        a->cell >= 0 && b->cell >= 0 && a->cell < cellCount() && b->cell < cellCount() &&
        trialColours.size() == static_cast<size_t>((width + 2) * (height + 2))) {
        // The board has no match: only the two swapped cells can start one,
        // and the colours alone tell.
        const int stride = width + 2;
        const int vMin = std::min(minMatch, height);
        const int hMin = std::min(minMatch, width);
        int32_t* ga = trialColours.data() + gridIndex(a->cell, width);
        int32_t* gb = trialColours.data() + gridIndex(b->cell, width);
        std::swap(*ga, *gb);
        const bool match = colourGridMatchAt(ga, stride, vMin, hMin) || colourGridMatchAt(gb, stride, vMin, hMin);
        std::swap(*ga, *gb);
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
    static thread_local ColourBits bits;
    if (readColourBits(bits)) return matchesOnPlanes(bits);
    return matchesByWalk();
}

std::vector<TileBase*> LayerGameGrid::CheckMatches(ColourBits& planes, bool& planesHeld) {
    if (!planesHeld) planesHeld = readColourBits(planes);
    return planesHeld ? matchesOnPlanes(planes) : matchesByWalk();
}

std::vector<TileBase*> LayerGameGrid::matchesOnPlanes(const ColourBits& bits) {
    // Every tile on its own cell: the walk below would ask FindNeighbors
    // for exactly the marked cells' tiles that may match, in cell order.
    // The groups are built in two reused lists; only the winner is copied.
    static thread_local std::vector<TileBase*> group;
    static thread_local std::vector<TileBase*> top;
    top.clear();
    for (ColourBits::Bits marked = bits.matched(); marked; marked &= marked - 1) {
        TileBase* t = cells[static_cast<size_t>(bits.cellOf(ColourBits::lowestBit(marked)))];
        if (t->matchState != 0 || t->immovable || t->kind != kRegular || t->clouded) continue;
        findNeighborsInto(t, -1, group);
        if (!group.empty() && group.size() >= top.size()) top.swap(group);
    }
    return std::vector<TileBase*>(top.begin(), top.end());
}

std::vector<TileBase*> LayerGameGrid::matchesByWalk() {
    std::vector<TileBase*> best;
    // FindNeighbors never changes the cells, so walking them in place is the
    // same as walking a copy. The colours tell first whether it would find
    // anything at all.
    static thread_local std::vector<int32_t> colours;
    static thread_local std::vector<uint8_t> starts;
    fillColourGrid(cells, width, height, colours);
    const int stride = width + 2;
    const int vMin = std::min(minMatch, height);
    const int hMin = std::min(minMatch, width);
    // Nothing marked and every tile on its own cell: the walk below would
    // skip every tile, so there is no match.
    if (usualThresholds(vMin, hMin) && noRunOrBlock(colours, width, height) && tilesInPlace()) return best;
    markColourMatches(colours, width, height, vMin, hMin, starts);
    const int count = static_cast<int>(cells.size());
    // Grid entry of cell i, kept as a counter alongside i.
    size_t entry = static_cast<size_t>(stride + 1);
    int column = 0;
    for (int i = 0; i < count; ++i) {
        const size_t here = entry;
        if (++column == width) {
            column = 0;
            entry += 3;
        } else {
            ++entry;
        }
        TileBase* t = cells[static_cast<size_t>(i)];
        if (!t) continue;
        // A tile on its own cell that starts nothing is done with before the
        // rest of it is read.
        if (t->cell == i && !starts[here]) continue;
        if (t->matchState != 0 || t->immovable || t->kind != kRegular || t->clouded) continue;
        const bool inPlace = t->cell >= 0 && t->cell < count && cells[static_cast<size_t>(t->cell)] == t;
        if (!(inPlace ? starts[t->cell == i ? here : gridIndex(t->cell, width)] != 0 : makesMatchAt(t))) continue;
        std::vector<TileBase*> group = FindNeighbors(t, -1);
        if (!group.empty() && group.size() >= best.size()) best.swap(group);
    }
    return best;
}

// The tile at (column, row) when it continues a match of `ref`, else null.
// Inline twin of GetGridAddressWithOffset + the colour test: the match finder
// runs it for every neighbour of every tile of every trial swap.
static inline TileBase* continuing(const std::vector<TileBase*>& cells, int width, int height, const TileBase* ref,
                                   int column, int row) {
    if (!ref || column < 0 || column >= width || row < 0 || row >= height) return nullptr;
    TileBase* b = cells[static_cast<size_t>(column + row * width)];
    if (!b || b->colour < 0 || b->colour != ref->colour || ref->clouded || b->clouded) return nullptr;
    return b;
}

bool LayerGameGrid::doesTilesMatch(int address, int dColumn, int dRow, int& out) {
    if (width <= 0 || address < 0 || address >= static_cast<int>(cells.size())) return false;
    const TileBase* a = cells[static_cast<size_t>(address)];
    TileBase* b = continuing(cells, width, height, a, address % width + dColumn, address / width + dRow);
    if (!b) return false;
    out = address + dColumn + dRow * width;
    return true;
}

std::vector<TileBase*> LayerGameGrid::FindNeighbors(TileBase* tile, int minLength) {
    std::vector<TileBase*> result;
    findNeighborsInto(tile, minLength, result);
    return result;
}

void LayerGameGrid::findNeighborsInto(TileBase* tile, int minLength, std::vector<TileBase*>& result) {
    result.clear();
    if (!tile || width <= 0 || tile->cell < 0 || tile->cell >= static_cast<int>(cells.size())) return;
    if (minLength < 0) minLength = minMatch;
    // Copies of the board's shape: the lists below grow while it is read, and
    // the compiler would read the members again after every growth.
    const int w = width;
    const int h = height;
    TileBase* const* grid = cells.data();
    const int cell = tile->cell;
    const int column = cell % w;
    const int row = cell / w;
    // Matches are measured against the tile standing on the cell; nothing
    // continues a missing, clouded or colourless one.
    const TileBase* ref = grid[cell];
    if (!ref || ref->clouded || ref->colour < 0) return;
    const int colour = ref->colour;
    auto same = [colour](const TileBase* b) { return b && !b->clouded && b->colour == colour; };
    // How far the board reaches from the cell each way: every walk below
    // stops at the edge without asking at each step.
    const int above = row;
    const int below = h - 1 - row;

    // Scratch lists, reused: a board is small and this runs very often.
    static thread_local std::vector<TileBase*> side;
    static thread_local std::vector<TileBase*> pass;
    side.clear();
    pass.clear();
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

    // The column: upwards, then downwards.
    for (int k = 1; k <= above && same(grid[cell - k * w]); ++k) {
        pass.push_back(grid[cell - k * w]);
        up = k;
    }
    for (int k = 1; k <= below && same(grid[cell + k * w]); ++k) {
        pass.push_back(grid[cell + k * w]);
        down = k;
    }
    closePass(h);

    // The row: leftwards, then rightwards; beside a column run, each tile's
    // own column above and below joins too (a square).
    for (int dir : {-1, 1}) {
        const int reach = dir < 0 ? column : w - 1 - column;
        for (int k = 1; k <= reach; ++k) {
            const int at = cell + dir * k;
            if (!same(grid[at])) break;
            pass.push_back(grid[at]);
            if (up > 0) {
                for (int j = 1; j <= above && same(grid[at - j * w]); ++j) {
                    pass.push_back(grid[at - j * w]);
                    square = true;
                }
            }
            if (down > 0) {
                for (int j = 1; j <= below && same(grid[at + j * w]); ++j) {
                    pass.push_back(grid[at + j * w]);
                    square = true;
                }
            }
        }
    }
    closePass(w);

    if (square) result.insert(result.end(), side.begin(), side.end());
    if (!result.empty()) result.push_back(tile);
}

bool LayerGameGrid::makesMatchAt(TileBase* tile) {
    if (!tile || width <= 0 || tile->cell < 0 || tile->cell >= static_cast<int>(cells.size())) return false;
    const int column = tile->cell % width;
    const int row = tile->cell / width;
    const TileBase* ref = cells[static_cast<size_t>(tile->cell)];
    auto at = [&](int dc, int dr) { return continuing(cells, width, height, ref, column + dc, row + dr) != nullptr; };
    auto run = [&](int dc, int dr, int limit) {
        int k = 1;
        while (k < limit && at(dc * k, dr * k)) ++k;
        return k - 1;
    };
    const int up = run(0, -1, height);
    const int down = run(0, 1, height);
    const int left = run(-1, 0, width);
    const int right = run(1, 0, width);
    const int v = up + down;
    const int h = left + right;
    // The same thresholds as FindNeighbors: a run joins when it and the tile
    // make a line; with one neighbour each way, a square may still form.
    if (v > 0 && v + 1 >= std::min(minMatch, height)) return true;
    if (h > 0 && h + 1 >= std::min(minMatch, width)) return true;
    if (h == 0 || v == 0) return false;
    for (int dc : {-1, 1}) {
        if ((dc < 0 ? left : right) == 0) continue;
        if ((up > 0 && at(dc, -1)) || (down > 0 && at(dc, 1))) return true;
    }
    return false;
}

void LayerGameGrid::prepareTrialColours() { fillColourGrid(cells, width, height, trialColours); }

bool LayerGameGrid::tilesInPlace() const {
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i] && cells[i]->cell != static_cast<int>(i)) return false;
    return true;
}

bool LayerGameGrid::prepareTrialColoursIfNoMatch() {
    fillColourGrid(cells, width, height, trialColours);
    // CheckMatches skips a tile on its own cell whose entry starts nothing.
    if (!tilesInPlace()) return false;
    const int vMin = std::min(minMatch, height);
    const int hMin = std::min(minMatch, width);
    if (usualThresholds(vMin, hMin)) return noRunOrBlock(trialColours, width, height);
    static thread_local std::vector<uint8_t> starts;
    markColourMatches(trialColours, width, height, vMin, hMin, starts);
    return std::none_of(starts.begin(), starts.end(), [](uint8_t m) { return m != 0; });
}

bool LayerGameGrid::readColourBits(ColourBits& bits, ColourBits::Bits* freeTiles) const {
    if (!colourBitsEnabled || !usualThresholds(std::min(minMatch, height), std::min(minMatch, width)) ||
        !ColourBits::fits(width, height) || cells.size() != static_cast<size_t>(width * height))
        return false;
    bits.reset(width, height);
    if (freeTiles) return colourPlanes<true>(cells, width, height, bits, *freeTiles);
    ColourBits::Bits unused;
    return colourPlanes<false>(cells, width, height, bits, unused);
}

bool LayerGameGrid::colourMatchAt(int address) const {
    return colourGridMatchAt(trialColours.data() + gridIndex(address, width), width + 2, std::min(minMatch, height),
                             std::min(minMatch, width));
}
