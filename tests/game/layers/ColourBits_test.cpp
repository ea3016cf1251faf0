// The colour bit planes against a plain cell-by-cell reading of the same rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Random.h"
#include "game/layers/ColourBits.h"
#include "support/EngineTest.h"

namespace {

using velmora_test::EngineTest;
using Bits = ColourBits::Bits;

// A board of colours, -1 empty, read cell by cell.
struct Board {
    int width;
    int height;
    // Row by row: column c of row r sits at c + r * width, so on a board 9 wide cell 12 is column
    // 3 of row 1.
    std::vector<int> colours;

    // Off the board reads as -1, the same as an empty cell, so matchedAt can probe past an edge
    // without checks of its own.
    int at(int c, int r) const {
        if (c < 0 || c >= width || r < 0 || r >= height) return -1;
        return colours[static_cast<size_t>(c + r * width)];
    }
    // In a line of three or a 2 x 2 block of its colour.
    bool matchedAt(int c, int r) const {
        const int k = at(c, r);
        // Without this an empty cell would equal its empty or off-board neighbours, and three of
        // them would count as a line.
        if (k < 0) return false;
        auto same = [&](int dc, int dr) { return at(c + dc, r + dr) == k; };
        // s is where a window of three starts relative to the cell: for column 4 the windows are
        // columns 2-4, 3-5 and 4-6, and likewise for rows.
        for (int s = -2; s <= 0; ++s) {
            if (same(s, 0) && same(s + 1, 0) && same(s + 2, 0)) return true;
            if (same(0, s) && same(0, s + 1) && same(0, s + 2)) return true;
        }
        // (dc, dr) is the top-left corner of each of the four 2 x 2 blocks that contain the cell.
        for (int dc = -1; dc <= 0; ++dc)
            for (int dr = -1; dr <= 0; ++dr)
                if (same(dc, dr) && same(dc + 1, dr) && same(dc, dr + 1) && same(dc + 1, dr + 1)) return true;
        return false;
    }
    // Whether swapping two neighbours of different colours puts either in a
    // line of three or a 2 x 2 block.
    bool swapMatches(int a, int b) const {
        // Swapping equal colours changes nothing, so a match that was already there must not
        // count. A colour and an empty cell do differ, so such a swap is tried.
        if (colours[static_cast<size_t>(a)] == colours[static_cast<size_t>(b)]) return false;
        Board swapped = *this;
        std::swap(swapped.colours[static_cast<size_t>(a)], swapped.colours[static_cast<size_t>(b)]);
        // Looking at the two swapped cells alone keeps a match elsewhere on the board from
        // counting for this swap.
        return swapped.matchedAt(a % width, a / width) || swapped.matchedAt(b % width, b / width);
    }
    ColourBits bits() const {
        ColourBits out;
        out.reset(width, height);
        // Empty cells add no bit to any colour.
        for (int cell = 0; cell < width * height; ++cell)
            if (colours[static_cast<size_t>(cell)] >= 0) out.add(out.bitOf(cell), colours[static_cast<size_t>(cell)]);
        return out;
    }
    std::string picture() const {
        std::string s;
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) s += at(c, r) < 0 ? '.' : static_cast<char>('0' + at(c, r));
            s += '\n';
        }
        return s;
    }
};

Board randomBoard(int width, int height, int colours, int emptyPercent) {
    Board b{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        // A filled cell takes two draws and an empty one takes one, so a change here shifts the
        // boards that follow from the same seed. With emptyPercent 0 no remainder is small enough
        // to leave a cell empty.
        const bool empty = engine::Random::lrand48() % 100 < emptyPercent;
        b.colours.push_back(empty ? -1 : static_cast<int>(engine::Random::lrand48() % colours));
    }
    return b;
}

bool has(Bits mask, Bits bit) { return (mask & bit) != 0; }

// Every cell's and every neighbour pair's answer against the reference; the
// count of differences, each reported.
int compare(const Board& b) {
    const ColourBits bits = b.bits();
    const Bits matched = bits.matched();
    const Bits right = bits.swapsRight();
    const Bits down = bits.swapsDown();
    int wrong = 0;
    // Collects the bits that belong to cells; the checks after the loop use it to find bits set
    // anywhere else.
    Bits seen = 0;
    for (int cell = 0; cell < b.width * b.height; ++cell) {
        const int c = cell % b.width;
        const int r = cell / b.width;
        const Bits bit = bits.bitOf(cell);
        seen |= bit;
        // bitOf gives a mask while cellOf takes a bit's position, so lowestBit joins the two for
        // the round trip.
        EXPECT_EQ(bits.cellOf(ColourBits::lowestBit(bit)), cell);
        if (has(matched, bit) != b.matchedAt(c, r)) {
            ++wrong;
            ADD_FAILURE() << "matched at " << cell << " of\n" << b.picture();
        }
        // In the last column cell + 1 would be the first cell of the next row, so the reference
        // says no and the plane's bit must be clear there.
        const bool rightMatch = c + 1 < b.width && b.swapMatches(cell, cell + 1);
        if (has(right, bit) != rightMatch) {
            ++wrong;
            ADD_FAILURE() << "swap right at " << cell << " of\n" << b.picture();
        }
        // In the last row cell + width would index past the end of the colours.
        const bool downMatch = r + 1 < b.height && b.swapMatches(cell, cell + b.width);
        if (has(down, bit) != downMatch) {
            ++wrong;
            ADD_FAILURE() << "swap down at " << cell << " of\n" << b.picture();
        }
    }
    EXPECT_EQ(seen, bits.board());
    EXPECT_EQ(matched & ~seen, Bits{0}) << "nothing off the board";
    EXPECT_EQ((right | down) & ~seen, Bits{0}) << "nothing off the board";
    // Counts differences in the three planes; a failed round trip or stray bit is reported by its
    // own EXPECT and does not raise this number.
    return wrong;
}

class ColourBitsTest : public EngineTest {};

TEST_F(ColourBitsTest, RandomBoardsOfEveryShapeAgreeWithTheCellByCellRules) {
    engine::Random::seedAll(24);
    int boards = 0;
    for (int width : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20, 41, 62}) {
        for (int height = 1; height <= 14; ++height) {
            if (!ColourBits::fits(width, height)) continue;
            // Few colours make many runs, blocks and matching swaps; empty
            // cells break them.
            for (int colours : {2, 3, 5, 8}) {
                for (int round = 0; round < 6; ++round) {
                    // Rounds 0 and 3 use full boards, the other four about 15 percent empty cells.
                    // ASSERT stops at the first board that differs, so one mistake does not print
                    // hundreds of boards.
                    ASSERT_EQ(compare(randomBoard(width, height, colours, round % 3 == 0 ? 0 : 15)), 0)
                        << width << " x " << height;
                    ++boards;
                }
            }
        }
    }
    // Keeps the test from passing on skipped shapes: each fitting shape adds 4 x 6 = 24 boards, so
    // more than 1000 needs at least 42 shapes.
    EXPECT_GT(boards, 1000);
}

TEST_F(ColourBitsTest, ShapesThatDoNotFit) {
    EXPECT_TRUE(ColourBits::fits(9, 12));
    EXPECT_FALSE(ColourBits::fits(9, 13));
    EXPECT_TRUE(ColourBits::fits(62, 2));
    EXPECT_FALSE(ColourBits::fits(63, 2)) << "a shift by two rows and one would leave the 128 bits";
    EXPECT_FALSE(ColourBits::fits(0, 5));
    EXPECT_FALSE(ColourBits::representable(-1));
    EXPECT_TRUE(ColourBits::representable(7));
    EXPECT_FALSE(ColourBits::representable(8));
}

TEST_F(ColourBitsTest, EdgeAndCornerSwapsOfANineByNineBoard) {
    // The pattern (c + 2r) mod 5 holds no match; each case paints a little
    // on it and names swaps that must (not) match.
    struct Case {
        const char* what;
        // Colours 6 and 7 do not occur in the pattern, whose values are 0 to 4, so painted cells
        // can match only each other.
        std::vector<std::pair<int, int>> paint;  // cell, colour
        int a, b;
        bool matches;
    };
    const std::vector<Case> cases = {
        {"top-left corner: a line along the top", {{1, 7}, {2, 7}, {9, 7}}, 0, 9, true},
        {"top-right corner: a line down the side", {{17, 7}, {26, 7}, {7, 7}}, 8, 7, true},
        {"bottom-right corner: the corner moved out of three of a block", {{70, 7}, {79, 7}, {71, 7}}, 80, 71, false},
        {"bottom-right corner: three of a block are no match", {{70, 7}, {79, 7}, {71, 6}, {62, 7}}, 71, 62, false},
        {"bottom-left corner: the fourth cell of a block comes in", {{63, 7}, {64, 7}, {72, 7}, {74, 7}}, 73, 74, true},
        {"no run over the end of a row into the next", {{7, 7}, {8, 7}, {18, 7}}, 9, 18, false},
        {"no run back over the start of a row", {{9, 7}, {10, 7}, {17, 7}}, 8, 17, false},
    };
    for (const Case& c : cases) {
        Board b{9, 9, {}};
        // Going right adds 1 and going down adds 2, modulo 5: cells 0, 1, 9 and 10 get 0, 1, 2 and
        // 3.
        for (int i = 0; i < 81; ++i) b.colours.push_back((i % 9 + 2 * (i / 9)) % 5);
        for (const auto& [cell, colour] : c.paint) b.colours[static_cast<size_t>(cell)] = colour;
        const ColourBits bits = b.bits();
        // The planes keep a swap's answer at its left or upper cell, so the pair is ordered first:
        // swapping 8 with 7 is read from swapsRight at cell 7.
        const int first = std::min(c.a, c.b);
        const bool across = std::abs(c.a - c.b) == 1;
        const Bits swaps = across ? bits.swapsRight() : bits.swapsDown();
        // The expected answer is written by hand, so an error shared by the reference and the
        // planes still shows.
        EXPECT_EQ(b.swapMatches(c.a, c.b), c.matches) << c.what << ": the reference itself";
        EXPECT_EQ(has(swaps, bits.bitOf(first)), c.matches) << c.what << "\n" << b.picture();
        EXPECT_EQ(compare(b), 0) << c.what;
    }
}

}  // namespace
