#include "game/layers/ColourBits.h"

namespace {

using Bits = ColourBits::Bits;

// The row stride known at compile time for the usual nine-column board (a
// 128-bit shift by a constant is two instructions, by a variable a branchy
// dozen); kStride 0 takes it from `runtime`.
template <int kStride>
struct Stride {
    int runtime;
    int value() const { return kStride ? kStride : runtime; }
};

// One colour's plane and its neighbours: bit x of `up` is "the cell above x
// holds the colour", of `up2` the one two above, and so on.
struct Neighbours {
    template <int kStride>
    Neighbours(Bits b, Stride<kStride> stride) : here(b) {
        const int S = stride.value();
        up = b << S;
        up2 = b << (2 * S);
        down = b >> S;
        down2 = b >> (2 * S);
        left = b << 1;
        left2 = b << 2;
        right = b >> 1;
        right2 = b >> 2;
        upLeft = b << (S + 1);
        upRight = b << (S - 1);
        downLeft = b >> (S - 1);
        downRight = b >> (S + 1);
    }

    // In a line of three, or the top-left corner of a 2 x 2 block. (Two steps
    // that way only count with the one step: the empty spare bit at each row's
    // end stops a line running into the next row.)
    Bits lineStartsOrBlocks() const {
        return here & ((right & (right2 | (down & downRight))) | (down & down2));
    }

    // Bit x: cell x would match if it held this colour, its neighbour on the
    // named side being the swap partner (which then holds another colour, so
    // takes part in nothing). A match is a line of three through x, or one
    // neighbour away from the partner plus one across it with the cell
    // between them (a 2 x 2 block).
    Bits vertical() const { return (up & (up2 | down)) | (down & down2); }
    Bits horizontal() const { return (left & (left2 | right)) | (right & right2); }
    Bits partnerLeft(Bits across) const { return across | (right & (right2 | (up & upRight) | (down & downRight))); }
    Bits partnerRight(Bits across) const { return across | (left & (left2 | (up & upLeft) | (down & downLeft))); }
    Bits partnerAbove(Bits across) const { return across | (down & (down2 | (left & downLeft) | (right & downRight))); }
    Bits partnerBelow(Bits across) const { return across | (up & (up2 | (left & upLeft) | (right & upRight))); }

    Bits here, up, up2, down, down2, left, left2, right, right2, upLeft, upRight, downLeft, downRight;
};

template <int kStride>
Bits matchedCells(const Bits* planes, Stride<kStride> stride) {
    const int S = stride.value();
    // Where lines of three and blocks start, over all colours: a shift of
    // the union marks the rest of each.
    Bits rows = 0;
    Bits columns = 0;
    Bits blocks = 0;
    for (int c = 0; c < ColourBits::kColours; ++c) {
        const Bits b = planes[c];
        if (!b) continue;
        const Bits h2 = b & (b >> 1);  // x and the cell to its right
        const Bits v2 = b & (b >> S);  // x and the cell below
        rows |= h2 & (h2 >> 1);
        columns |= v2 & (v2 >> S);
        blocks |= h2 & (h2 >> S);
    }
    return rows | (rows << 1) | (rows << 2) | columns | (columns << S) | (columns << (2 * S)) | blocks |
           (blocks << 1) | (blocks << S) | (blocks << (S + 1));
}

template <int kStride>
void allSwaps(const Bits* planes, Bits cells, Stride<kStride> stride, Bits& rightSwaps, Bits& downSwaps,
              bool& matchSomewhere) {
    const int S = stride.value();
    Bits right = 0;
    Bits down = 0;
    Bits sameRight = 0;
    Bits sameDown = 0;
    Bits matched = 0;
    for (int c = 0; c < ColourBits::kColours; ++c) {
        const Bits b = planes[c];
        if (!b) continue;
        const Neighbours n(b, stride);
        matched |= n.lineStartsOrBlocks();
        const Bits vertical = n.vertical();
        const Bits horizontal = n.horizontal();
        // Swapping p and p + 1: p's colour moves right (its partner then on
        // its left), p + 1's colour moves left; the same downwards.
        right |= (b & (n.partnerLeft(vertical) >> 1)) | (n.right & n.partnerRight(vertical));
        down |= (b & (n.partnerAbove(horizontal) >> S)) | (n.down & n.partnerBelow(horizontal));
        sameRight |= b & n.right;
        sameDown |= b & n.down;
    }
    rightSwaps = right & ~sameRight & cells & (cells >> 1);
    downSwaps = down & ~sameDown & cells & (cells >> S);
    matchSomewhere = matched != 0;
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

void ColourBits::swaps(Bits& right, Bits& down, bool& matchSomewhere) const {
    if (stride() == kNineColumnStride)
        return allSwaps(planes, cellsMask, Stride<kNineColumnStride>{0}, right, down, matchSomewhere);
    allSwaps(planes, cellsMask, Stride<0>{stride()}, right, down, matchSomewhere);
}

ColourBits::Bits ColourBits::swapsRight() const {
    Bits right, down;
    bool matchSomewhere;
    swaps(right, down, matchSomewhere);
    return right;
}

ColourBits::Bits ColourBits::swapsDown() const {
    Bits right, down;
    bool matchSomewhere;
    swaps(right, down, matchSomewhere);
    return down;
}
