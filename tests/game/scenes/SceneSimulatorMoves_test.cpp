// The simulator's move choice on a small board: a weighted power-up first,
// then the random power-up rule, a special swap, a useful swap (ties to the
// first listed), else any move.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/base/Random.h"
#include "game/core/CoreLibrary.h"
#include "game/scenes/SceneSimulator.h"
#include "game/tiles/TileBase.h"
#include "tests/game/layers/PlayLevelFixture.h"

namespace {

using velmora_test::PlayLevelTest;

// Weighs the tiles of the cells it is given, one each.
class WeighingObjective : public velmora_test::SteeredObjective {
public:
    using SteeredObjective::SteeredObjective;
    // The weight is the number of tiles given that stand on a marked cell; empty places are
    // skipped. Tests steer the choice by filling the weighted set.
    int getMoveWeight(const Tiles& tiles) override {
        int n = 0;
        for (TileBase* t : tiles)
            if (t && weighted.count(t->cell)) ++n;
        return n;
    }
    std::set<int> weighted;
};

// Compares the two cells only and leaves the power-up types out.
bool same(const Move& a, const Move& b) { return a.fromCell == b.fromCell && a.toCell == b.toCell; }

// Cells are numbered row by row, seven to a row, and cell() takes the column first: cell 21 is
// column 0 of row 3. The tests offer pickNextMove hand-made lists from this board and count its
// picks over many seeds.
class MoveChoiceTest : public PlayLevelTest {
protected:
    // A 7 x 5 board: swapping cells 21 and 22 makes a column of four,
    // swapping 19 and 20 a column of three, swapping 3 and 4 nothing.
    void build(int objectiveType) {
        setLayout(7, 5, {}, {}, {}, 5);
        CoreLibrary::ObjectiveType = objectiveType;
        CoreLibrary::Levels.clear();
        CoreLibrary::currentLevel = 2;
        CoreLibrary::MovesAvailable = 20;
        buildPlay([this](ObjectiveScene* s) {
            auto o = std::make_unique<WeighingObjective>(s);
            // The scene owns the objective through the returned pointer. This raw copy lets a test
            // set weights and is valid only while the scene lives.
            objective = o.get();
            return o;
        });
        paintWithoutMatches();
        // Must follow the painting, which would overwrite it. The 21-22 swap moves the 0 from
        // column 0 into row 3 of column 1, closing rows 1 to 4. The 19-20 swap moves a 1 into row
        // 2 of column 6 in the same way.
        at(cell(1, 1))->colour = 0;
        at(cell(1, 4))->colour = 0;
        at(cell(0, 3))->colour = 0;
        at(cell(6, 1))->colour = 1;
        at(cell(5, 2))->colour = 1;
        // The choices only mean something if no match is ready beforehand and exactly the intended
        // swaps make one.
        ASSERT_TRUE(board->CheckMatches().empty());
        ASSERT_TRUE(board->getMovesMetaInfo(at(21), at(22)).makesMatch);
        ASSERT_TRUE(board->getMovesMetaInfo(at(19), at(20)).makesMatch);
        ASSERT_FALSE(board->getMovesMetaInfo(at(3), at(4)).makesMatch);
    }
    // The cell's tile as a row power-up, tapped.
    Move rowPowerup(int at_) {
        TileBase* t = at(at_);
        t->kind = 2;
        t->isPowerup = true;
        t->powerupType = 1;
        // A tap has no target cell, hence -1; the 1 is the power-up's type. Swaps carry -1 in the
        // type places instead.
        return Move{at_, 1, -1, 0};
    }
    std::vector<Move> pickMany(const std::vector<Move>& moves, int objectiveType, int times = 200) {
        std::vector<Move> out;
        for (int i = 0; i < times; ++i) {
            // Seeds 1, 2, 3 and so on make the draws vary within a run yet repeat from run to run,
            // so the counts below do not flicker.
            engine::Random::seedAll(static_cast<uint32_t>(i + 1));
            out.push_back(SceneSimulator::pickNextMove(moves, board, objectiveType));
        }
        return out;
    }
    int countOf(const std::vector<Move>& picks, const Move& m) {
        int n = 0;
        for (const Move& p : picks) n += same(p, m);
        return n;
    }
    WeighingObjective* objective = nullptr;
    const Move none{3, -1, 4, -1};
    const Move three{19, -1, 20, -1};
    const Move four{21, -1, 22, -1};
};

TEST_F(MoveChoiceTest, AWeightedPowerupComesFirst) {
    build(2);
    at(cell(6, 0))->hasSparkle = true;  // a special swap is there too
    const Move idle = rowPowerup(cell(0, 4));
    const Move weighted = rowPowerup(cell(3, 0));
    // Cell (5, 0) shares row 0 with the power-up at (3, 0), so that one gains weight, while the
    // one in row 4 gets none.
    objective->weighted = {cell(5, 0)};
    EXPECT_GT(SceneSimulator::getPowerupWeight(at(cell(3, 0)), board), 0);
    EXPECT_EQ(SceneSimulator::getPowerupWeight(at(cell(0, 4)), board), 0);
    const std::vector<Move> picks = pickMany({three, idle, weighted, four}, 2, 20);
    EXPECT_EQ(countOf(picks, weighted), 20);
}

TEST_F(MoveChoiceTest, UnweightedPowerupsAlwaysOnScoreLevelsSometimesElsewhere) {
    build(1);
    const Move p1 = rowPowerup(cell(0, 4));
    const Move p2 = rowPowerup(cell(6, 4));
    const std::vector<Move> moves = {three, p1, four, p2};
    std::vector<Move> picks = pickMany(moves, 1);
    EXPECT_EQ(countOf(picks, p1) + countOf(picks, p2), 200) << "score levels take a power-up";
    EXPECT_GT(countOf(picks, p1), 0);
    EXPECT_GT(countOf(picks, p2), 0);
    picks = pickMany(moves, 2);
    // A 45 percent draw over 200 picks gives about 90, and the wide limits leave room for chance
    // and for power-ups reached by the any-move rule.
    const int powerups = countOf(picks, p1) + countOf(picks, p2);
    EXPECT_GT(powerups, 40);
    EXPECT_LT(powerups, 160) << "elsewhere a 45 % draw decides";
}

TEST_F(MoveChoiceTest, ASpecialSwapComesBeforeAUsefulOne) {
    build(2);
    at(cell(6, 0))->hasSparkle = true;  // in the column the 19-20 swap makes
    // The heavier swap is also listed first, so neither weight nor order can explain a pick of the
    // other one.
    objective->weighted = {cell(1, 1), cell(1, 4)};  // the 21-22 swap weighs more
    const std::vector<Move> picks = pickMany({four, none, three}, 2, 50);
    EXPECT_EQ(countOf(picks, three), 50);
}

TEST_F(MoveChoiceTest, AUsefulSwapWinsTiesByListOrderElseAnyMove) {
    build(2);
    // Both matching swaps weigh 2; the non-matching one is not useful.
    const std::vector<Move> picks = pickMany({none, three, four}, 2);
    // About 120 of 200 picks come from the 60 percent draw, and a third of the other 80 adds some
    // 27, so roughly 147 are expected.
    const int first = countOf(picks, three);
    // The best useful swap on a 60 % draw, any of the three otherwise.
    EXPECT_GT(first, 120);
    EXPECT_LT(first, 200);
    EXPECT_GT(countOf(picks, four), 0);
    EXPECT_GT(countOf(picks, none), 0);
    EXPECT_EQ(first + countOf(picks, four) + countOf(picks, none), 200);
}

TEST_F(MoveChoiceTest, AHeavierUsefulSwapBeatsTheFirstListed) {
    build(2);
    // One marked cell in the column that the 21-22 swap completes is enough to outweigh its second
    // place in the list.
    objective->weighted = {cell(1, 1)};
    const std::vector<Move> picks = pickMany({three, four}, 2);
    EXPECT_GT(countOf(picks, four), countOf(picks, three));
}

TEST_F(MoveChoiceTest, RandomMoveIsDrawModTheListSize) {
    build(1);
    const std::vector<Move> moves = {none, three, four};
    for (uint32_t seed : {1u, 2u, 3u}) {
        engine::Random::seedMt(seed);
        const uint32_t draw = engine::Random::mt()();
        // Seeds again, so that the pick uses the very number just read.
        engine::Random::seedMt(seed);
        EXPECT_TRUE(same(SceneSimulator::pickRandMove(moves), moves[draw % 3])) << seed;
    }
}

}  // namespace

namespace {

// Adds a power-up of type 8, which is played together with a neighbouring tile. playMove reports
// that tile through its partner argument and returns whether the move was a power-up move.
class PairingTest : public MoveChoiceTest {
protected:
    TileBase* colourPowerup(int at_) {
        TileBase* t = at(at_);
        t->kind = 2;
        t->isPowerup = true;
        t->powerupType = 8;
        return t;
    }
};

TEST_F(PairingTest, AOneColourPowerupPairsWithItsFirstRegularOrPowerupNeighbour) {
    build(1);
    colourPowerup(cell(3, 2));
    at(cell(3, 1))->kind = 3;  // above: a blocker does not qualify
    TileBase* partner = nullptr;
    // The move names the left neighbour as its target, yet the partner comes from playMove's own
    // search, which looks above and then below.
    EXPECT_TRUE(SceneSimulator::playMove(board, Move{cell(3, 2), 8, cell(2, 2), 0}, partner));
    EXPECT_EQ(partner, at(cell(3, 3))) << "below comes next";
    EXPECT_TRUE(board->turnInProgress) << "the pairing was played";
}

TEST_F(PairingTest, WithoutANeighbourOrAnEarlierPartnerItIsASingleTap) {
    build(1);
    colourPowerup(0);
    // Cell 0 is a corner with just these two neighbours, and kind 4 qualifies neither of them.
    at(cell(0, 1))->kind = 4;
    at(cell(1, 0))->kind = 4;
    TileBase* partner = nullptr;
    EXPECT_TRUE(SceneSimulator::playMove(board, Move{0, 8, 1, 0}, partner));
    EXPECT_EQ(partner, nullptr);
    // A partner of an earlier pairing still on the board is taken instead.
    TileBase* earlier = at(cell(4, 4));
    // The argument is read as well as written: a partner handed in from an earlier move is used
    // when no neighbour fits. The selection is cleared first, so that the first tap does not
    // affect this one.
    partner = earlier;
    board->selectedTile = nullptr;
    SceneSimulator::playMove(board, Move{0, 8, 1, 0}, partner);
    EXPECT_EQ(partner, earlier);
}

TEST_F(PairingTest, SwapsAreNotPowerupMovesAndTapsAre) {
    build(1);
    TileBase* partner = nullptr;
    // False does not mean that the move failed: the swap was played, as the running turn shows.
    EXPECT_FALSE(SceneSimulator::playMove(board, Move{19, -1, 20, -1}, partner));
    EXPECT_TRUE(board->turnInProgress);
    // The turn has to be finished before the next move can be tried on the same board.
    ASSERT_TRUE(board->settleTurn());
    const Move tap = rowPowerup(cell(0, 4));
    EXPECT_TRUE(SceneSimulator::playMove(board, tap, partner));
}

}  // namespace
