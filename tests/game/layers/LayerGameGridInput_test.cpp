// Touches on the board: swipes, taps on power-ups, touches off the board;
// and a whole turn in play (not simulation).
#include <gtest/gtest.h>

#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Testing.h"
#include "tests/game/layers/PlayBoardFixture.h"

namespace {

using velmora_test::PlayBoardTest;

class InputTest : public PlayBoardTest {
protected:
    engine::Vec2 centreOf(int cell) {
        engine::Sprite* node = board->cellTouchNodes[static_cast<size_t>(cell)];
        engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
};

TEST_F(InputTest, ASwipeMakesOneMoveAndTheTurnIsHandedBack) {
    buildPlain(5, 5);
    step();  // the board has entered and listens
    paint({".....", ".....", "00.1.", "..0..", "....."});
    ASSERT_EQ(board->hitTest(centreOf(17)), at(17));
    engine::testing::swipe(centreOf(17), centreOf(12));
    EXPECT_TRUE(board->turnInProgress);
    ASSERT_TRUE(board->settleTurn());
    EXPECT_EQ(state()->GetMovesLeft(), 99);
    EXPECT_FALSE(board->turnInProgress);
    EXPECT_TRUE(boardIsFull());
    EXPECT_TRUE(board->CheckMatches().empty());
    EXPECT_GE(scene->total, 210);
    EXPECT_TRUE(board->touchListener->isEnabled());
}

TEST_F(InputTest, ATapSetsOffAPowerupAndATapOnATileLeavesNoSelection) {
    buildPlain(5, 5);
    step();
    engine::testing::touchDown(centreOf(3));
    engine::testing::touchUp(centreOf(3));
    EXPECT_EQ(board->selectedTile, nullptr);
    EXPECT_FALSE(board->turnInProgress);

    TileBase* rocket = powerup(12, 2);
    const int rocketId = rocket->runningId;
    engine::testing::touchDown(centreOf(12));
    EXPECT_EQ(board->pendingPowerupTile, rocket);
    EXPECT_FALSE(board->turnInProgress) << "a power-up goes off only when the touch ends on it";
    engine::testing::touchUp(centreOf(12));
    EXPECT_TRUE(board->turnInProgress);
    EXPECT_EQ(state()->GetMovesLeft(), 99);
    ASSERT_TRUE(board->settleTurn());
    EXPECT_FALSE(onBoard(rocketId));
}

TEST_F(InputTest, ATouchStartedOffTheBoardIsNotClaimed) {
    buildPlain(5, 5);
    step();
    paint({".....", ".....", "00.1.", "..0..", "....."});
    engine::testing::touchDown(engine::Vec2(-5000, -5000));
    engine::testing::touchMove(centreOf(17));
    engine::testing::touchMove(centreOf(12));
    engine::testing::touchUp(centreOf(12));
    EXPECT_FALSE(board->turnInProgress);
    EXPECT_EQ(board->selectedTile, nullptr);
    EXPECT_EQ(state()->GetMovesLeft(), 100);
}

TEST_F(InputTest, ABoardWithoutMovesReshufflesAndTheThirdReshuffleLosesTheLevel) {
    CoreLibrary::simulation = true;
    buildPlain(3, 1);
    paint({"012"});  // three colours on three cells: no swap can ever match
    board->toggleGamePlay(false);
    board->ExecuteMatch(false);
    ASSERT_TRUE(board->settleTurn());
    EXPECT_EQ(board->reshufflesThisTurn, 3);
    EXPECT_EQ(board->levelOutcome, -1);
}

TEST_F(InputTest, APremiumHammerTakesOneTileAndCostsNoMove) {
    CoreLibrary::simulation = true;
    buildPlain(5, 5);
    paint({".....", ".....", "00.1.", "..0..", "....."});  // a legal move stays
    const int target = at(3)->runningId;
    board->setPremPowerupMode(true);
    board->premiumSlot = 1;
    board->OnTileWasSelected(at(3), false);
    EXPECT_FALSE(board->isInPremPowerupMode());
    EXPECT_EQ(board->premiumSlot, -1);
    ASSERT_TRUE(board->settleTurn());
    EXPECT_FALSE(onBoard(target));
    EXPECT_EQ(state()->GetMovesLeft(), 100);
    EXPECT_FALSE(board->turnInProgress);
}

TEST_F(InputTest, APremiumPowerupIgnoresPowerupTiles) {
    CoreLibrary::simulation = true;
    buildPlain(5, 5);
    powerup(12, 1);
    board->setPremPowerupMode(true);
    board->premiumSlot = 1;
    board->OnTileWasSelected(at(12), false);
    EXPECT_TRUE(board->isInPremPowerupMode());
    EXPECT_FALSE(board->turnInProgress);
    EXPECT_EQ(at(12)->kind, 2);
}

TEST_F(InputTest, InPlayAReshuffleMovesTheTilesAndResumesTheTurn) {
    buildPlain(3, 1);
    paint({"012"});
    board->toggleGamePlay(false);
    board->ExecuteMatch(false);
    EXPECT_TRUE(board->reshuffleInProgress);
    run(2.0);
    EXPECT_EQ(board->reshufflesThisTurn, 1) << "the tiles move only after the banner's 4 s";
    ASSERT_TRUE(board->settleTurn());
    EXPECT_EQ(board->reshufflesThisTurn, 3);
    EXPECT_EQ(board->levelOutcome, -1);
    EXPECT_FALSE(board->reshuffleInProgress);
    EXPECT_TRUE(boardIsFull());
}

}  // namespace
