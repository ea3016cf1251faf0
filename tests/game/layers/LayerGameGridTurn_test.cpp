// The turn loop: points and the cascade factor, whole turns in simulation,
// the end of a turn.
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "game/core/ScoreManager.h"
#include "services/QXPManager.h"
#include "tests/game/layers/PlayBoardFixture.h"

namespace {

using velmora_test::PlayBoardTest;

// Sets up small painted boards for the turn tests. Cells count row by row from the top left: on a
// board 5 wide, cell 17 is row 3, column 2, and cell 12 is right above it. In a painted pattern a
// digit sets a colour and a dot keeps the colour that was there.
class TurnTest : public PlayBoardTest {
protected:
    void SetUp() override {
        PlayBoardTest::SetUp();
        // Set after the base class's SetUp, so nothing done there can change it back. A test that
        // needs visible effects turns it off again itself.
        CoreLibrary::simulation = true;
    }
    // Row 2 reads 0 0 1 1 3 and cell 17 holds a 0: swapping 17 with 12 makes
    // a line of three on cells 10 to 12.
    void paintThreeMatchSwap() { paint({".....", ".....", "00.1.", "..0..", "....."}); }
    // Column 2 reads 2 0 0 3 0 and cell 18 holds a 0: swapping 18 with 17
    // makes a line of four on rows 1 to 4.
    void paintFourMatchSwap() { paint({".....", "..0..", "..0..", "...0.", "..0.."}); }

    // Call this only once settleTurn or playMove has returned. Its checks do not stop the test, so
    // one broken turn can report several of them together.
    void expectSettledAndHandedBack() {
        EXPECT_FALSE(board->turnInProgress);
        EXPECT_TRUE(board->hasGridSettled());
        EXPECT_TRUE(boardIsFull());
        EXPECT_TRUE(board->CheckMatches().empty());
    }
};

TEST_F(TurnTest, AThreeMatchKeepsItsPointsOnTheMiddleTileUntilItGoes) {
    buildPlain(5, 5);
    paintThreeMatchSwap();
    // The line will cover cells 10 to 12, so its middle is cell 11. The swap does not touch that
    // tile, and the pointer taken here stays the right one.
    TileBase* middle = at(11);
    swap(17, 12);
    EXPECT_EQ(middle->pendingScore, 210);
    EXPECT_EQ(scene->total, 0) << "nothing is added before the tile is destroyed";
    ASSERT_TRUE(board->settleTurn());
    // Guards the call to front() below. Only the first entry is compared, since matches made by
    // the refill may add more points after it.
    ASSERT_FALSE(scene->points.empty());
    EXPECT_EQ(scene->points.front(), 210);
}

TEST_F(TurnTest, AFourMatchScoresAtOnceAndMakesAFinishedPowerupOnTheMovedTile) {
    buildPlain(5, 5);
    paintFourMatchSwap();
    TileBase* moved = at(18);
    // The id is kept apart from the pointer, so onBoard can show that the tile is still there
    // before moved is read again.
    const int movedId = moved->runningId;
    swap(18, 17);
    // One entry of 350 and nothing else: a match that makes a power-up adds its points during the
    // swap instead of leaving them in pendingScore.
    EXPECT_EQ(scene->points, std::vector<int>{350});
    EXPECT_EQ(moved->powerupType, 1) << "a vertical four clears its row";
    ASSERT_TRUE(board->settleTurn());
    ASSERT_TRUE(onBoard(movedId));
    EXPECT_EQ(moved->kind, 2);
    EXPECT_EQ(moved->colour, -20) << "the power-up got its final set-up";
    EXPECT_EQ(board->powerupSetupsPending, 0);
    EXPECT_EQ(board->createdPowerupCounts[1], 1);
    // The power-up may have fallen while the board settled, so it is looked up by the cell it
    // names now.
    EXPECT_EQ(board->GetTileFromGridAddress(moved->cell), moved);
    expectSettledAndHandedBack();
}

TEST_F(TurnTest, TheCascadeFactorGrowsFromTheThirdWave) {
    struct Case {
        int countBefore;
        bool cascade;
        int points;
    };
    // In a cascade the factor is the count before the match: 1 gives 210, 2 gives 2 x 210 = 420
    // and 3 gives 630. Without a cascade the factor does not apply and the count stays as it was.
    const Case cases[] = {{1, false, 210}, {1, true, 210}, {2, true, 420}, {3, true, 630}};
    for (const Case& c : cases) {
        buildPlain(5, 5);
        paint({".....", ".....", "0.0..", ".....", "....."});  // row 2: 0 0 0 2 3
        board->cascadeCount = c.countBefore;
        board->ExecuteMatch(c.cascade);
        EXPECT_EQ(at(11)->pendingScore, c.points) << "count " << c.countBefore;
        EXPECT_EQ(board->cascadeCount, c.countBefore + (c.cascade ? 1 : 0));
        // A fresh board is built for each case, so the old one leaves the scene first. It was
        // never settled, and its pending points were not added.
        board->removeFromParent();
    }
}

TEST_F(TurnTest, PointsByGroupSizeAndLevel) {
    struct Case {
        const char* row;  // row 2 of a 5 x 5 board
        int level;
        int points;
        int pendingCell;  // -1: the points are added at once
        int powerupType;  // 0: none made
        int powerupCell;
    };
    // On level 1 the points wait on the tile at half the group size from its start: 10 + 3/2 = 11
    // for three, 10 + 4/2 = 12 for four and 10 + 5/2 = 12 for five. On level 2 groups of four and
    // five make a power-up, and their points are added at once.
    const Case cases[] = {
        {"000..", 1, 210, 11, 0, -1},  {"0000.", 1, 350, 12, 0, -1}, {"00000", 1, 630, 12, 0, -1},
        {"000..", 2, 210, 11, 0, -1},  {"0000.", 2, 350, -1, 2, 13}, {"00000", 2, 630, -1, 8, 12},
    };
    for (const Case& c : cases) {
        buildPlain(5, 5, c.level);
        paint({".....", ".....", c.row, ".....", "....."});
        board->ExecuteMatch(false);
        if (c.pendingCell >= 0) {
            EXPECT_EQ(at(c.pendingCell)->pendingScore, c.points) << c.row << " on level " << c.level;
            EXPECT_EQ(scene->total, 0) << c.row << " on level " << c.level;
        } else {
            EXPECT_EQ(scene->points, std::vector<int>{c.points}) << c.row << " on level " << c.level;
        }
        TileBase* made = c.powerupCell >= 0 ? at(c.powerupCell) : nullptr;
        if (made) {
            EXPECT_EQ(made->kind, 2) << c.row << " on level " << c.level;
            EXPECT_EQ(made->powerupType, c.powerupType) << c.row << " on level " << c.level;
        } else {
            // With no power-up expected, the whole board is searched, so one made on an unexpected
            // cell is found as well.
            for (TileBase* t : board->cells) EXPECT_NE(t->kind, 2) << c.row << " on level " << c.level;
        }
        ASSERT_TRUE(board->settleTurn()) << c.row << " on level " << c.level;
        board->removeFromParent();
        // The scene outlives the board. Settling has added points to it, and they would spoil the
        // exact comparison in the next case.
        scene->points.clear();
        scene->total = 0;
    }
}

TEST_F(TurnTest, TheLostLevelIsDeclaredOneSecondAfterTheDecision) {
    buildPlain(5, 5);
    paintThreeMatchSwap();
    // With one move left, the swap below uses up the budget and the turn has to end in a loss.
    state()->SetMoves(1);
    swap(17, 12);
    // Frames are stepped by hand to stop at the moment of the decision. The limit of 600 keeps the
    // test from hanging if it never comes.
    for (int i = 0; i < 600 && !board->levelOverPending; ++i) frame();
    ASSERT_TRUE(board->levelOverPending);
    advance(0.9);
    EXPECT_EQ(board->levelOutcome, 0) << "the last animations end first";
    // 0.9 + 0.2 = 1.1 seconds, just past the one second wait; the first check came just before it.
    advance(0.2);
    EXPECT_EQ(board->levelOutcome, -1);
}

TEST_F(TurnTest, ANewPowerupStaysOnItsCellWhateverItsLastFallWas) {
    buildPlain(5, 5);
    paint({".....", ".....", "0000.", ".....", "....."});
    TileBase* last = at(13);
    // The value is put there on purpose: if it were still used after the match, the power-up would
    // move two rows down although no cell below it was emptied.
    last->fallDistance = 2;  // left from an earlier fall
    const int lastId = last->runningId;
    board->ExecuteMatch(false);
    ASSERT_EQ(last->kind, 2);
    ASSERT_TRUE(board->settleTurn());
    ASSERT_TRUE(onBoard(lastId));
    EXPECT_EQ(last->cell, 13) << "nothing below it left";
    EXPECT_EQ(at(13), last);
    // A set drops repeats, so a tile standing on two cells would make it smaller than the list of
    // cells.
    std::set<TileBase*> distinct(board->cells.begin(), board->cells.end());
    EXPECT_EQ(distinct.size(), board->cells.size()) << "no tile stands on two cells";
    EXPECT_TRUE(boardIsFull());
}

TEST_F(TurnTest, AWholeTurnEndsHandedBackWithTheTurnCountersReset) {
    buildPlain(5, 5);
    paintThreeMatchSwap();
    // Each of these starts at the opposite of its reset value, so the checks below can pass only
    // if the turn itself has reset them.
    board->reshufflesThisTurn = 2;
    board->hazardStepDue = false;
    board->conveyorStepDue = false;
    board->hazardHitThisTurn = true;
    // A move names each cell followed by the type of the power-up on it, or -1 for a plain tile.
    ASSERT_TRUE(board->playMove({17, -1, 12, -1}));
    expectSettledAndHandedBack();
    EXPECT_EQ(board->cascadeCount, 1);
    EXPECT_EQ(board->reshufflesThisTurn, 0);
    EXPECT_TRUE(board->hazardStepDue);
    EXPECT_TRUE(board->conveyorStepDue);
    EXPECT_FALSE(board->hazardHitThisTurn);
    // The board starts with 100 moves and the whole turn, cascades included, costs one.
    EXPECT_EQ(state()->GetMovesLeft(), 99);
    EXPECT_EQ(board->selectedTile, nullptr);
    EXPECT_FALSE(board->legalMoves.empty());
}

TEST_F(TurnTest, TheLastMoveIsChargedBeforeTheEndOfTurnCheck) {
    buildPlain(5, 5);
    paintThreeMatchSwap();
    state()->SetMoves(1);
    // playMove returns true because the swap was legal, even though that same move loses the
    // level.
    ASSERT_TRUE(board->playMove({17, -1, 12, -1}));
    EXPECT_EQ(state()->GetMovesLeft(), 0);
    EXPECT_EQ(board->levelOutcome, -1) << "no moves left and no win: the level is lost";
    EXPECT_TRUE(engine::LogCapture::contains("LevelOver 0"));
}

TEST_F(TurnTest, APowerupSwappedWithoutALineStillGoesOff) {
    buildPlain(5, 5);
    // Only the id is kept, since the tile is expected to be gone when it is looked up.
    const int rocket = powerup(12, 2)->runningId;
    ASSERT_TRUE(board->playMove({12, 2, 13, -1}));
    EXPECT_FALSE(onBoard(rocket));
    // A lower bound: the tiles that fall in afterwards may match and add points of their own.
    EXPECT_GE(scene->total, ScoreManager::getPowerupScore(2));
    EXPECT_EQ(state()->GetMovesLeft(), 99);
    expectSettledAndHandedBack();
}

TEST_F(TurnTest, ACombinationSwapFinishesItsTurn) {
    buildPlain(5, 5);
    powerup(11, 1);
    powerup(12, 2);
    ASSERT_TRUE(board->playMove({11, 1, 12, 2}));
    EXPECT_FALSE(board->comboSwap);
    EXPECT_EQ(board->triggeredPowerupCounts[1], 1);
    EXPECT_EQ(board->triggeredPowerupCounts[2], 1);
    // 103 is the type of the pair, 1 + 2 + 100, and its score is looked up under that number.
    EXPECT_GE(scene->total, ScoreManager::getPowerupScore(103));
    for (TileBase* t : board->cells) EXPECT_NE(t->kind, 2) << "both power-ups have gone, cell " << t->cell;
    expectSettledAndHandedBack();
}

TEST_F(TurnTest, SwappedPowerupsBecomeOneCombinationOnThePartnersCell) {
    // Pairs come in both orders, such as 4 with 2 and 1 with 4, and with equal types, so the
    // result must not depend on which of the two is moved.
    const std::pair<int, int> pairs[] = {{1, 1}, {1, 2}, {2, 2}, {1, 4}, {4, 2}, {4, 4}, {8, 1},
                                         {2, 8}, {8, 4}, {8, 8}, {64, 1}, {2, 64}, {64, 4}, {8, 64}, {64, 64}};
    for (auto [a, b] : pairs) {
        buildPlain(5, 5);
        TileBase* selected = powerup(11, a);
        TileBase* partner = powerup(12, b);
        const int movesBefore = state()->GetMovesLeft();
        swap(11, 12);
        // The moved tile takes on the sum of both types plus 100: 1 and 2 give 103, 64 and 64 give
        // 228.
        EXPECT_EQ(selected->powerupType, a + b + 100) << a << " + " << b;
        EXPECT_EQ(selected->cell, 12) << a << " + " << b;
        EXPECT_EQ(at(12), selected) << a << " + " << b << ": the partner has left the cells";
        // The partner is compared by address only and never read, as it has already left the
        // cells.
        EXPECT_NE(at(12), partner);
        // Two equal types share one counter, which then reads 2. Adding it a second time would
        // give 4, so the second term counts only when the types differ.
        EXPECT_EQ(board->triggeredPowerupCounts[a] + (a == b ? 0 : board->triggeredPowerupCounts[b]), 2)
            << a << " + " << b;
        ASSERT_TRUE(board->settleTurn()) << a << " + " << b;
        EXPECT_EQ(state()->GetMovesLeft(), movesBefore - 1) << a << " + " << b << ": one move for the pair";
        EXPECT_FALSE(board->comboSwap) << a << " + " << b;
        board->removeFromParent();
    }
}

TEST_F(TurnTest, ADiagonalFallKeepsTheCascadeGoing) {
    buildPlain(5, 5);
    paint({".....", ".....", ".....", "111..", "....."});  // row 3: 1 1 1 4 0
    // The match empties cells 15 to 17. Column 1 can pass down only what lies below the lock, so
    // the gap it leaves can be filled only from the columns beside it.
    at(6)->premiumSwapLocked = true;  // nothing falls past cell 6 into column 1
    // No swap opens the turn here, so the test does it by hand before it runs the match.
    board->toggleGamePlay(false);
    board->ExecuteMatch(false);
    ASSERT_TRUE(board->settleTurn());
    expectSettledAndHandedBack();
    EXPECT_EQ(at(6)->premiumSwapLocked, true) << "the locked tile stayed on its cell";
}

TEST_F(TurnTest, TilesFallThroughAHoleAndNeverStopOnIt) {
    std::vector<int> grid(25, 1);
    grid[11] = 0;  // a hole in column 1, row 2
    setLayout(5, 5, grid);
    CoreLibrary::Levels.clear();
    CoreLibrary::currentLevel = 2;
    build();
    TileBase* hole = at(11);
    ASSERT_EQ(hole->kind, 5);
    // paintWithoutMatches colours the hole like any other tile, so its own colour is saved here
    // and put back afterwards.
    const int holeColour = hole->colour;
    paintWithoutMatches();
    hole->colour = holeColour;
    paint({".....", ".....", ".....", "111..", "....."});  // row 3: 1 1 1 4 0, under the hole
    // The tile on cell 6 has to end on cell 16, two rows down, passing cell 11 without taking it.
    const int aboveId = at(6)->runningId;
    board->toggleGamePlay(false);
    board->ExecuteMatch(false);
    ASSERT_TRUE(board->settleTurn());
    EXPECT_EQ(at(11), hole) << "the hole keeps its cell";
    EXPECT_EQ(at(16)->runningId, aboveId) << "the tile above the hole fell through it";
    expectSettledAndHandedBack();
}

TEST_F(TurnTest, AnIllegalSwapGoesBackAndChargesNothing) {
    buildPlain(5, 5);
    TileBase* a = at(0);
    // playMove reports false for a swap that makes no line, and the tile must be back on its cell
    // when it returns.
    ASSERT_FALSE(board->playMove({0, -1, 1, -1}));
    EXPECT_EQ(at(0), a);
    EXPECT_EQ(state()->GetMovesLeft(), 100);
    EXPECT_FALSE(board->turnInProgress);
    EXPECT_TRUE(engine::LogCapture::contains("Unsuccessful swap.."));
}

TEST_F(TurnTest, OnPathLevelsWithTheObjectiveHintThePathPanelHandsTheTurnBack) {
    buildPlain(5, 5);
    paintThreeMatchSwap();  // a legal move, no match
    // A precondition: the first half of the test depends on this variable being on.
    ASSERT_TRUE(QXPManager::getInstance()->getExperimentVariableBool("HINT_OBJECTIVE_HIGHPRIORITY"));
    CoreLibrary::ObjectiveType = 3;
    board->toggleGamePlay(false);
    board->ExecuteMatch(false);
    EXPECT_TRUE(engine::LogCapture::contains("toggleGamePlay from Match"));
    EXPECT_TRUE(board->turnInProgress);
    // The board and the call are the same as before and only the objective type changes. With 3
    // the turn stays open after a check that finds no match; with 1 ExecuteMatch closes it itself.
    CoreLibrary::ObjectiveType = 1;
    board->ExecuteMatch(false);
    EXPECT_FALSE(board->turnInProgress);
}

TEST_F(TurnTest, PraisePicturesByTheTurnsGain) {
    CoreLibrary::simulation = false;
    struct Case {
        int gain;
        const char* frame;
    };
    // The values sit on the edges of the steps. A step is reached only above its limit: 500 shows
    // nothing and 501 shows the first picture.
    const Case cases[] = {{201, nullptr}, {500, nullptr}, {501, "Text_Wow.png"}, {801, "Text_VeryGood.png"},
                          {1001, "Text_Super.png"}, {1201, "Text_Excellent.png"}};
    for (const Case& c : cases) {
        buildPlain(5, 5);
        const size_t before = scene->getChildren().size();
        // The gain is what the score rises by between closing play and opening it again, so the
        // points are added between these two calls.
        board->toggleGamePlay(false);
        state()->AddScore(c.gain);
        board->toggleGamePlay(true);
        std::string shown;
        // The last sprite among the scene's children wins, so the picture has to be the newest one
        // there.
        for (engine::Node* n : scene->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(n)) shown = s->getSpriteFrameName();
        if (c.frame) {
            EXPECT_EQ(shown, c.frame) << c.gain;
        } else {
            EXPECT_EQ(scene->getChildren().size(), before) << c.gain;
        }
        // The scene and the score carry over to the next case. An old picture left here would be
        // found again, so both are cleared.
        scene->removeAllChildren();
        state()->score = 0;
    }
}

}  // namespace
