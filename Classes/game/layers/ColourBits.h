#pragma once

#include <cstdint>

// A board's colours as one bit per cell for each colour, so that the usual
// match rules (a line of three, or a 2 x 2 block of one colour) are answered
// for every cell at once with shifts and ANDs instead of a walk per cell.
//
// Cell (c, r) is bit c + r x (width + 1): the spare bit at the end of each
// row stays empty, so a shift by one never carries a cell into the next row.
// A board fits when (width + 1) x height <= 128 (9 x 12 does).
class ColourBits {
public:
    __extension__ typedef unsigned __int128 Bits;
    static constexpr int kColours = 8;  // the six colours and the two reserve ones

    // Also narrow enough that the widest shift, two rows and a column, stays
    // inside the 128 bits.
    static bool fits(int width, int height) {
        return width >= 1 && width <= 62 && height >= 1 && (width + 1) * height <= 128;
    }
    static bool representable(int colour) { return colour >= 0 && colour < kColours; }
    static int lowestBit(Bits b) {
        const uint64_t low = static_cast<uint64_t>(b);
        return low ? __builtin_ctzll(low) : 64 + __builtin_ctzll(static_cast<uint64_t>(b >> 64));
    }

    // An empty board of that shape, which must fit.
    void reset(int width, int height);
    // Puts a representable colour on the cell at that bit.
    void add(Bits bit, int colour) { planes[colour] |= bit; }

    int width() const { return columns; }
    int stride() const { return columns + 1; }
    Bits bitOf(int cell) const { return Bits{1} << (cell % columns + cell / columns * stride()); }
    int cellOf(int bit) const { return bit / stride() * columns + bit % stride(); }
    // Every cell of the board.
    Bits board() const { return cellsMask; }
    Bits colour(int c) const { return planes[c]; }

    // The cells in a line of three or more of one colour, or in a 2 x 2 block
    // of one colour.
    Bits matched() const;
    // Bit of cell p: the two cells p and p + 1 (swapsRight) or p and the cell
    // below (swapsDown) hold different colours, and after swapping them either
    // one would be in a line of three or a corner of a 2 x 2 block of its
    // colour. Empty cells never match.
    Bits swapsRight() const;
    Bits swapsDown() const;
    // Both at once, and whether matched() would mark anything (cheaper than
    // asking it).
    void swaps(Bits& right, Bits& down, bool& matchSomewhere) const;

private:
    Bits planes[kColours] = {};
    Bits cellsMask = 0;
    int columns = 0;
    int rows = 0;
};
