// Touches on the board: swipes, taps on power-ups, touches off the board;
// and a whole turn in play (not simulation).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Testing.h"
#include "game/layers/LayerGameGridExplosionHost.h"
#include "game/layers/LayerGameGridPremiumHost.h"
#include "tests/game/layers/PlayBoardFixture.h"
#include "support/StatsQueue.h"

namespace {

using velmora_test::PlayBoardTest;

// The game scene's premium bar as the board sees it: the armed slot, and a
// record of everything the board tells it, in order.
class PremiumBar : public LayerGameGridScene, public LayerGameGridPremiumHost, public LayerGameGridExplosionHost {
public:
    // The inner scene is borrowed, not owned, and must outlive the bar. Game state and score pass
    // through to it, so a test can still read the moves left from its own fixture while the bar is
    // in place.
    explicit PremiumBar(LayerGameGridScene* inner) : inner_(inner) {}
    GameState* getGameState() override { return inner_->getGameState(); }
    Objective* getObjective() override { return nullptr; }
    void AddScore(int points) override { inner_->AddScore(points); }

    int getCurrPremPowerup() override { return slot; }
    void updatePremPowerUpIcon(int) override {}
    // The slot number goes into the note, so a test can tell whether the old slot or an already
    // reset one was switched off.
    void setPremPowerUpSelected(int s, bool on) override { note("selected " + std::to_string(s) + (on ? " on" : " off")); }
    void disableAllPremiumPowerupAnimation() override { note("animations off"); }
    void setInPremPowerupMode(bool on) override { note(on ? "mode on" : "mode off"); }
    void changeDarkOverlayVisibility(bool on) override { note(on ? "overlay on" : "overlay off"); }
    // Changes the slot as well as noting it, because the board reads it back through
    // getCurrPremPowerup.
    void setCurrPremPowerup(int s) override {
        slot = s;
        note("slot " + std::to_string(s));
    }
    bool isPremiumTutorialOn() override { return tutorial; }
    // Stored without a note, so tutorial changes do not appear in calls and the tests read the
    // field instead.
    void setPremiumTutorialOn(bool on) override { tutorial = on; }
    void raisePathPanel() override { note("path panel raised"); }
    void setPremiumTapsEnabled(bool on) override { note(on ? "taps on" : "taps off"); }

    void note(const std::string& what) { calls.push_back(what); }
    // Tells only whether something was noted at some time; a test that cares about order compares
    // calls itself.
    bool called(const std::string& what) const {
        return std::find(calls.begin(), calls.end(), what) != calls.end();
    }

    int slot = -1;
    bool tutorial = false;
    std::vector<std::string> calls;

private:
    LayerGameGridScene* inner_;
};

class InputTest : public PlayBoardTest {
protected:
    // Half the content size is the middle in the node's own space. Touches arrive in world space,
    // so the point is converted through the node, and the tests hold wherever the board is placed
    // or scaled.
    engine::Vec2 centreOf(int cell) {
        engine::Sprite* node = board->cellTouchNodes[static_cast<size_t>(cell)];
        engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
};

TEST_F(InputTest, ASwipeMakesOneMoveAndTheTurnIsHandedBack) {
    buildPlain(5, 5);
    step();  // the board has entered and listens
    // Row 2 starts at cell 10, so cells 10 and 11 are colour 0 and 17 is the 0 below the gap at
    // 12. Swiping 17 up to 12 completes 10, 11, 12; colour 1 on 13 ends the match there.
    paint({".....", ".....", "00.1.", "..0..", "....."});
    // Confirms that the computed point lands on the intended tile, so a failure further down is
    // not the fault of the coordinates.
    ASSERT_EQ(board->hitTest(centreOf(17)), at(17));
    engine::testing::swipe(centreOf(17), centreOf(12));
    EXPECT_TRUE(board->turnInProgress);
    ASSERT_TRUE(board->settleTurn());
    EXPECT_EQ(state()->GetMovesLeft(), 99);
    EXPECT_FALSE(board->turnInProgress);
    EXPECT_TRUE(boardIsFull());
    EXPECT_TRUE(board->CheckMatches().empty());
    // A lower bound, because refills may fall into further matches that add to the score.
    EXPECT_GE(scene->total, 210);
    EXPECT_TRUE(board->touchListener->isEnabled());
}

// A tap on a plain tile must leave nothing selected and start no turn; only then is the power-up
// placed and tapped. Touch down merely remembers it as pending, and touch up sets it off, for one
// move (100 to 99).
TEST_F(InputTest, ATapSetsOffAPowerupAndATapOnATileLeavesNoSelection) {
    buildPlain(5, 5);
    step();
    engine::testing::touchDown(centreOf(3));
    engine::testing::touchUp(centreOf(3));
    EXPECT_EQ(board->selectedTile, nullptr);
    EXPECT_FALSE(board->turnInProgress);

    TileBase* rocket = powerup(12, 2);
    // Copied now because the tile is gone after the turn; onBoard looks for the id, and the
    // pointer must not be followed any more.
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
    // The touch begins far outside the board and then follows the path from 17 to 12 that makes a
    // match in the swipe test. A listener that does not claim the start of a touch gets none of
    // its later events, so no move is spent.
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
    // Starts the match step without a swap. It finds neither a match nor a legal move and
    // reshuffles; three different colours stay unmatchable in any order, so the count climbs to 3
    // and the level is lost, outcome -1.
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
    // With the plain fixture scene the slot is kept on the board itself; the tests with a
    // PremiumBar set the scene's slot instead.
    board->premiumSlot = 1;
    board->OnTileWasSelected(at(3), false);
    // Mode and slot are reset as soon as the tile is chosen, before the turn settles, so a second
    // tap cannot use the hammer again.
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
    // A refused tile uses nothing up: the mode stays on, no turn starts and the tile on 12 is
    // still a power-up, so the player can choose another one.
    EXPECT_TRUE(board->isInPremPowerupMode());
    EXPECT_FALSE(board->turnInProgress);
    EXPECT_EQ(at(12)->kind, 2);
}

TEST_F(InputTest, APremiumHammerResetsTheScenesPremiumBarAndIsCounted) {
    // In play: a simulated level queues no analytics.
    CoreLibrary::simulation = false;
    buildPlain(5, 5);
    paint({".....", ".....", "00.1.", "..0..", "....."});
    PremiumBar bar(scene);
    board->setScene(&bar);
    bar.slot = 1;  // the scene's slot, not the board's own
    engine::LogCapture::clear();
    board->setPremPowerupMode(true);
    board->OnTileWasSelected(at(3), false);
    // The whole list is compared, so the order matters too. The icon of slot 1 is switched off
    // before the slot becomes -1; the other way round, its number would be lost. The comparison
    // comes before settleTurn, which adds \"taps on\".
    const std::vector<std::string> expected = {"selected 1 off", "taps off",   "animations off",
                                               "mode off",       "slot -1",    "overlay off"};
    EXPECT_EQ(bar.calls, expected);
    EXPECT_TRUE(velmora_test::hasQueuedStat("count gameplay|2|level_in_progress|powerup_usage|hammer|"));
    ASSERT_TRUE(board->settleTurn());
    EXPECT_TRUE(bar.called("taps on")) << "the turn's end opens the premium taps again";
    EXPECT_EQ(state()->GetMovesLeft(), 100);
    // The bar is a local object, so the board gets the fixture's scene back before the bar is
    // destroyed. The other tests with a bar end the same way.
    board->setScene(scene);
}

TEST_F(InputTest, APremiumSwapResetsItsSlotOnlyAfterTheSwap) {
    // In play: a simulated level queues no analytics.
    CoreLibrary::simulation = false;
    buildPlain(5, 5);
    PremiumBar bar(scene);
    board->setScene(&bar);
    bar.slot = 4;
    engine::LogCapture::clear();
    board->setPremPowerupMode(true);
    // A swap needs two tiles. Cells 12 and 13 are neighbours in row 2, and only the second choice
    // starts the swap.
    board->OnTileWasSelected(at(12), false);
    EXPECT_TRUE(bar.calls.empty()) << "the first tile only selects";
    board->OnTileWasSelected(at(13), false);
    EXPECT_EQ(bar.calls, std::vector<std::string>{"overlay off"});
    EXPECT_TRUE(velmora_test::hasQueuedStat("powerup_usage|swap|"));
    // The swap is counted and the overlay is off, but the slot stays 4 while the tiles are moving.
    // The reset follows once the swap is done, within the 3 s run below.
    EXPECT_EQ(bar.slot, 4);
    advance(3.0);
    EXPECT_TRUE(bar.called("selected 4 off"));
    EXPECT_TRUE(bar.called("animations off"));
    EXPECT_TRUE(bar.called("mode off"));
    EXPECT_EQ(bar.slot, -1);
    EXPECT_FALSE(board->isInPremPowerupMode());
    EXPECT_EQ(state()->GetMovesLeft(), 100) << "a premium swap costs no move";
    board->setScene(scene);
}

TEST_F(InputTest, APremiumSwapAcrossAWallIsRefused) {
    CoreLibrary::simulation = true;
    // The wall is given as 12 to 13 and the swap is tried from 13 to 12, so it has to block from
    // either side. Only the second choice is refused: 13 stays selected and the mode stays on,
    // ready for another partner.
    buildPlain(5, 5, 2, {{12, 13}});
    board->premiumSlot = 4;
    board->setPremPowerupMode(true);
    board->OnTileWasSelected(at(13), false);
    board->OnTileWasSelected(at(12), false);
    EXPECT_FALSE(board->premiumSwapPartnerChosen);
    EXPECT_TRUE(board->isInPremPowerupMode());
    EXPECT_EQ(board->selectedTile, at(13));
}

TEST_F(InputTest, ThePremiumTutorialEndsOnTheTileItPointsAt) {
    CoreLibrary::simulation = true;
    buildPlain(5, 5);
    // Set after the build, so the board is an ordinary one and only the code that runs on a tile
    // choice sees a path level.
    CoreLibrary::ObjectiveType = 3;
    PremiumBar bar(scene);
    board->setScene(&bar);
    bar.slot = 4;
    bar.tutorial = true;
    board->setPremPowerupMode(true);
    board->OnTileWasSelected(at(12), false);
    EXPECT_TRUE(bar.tutorial) << "the swap's tutorial goes on to its second tile";
    EXPECT_FALSE(bar.called("path panel raised"));

    // The first half left tile 12 selected for the swap. That selection is taken away before the
    // slot changes to 1, so the next choice counts as a hammer's only tile, which ends the
    // tutorial at once.
    board->removeSwapSelectionAnimation();
    board->setPremPowerupMode(true);
    bar.slot = 1;
    board->OnTileWasSelected(at(3), false);
    EXPECT_FALSE(bar.tutorial);
    EXPECT_TRUE(bar.called("path panel raised"));
    CoreLibrary::ObjectiveType = 1;  // on path levels the panel would hand the turn back
    ASSERT_TRUE(board->settleTurn());
    board->setScene(scene);
}

// The play counterpart of the simulated test above: same board, same three reshuffles and same
// loss, but each one takes time. The count is already 1 while the first banner is up, and
// reshuffleInProgress must be cleared at the end even though the level is lost.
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
