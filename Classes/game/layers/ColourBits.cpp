#include "game/layers/ColourBits.h"

namespace {

using Bits = ColourBits::Bits;

// The shifts below with the row stride known at compile time for the usual
// nine-column board (a 128-bit shift by a constant is two instructions, by a
// variable a branchy dozen); kStride 0 takes it from `runtime`.
template <int kStride>
struct Stride {
    int runtime;
    int value() const { return kStride ? kStride : runtime; }
};

// Bit x of at(b, d) is bit x + d of b: "the cell d steps on holds the colour".
template <int kStride>
struct Around {
    explicit Around(Stride<kStride> s) : S(s.value()) {}
    const int S;
    Bits up(Bits b, int k = 1) const { return b << (k * S); }
    Bits down(Bits b, int k = 1) const { return b >> (k * S); }
    static Bits left(Bits b, int k = 1) { return b << k; }
    static Bits right(Bits b, int k = 1) { return b >> k; }
    Bits upLeft(Bits b) const { return b << (S + 1); }
    Bits upRight(Bits b) const { return b << (S - 1); }
    Bits downLeft(Bits b) const { return b >> (S - 1); }
    Bits downRight(Bits b) const { return b >> (S + 1); }
};

template <int kStride>
Bits matchedCells(const Bits* planes, Stride<kStride> stride) {
    const int S = stride.value();
    Bits marked = 0;
    for (int c = 0; c < ColourBits::kColours; ++c) {
        const Bits b = planes[c];
        if (!b) continue;
        const Bits h2 = b & (b >> 1);  // x and the cell to its right
        const Bits v2 = b & (b >> S);  // x and the cell below
        const Bits h3 = h2 & (h2 >> 1);
        const Bits v3 = v2 & (v2 >> S);
        const Bits block = h2 & (h2 >> S);
        marked |= h3 | (h3 << 1) | (h3 << 2);
        marked |= v3 | (v3 << S) | (v3 << (2 * S));
        marked |= block | (block << 1) | (block << S) | (block << (S + 1));
    }
    return marked;
}

// Bit x: cell x would match if it held the colour of `b`, its neighbour on
// the named side being the swap partner (which then holds the other colour,
// so it takes part in nothing). A match is a line of three through x, or one
// neighbour away from the partner plus one across, with the cell between
// them (a 2 x 2 block).
template <int kStride>
struct SwapPatterns {
    explicit SwapPatterns(Stride<kStride> s) : at(s) {}
    Around<kStride> at;

    // Partner on the left of x: lines up-down, or two to the right; blocks to
    // the right.
    Bits partnerLeft(Bits b) const {
        const Bits u = at.up(b), d = at.down(b), r = at.right(b);
        return lineAcross(u, d, at.up(b, 2), at.down(b, 2)) | (r & at.right(b, 2)) |
               (r & ((u & at.upRight(b)) | (d & at.downRight(b))));
    }
    Bits partnerRight(Bits b) const {
        const Bits u = at.up(b), d = at.down(b), l = at.left(b);
        return lineAcross(u, d, at.up(b, 2), at.down(b, 2)) | (l & at.left(b, 2)) |
               (l & ((u & at.upLeft(b)) | (d & at.downLeft(b))));
    }
    Bits partnerAbove(Bits b) const {
        const Bits l = at.left(b), r = at.right(b), d = at.down(b);
        return lineAcross(l, r, at.left(b, 2), at.right(b, 2)) | (d & at.down(b, 2)) |
               (d & ((l & at.downLeft(b)) | (r & at.downRight(b))));
    }
    Bits partnerBelow(Bits b) const {
        const Bits l = at.left(b), r = at.right(b), u = at.up(b);
        return lineAcross(l, r, at.left(b, 2), at.right(b, 2)) | (u & at.up(b, 2)) |
               (u & ((l & at.upLeft(b)) | (r & at.upRight(b))));
    }

    // A line of three through x across the partner's axis: two on one side,
    // or one on each.
    static Bits lineAcross(Bits one, Bits other, Bits twoOne, Bits twoOther) {
        return (one & twoOne) | (one & other) | (other & twoOther);
    }
};

template <int kStride>
Bits rightSwaps(const Bits* planes, Bits cells, Stride<kStride> stride) {
    const SwapPatterns<kStride> p(stride);
    Bits legal = 0;
    Bits same = 0;
    for (int c = 0; c < ColourBits::kColours; ++c) {
        const Bits b = planes[c];
        if (!b) continue;
        // The colour of p moves to p + 1 (partner on its left), the colour of
        // p + 1 moves to p (partner on its right).
        legal |= (b & (p.partnerLeft(b) >> 1)) | ((b >> 1) & p.partnerRight(b));
        same |= b & (b >> 1);
    }
    return legal & ~same & cells & (cells >> 1);
}

template <int kStride>
Bits downSwaps(const Bits* planes, Bits cells, Stride<kStride> stride) {
    const SwapPatterns<kStride> p(stride);
    const int S = stride.value();
    Bits legal = 0;
    Bits same = 0;
    for (int c = 0; c < ColourBits::kColours; ++c) {
        const Bits b = planes[c];
        if (!b) continue;
        legal |= (b & (p.partnerAbove(b) >> S)) | ((b >> S) & p.partnerBelow(b));
        same |= b & (b >> S);
    }
    return legal & ~same & cells & (cells >> S);
}

constexpr int kNineColumnStride = 10;

}  // namespace

void ColourBits::reset(int width, int height) {
    for (Bits& p : planes) p = 0;
    // Kept from the last board of this shape: a scratch value is reset for
    // every search.
    if (width == columns && height == rows) return;
    columns = width;
    rows = height;
    const Bits row = (Bits{1} << width) - 1;
    cellsMask = 0;
    for (int r = 0; r < height; ++r) cellsMask |= row << (r * stride());
}

ColourBits::Bits ColourBits::matched() const {
    if (stride() == kNineColumnStride) return matchedCells(planes, Stride<kNineColumnStride>{0});
    return matchedCells(planes, Stride<0>{stride()});
}

ColourBits::Bits ColourBits::swapsRight() const {
    if (stride() == kNineColumnStride) return rightSwaps(planes, cellsMask, Stride<kNineColumnStride>{0});
    return rightSwaps(planes, cellsMask, Stride<0>{stride()});
}

ColourBits::Bits ColourBits::swapsDown() const {
    if (stride() == kNineColumnStride) return downSwaps(planes, cellsMask, Stride<kNineColumnStride>{0});
    return downSwaps(planes, cellsMask, Stride<0>{stride()});
}
