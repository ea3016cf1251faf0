// Power-up shapes, explosion lists and detonation passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/layers/TileLists.h"
#include "tests/game/layers/PlayBoardFixture.h"

namespace {

using velmora_test::PlayBoardTest;

// Turns a tile list into the set of cell numbers its tiles name, so comparisons ignore order and a
// tile listed twice counts once. Every pointer is dereferenced, so the list must hold no null.
std::set<int> cellsOf(const std::vector<TileBase*>& tiles) {
    std::set<int> out;
    for (TileBase* t : tiles) out.insert(t->cell);
    return out;
}

// Builds a cell set from spans whose two ends are both included. The step applies to all the
// spans: {{2, 22}} with step 5 gives 2, 7, 12, 17, 22, which is column 2 of a board five wide. The
// step must be positive or the loop does not end.
std::set<int> range(std::initializer_list<std::pair<int, int>> spans, int step = 1) {
    std::set<int> out;
    for (auto [from, to] : spans)
        for (int c = from; c <= to; c += step) out.insert(c);
    return out;
}

class PowerupTest : public PlayBoardTest {
protected:
    // The flag is set after the fixture's own set-up, so every test here starts with it on
    // whatever that set-up leaves there.
    void SetUp() override {
        PlayBoardTest::SetUp();
        CoreLibrary::simulation = true;
    }
};

TEST_F(PowerupTest, ShapesMakeTheirPowerups) {
    struct Case {
        const char* what;
        std::vector<const char*> rows;
        int partner;  // cell of the moved tile in the match, -1 for a cascade
        int level;
        int type;     // 0: no power-up
        // The cell that must hold the new power-up; not read when type is 0.
        int cell;
    };
    // A vertical four makes type 1, whose explosion list is a row, and a horizontal four makes
    // type 2, whose list is a column: the line power-up clears across the line that made it. The
    // partner takes the power-up when it is in the group; without one the shape decides: the
    // middle of a five, the crossing of an L or T, else the last cell. The horizontal four covers
    // cells 5 to 8, so it lands on 8.
    const std::vector<Case> cases = {
        {"vertical four on the moved tile", {"2....", "2....", "2....", "2....", "....."}, 5, 2, 1, 5},
        {"horizontal four in a cascade, on the last cell", {".....", "4444.", ".....", ".....", "....."}, -1, 2, 2, 8},
        {"L of three and three on the corner", {"20134", "21340", "22201", "03413", "14034"}, -1, 2, 4, 10},
        {"2 x 2 square in a cascade, bottom right", {"11...", "11...", ".....", ".....", "....."}, -1, 2, 64, 6},
        {"five in a row in a cascade, on its middle", {".....", ".....", "00000", ".....", "....."}, -1, 2, 8, 12},
        {"five in a row on level 1", {".....", ".....", "00000", ".....", "....."}, -1, 1, 0, -1},
        {"vertical four in a cascade, on the last cell", {"2....", "2....", "2....", "2....", "....."}, -1, 2, 1, 15},
        {"T on its crossing", {"000..", ".0...", ".0...", ".....", "....."}, -1, 2, 4, 1},
        {"T on the moved tile", {"000..", ".0...", ".0...", ".....", "....."}, 11, 2, 4, 11},
        {"square with an extra tile, on the last cell", {"33...", "33...", "3....", ".....", "....."}, -1, 2, 64, 10},
        {"five in a column in a cascade, on its middle", {"0....", "0....", "0....", "0....", "0...."}, -1, 2, 8, 10},
        {"five in a row on the moved tile", {".....", ".....", "00000", ".....", "....."}, 14, 2, 8, 14},
    };
    // Making a power-up changes a tile of the group, so each case gets a fresh board.
    for (const Case& c : cases) {
        buildPlain(5, 5, c.level);
        paint(c.rows);
        std::vector<TileBase*> group = board->CheckMatches();
        TileLists::sortTiles(group);
        TileBase* partner = c.partner >= 0 ? at(c.partner) : nullptr;
        // The same group serves as both list arguments. A null partner stands for a cascade, where
        // no tile was moved by the player.
        TileBase* made = board->checkPowerups(group, group, partner);
        if (c.type == 0) {
            EXPECT_EQ(made, nullptr) << c.what;
        } else {
            // The fatal check leaves the test before the lines below dereference a null; the cases
            // after it then do not run.
            ASSERT_NE(made, nullptr) << c.what;
            EXPECT_EQ(made->powerupType, c.type) << c.what;
            EXPECT_EQ(made->cell, c.cell) << c.what;
            EXPECT_EQ(made->kind, 2) << c.what;
            EXPECT_TRUE(made->isPowerup) << c.what;
        }
        board->removeFromParent();
    }
}

// The four covers cells 5 to 8 while the partner stands on 24. The choice must fall back to the
// cascade's cell, 8, and the partner must not be turned into a power-up although it was passed in.
TEST_F(PowerupTest, APartnerOutsideTheGroupDoesNotTakeThePowerup) {
    buildPlain(5, 5);
    paint({".....", "4444.", ".....", ".....", "....."});
    std::vector<TileBase*> group = board->CheckMatches();
    TileBase* made = board->checkPowerups(group, group, at(24));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->cell, 8);
    EXPECT_NE(at(24)->kind, 2);
}

TEST_F(PowerupTest, AShapeWithNowhereToPutItsPowerupMakesNone) {
    buildPlain(5, 5);
    // A row of three and a column of three that share no tile: the bomb's
    // tile would be their crossing, and there is none.
    std::vector<TileBase*> group{at(0), at(1), at(2), at(9), at(14), at(19)};
    EXPECT_EQ(board->checkPowerups(group, group, nullptr), nullptr);
    // A refused shape must leave its tiles as they were: none may be half converted to kind 2.
    for (TileBase* t : group) EXPECT_EQ(t->kind, 1);
}

TEST_F(PowerupTest, VictimDeletionEmptiesACellOnlyForTheVeryTileThatLeft) {
    buildPlain(5, 5);
    TileBase* spent = powerup(12, 2);
    TileBase* newcomer = at(7);
    // The id is read up front so that the final check need not touch the tile, which would be gone
    // if the deletion took the wrong one.
    const int newcomerId = newcomer->runningId;
    // The spent power-up still names cell 12, but another tile stands there now.
    board->cells[12] = newcomer;
    // After these lines both tiles name cell 12, but the board holds the newcomer there and the
    // spent tile on 7. A deletion that trusted the cell number alone would empty 12 and lose the
    // newcomer.
    board->cells[7] = spent;
    newcomer->cell = 12;
    spent->cell = 12;
    board->detonatedTiles = {spent};
    board->deleteVictimTiles(0.f);
    EXPECT_TRUE(onBoard(newcomerId));
}

TEST_F(PowerupTest, ExplosionListsByType) {
    buildPlain(5, 5);
    struct Case {
        int type;
        int cell;
        std::set<int> cells;
    };
    // Cells count along the rows, so cell = column + 5 * row. Shapes are clipped at the edges: a
    // bomb on 0 reaches only 0, 1, 5 and 6. Types that name no power-up, here -1 and 3, give an
    // empty list.
    const std::vector<Case> cases = {
        {1, 12, range({{10, 14}})},
        {5, 12, range({{10, 14}})},
        {2, 12, range({{2, 22}}, 5)},
        {4, 0, {0, 1, 5, 6}},
        {4, 12, {6, 7, 8, 11, 12, 13, 16, 17, 18}},
        // A line + bomb in column 0: its row and the rows above and below,
        // its column and the column to its right (none to its left).
        {105, 10, [] {
             // Cell 10 is in row 2, so rows 1 to 3 are cells 5 to 19. The loop adds 0, 1, 20 and
             // 21 from the two columns, 19 cells in all.
             std::set<int> s = range({{5, 19}});
             for (int r = 0; r < 5; ++r) s.insert({r * 5, r * 5 + 1});
             return s;
         }()},
        {102, 7, [] {
             // Cell 7 is column 2 of row 1: the five cells of the row and the four others of the
             // column.
             std::set<int> s = range({{5, 9}});
             for (int r = 0; r < 5; ++r) s.insert(r * 5 + 2);
             return s;
         }()},
        {-1, 3, {}},
        {3, 3, {}},
    };
    for (const Case& c : cases) {
        TileBase* t = at(c.cell);
        const int saved = t->powerupType;
        // Only the type is written, not kind or isPowerup: the list is chosen by powerupType
        // alone. The old value goes back afterwards because one board serves every case.
        t->powerupType = c.type;
        EXPECT_EQ(cellsOf(board->GetExplosionList(t)), c.cells) << "type " << c.type;
        t->powerupType = saved;
    }
}

TEST_F(PowerupTest, ExplosionListsOfCombinationsRocketAndPremiumTools) {
    buildPlain(5, 5);
    auto rows = [](std::initializer_list<int> rs) {
        std::set<int> s;
        for (int r : rs)
            for (int c = 0; c < 5; ++c) s.insert(c + 5 * r);
        return s;
    };
    auto columns = [](std::initializer_list<int> cs) {
        std::set<int> s;
        for (int c : cs)
            for (int r = 0; r < 5; ++r) s.insert(c + 5 * r);
        return s;
    };
    // The first set is taken by value, so the merge works on a copy and the shared cells of a
    // cross appear once.
    auto both = [](std::set<int> a, const std::set<int>& b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* what;
        int type;
        int cell;
        int target;  // cell of the move target, -1 none
        std::set<int> cells;
    };
    // The bomb pair is centred on the move target and not on the power-up: with the target on 0,
    // the 5 x 5 block is clipped to columns and rows 0 to 2. The premium rocket reads the side its
    // partner stands on and clears the half line away from it, its own cell included; a diagonal
    // partner such as 18 gives nothing.
    const std::vector<Case> cases = {
        {"column + column is a cross", 104, 12, -1, both(rows({2}), columns({2}))},
        {"column + bomb in the corner: nothing off the board", 106, 24, -1, both(rows({3, 4}), columns({3, 4}))},
        {"bomb + bomb: 5 x 5 around the move target", 108, 12, 0, {0, 1, 2, 5, 6, 7, 10, 11, 12}},
        {"colour + colour: every tile", 116, 12, -1, range({{0, 24}})},
        {"premium rocket, partner to the right: row up to its column", 1000, 12, 13, {10, 11, 12}},
        {"premium rocket, partner to the left: row from its column", 1000, 12, 11, {12, 13, 14}},
        {"premium rocket, partner below: column down to its row", 1000, 12, 17, {2, 7, 12}},
        {"premium rocket, partner above: column from its row", 1000, 12, 7, {12, 17, 22}},
        {"premium rocket, partner not beside it", 1000, 12, 18, {}},
        {"target power-up without an objective", 64, 12, -1, {}},
    };
    for (const Case& c : cases) {
        TileBase* t = powerup(c.cell, c.type);
        board->moveTargetTile = c.target >= 0 ? at(c.target) : nullptr;
        board->moveSourceTile = nullptr;
        // Set again for each case, since reading the list of type 116 clears it.
        board->comboSwap = true;
        EXPECT_EQ(cellsOf(board->GetExplosionList(t)), c.cells) << c.what;
        if (c.type == 116) {
            EXPECT_FALSE(board->comboSwap) << c.what;
        }
        // The board is repainted and the tile made regular by hand, so that the next case does not
        // meet this one's power-up.
        paintWithoutMatches();
        t->kind = 1;
        t->isPowerup = false;
        t->powerupType = -1;
        t->colour = 0;
    }

    // The premium tools, read once: hammer, row, column.
    board->setPremPowerupMode(true);
    const std::pair<int, std::set<int>> premium[] = {{1, {12}}, {2, rows({2})}, {3, columns({2})}};
    for (const auto& [direction, expected] : premium) {
        // Reading the list uses the tool up by clearing this flag, so it has to be set before each
        // read. The tile's premiumDirection then picks the shape.
        board->premiumUsed = true;
        at(12)->premiumDirection = direction;
        EXPECT_EQ(cellsOf(board->GetExplosionList(at(12))), expected) << "direction " << direction;
        EXPECT_FALSE(board->premiumUsed);
    }
    at(12)->premiumDirection = -1;
    board->premiumUsed = true;
    EXPECT_TRUE(board->GetExplosionList(at(12)).empty()) << "a tile without a direction is no premium target";
    board->setPremPowerupMode(false);
    // Reset by hand, so the test does not depend on whether a read that found no target clears it.
    board->premiumUsed = false;
}

TEST_F(PowerupTest, CombinationsWithAColourOrTargetPowerupTurnRandomTilesIntoPowerups) {
    struct Case {
        int type;
        size_t count;
        std::set<int> types;  // what the picked tiles become
        bool stillRegular;    // isPowerup stays clear
    };
    // Types 109, 110, 112 and 172 pick five tiles, the 165 to 168 group a single one. Where two
    // types are allowed, each picked tile may become either.
    const Case cases[] = {{109, 5, {1, 2}, true}, {110, 5, {1, 2}, true}, {112, 5, {4}, true},
                          {165, 1, {2}, true},    {166, 1, {1}, true},    {168, 1, {4}, true},
                          {172, 5, {64}, true}};
    for (const Case& c : cases) {
        // Reading these lists is not a pure query: it writes a new powerupType into the picked
        // tiles. A fresh board keeps those marks out of the next case.
        buildPlain(5, 5);
        TileBase* root = powerup(12, c.type);
        std::vector<TileBase*> hits = board->GetExplosionList(root);
        ASSERT_EQ(hits.size(), c.count) << c.type;
        std::set<TileBase*> distinct(hits.begin(), hits.end());
        EXPECT_EQ(distinct.size(), hits.size()) << c.type << ": picked without repetition";
        for (TileBase* t : hits) {
            EXPECT_NE(t, root) << c.type;
            // A picked tile carries the new type while its kind and isPowerup still say regular,
            // so code that looks at kind alone does not see the change yet.
            EXPECT_EQ(t->kind, 1) << c.type;
            EXPECT_EQ(c.types.count(t->powerupType), 1u) << c.type << " made " << t->powerupType;
            EXPECT_FALSE(t->isPowerup) << c.type;
        }
        board->removeFromParent();
    }
}

TEST_F(PowerupTest, AColourPowerupWithoutAPartnerPicksOneColour) {
    buildPlain(5, 5);
    for (int type : {8, 16, 32}) {
        TileBase* flower = powerup(12, type);
        board->moveSourceTile = nullptr;
        board->moveTargetTile = nullptr;
        std::vector<TileBase*> hits = board->GetExplosionList(flower);
        ASSERT_FALSE(hits.empty()) << type;
        // The test does not foretell which colour is picked; it takes it from the first hit, then
        // checks that all hits share it and that no tile of that colour was left out.
        const int colour = hits.front()->colour;
        for (TileBase* t : hits) EXPECT_EQ(t->colour, colour) << type;
        EXPECT_EQ(hits.size(), board->FindTilesOfType(colour).size()) << type;
        paintWithoutMatches();
        flower->kind = 1;
        flower->isPowerup = false;
        flower->powerupType = -1;
    }
}

TEST_F(PowerupTest, ExplosionListsLeaveOutHolesItemsUnbreakableBlockersAndEmptyCells) {
    buildPlain(5, 5);
    at(11)->kind = 5;
    at(13)->kind = 7;
    TileBase* gone = at(14);
    board->cells[14] = nullptr;
    at(10)->clouded = true;
    std::vector<TileBase*> row = board->GetExplosionList(powerup(12, 1));
    // Of row 10 to 14 only the power-up's own cell remains: 10 is clouded, 11 and 13 hold kinds
    // the blast leaves out, and 14 is empty.
    EXPECT_EQ(cellsOf(row), (std::set<int>{12}));
    board->cells[14] = gone;

    // Two colour power-ups swapped: the whole board, empty cells left out.
    TileBase* third = at(3);
    board->cells[3] = nullptr;
    board->moveSourceTile = powerup(7, 8);
    board->moveTargetTile = powerup(8, 8);
    std::vector<TileBase*> all = board->GetExplosionList(powerup(20, 8));
    // 25 cells less the empty one. The clouded tile on 10 and the kinds on 11 and 13, left out of
    // the row above, count here.
    EXPECT_EQ(all.size(), 24u);
    EXPECT_EQ(std::count(all.begin(), all.end(), nullptr), 0);
    board->cells[3] = third;
}

TEST_F(PowerupTest, AColourPowerupTakesTheColourOfItsPartner) {
    buildPlain(5, 5);
    TileBase* flower = powerup(12, 8);
    TileBase* red = at(13);
    // Painted directly so that at least one tile of colour 1 is sure to be on the board.
    red->colour = 1;
    board->moveSourceTile = flower;
    board->moveTargetTile = red;
    std::vector<TileBase*> hits = board->GetExplosionList(flower);
    ASSERT_FALSE(hits.empty());
    for (TileBase* t : hits) EXPECT_EQ(t->colour, 1);
    EXPECT_EQ(hits.size(), board->FindTilesOfType(1).size());
}

TEST_F(PowerupTest, ChainedPowerupsGoOffLaterByDistanceAndType) {
    // Delays add up along the chain: the row goes off at 0.13, the column at 0.13 + 0.05 + 0.18 =
    // 0.36, and the bomb at 0.36 + 0.025 + 0.13 = 0.515. Each link adds its distance from the
    // parent and an amount for its own type.
    buildPlain(5, 5);
    TileBase* row = powerup(10, 1);
    TileBase* column = powerup(12, 2);  // two columns away, on the row
    TileBase* bomb = powerup(22, 4);    // on the column, two rows down
    board->detonate({row}, 0.f);
    EXPECT_FLOAT_EQ(row->detonationDelay, 0.13f);
    EXPECT_FLOAT_EQ(column->detonationDelay, 0.13f + 2.f / 40.f + 0.18f);
    // Two rows apart count one step.
    EXPECT_FLOAT_EQ(bomb->detonationDelay, column->detonationDelay + 1.f / 40.f + 0.13f);
    EXPECT_EQ(column->detonationParent, row);
    EXPECT_EQ(bomb->detonationParent, column);
    EXPECT_EQ(board->detonatedTiles.size(), 3u);
    EXPECT_TRUE(board->isScheduled("deleteVictimTiles"));
}

TEST_F(PowerupTest, DetonationDelaysByType) {
    const std::pair<int, float> cases[] = {
        {1, 2.f},     {2, 2.f},     {4, 2.f},    {5, 2.f},    {6, 2.f},    {64, 0.7f},  {228, 0.7f},
        {102, 2.5f},  {103, 2.5f},  {104, 2.5f}, {108, 2.5f}, {105, 2.25f}, {106, 2.25f}, {116, 6.f},
        {165, 0.2f},  {166, 0.2f},  {168, 0.2f}, {8, 5.f},    {109, 5.f},  {172, 5.f},  {1000, 5.f}};
    // The delay follows from the type number alone, so the function is called without a board. It
    // is not the detonationDelay field, which depends on the place in a chain.
    for (auto [type, seconds] : cases) EXPECT_FLOAT_EQ(LayerGameGrid::getDetonationDelay(type), seconds) << type;
}

TEST_F(PowerupTest, ACascadePassSetsOffOneChainAndKeepsTheOtherRootsForTheNext) {
    buildPlain(5, 5);
    // A type 64 without an objective has an empty explosion list, so the first root cannot reach
    // the second through its chain; what happens to the second is decided by the pass alone.
    TileBase* first = powerup(0, 64);
    TileBase* second = powerup(24, 64);
    board->cascadePhase = true;
    board->detonate({first, second}, 0.f);
    EXPECT_EQ(board->detonatedTiles, std::vector<TileBase*>{first});
    EXPECT_EQ(board->victimTiles, std::vector<TileBase*>{second});
    EXPECT_TRUE(second->markedForDestruction) << "the next match step collects it again";
}

TEST_F(PowerupTest, APassOpensEveryBlockerOfAMatch) {
    buildPlain(5, 5);
    TileBase* cageA = at(6);
    TileBase* cageB = at(8);
    cageA->kind = 3;
    cageB->kind = 3;
    // The rocket clears row 4, cells 20 to 24, so it cannot reach the cages on 6 and 8: they open
    // only as roots of their own. It stands between them in the list to show that a chain does not
    // stop the blockers after it.
    TileBase* rocket = powerup(20, 1);
    board->cascadePhase = true;
    board->detonate({cageA, rocket, cageB}, 0.f);
    EXPECT_NE(std::find(board->detonatedTiles.begin(), board->detonatedTiles.end(), cageA), board->detonatedTiles.end());
    EXPECT_NE(std::find(board->detonatedTiles.begin(), board->detonatedTiles.end(), cageB), board->detonatedTiles.end());
    EXPECT_NE(std::find(board->detonatedTiles.begin(), board->detonatedTiles.end(), rocket), board->detonatedTiles.end())
        << "and the power-up of the move goes off in the same pass";
}

TEST_F(PowerupTest, SettingOffAPowerupNeverReplaysTheSwapOrChargesAnotherMove) {
    buildPlain(5, 5);
    // These three fields look like a swap still waiting to be played. Settling the turn must not
    // act on them: no move is charged and no swapped tiles are recorded.
    board->selectedTile = at(0);
    board->swapPartnerTile = at(1);
    board->swapLegal = true;
    state()->SetMoves(10);
    board->toggleGamePlay(false);
    board->BuildDetonationList(powerup(12, 2), true, 0.f);
    ASSERT_TRUE(board->settleTurn());
    EXPECT_EQ(state()->GetMovesLeft(), 10);
    EXPECT_TRUE(board->swapFinishedTiles.empty());
}

TEST_F(PowerupTest, TappingAPowerupSetsItOffForOneMoveButAColourPowerupIsOnlySelected) {
    buildPlain(5, 5);
    const int rocket = powerup(12, 2)->runningId;
    // A destination cell of -1 makes the move a tap. The id was kept beforehand because the tile
    // has left the board by the time it is looked up.
    ASSERT_TRUE(board->playMove({12, 2, -1, 0}));
    EXPECT_EQ(board->triggeredPowerupCounts[2], 1);
    EXPECT_EQ(state()->GetMovesLeft(), 99);
    EXPECT_FALSE(onBoard(rocket));

    TileBase* flower = powerup(7, 8);
    // A colour power-up needs a partner, so the tap only selects it. No turn starts, and the count
    // stays at the 99 the rocket left.
    board->OnTileWasSelected(flower, false);
    EXPECT_EQ(board->selectedTile, flower);
    EXPECT_FALSE(board->turnInProgress);
    EXPECT_EQ(state()->GetMovesLeft(), 99);
}

TEST_F(PowerupTest, FrostBreaksOneLayerAtATime) {
    // The last list gives the frost layers by cell, here two on cell 1. It has to be in place
    // before build.
    setLayout(3, 3, {}, {}, {0, 2, 0, 0, 0, 0, 0, 0, 0});
    CoreLibrary::currentLevel = 2;
    build();
    ASSERT_NE(board->getFrostTile(1), nullptr);
    board->removeFrostTile(at(1));
    ASSERT_NE(board->getFrostTile(1), nullptr);
    // The first break lowers the level from 2 to 1 and keeps the frost tile; the second removes
    // it, after which the lookup gives null.
    EXPECT_EQ(board->getFrostTile(1)->frostLevel, 1);
    board->removeFrostTile(at(1));
    EXPECT_EQ(board->getFrostTile(1), nullptr);
    board->removeFrostTile(at(1));  // nothing left to break
    EXPECT_EQ(board->getFrostTile(1), nullptr);
}

}  // namespace
