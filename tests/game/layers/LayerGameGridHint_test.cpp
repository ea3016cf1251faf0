// The idle hint (its pick, its pulse and nudge, stopping it) and the play
// and simulation reshuffles.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/core/GameManager.h"
#include "game/layers/BoardTimerKeys.h"
#include "game/model/Player.h"
#include "support/StatsQueue.h"
#include "tests/game/layers/PlayLevelFixture.h"
#include "support/StatsQueue.h"

namespace {

using velmora_test::PlayLevelTest;

// The tests count a tile's hint actions by this tag, so it has to equal the tag the board runs
// them under. With another value the check for 0 actions after a stop would pass whatever the
// board did.
constexpr int kHintTag = 19;

// Direction counts: a move from 21 to 22 does not equal one from 22 to 21. The two types are
// compared as well, so a tap and a swap that start on the same cell stay distinct.
bool sameMove(const Move& a, const Move& b) {
    return a.fromCell == b.fromCell && a.toCell == b.toCell && a.fromType == b.fromType && a.toType == b.toType;
}

// Each hint test starts from one board whose two moves differ in worth, so the move that
// getPriorityHint returns shows which rule chose it. The helpers recognise those moves by their
// cells.
class HintTest : public PlayLevelTest {
protected:
    // A 7 x 5 board with two kinds of move: swapping cells 21 and 22 makes a
    // column of four (a power-up), swapping cells 19 and 20 a column of three.
    void buildTwoMoves() {
        buildPlainPlay(7, 5);
        // cell(x, y) is y * 7 + x on this board, so the hinted pair (0, 3) and (1, 3) is cells 21
        // and 22. Swapping them brings colour 0 to (1, 3), between (1, 1), (1, 2) and (1, 4). Only
        // (1, 2) keeps the colour the plain board gave it.
        at(cell(1, 1))->colour = 0;
        at(cell(1, 4))->colour = 0;
        at(cell(0, 3))->colour = 0;
        // Gives 1, the colour (6, 0) already has on the plain board. With (6, 1) painted too,
        // moving the tile from (5, 2), cell 19, to (6, 2), cell 20, completes column 6 from row 0
        // to row 2.
        const int x = 6 % 5;
        at(cell(6, 1))->colour = x;
        at(cell(5, 2))->colour = x;
        // The painting must leave no finished match and at least one legal move, otherwise the
        // hint tests would start from a board that play never rests on.
        ASSERT_TRUE(board->CheckMatches().empty());
        ASSERT_FALSE(board->IsUnwinnable2());
        EXPECT_TRUE(board->getMovesMetaInfo(at(cell(0, 3)), at(cell(1, 3))).makesPowerup);
        EXPECT_FALSE(board->getMovesMetaInfo(at(cell(5, 2)), at(cell(6, 2))).makesPowerup);
    }
    bool isFourMove(const Move& m) const {
        // A set drops the direction, so the move passes whether the board lists it as 21 to 22 or
        // as 22 to 21.
        const std::set<int> cellsOfMove = {m.fromCell, m.toCell};
        return cellsOfMove == std::set<int>{21, 22};
    }
    bool isThreeMove(const Move& m) const {
        const std::set<int> cellsOfMove = {m.fromCell, m.toCell};
        return cellsOfMove == std::set<int>{19, 20};
    }
    bool listed(const Move& m) const {
        return std::any_of(board->legalMoves.begin(), board->legalMoves.end(),
                           [&](const Move& x) { return sameMove(x, m); });
    }
};

// setHintFlag is not called, so the test relies on the switch being off in the fixture. The fixed
// seed makes the 200 draws repeatable. They are collected as cell pairs, so the final count can
// equal the list's size only if no two listed moves share the same pair.
TEST_F(HintTest, WithTheSwitchOffTheHintIsAnyLegalMoveAtRandom) {
    buildTwoMoves();
    std::set<std::pair<int, int>> picked;
    engine::Random::seedAll(1);
    for (int i = 0; i < 200; ++i) {
        const Move m = board->getPriorityHint();
        EXPECT_TRUE(listed(m));
        picked.insert({m.fromCell, m.toCell});
    }
    EXPECT_EQ(picked.size(), board->legalMoves.size()) << "every listed move comes up";
}

TEST_F(HintTest, WithTheSwitchOnAScoreLevelPrefersAMoveThatMakesAPowerup) {
    buildTwoMoves();
    setHintFlag(true);
    CoreLibrary::ObjectiveType = 1;
    // Twenty seeds tell a real preference from a lucky draw: a random choice between the moves
    // would pick the other one for some seed.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::seedAll(seed);
        EXPECT_TRUE(isFourMove(board->getPriorityHint())) << "seed " << seed;
    }
}

TEST_F(HintTest, WithTheSwitchOnACollectLevelPrefersTheMoveThatTakesButterflies) {
    buildTwoMoves();
    setHintFlag(true);
    CoreLibrary::ObjectiveType = 2;
    // Cell 6 is the top of the column of three (6, 13, 20), and the column of four holds no
    // butterfly. The smaller match therefore has to win here, although the other move would make a
    // power-up.
    at(cell(6, 0))->hasSparkle = true;
    EXPECT_TRUE(isThreeMove(board->getPriorityHint()));
    EXPECT_EQ(steered()->hintColour, -1) << "only fill levels show the colour hint";
}

TEST_F(HintTest, OnAFillLevelTheObjectiveShowsTheColourTheHintFills) {
    buildTwoMoves();
    setHintFlag(true);
    CoreLibrary::ObjectiveType = 5;
    // Two of the three tiles in the match carry a butterfly, so the expected count of 2 shows that
    // butterflies are counted and not matched tiles. The colour is 6 % 5 = 1, the one painted by
    // buildTwoMoves.
    at(cell(6, 0))->hasSparkle = true;
    at(cell(6, 1))->hasSparkle = true;
    EXPECT_TRUE(isThreeMove(board->getPriorityHint()));
    EXPECT_EQ(steered()->hintColour, 6 % 5);
    EXPECT_EQ(steered()->hintCount, 2);
}

TEST_F(HintTest, APowerupTapHintPulsesAfterSixSeconds) {
    buildPlainPlay(5, 5);
    TileBase* p = powerup(12, 1);
    // A tap has no second cell, hence the -1 in third place. Replacing the list leaves this as the
    // only move to hint, and a nextHintTime of 0 makes the hint due at once.
    board->legalMoves = {Move{12, 1, -1, 0}};
    board->nextHintTime = 0;
    const float scale = p->getScale();
    board->HighlightTiles(5.f);
    // The hint counts as shown, and its action already runs, while the tile is still waiting to
    // pulse: the six seconds are part of the action.
    EXPECT_TRUE(board->idleHintShown);
    EXPECT_EQ(board->hintMove.fromCell, 12);
    EXPECT_EQ(p->getNumberOfRunningActionsByTag(kHintTag), 1u);
    run(5.9);
    EXPECT_FLOAT_EQ(p->getScale(), scale) << "still waiting";
    // Now 6.3 s in, 0.3 s after the pulse began and near its peak of 1.2 times the scale. The
    // further 2.5 s reach 8.8 s, when the pulse is over and the hint has cleared itself.
    run(0.4);
    EXPECT_NEAR(p->getScale(), scale * 1.2f, 0.03f);
    run(2.5);
    EXPECT_FALSE(board->idleHintShown);
    EXPECT_NEAR(p->getScale(), scale, 0.01f);
}

TEST_F(HintTest, ASwapHintNudgesTheTwoTilesTowardsEachOtherTwice) {
    buildTwoMoves();
    // The move starts on the right-hand tile, 20, and goes left to 19, so the drawing order
    // checked below cannot be confused with the left-to-right order of the cells.
    board->legalMoves = {Move{20, -1, 19, -1}};
    board->nextHintTime = 0;
    TileBase* left = at(19);
    TileBase* right = at(20);
    const engine::Vec2 p = board->getCellPosition(19);
    const engine::Vec2 q = board->getCellPosition(20);
    board->HighlightTiles(5.f);
    EXPECT_EQ(left->getNumberOfRunningActionsByTag(kHintTag), 1u);
    EXPECT_EQ(right->getNumberOfRunningActionsByTag(kHintTag), 1u);
    // The match is of cell 19's colour, not of the hinted move's first tile:
    // that one is drawn on top.
    EXPECT_EQ(right->getLocalZOrder(), 999999);
    EXPECT_EQ(left->getLocalZOrder(), 100);
    // One nudge takes 0.6 s: 20 units out by 0.3 s and back by 0.6 s. Two end at 1.2 s, so after
    // the last run, at 1.3 s, the hint is over. Unlike the tap hint, the swap hint starts without
    // a wait.
    run(0.3);
    EXPECT_NEAR(left->getPosition().x, p.x + 20.f, 1.5f);
    EXPECT_NEAR(right->getPosition().x, q.x - 20.f, 1.5f);
    run(0.3);
    EXPECT_NEAR(left->getPosition().x, p.x, 1.5f);
    run(0.7);
    EXPECT_FALSE(board->idleHintShown);
    EXPECT_NEAR(right->getPosition().x, q.x, 0.5f);
}

TEST_F(HintTest, StoppingAHintPutsTheTilesBack) {
    buildTwoMoves();
    board->legalMoves = {Move{20, -1, 19, -1}};
    board->nextHintTime = 0;
    board->HighlightTiles(5.f);
    // At 0.45 s the tiles are halfway through their return from the first nudge. The ASSERT_NE
    // proves they are off their cells, without which the check after the stop would prove nothing.
    run(0.45);
    ASSERT_NE(at(19)->getPosition(), board->getCellPosition(19));
    board->HighlightStop();
    for (int a : {19, 20}) {
        // Compared exactly, not within a tolerance: stopping sets the tiles on their cells and
        // does not let the nudge run out.
        EXPECT_EQ(at(a)->getPosition(), board->getCellPosition(a));
        EXPECT_EQ(at(a)->getNumberOfRunningActionsByTag(kHintTag), 0u);
    }
    EXPECT_EQ(board->hintMove.fromCell, -1);
    EXPECT_EQ(board->hintMove.toCell, -1);
    EXPECT_FALSE(board->idleHintShown);
    // The test had set the time to 0, so a positive value shows that stopping a hint also
    // schedules the next one.
    EXPECT_GT(board->nextHintTime, 0);
}

// Two separate conditions, each tested with the other one met: first there are moves but the time
// is ahead, then the time has come but the list is empty.
TEST_F(HintTest, NoHintBeforeItsTimeOrWithoutMoves) {
    buildTwoMoves();
    board->changeHighlightTime(5);
    board->HighlightTiles(5.f);
    EXPECT_FALSE(board->idleHintShown);
    board->nextHintTime = 0;
    board->legalMoves.clear();
    board->HighlightTiles(5.f);
    EXPECT_FALSE(board->idleHintShown);
}

TEST_F(HintTest, TheHintTimerRunsInPlayButNotInSimulation) {
    buildTwoMoves();
    EXPECT_TRUE(board->isScheduled(BoardTimerKeys::kIdleHint));
    board->unscheduleHightlightTiles();
    EXPECT_FALSE(board->isScheduled(BoardTimerKeys::kIdleHint));
    // The first board leaves the scene before the second is built. The simulation flag is set
    // before the build, because the check that follows looks at the timers of a board that has
    // just been made.
    board->removeFromParent();
    CoreLibrary::simulation = true;
    buildPlainPlay(5, 5);
    EXPECT_FALSE(board->isScheduled(BoardTimerKeys::kIdleHint));
}

// ---------------------------------------------------------------- reshuffles

class ReshuffleTest : public PlayLevelTest {
protected:
    // A 3 x 3 board on which no arrangement makes a match (no colour three
    // times), with a butterfly on the centre.
    void buildStuck(int objectiveType = 1) {
        buildPlainPlay(3, 3, 2, 6, objectiveType);
        const int colours[9] = {0, 1, 2, 3, 4, 5, 0, 1, 2};
        // Colours 0, 1 and 2 occur twice and 3, 4 and 5 once. A match needs three of a colour, so
        // neither a swap nor a reshuffle can produce one.
        for (int a = 0; a < 9; ++a) at(a)->colour = colours[a];
        at(4)->hasSparkle = true;
    }
    using Look = std::tuple<int, bool>;  // colour, butterfly
    // Keyed by runningId, which stays with a tile when it changes cell, so a tile can be compared
    // with itself before and after. Both maps read through each entry of cells and so need a board
    // without empty cells.
    std::map<int, Look> looksById() {
        std::map<int, Look> out;
        for (TileBase* t : board->cells) out[t->runningId] = {t->colour, t->hasSparkle};
        return out;
    }
    std::map<int, int> cellsById() {
        std::map<int, int> out;
        for (TileBase* t : board->cells) out[t->runningId] = t->cell;
        return out;
    }
};

TEST_F(ReshuffleTest, APlayReshuffleShowsItsBannerWaitsAndMovesTheTilesToOtherCells) {
    engine::Random::seedAll(5);
    buildStuck();
    play->state->SetMoves(17);
    const int tries = GameManager::getInstance()->getPlayer()->getLevelData(2).tries;
    const std::map<int, Look> looks = looksById();
    const std::map<int, int> cellsBefore = cellsById();
    engine::LogCapture::clear();
    board->reshuffleBoard();
    EXPECT_EQ(play->banners, 1);
    EXPECT_FALSE(play->premiumTaps) << "the premium taps close for the reshuffle";
    EXPECT_TRUE(velmora_test::hasQueuedStat("count gameplay|2|level_in_progress|gameboard_reshuffle||" +
                                             std::to_string(tries) + "|3|||1"));
    // The reshuffle waits 4 s: at 3.9 s each tile must still be on its old cell, and at 4.9 s all
    // have landed.
    run(3.9);
    EXPECT_EQ(cellsById(), cellsBefore) << "nothing moves before the 4 s wait";
    run(1.0);
    EXPECT_TRUE(board->fallingTiles.empty()) << "the tiles have arrived";
    EXPECT_EQ(looksById(), looks) << "every tile keeps its colour and butterfly";
    std::set<int> taken;
    int moved = 0;
    for (TileBase* t : board->cells) {
        // A tile's own cell and the board's grid must agree, since a reshuffle has to update both.
        EXPECT_EQ(board->GetTileFromGridAddress(t->cell), t);
        taken.insert(t->cell);
        moved += cellsBefore.at(t->runningId) != t->cell;
    }
    // Nine different cells for nine tiles means no two share one. Only some movement is required,
    // because a shuffle may leave single tiles where they were.
    EXPECT_EQ(taken.size(), 9u);
    EXPECT_GT(moved, 0);
}

TEST_F(ReshuffleTest, ASimulationReshufflePermutesTheTypesAndKeepsOnePicturePerTile) {
    CoreLibrary::simulation = true;
    engine::Random::seedAll(9);
    buildStuck(5);  // fill levels have butterfly types
    TileBase* centre = at(4);
    centre->hasSparkle = false;
    // The old picture goes first, and its pointer is cleared, because AddColorToTile gives the
    // tile a new one. A picture left behind would make two and fail the count below.
    centre->sprite->removeFromParent();
    centre->sprite = nullptr;
    board->AddColorToTile(centre, 14);  // a butterfly of colour 4
    ASSERT_TRUE(centre->hasSparkle);
    // Here the types move between the tiles, so looks are compared as a multiset, without ids. A
    // set would merge equal looks and miss a lost duplicate. No time is run: in simulation the
    // reshuffle is complete when the call returns.
    std::multiset<Look> before;
    for (TileBase* t : board->cells) before.insert({t->colour, t->hasSparkle});
    board->reshuffleBoard();
    std::multiset<Look> after;
    for (TileBase* t : board->cells) {
        after.insert({t->colour, t->hasSparkle});
        int pictures = 0;
        for (engine::Node* child : t->getChildren()) pictures += dynamic_cast<engine::Sprite*>(child) != nullptr;
        EXPECT_EQ(pictures, 1) << "cell " << t->cell;
        // The flag and the butterfly's node must travel together: a type that moves to another
        // tile has to take the node away from the old one and give it to the new one.
        EXPECT_EQ(t->sparkle != nullptr, t->hasSparkle) << "cell " << t->cell;
    }
    EXPECT_EQ(after, before);
}

}  // namespace
