// Move legality and the match finder.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/base/Random.h"

#include "game/layers/ColourBits.h"
#include "game/layers/TileLists.h"
#include "game/model/WallPosition.h"
#include "tests/game/layers/PlayBoardFixture.h"

namespace {

using velmora_test::PlayBoardTest;

TEST_F(PlayBoardTest, MoveLegalityTable) {
    // Row 2 reads 0 0 1 1 3 and cell 17 holds a 0: moving it up to cell 12
    // makes 0 0 0; a wall stands between cells 12 and 13.
    struct Case {
        const char* what;
        int a, b;
        std::function<void()> prepare;
        bool legal;
        bool combo;
    };
    const std::vector<Case> cases = {
        {"a swap that makes a line", 17, 12, [] {}, true, false},
        {"same colour", 10, 11, [] {}, false, false},
        {"no line forms", 0, 1, [] {}, false, false},
        {"wall between the cells", 12, 13, [this] { setColour(13, 0); }, false, false},
        {"wall the other way round", 13, 12, [this] { setColour(13, 0); }, false, false},
        {"two power-ups", 0, 1, [this] { powerup(0, 1); powerup(1, 4); }, true, true},
        {"colour power-up with a regular tile, no line", 0, 1, [this] { powerup(0, 8); }, true, false},
        {"regular tile with a colour power-up", 1, 0, [this] { powerup(0, 8); }, true, false},
        {"colour power-up with a blocker", 0, 1, [this] { powerup(0, 8); at(1)->kind = 3; }, false, false},
        {"blocker with a colour power-up", 1, 0, [this] { powerup(0, 8); at(1)->kind = 3; }, false, false},
        {"colour power-up with an item", 0, 1, [this] { powerup(0, 8); at(1)->kind = 7; }, false, false},
        {"line power-up with a blocker", 0, 1, [this] { powerup(0, 2); at(1)->kind = 3; }, true, false},
        {"clouded tile", 17, 12, [this] { at(12)->clouded = true; }, false, false},
        {"immovable tile", 17, 12, [this] { at(17)->immovable = true; }, false, false},
        {"a tile with itself", 17, 17, [] {}, false, false},
        {"missing tile", 17, -1, [] {}, false, false},
    };
    for (const Case& c : cases) {
        buildPlain(5, 5, 2, {{12, 13}});
        paint({".....", ".....", "00.1.", "..0..", "....."});
        c.prepare();
        board->comboSwap = false;
        EXPECT_EQ(board->IsMoveLegal(at(c.a), at(c.b), true), c.legal) << c.what;
        EXPECT_EQ(board->comboSwap, c.combo) << c.what;
        EXPECT_EQ(at(17)->cell, 17) << c.what << ": the trial swap is undone";
    }
}

TEST_F(PlayBoardTest, NonNeighboursAndWallsRefuseTheSecondTile) {
    buildPlain(5, 5, 2, {{12, 13}});
    paint({".....", ".....", "00.10", "..0..", "....."});
    swap(17, 11);  // diagonal
    EXPECT_FALSE(board->turnInProgress);
    EXPECT_EQ(board->selectedTile, at(17));
    board->selectedTile = nullptr;
    setColour(13, 0);
    swap(13, 12);  // across the wall
    EXPECT_FALSE(board->turnInProgress);
    EXPECT_EQ(at(13)->colour, 0);
}

TEST_F(PlayBoardTest, MatchFinderShapes) {
    buildPlain(5, 5);
    paint({"11...", "11...", ".....", ".....", "....."});
    std::vector<TileBase*> square = board->CheckMatches();
    EXPECT_EQ(square.size(), 4u) << "a 2 x 2 square is a match of four";

    buildPlain(5, 5);
    paint({"11...", ".....", ".....", ".....", "....."});
    EXPECT_TRUE(board->CheckMatches().empty()) << "a line of two is no match";

    buildPlain(5, 5);
    paint({"111..", ".....", ".....", ".....", "..111"});
    std::vector<TileBase*> tie = board->CheckMatches();
    ASSERT_EQ(tie.size(), 3u);
    for (TileBase* t : tie) EXPECT_GE(t->cell, 22) << "on a tie the group found from the later cell wins";

    buildPlain(5, 5);
    paint({"20134", "21340", "22201", "03413", "14034"});
    EXPECT_EQ(board->CheckMatches().size(), 5u) << "both lines of an L";
}

TEST_F(PlayBoardTest, TwoRowBoardMatchesAVerticalPair) {
    buildPlain(4, 2);
    paint({"1...", "1..."});
    std::vector<TileBase*> pair = board->CheckMatches();
    ASSERT_EQ(pair.size(), 2u);
    // The match step scores a pair without touching a missing tile.
    EXPECT_EQ(board->ExecuteMatch(false), 1);
    EXPECT_EQ(board->victimTiles.size(), 2u);
}

TEST_F(PlayBoardTest, SegregatesAnLIntoRowAndColumnSharingTheCorner) {
    buildPlain(5, 5);
    paint({"20134", "21340", "22201", "03413", "14034"});
    std::vector<TileBase*> group = board->CheckMatches();
    std::vector<TileBase*> row;
    std::vector<TileBase*> column;
    TileLists::segregateHorVer(group, board->width, row, column);
    ASSERT_EQ(row.size(), 3u);
    ASSERT_EQ(column.size(), 3u);
    EXPECT_EQ(TileLists::findIntersection(row, column), at(10));
    EXPECT_EQ(column.front(), at(10)) << "the column part runs from its lowest tile up";
}

TEST_F(PlayBoardTest, TrialSwapSummaryAndPowerupWeight) {
    buildPlain(5, 5);
    // Column 2 reads 2 0 0 3 0 and cell 18 holds a 0: swapping 18 with 17
    // makes a vertical four on rows 1 to 4.
    paint({".....", "..0..", "..0..", "...0.", "..0.."});
    at(7)->hasSparkle = true;
    board->AddFrosting(12, 1);
    at(6)->kind = 4;   // a hazard beside the group
    at(13)->kind = 3;  // a blocker beside it
    const std::vector<TileBase*> before = board->cells;
    MoveMetaInfo info = board->getMovesMetaInfo(at(18), at(17));
    EXPECT_EQ(board->cells, before) << "the trial swap is undone";
    EXPECT_TRUE(info.makesPowerup);
    EXPECT_EQ(info.sparkleTiles, 1);
    EXPECT_EQ(info.frostedCells, 1);
    EXPECT_EQ(info.hazardsHit, 1);
    EXPECT_EQ(info.blockersHit, 1);
    EXPECT_EQ(info.objectiveWeight, 0) << "no objective on this board";

    MoveMetaInfo none = board->getMovesMetaInfo(at(0), nullptr);
    EXPECT_FALSE(none.makesPowerup);
    EXPECT_EQ(none.blockersHit + none.hazardsHit + none.sparkleTiles, 0);

    EXPECT_EQ(board->getPowerupWeight(at(0)), 0) << "a regular tile";
    TileBase* row = powerup(11, 1);  // its row holds the blocker on 13
    EXPECT_EQ(board->getPowerupWeight(row), 1);
}

// A board of the test's painting with a sprinkling of everything the bit
// planes leave to the general path: power-ups, blockers, clouds, fixed
// tiles, matched tiles, empty cells, walls; now and then a colour without a
// plane or a tile off its own cell, which turn the fast paths off.
class ColourBitsBoardTest : public PlayBoardTest {
protected:
    int draw(int n) { return static_cast<int>(engine::Random::lrand48() % n); }

    // With `settled`, each cell draws again (a few times) until it closes no
    // line of three or block with the cells before it, as on a settled board.
    void paintRandom(int colours, int oddPercent, bool settled) {
        const int n = board->cellCount();
        const int w = board->width;
        auto colourAt = [&](int a) { return at(a)->colour; };
        auto closesMatch = [&](int a, int k) {
            const int c = a % w;
            const bool left = c >= 1 && colourAt(a - 1) == k;
            const bool up = a >= w && colourAt(a - w) == k;
            return (left && c >= 2 && colourAt(a - 2) == k) || (up && a >= 2 * w && colourAt(a - 2 * w) == k) ||
                   (left && up && colourAt(a - w - 1) == k);
        };
        for (int a = 0; a < n; ++a) {
            int k = draw(colours);
            for (int tries = 0; settled && tries < 20 && closesMatch(a, k); ++tries) k = draw(colours);
            setColour(a, k);
        }
        for (int a = 0; a < n; ++a) {
            if (draw(100) >= oddPercent) continue;
            TileBase* t = at(a);
            switch (draw(9)) {
                case 0: powerup(a, std::vector<int>{1, 2, 4, 8, 64}[static_cast<size_t>(draw(5))]); break;
                case 1: t->kind = 3; break;
                case 2: t->clouded = true; break;
                case 3: t->immovable = true; break;
                case 4: t->matchState = 2; break;
                case 5: t->colour = -1; break;
                case 6: board->cells[static_cast<size_t>(a)] = nullptr; break;
                case 7: t->colour = 6 + draw(2); break;  // the reserve colours
                default: t->kind = 7; break;             // an item
            }
        }
        if (TileBase* t = draw(12) == 0 ? at(draw(n)) : nullptr) t->colour = 9;
        if (draw(12) == 0) {
            const int a = draw(n);
            const int b = draw(n);
            std::swap(board->cells[static_cast<size_t>(a)], board->cells[static_cast<size_t>(b)]);
        }
    }

    std::vector<WallPosition> randomWalls(int width, int height) {
        std::vector<WallPosition> walls;
        for (int k = draw(4); k > 0; --k) {
            const int a = draw(width * height);
            const bool across = a % width + 1 < width && draw(2) == 0;
            if (!across && a + width >= width * height) continue;
            WallPosition w;
            w.left = a;
            w.right = across ? a + 1 : a + width;
            walls.push_back(w);
        }
        return walls;
    }

    static std::vector<std::tuple<int, int, int, int>> key(const std::vector<Move>& moves) {
        std::vector<std::tuple<int, int, int, int>> out;
        for (const Move& m : moves) out.emplace_back(m.fromCell, m.fromType, m.toCell, m.toType);
        return out;
    }
};

TEST_F(ColourBitsBoardTest, FastPathsGiveTheGeneralPathsAnswersInTheSameOrder) {
    struct Shape {
        int width, height;
    };
    // 9 x 13 does not fit the planes; 3 x 3 is the smallest usual board.
    const std::vector<Shape> shapes = {{9, 9}, {9, 12}, {5, 5}, {3, 3}, {4, 7}, {7, 4}, {9, 13}};
    int fastSearches = 0;
    int matchesFound = 0;
    struct Answers {
        std::vector<int> match;  // where the group's tiles stand
        bool stuck;
        std::vector<Move> moves;
    };
    auto answers = [&](bool fast) {
        board->colourBitsEnabled = fast;
        Answers out;
        for (TileBase* t : board->CheckMatches())
            out.match.push_back(static_cast<int>(std::find(board->cells.begin(), board->cells.end(), t) -
                                                 board->cells.begin()));
        out.stuck = board->IsUnwinnable2();
        out.moves = board->legalMoves;
        return out;
    };
    for (int seed = 1; seed <= 400; ++seed) {
        engine::Random::seedAll(static_cast<uint32_t>(seed));
        const Shape shape = shapes[static_cast<size_t>(seed) % shapes.size()];
        buildPlain(shape.width, shape.height, 2, randomWalls(shape.width, shape.height));
        // Many colours and few odd tiles leave boards without a match, where
        // the search's fast path runs; few colours make many matches.
        paintRandom(seed % 4 < 2 ? 6 : 3, seed % 3 == 0 ? 20 : 4, seed % 2 == 0);
        // The general path's trial swaps may move tiles that are off their
        // cells: each path starts from the same cells.
        const std::vector<TileBase*> cells = board->cells;
        std::vector<int> named;
        for (TileBase* t : cells) named.push_back(t ? t->cell : -1);
        const Answers general = answers(false);
        board->cells = cells;
        for (size_t a = 0; a < cells.size(); ++a)
            if (cells[a]) cells[a]->cell = named[a];
        board->colourBitsEnabled = true;
        ColourBits bits;
        if (board->readColourBits(bits) && !bits.matched()) ++fastSearches;
        const Answers fast = answers(true);
        EXPECT_EQ(fast.match, general.match) << "seed " << seed;
        EXPECT_EQ(fast.stuck, general.stuck) << "seed " << seed;
        EXPECT_EQ(key(fast.moves), key(general.moves)) << "seed " << seed;
        if (!fast.match.empty()) ++matchesFound;
        board->removeFromParent();
    }
    EXPECT_GT(fastSearches, 60) << "the search's fast path ran";
    EXPECT_GT(matchesFound, 60) << "the match finder's fast path found matches";
}

// The legal moves as the rules state them, read plainly from a copy of the
// board: every tile in cell order, a tap for a power-up other than the
// colour one unless it is clouded, else each swap with the tile above,
// below, left and right that the move check allows; the move check with its
// walls, clouds, fixed tiles and power-up pairings, and for two plain tiles
// a trial swap after which the match finder (every free regular tile's
// vertical and horizontal passes, with the square walks) finds a group.
class LegalMoveRules {
public:
    struct Cell {
        bool tile = false;
        int kind = 0;
        int colour = -1;
        int powerupType = -1;
        bool isPowerup = false;
        bool clouded = false;
        bool immovable = false;
        int matchState = 0;
    };

    LegalMoveRules(const LayerGameGrid& board, std::vector<WallPosition> walls)
        : width(board.width), height(board.height), walls(std::move(walls)) {
        for (const TileBase* t : board.cells) {
            Cell c;
            if (t) {
                c.tile = true;
                c.kind = t->kind;
                c.colour = t->colour;
                c.powerupType = t->powerupType;
                c.isPowerup = t->isPowerup;
                c.clouded = t->clouded;
                c.immovable = t->immovable;
                c.matchState = t->matchState;
            }
            cells.push_back(c);
        }
    }

    std::vector<Move> legalMoves() const {
        std::vector<Move> out;
        const int sides[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};  // above, below, left, right
        for (int a = 0; a < width * height; ++a) {
            const Cell& t = cells[static_cast<size_t>(a)];
            if (!t.tile) continue;
            if (t.isPowerup && t.powerupType != 8) {
                if (!t.clouded) out.push_back({a, t.powerupType, -1, 0});
                continue;
            }
            for (const auto& side : sides) {
                const int c = a % width + side[0];
                const int r = a / width + side[1];
                if (c < 0 || c >= width || r < 0 || r >= height) continue;
                const int n = c + r * width;
                if (moveLegal(a, n)) out.push_back({a, t.powerupType, n, cells[static_cast<size_t>(n)].powerupType});
            }
        }
        return out;
    }

private:
    const Cell& at(int c, int r) const { return cells[static_cast<size_t>(c + r * width)]; }

    // The cell that far from (c, r) holds the same colour, neither clouded.
    bool continues(int c, int r, int dc, int dr) const {
        if (c + dc < 0 || c + dc >= width || r + dr < 0 || r + dr >= height) return false;
        const Cell& a = at(c, r);
        const Cell& b = at(c + dc, r + dr);
        return b.tile && b.colour >= 0 && b.colour == a.colour && !a.clouded && !b.clouded;
    }

    // Whether the match finder's group for the tile on (c, r) is not empty.
    bool findsGroup(int c, int r) const {
        int group = 0;
        int side = 0;
        int up = 0;
        int down = 0;
        bool square = false;
        int pass = 0;
        for (int dir : {-1, 1})
            for (int k = 1; k < height && continues(c, r, 0, dir * k); ++k) {
                ++pass;
                (dir < 0 ? up : down) = k;
            }
        if (pass == 1) {
            ++side;
        } else if (pass + 1 >= std::min(3, height)) {
            group += pass;
        }
        pass = 0;
        for (int dir : {-1, 1})
            for (int k = 1; k < width && continues(c, r, dir * k, 0); ++k) {
                ++pass;
                for (int j = 1; up > 0 && continues(c, r, dir * k, -j); ++j, square = true) ++pass;
                for (int j = 1; down > 0 && continues(c, r, dir * k, j); ++j, square = true) ++pass;
            }
        if (pass == 1) {
            ++side;
        } else if (pass + 1 >= std::min(3, width)) {
            group += pass;
        }
        if (square) group += side;
        return group > 0;
    }

    bool anyMatch() const {
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c) {
                const Cell& t = at(c, r);
                if (t.tile && t.matchState == 0 && !t.immovable && t.kind == 1 && !t.clouded && findsGroup(c, r))
                    return true;
            }
        return false;
    }

    bool moveLegal(int a, int b) const {
        for (const WallPosition& w : walls)
            if ((w.left == a && w.right == b) || (w.left == b && w.right == a)) return false;
        const Cell& x = cells[static_cast<size_t>(a)];
        const Cell& y = cells[static_cast<size_t>(b)];
        if (!x.tile || !y.tile || x.clouded || y.clouded || a == b || x.immovable || y.immovable) return false;
        if (x.kind == 2) return y.kind == 2 || !(x.powerupType == 8 && y.kind != 1);
        if (y.kind == 2) return !(y.powerupType == 8 && x.kind != 1);
        if (x.colour == y.colour) return false;
        LegalMoveRules swapped = *this;
        std::swap(swapped.cells[static_cast<size_t>(a)], swapped.cells[static_cast<size_t>(b)]);
        return swapped.anyMatch();
    }

    int width;
    int height;
    std::vector<WallPosition> walls;
    std::vector<Cell> cells;
};

// Random boards (seeded) with power-ups of every kind, blockers with and
// without a colour under them, hazards, items, clouds, fixed tiles, empty
// cells and walls, settled or with matches standing: the board's search
// gives the rules' moves, in the same order.
TEST_F(ColourBitsBoardTest, LegalMovesFollowTheRulesOnRandomBoards) {
    struct Shape {
        int width, height;
    };
    const std::vector<Shape> shapes = {{9, 9}, {9, 12}, {7, 7}, {5, 5}, {3, 3}, {4, 7}, {7, 4}, {6, 8}};
    int taps = 0;
    int colourPairings = 0;
    int stuck = 0;
    int compared = 0;
    for (int seed = 1; seed <= 600; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random::seedAll(static_cast<uint32_t>(seed));
        const Shape shape = shapes[static_cast<size_t>(seed) % shapes.size()];
        const std::vector<WallPosition> walls = randomWalls(shape.width, shape.height);
        buildPlain(shape.width, shape.height, 2, walls);
        const int n = board->cellCount();
        const bool settled = seed % 3 != 0;
        for (int a = 0; a < n; ++a) {
            int k = draw(seed % 4 == 0 ? 3 : 5);
            // A settled board: no line of three or block closed by this cell.
            for (int tries = 0; settled && tries < 20; ++tries) {
                const int c = a % shape.width;
                auto colourAt = [this](int cell) { return at(cell)->colour; };
                const bool left = c >= 1 && colourAt(a - 1) == k;
                const bool up = a >= shape.width && colourAt(a - shape.width) == k;
                if (!((left && c >= 2 && colourAt(a - 2) == k) ||
                      (up && a >= 2 * shape.width && colourAt(a - 2 * shape.width) == k) ||
                      (left && up && colourAt(a - shape.width - 1) == k)))
                    break;
                k = draw(5);
            }
            setColour(a, k);
        }
        const int oddPercent = seed % 5 == 0 ? 35 : 12;
        for (int a = 0; a < n; ++a) {
            if (draw(100) >= oddPercent) continue;
            TileBase* t = at(a);
            switch (draw(8)) {
                case 0:
                case 1: {
                    powerup(a, std::vector<int>{1, 2, 4, 8, 64, 5, 6}[static_cast<size_t>(draw(7))]);
                    if (draw(4) == 0) t->clouded = true;
                    break;
                }
                case 2:  // a blocker, with its colour under it or none
                    t->kind = 3;
                    if (draw(2) == 0) t->colour = -1;
                    break;
                case 3: t->clouded = true; break;
                case 4: t->immovable = true; break;
                case 5:  // an item or a hazard
                    t->kind = draw(2) == 0 ? 7 : 4;
                    t->colour = -1;
                    break;
                case 6: board->cells[static_cast<size_t>(a)] = nullptr; break;
                default: t->matchState = 2; break;
            }
        }
        const std::vector<Move> rules = LegalMoveRules(*board, walls).legalMoves();
        const std::vector<TileBase*> cells = board->cells;
        EXPECT_EQ(board->IsUnwinnable2(), rules.empty());
        EXPECT_EQ(key(board->legalMoves), key(rules));
        EXPECT_EQ(board->cells, cells) << "the search leaves every tile where it was";
        ++compared;
        for (const Move& m : rules) {
            taps += m.toCell < 0;
            colourPairings += m.fromType == 8 && m.toCell >= 0;
        }
        stuck += rules.empty();
        board->removeFromParent();
    }
    EXPECT_EQ(compared, 600);
    EXPECT_GT(taps, 500) << "power-up taps were on the boards";
    EXPECT_GT(colourPairings, 50) << "colour power-ups paired with their neighbours";
    EXPECT_GT(stuck, 0) << "some boards had no move at all";
}

TEST_F(ColourBitsBoardTest, ASummaryInTheBoardsScopeEqualsTheWholeSummary) {
    // The scope lets a summary skip what the board cannot give it; what it
    // answers must not change.
    auto fields = [](const MoveMetaInfo& i) {
        return std::make_tuple(i.makesPowerup, i.makesMatch, i.sparkleTiles, i.frostedCells, i.blockersHit,
                               i.hazardsHit, i.objectiveWeight);
    };
    int narrowed = 0;
    int counted = 0;
    int sharedScopes = 0;
    for (int seed = 1; seed <= 120; ++seed) {
        engine::Random::seedAll(static_cast<uint32_t>(seed));
        buildPlain(seed % 2 ? 9 : 6, 7);
        paintRandom(4, seed % 3 == 0 ? 12 : 0, true);
        const int n = board->cellCount();
        // Now and then a butterfly, a frosted cell or a hazard.
        TileBase* sparkle = seed % 4 == 1 ? at(draw(n)) : nullptr;
        if (sparkle) sparkle->hasSparkle = true;
        if (seed % 5 == 2) board->AddFrosting(draw(n), 1);
        TileBase* hazard = seed % 6 == 3 ? at(draw(n)) : nullptr;
        if (hazard) hazard->kind = 4;
        board->IsUnwinnable2();
        if (!board->getMovesMetaScope().sparkleOrFrost || !board->getMovesMetaScope().blockersOrHazards) ++narrowed;
        // A trial swap of a tile off its cell leaves it on its cell: each
        // summary starts from the same cells.
        const std::vector<TileBase*> cells = board->cells;
        std::vector<int> named;
        for (TileBase* t : cells) named.push_back(t ? t->cell : -1);
        auto restore = [&] {
            board->cells = cells;
            for (size_t i = 0; i < cells.size(); ++i)
                if (cells[i]) cells[i]->cell = named[i];
        };
        std::vector<MoveMetaInfo> answers;
        for (const Move& m : std::vector<Move>(board->legalMoves)) {
            if (m.toCell < 0) continue;
            restore();
            TileBase* a = at(m.fromCell);
            TileBase* b = at(m.toCell);
            const MoveMetaScope scope = board->getMovesMetaScope();
            const MoveMetaInfo scoped = board->getMovesMetaInfo(a, b, scope);
            restore();
            const MoveMetaInfo whole = board->getMovesMetaInfo(a, b);
            EXPECT_EQ(fields(scoped), fields(whole)) << "seed " << seed << " swap " << m.fromCell << "-" << m.toCell;
            if (whole.sparkleTiles + whole.frostedCells + whole.blockersHit + whole.hazardsHit > 0) ++counted;
            answers.push_back(whole);
        }
        // With every tile on its cell, one scope serves a whole move choice:
        // each trial swap is undone.
        restore();
        bool inPlace = true;
        for (size_t i = 0; i < cells.size(); ++i) inPlace = inPlace && (!cells[i] || named[i] == static_cast<int>(i));
        if (inPlace) {
            const MoveMetaScope shared = board->getMovesMetaScope();
            size_t k = 0;
            for (const Move& m : std::vector<Move>(board->legalMoves)) {
                if (m.toCell < 0) continue;
                EXPECT_EQ(fields(board->getMovesMetaInfo(at(m.fromCell), at(m.toCell), shared)), fields(answers[k++]))
                    << "seed " << seed << " swap " << m.fromCell << "-" << m.toCell << " in one scope";
            }
            ++sharedScopes;
        }
        board->removeFromParent();
    }
    EXPECT_GT(narrowed, 20) << "boards where the scope skips something";
    EXPECT_GT(counted, 20) << "summaries that count something";
    EXPECT_GT(sharedScopes, 60) << "boards summarised in one scope";
}

}  // namespace
