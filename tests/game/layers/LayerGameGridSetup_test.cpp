// The board's level set-up: first fill, layout codes, intro power-ups, items,
// walls, belts, and every level of the sample data.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/model/FtueStep.h"
#include "game/model/Player.h"
#include "game/tiles/TileBlock.h"
#include "game/tiles/TileHazard.h"
#include "game/tiles/TileItem.h"
#include "game/tiles/TileRegular.h"
#include "tests/game/layers/LayerGameGridFixture.h"

namespace {

using velmora_test::BoardTest;

// Colour of a tile the colour rule looks at, -1 for none.
int colourOf(LayerGameGrid* b, int c, int r) {
    // The range check lets firstReadyMatch probe up to two cells past the edge without checks of
    // its own. Without the column test the address would wrap: on a 3 x 3 board, column 3 of row 0
    // gives address 3, which is column 0 of row 1.
    if (c < 0 || r < 0 || c >= b->width || r >= b->height) return -1;
    TileBase* t = b->GetTileFromGridAddress(c + r * b->width);
    // Colours outside 0 to 5 also count as none, so holes (7), power-ups (-20) and bare blockers
    // (-1) can't form a match.
    return t && t->colour >= 0 && t->colour <= 5 ? t->colour : -1;
}

// The first line of three or 2 x 2 square of one colour, or "" when none.
std::string firstReadyMatch(LayerGameGrid* b) {
    // Each cell is taken as the top-left end of a match and only cells to the right and below are
    // compared, so a line or square is found from its first cell and none is missed.
    for (int r = 0; r < b->height; ++r) {
        for (int c = 0; c < b->width; ++c) {
            int k = colourOf(b, c, r);
            // Cells without a colour must be skipped here, or three of them in a row would compare
            // equal as -1 and be reported as a match.
            if (k < 0) continue;
            std::ostringstream where;
            where << " at column " << c << " row " << r << " colour " << k;
            if (colourOf(b, c + 1, r) == k && colourOf(b, c + 2, r) == k) return "row of three" + where.str();
            if (colourOf(b, c, r + 1) == k && colourOf(b, c, r + 2) == k) return "column of three" + where.str();
            if (colourOf(b, c + 1, r) == k && colourOf(b, c, r + 1) == k && colourOf(b, c + 1, r + 1) == k)
                return "square" + where.str();
        }
    }
    return "";
}

// ---------------------------------------------------------------- first fill

TEST_F(BoardTest, FirstFillHasNoLineOfThreeAndNoSquareOverManySeeds) {
    // Four colour counts with 120 seeds each make 480 boards. The seed is set right before each
    // build and printed on failure, so a bad board can be built again alone.
    for (int colours = 3; colours <= 6; ++colours) {
        for (int seed = 1; seed <= 120; ++seed) {
            engine::Random::seedAll(seed);
            buildLayout(9, 9, {}, {}, {}, colours);
            ASSERT_EQ(firstReadyMatch(board), "") << colours << " colours, seed " << seed;
            std::set<int> used;
            for (TileBase* t : board->cells) used.insert(t->colour);
            // This is an upper bound only: a random fill may leave out a colour, but it must not
            // use more than the level allows.
            EXPECT_LE(static_cast<int>(used.size()), colours);
            board->removeFromParent();
        }
    }
    // With three colours or more, one should always fit. Two equal tiles to the left and two equal
    // tiles above rule out at most two colours, and a square needs the left and upper neighbours
    // to be equal, which then rules out just one.
    EXPECT_FALSE(engine::LogCapture::contains("no colour of the level fits"));
}

TEST_F(BoardTest, LayoutColourCompletingALineOrSquareIsReplacedButTheCornerKeepsIt) {
    // Codes 2..7 are colours 0..5; red is code 3 (colour 1). The other cells
    // are fixed too, so that only the rule under test can change a colour.
    struct Case {
        // The grid holds layout codes, while cells lists the addresses whose final colour is
        // checked. With kept false, the cell is the last one of its red line or square, the one
        // that must give way.
        const char* what;
        std::vector<int> grid;  // 3 x 3
        std::vector<int> cells;
        bool kept;
    };
    const Case cases[] = {
        {"column of three", {3, 2, 4, 3, 4, 2, 3, 2, 4}, {6}, false},
        {"row of three", {3, 3, 3, 2, 4, 2, 4, 2, 4}, {2}, false},
        {"square", {2, 4, 2, 4, 3, 3, 2, 3, 3}, {8}, false},
        {"square in the top-left corner", {3, 3, 2, 3, 3, 4, 2, 4, 2}, {4}, false},
        {"lines of two in the top-left corner", {3, 3, 2, 3, 2, 4, 2, 4, 2}, {0, 1, 3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Repeating each layout with twenty seeds keeps the result from hanging on one lucky draw.
        for (int seed = 1; seed <= 20; ++seed) {
            engine::Random::seedAll(seed);
            buildLayout(3, 3, c.grid);
            for (int cell : c.cells) {
                int colour = board->GetTileFromGridAddress(cell)->colour;
                if (c.kept) {
                    EXPECT_EQ(colour, 1) << "cell " << cell;
                } else {
                    EXPECT_NE(colour, 1) << "cell " << cell;
                }
            }
            // A cell that merely stops being red could still complete a match in its new colour,
            // so the whole board is searched again.
            EXPECT_EQ(firstReadyMatch(board), "");
            board->removeFromParent();
        }
    }
}

TEST_F(BoardTest, TwoColoursThatBoxACellInEndWithTheShortestLineAndALogLine) {
    // Blue (0) above twice and red (1) to the left twice: neither fits cell 8.
    buildLayout(3, 3, {2, 3, 2, 3, 2, 2, 3, 3, 1}, {}, {}, 2);
    TileBase* boxed = board->GetTileFromGridAddress(8);
    ASSERT_NE(boxed, nullptr);
    // The cell must still receive one of the level's two colours. Which of them it is stays open,
    // as both lines are equally long.
    EXPECT_TRUE(boxed->colour == 0 || boxed->colour == 1);
    EXPECT_TRUE(engine::LogCapture::contains("no colour of the level fits cell 8"));
}

// ---------------------------------------------------------------- layout codes

TEST_F(BoardTest, EachLayoutCodeBecomesItsCell) {
    // 6 x 5 cells; row by row from the top.
    std::vector<int> grid = {-1, 0,   53,  54, 55, 56,  //
                             57, 58,  203, 208, 1, 1,   //
                             1,  1,   1,   1,  1,  1,   //
                             1,  1,   1,   1,  1,  1,   //
                             1,  1,   1,   1,  1,  1};
    std::vector<int8_t> blockers(30, 0);
    for (int n = 1; n <= 10; ++n) blockers[11 + n] = static_cast<int8_t>(n);  // cells 12..21
    // Codes 102 to 104 share the blocker layer with the plain blockers and become hazard kinds 1
    // to 3, on cells 22 to 24.
    blockers[22] = 102;
    blockers[23] = 103;
    blockers[24] = 104;
    // Frost has a layer of its own, so a cell can have frost and a colour tile at once. Cells 25
    // and 26 get levels 1 and 2.
    std::vector<int8_t> frost(30, 0);
    frost[25] = 1;
    frost[26] = 2;
    setLayout(6, 5, grid, blockers, frost);
    // The layout is set and built in two steps so that this value is in place before the build;
    // the hazards below take their period of 3 from it.
    CoreLibrary::SwirlCount = 3;
    build();

    // The unbreakable blocker and the hole.
    auto* unbreakable = tileAt<TileBlock>(0);
    ASSERT_NE(unbreakable, nullptr);
    // Layout code -1 gives the same blocker kind and hit count as blocker code 8, which is checked
    // on cell 19 below.
    EXPECT_EQ(unbreakable->blockerKind, 8);
    EXPECT_EQ(unbreakable->hits, 99999);
    EXPECT_EQ(board->cellTouchNodes[0], nullptr);
    // A hole is a real tile of kind 5 and not a null entry, so code that walks the cells finds a
    // tile here too. Its colour 7 lies outside the range 0 to 5 that can match.
    TileBase* hole = board->GetTileFromGridAddress(1);
    EXPECT_EQ(hole->kind, 5);
    EXPECT_EQ(hole->colour, 7);
    EXPECT_TRUE(hole->immovable);
    EXPECT_TRUE(hole->premiumSwapLocked);
    EXPECT_EQ(board->cellTouchNodes[1], nullptr);

    // Layout power-ups: tappable, by code.
    const std::pair<int, int> powerups[] = {{2, 2}, {3, 1}, {4, 64}, {5, 4}, {6, 8}, {7, 1}};
    // Each pair is a cell and its expected power-up type. Cells 2 to 7 hold codes 53 to 58 in
    // order, and both 54 and 58 end as type 1.
    for (auto [cell, type] : powerups) {
        TileBase* t = board->GetTileFromGridAddress(cell);
        SCOPED_TRACE("cell " + std::to_string(cell));
        EXPECT_EQ(t->kind, 2);
        EXPECT_EQ(t->powerupType, type);
        EXPECT_TRUE(t->isPowerup);
        EXPECT_EQ(t->colour, -20);
    }

    // Items.
    ASSERT_NE(tileAt<TileItem>(8), nullptr);
    // Item codes count up from 202: code 203 on cell 8 is kind 1 and code 208 on cell 9 is kind 6.
    EXPECT_EQ(tileAt<TileItem>(8)->itemKind, 1);
    EXPECT_EQ(tileAt<TileItem>(8)->itemNode->getSpriteFrameName(), "Blue.png");
    EXPECT_EQ(tileAt<TileItem>(9)->itemKind, 6);
    EXPECT_EQ(tileAt<TileItem>(9)->itemNode->getSpriteFrameName(), "Purple.png");
    // The scene is told of each item once, in cell order, so a repeated or missing call would
    // change this list.
    EXPECT_EQ(scene->markedItems, (std::vector<int>{1, 6}));

    // Blockers 1..10.
    struct Blocker {
        // Either frame or file is filled in and the other is empty, since some blockers take their
        // picture from the sprite sheet and others from a file of their own. The loop below uses
        // file to choose which name to compare.
        int kind;
        int hits;
        const char* frame;
        const char* file;
    };
    const Blocker expected[10] = {
        {1, 1, "blocker_level_1.png", ""},
        {2, 2, "blocker_level_2.png", ""},
        {3, 3, "blocker_level_3.png", ""},
        {4, 4, "blocker_level_4.png", ""},
        {5, 5, "blocker_level_5.png", ""},
        {6, 1, "blocker_cage.png", ""},
        {7, 1, "blocker_leaf.png", ""},
        {8, 99999, "tile07.png", ""},
        {9, 1, "", "bg/Images_tile/UI_Blockers_RockCracked.png"},
        {10, 2, "", "bg/Images_tile/UI_Blockers_RockWhole.png"},
    };
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("blocker " + std::to_string(n));
        // Blocker n lies on cell 11 + n and its expected values at index n - 1, so blocker 6, the
        // cage, is on cell 17.
        auto* b = tileAt<TileBlock>(11 + n);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->kind, 3);
        EXPECT_EQ(b->blockerKind, expected[n - 1].kind);
        EXPECT_EQ(b->hits, expected[n - 1].hits);
        ASSERT_NE(b->blockerSprite, nullptr);
        if (*expected[n - 1].file) {
            EXPECT_EQ(b->blockerSprite->getTextureFile(), expected[n - 1].file);
        } else {
            EXPECT_EQ(b->blockerSprite->getSpriteFrameName(), expected[n - 1].frame);
        }
        EXPECT_EQ(b->immovable, n != 7);  // the leaf moves
    }
    auto* cage = tileAt<TileBlock>(17);
    // Unlike the rock on cell 12, the cage holds a coloured tile, so it needs both a valid colour
    // and the sprite that shows it.
    EXPECT_TRUE(cage->colourUnder);
    EXPECT_GE(cage->colour, 0);
    EXPECT_LE(cage->colour, 4);
    EXPECT_NE(cage->sprite, nullptr);
    EXPECT_EQ(tileAt<TileBlock>(12)->colour, -1);
    EXPECT_EQ(tileAt<TileBlock>(12)->sprite, nullptr);  // no colour under a rock

    // Hazards with their periods.
    EXPECT_TRUE(board->hasHazards);
    for (int kind = 1; kind <= 3; ++kind) {
        SCOPED_TRACE("hazard " + std::to_string(kind));
        auto* h = tileAt<TileHazard>(21 + kind);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->kind, 4);
        EXPECT_EQ(h->hazardKind, kind);
        EXPECT_EQ(h->period, 3);
        // The countdown starts at the full period, and the label shows that same number from the
        // start.
        EXPECT_EQ(h->countdown, 3);
        ASSERT_NE(h->countdownLabel, nullptr);
        EXPECT_EQ(h->countdownLabel->getString(), "3");
        EXPECT_TRUE(h->immovable);
    }

    // Frost levels.
    ASSERT_NE(board->frostTiles[25], nullptr);
    // The two frost levels draw their pictures from different places: level 1 from a texture file,
    // level 2 from a sprite frame.
    EXPECT_EQ(board->frostTiles[25]->frostLevel, 1);
    EXPECT_EQ(board->frostTiles[25]->overlaySprite->getTextureFile(), "bg/Images_tile/UI_Blockers_GlassCracked.png");
    ASSERT_NE(board->frostTiles[26], nullptr);
    EXPECT_EQ(board->frostTiles[26]->frostLevel, 2);
    EXPECT_EQ(board->frostTiles[26]->overlaySprite->getSpriteFrameName(), "reveal_frost.png");
    EXPECT_EQ(board->frostTiles[27], nullptr);
    EXPECT_EQ(board->GetTileFromGridAddress(25)->kind, 1);  // frost lies over a colour tile

    // One tile node per cell: nothing left behind under the items.
    for (int a = 0; a < 30; ++a) EXPECT_EQ(tileNodesOnCell(a), 1) << "cell " << a;
}

TEST_F(BoardTest, HazardWithAPeriodOfOneShowsNoCountdown) {
    std::vector<int8_t> blockers(9, 0);
    blockers[4] = 102;
    setLayout(3, 3, {}, blockers);
    CoreLibrary::SwirlCount = 1;
    build();
    auto* h = tileAt<TileHazard>(4);
    ASSERT_NE(h, nullptr);
    // The period follows SwirlCount here as well. With a period of 1 the number could never show
    // anything but 1, so no label is made and code that uses countdownLabel must allow for null.
    EXPECT_EQ(h->period, 1);
    EXPECT_EQ(h->countdownLabel, nullptr);
}

TEST_F(BoardTest, BackgroundCellsAlternateFromADarkTopLeft) {
    buildLayout(3, 3, {});
    // A cell is dark when column plus row is even. Cell 3 is column 0, row 1, sum 1, so light;
    // cell 4 is column 1, row 1, sum 2, so dark.
    EXPECT_EQ(board->cellTouchNodes[0]->getSpriteFrameName(), "bg_tile_dark.png");
    EXPECT_EQ(board->cellTouchNodes[1]->getSpriteFrameName(), "bg_tile_light.png");
    EXPECT_EQ(board->cellTouchNodes[3]->getSpriteFrameName(), "bg_tile_light.png");
    EXPECT_EQ(board->cellTouchNodes[4]->getSpriteFrameName(), "bg_tile_dark.png");
}

TEST_F(BoardTest, BorderPiecesFollowTheOpenSidesHighestNumberFirst) {
    buildLayout(3, 3, {1, 1, 1, 1, 0, 1, 1, 1, 1});  // a hole in the middle
    // Border pieces hang on the container and not on their cell, so they are picked out by frame
    // name prefix and by position. The children's order is kept, which makes the comparisons below
    // check the drawing order too.
    auto piecesAt = [&](int cell) {
        std::vector<std::string> frames;
        for (engine::Node* child : board->container->getChildren()) {
            auto* s = dynamic_cast<engine::Sprite*>(child);
            if (!s || s->getSpriteFrameName().rfind("border_", 0) != 0) continue;
            if (s->getPosition() == board->cellPositions[cell]) frames.push_back(s->getSpriteFrameName());
        }
        return frames;
    };
    EXPECT_EQ(piecesAt(0), (std::vector<std::string>{"border_line_left.png", "border_line_top.png",
                                                     "border_outer_T.png"}));
    // The hole gets the inner corners, all four of them, because every side of it meets a filled
    // cell.
    EXPECT_EQ(piecesAt(4), (std::vector<std::string>{"border_inner_L_rev.png", "border_inner_T_rev.png",
                                                     "border_inner_L.png", "border_inner_T.png"}));
    EXPECT_EQ(piecesAt(8), (std::vector<std::string>{"border_outer_L_rev.png"}));
    EXPECT_EQ(piecesAt(2), (std::vector<std::string>{"border_line_right.png", "border_outer_T_rev.png"}));
    EXPECT_FLOAT_EQ(board->container->getChildren().front()->getScale(), 1.1664f);
}

// ---------------------------------------------------------------- items

TEST_F(BoardTest, SuppliedAndLayoutItemCodesNameTheSameItemKind) {
    // Column 0 scripts a supplied item of kind 3 for its top cell; cell 1 has
    // the layout code of the same kind.
    setLayout(2, 2, {1, 205, 1, 1});
    // There is one supply list per column, the second one empty. The value 202 + 3 is 205, the
    // same code that the layout gives cell 1, so both routes must end at kind 3.
    CoreLibrary::cascadeTiles = {{202 + 3}, {}};
    build();
    auto* supplied = tileAt<TileItem>(0);
    auto* laidOut = tileAt<TileItem>(1);
    ASSERT_NE(supplied, nullptr);
    ASSERT_NE(laidOut, nullptr);
    EXPECT_EQ(supplied->itemKind, 3);
    EXPECT_EQ(laidOut->itemKind, 3);
    // The objective hears of each item once.
    EXPECT_EQ(scene->markedItems, (std::vector<int>{3, 3}));
    EXPECT_EQ(tileNodesOnCell(0), 1);
    EXPECT_EQ(tileNodesOnCell(1), 1);
    // The counts are indexed by kind minus one, so two items of kind 3 appear at index 2.
    EXPECT_EQ(board->getItemizedCount(), (std::vector<int>{0, 0, 2, 0, 0, 0}));
}

// ---------------------------------------------------------------- intro power-ups

TEST_F(BoardTest, IntroPowerupsLandOnDistinctCellsWithoutBlockersOrHazards) {
    std::vector<int8_t> blockers(81, 0);
    // Every third cell is taken: odd addresses get a blocker and even ones a hazard. That fills
    // columns 0, 3 and 6, 27 cells in all, and leaves 54 free.
    for (int a = 0; a < 81; a += 3) blockers[a] = a % 2 ? 1 : 102;
    for (int seed = 1; seed <= 30; ++seed) {
        engine::Random::seedAll(seed);
        scene->state->introPowerupsSelected = {1, 2, 3, 4, 5};
        setLayout(9, 9, {}, blockers);
        build();
        std::multiset<int> types;
        for (TileBase* t : board->cells) {
            if (t->kind != 2) continue;
            // The tile's address is looked up in the input layout, so a power-up that replaced a
            // blocker or hazard would be caught here.
            EXPECT_EQ(blockers[t->GetGridAddress()], 0) << "seed " << seed;
            EXPECT_TRUE(t->isPowerup);
            EXPECT_EQ(t->colour, -20);
            types.insert(t->powerupType);
        }
        // Five selected ids give six power-ups. The count also proves that the cells are distinct,
        // since a second power-up on the same cell would take the first one's place and leave only
        // five.
        ASSERT_EQ(types.size(), 6u) << "seed " << seed;  // two for id 2
        EXPECT_EQ(types.count(64), 1u);
        EXPECT_EQ(types.count(4), 1u);
        EXPECT_EQ(types.count(8), 1u);
        // Types 1 and 2 share the remaining three places. The split may be two and one or one and
        // two, depending on the seed, but neither type may be absent.
        EXPECT_EQ(types.count(1) + types.count(2), 3u);
        EXPECT_GE(types.count(2), 1u);
        EXPECT_GE(types.count(1), 1u);
        board->removeFromParent();
    }
}

TEST_F(BoardTest, IntroPowerupsWithoutFreeCellsPlaceNothingAndLog) {
    // Only cell 4 is free: the square bomb takes it, its partner and the
    // others find no cell.
    std::vector<int8_t> blockers(9, 1);
    blockers[4] = 0;
    scene->state->introPowerupsSelected = {2, 3};
    buildLayout(3, 3, {}, blockers);
    EXPECT_EQ(board->GetTileFromGridAddress(4)->powerupType, 4);
    EXPECT_TRUE(engine::LogCapture::contains("no free cell for the second intro power-up 2"));
    EXPECT_TRUE(engine::LogCapture::contains("no free cell for the intro power-up 3"));
    std::vector<int> none;
    // An empty list of candidates gives -1, so callers must check the result before they use it as
    // a cell address.
    EXPECT_EQ(board->getRandomTile(none, true), -1);
}

// ---------------------------------------------------------------- walls and belts

TEST_F(BoardTest, WallsSitBetweenTheirTwoCells) {
    buildLevel(13);
    // The sprite is stored under the first cell of each pair. In the last pair the addresses are 8
    // apart and not 1, so there the wall lies between two rows and the name right stands for the
    // lower cell.
    const std::pair<int, int> walls[] = {{19, 20}, {27, 28}, {35, 36}, {46, 54}};
    for (auto [left, right] : walls) {
        engine::Sprite* wall = board->wallSprites[left];
        ASSERT_NE(wall, nullptr) << left;
        EXPECT_EQ(wall->getTextureFile(), "bg/WallBlocker.png");
        engine::Vec2 mid = (board->cellPositions[left] + board->cellPositions[right]) * 0.5f;
        EXPECT_FLOAT_EQ(wall->getPosition().x, mid.x);
        EXPECT_FLOAT_EQ(wall->getPosition().y, mid.y);
        EXPECT_FLOAT_EQ(wall->getScale(), 0.594f);
    }
}

TEST_F(BoardTest, AnOpenBeltBecomesALoopWithAStraightEnd) {
    buildLevel(22);  // 32 -> 39, not connected
    // Levels is indexed from 0, so level 22 is entry 21. The level data gives the belt no way
    // back, yet its last cell 39 now leads to its first cell 32.
    EXPECT_EQ(CoreLibrary::Levels[21].ConveyerBeltMovement[39], 32);
    for (int cell = 32; cell <= 39; ++cell) {
        SCOPED_TRACE(cell);
        ASSERT_NE(board->beltPathSprites[cell], nullptr);
        EXPECT_EQ(board->beltPathSprites[cell]->getTextureFile(), "buttons/RotatorWaterTile.png");
        EXPECT_FLOAT_EQ(board->beltPathSprites[cell]->getRotation(), 0.f);
        EXPECT_NE(board->beltLeafSprites[cell], nullptr);  // every cell is some cell's successor
    }
    // The first piece of a belt that starts horizontally sits on the tile;
    // the others are raised by 2.
    EXPECT_FLOAT_EQ(board->beltPathSprites[32]->getPosition().y, board->cellPositions[32].y);
    EXPECT_FLOAT_EQ(board->beltPathSprites[33]->getPosition().y, board->cellPositions[33].y + 2.f);
    // Cell 31 comes just before the belt and is no cell's successor, so it gets no leaf.
    EXPECT_EQ(board->beltLeafSprites[31], nullptr);
}

TEST_F(BoardTest, AClosedBeltTurnsItsCornersTowardsItsPath) {
    buildLevel(16);  // 18 19 20 21 29 37 45 44 43 42 34 26 (-> 18), width 8
    struct Piece {
        int cell;
        const char* file;
        float rotation;
    };
    // The unturned corner joins right and top. Turned clockwise by 180 degrees it joins left and
    // bottom, as on cell 21, and by 270 degrees top and left, as on cell 45. Straight pieces lie
    // flat at 0 and upright at 90.
    const Piece pieces[] = {
        {18, "buttons/RotatorWaterTile.png", 0.f},           // start, leaving right
        {20, "buttons/RotatorWaterTile.png", 0.f},           // left to right
        {21, "buttons/RotatorWaterTile_Corner.png", 180.f},  // in from the left, out at the bottom
        {29, "buttons/RotatorWaterTile.png", 90.f},          // top to bottom
        {45, "buttons/RotatorWaterTile_Corner.png", 270.f},  // in from the top, out to the left
        {42, "buttons/RotatorWaterTile_Corner.png", 0.f},    // in from the right, out at the top
        {26, "buttons/RotatorWaterTile.png", 90.f},          // end, on to the start above
    };
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.cell);
        ASSERT_NE(board->beltPathSprites[p.cell], nullptr);
        EXPECT_EQ(board->beltPathSprites[p.cell]->getTextureFile(), p.file);
        EXPECT_FLOAT_EQ(board->beltPathSprites[p.cell]->getRotation(), p.rotation);
    }
    EXPECT_EQ(CoreLibrary::Levels[15].ConveyerBeltMovement[26], 18);
}

// ---------------------------------------------------------------- tutorial

TEST_F(BoardTest, TheTutorialKeepsItsStepsOnAReplayOnlyForTheFirstTutorialType) {
    // Only the number of steps matters in this test, so they are left at their default values.
    auto steps = [](int n) { return std::vector<FtueStep>(static_cast<size_t>(n)); };
    Player* player = GameManager::getInstance()->getPlayer();
    struct Case {
        // The inputs are type, tries, animated and the two list sizes. expectCount is the count
        // that the board stores and expectKept the length of ftueSteps after the build. They
        // differ on a replay: type 2 with three text steps stores 3 and keeps 0, so the text steps
        // are taken over and counted before the list is emptied.
        const char* what;
        int type;
        int tries;
        bool animated;
        int steps, textSteps;
        int expectCount, expectKept, expectAnimated;
    };
    const Case cases[] = {
        {"type 1 on a replay, animated", 1, 3, true, 2, 0, 2, 2, 1},
        {"type 1 on a replay, not animated", 1, 3, false, 2, 0, 2, 2, 0},
        {"type 0 on the first try", 0, 1, true, 2, 0, 2, 2, 0},
        {"type 0 on a replay", 0, 2, false, 2, 0, 2, 0, 0},
        {"type 2 takes the text steps", 2, 1, false, 2, 3, 3, 3, 0},
        {"type 2 on a replay", 2, 2, false, 2, 3, 3, 0, 0},
        {"type 2 without text steps", 2, 1, false, 2, 0, 2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setLayout(3, 3, {});
        CoreLibrary::currentLevel = 7;
        CoreLibrary::FTUEType = c.type;
        CoreLibrary::ftueSteps = steps(c.steps);
        CoreLibrary::textFtueSteps = steps(c.textSteps);
        // A path that is not empty marks the level as having an animated tutorial. Only type 1
        // shows it: the type 0 case with a path still expects 0.
        CoreLibrary::animatedFtue.filePath = c.animated ? "ftue/level7.json" : "";
        while (player->getLevelTries(7) < c.tries) player->addLevelTry(7);
        // Tries can only be added, so a player who already had more than the case asks for would
        // spoil it. This stops the test before the build in that event.
        ASSERT_EQ(player->getLevelTries(7), c.tries);
        scene->animatedFtueShown = 0;
        build();
        EXPECT_EQ(board->ftueStepCount, c.expectCount);
        EXPECT_EQ(static_cast<int>(CoreLibrary::ftueSteps.size()), c.expectKept);
        EXPECT_EQ(scene->animatedFtueShown, c.expectAnimated);
        board->removeFromParent();
        // The tries belong to the player, so each case needs a new one. The old pointer is no
        // longer valid after this call and has to be fetched again.
        GameManager::destroyInstance();
        player = GameManager::getInstance()->getPlayer();
    }
    // These settings are static and outlive the test, so the path is cleared to keep the animated
    // tutorial out of later ones.
    CoreLibrary::animatedFtue.filePath.clear();
}

// ---------------------------------------------------------------- sample data

void expectSoundBoard(LayerGameGrid* b) {
    // A failed ASSERT leaves only this helper and not the test that called it, so the caller's
    // loop goes on to the next level.
    const int n = b->width * b->height;
    ASSERT_EQ(static_cast<int>(b->cells.size()), n);
    for (int a = 0; a < n; ++a) {
        // This has to stop the check at once, as the lines below read through the pointer.
        ASSERT_NE(b->cells[a], nullptr) << "cell " << a;
        EXPECT_EQ(b->cells[a]->GetGridAddress(), a);
        EXPECT_NE(b->cells[a]->kind, 0);
    }
    EXPECT_EQ(firstReadyMatch(b), "");
    EXPECT_EQ(static_cast<int>(CoreLibrary::ChildTiles.size()), n);
    // Every cell must be marked as occupied, holes and blockers included, so the count equals the
    // full board size and not just the number of movable tiles.
    EXPECT_EQ(std::count(CoreLibrary::OccupancyMap.begin(), CoreLibrary::OccupancyMap.end(), true), n);
}

TEST_F(BoardTest, EveryLevelOfTheSampleDataBuildsABoard) {
    loadSampleLevels();
    ASSERT_GE(CoreLibrary::Levels.size(), 30u);
    for (const Level& level : CoreLibrary::Levels) {
        SCOPED_TRACE("level " + std::to_string(level.number));
        buildLevel(level.number);
        expectSoundBoard(board);
        // A second node on a cell would be a tile that was replaced during set-up but never taken
        // out of the scene. The cells array alone would not show it.
        for (int a = 0; a < board->cellCount(); ++a) EXPECT_EQ(tileNodesOnCell(a), 1) << "cell " << a;
        board->removeFromParent();
    }
}

TEST_F(BoardTest, EveryLevelBuildsHeadlessWithoutASceneInPlayAndInSimulation) {
    loadSampleLevels();
    // Tools build boards without the sprite sheets: no frame is found.
    engine::SpriteFrameCache::getInstance()->setPermissive(false);
    for (bool simulation : {false, true}) {
        // The flag is set before the level is loaded and the board built, so both steps run in the
        // mode under test.
        CoreLibrary::simulation = simulation;
        for (const Level& level : CoreLibrary::Levels) {
            SCOPED_TRACE("level " + std::to_string(level.number) + (simulation ? " in simulation" : " in play"));
            Level::loadLevel(level.number);
            // This board has no parent node to keep it alive, so the RefPtr holds it through the
            // checks and lets it go at the end of each pass.
            engine::RefPtr<LayerGameGrid> headless(LayerGameGrid::create());
            headless->InitGrid2();
            EXPECT_EQ(headless->getCurrentScene(), nullptr);
            expectSoundBoard(headless.get());
        }
    }
}

TEST_F(BoardTest, SetUpStateAfterInitGrid2) {
    buildLevel(3);
    EXPECT_EQ(board->getCurrentScene(), scene);
    EXPECT_TRUE(scene->settingsEnabled);
    // Both steps are marked as due from the start, while the level itself is not yet finished.
    EXPECT_TRUE(board->hazardStepDue);
    EXPECT_TRUE(board->conveyorStepDue);
    EXPECT_FALSE(board->levelFinished);
    // The supply has one queue per column of this level, whereas the spawn counts have a fixed
    // size of 9.
    EXPECT_EQ(board->supply.columnQueues.size(), static_cast<size_t>(board->width));
    EXPECT_EQ(board->columnSpawnCounts.size(), 9u);
    EXPECT_TRUE(engine::LogCapture::contains("Initing Level 3 with Difficulty:"));
    // The player's statistics of this run count the try.
    EXPECT_EQ(GameManager::getInstance()->getPlayer()->getLevelStats(3).counter, 1);
}

}  // namespace
