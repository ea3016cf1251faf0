// The end of a won level in play: the celebration, leftover moves turned into
// line power-ups and set off, and the level over, won.
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerTouch.h"
#include "game/core/CoreLibrary.h"
#include "tests/game/layers/PlayLevelFixture.h"

namespace {

using velmora_test::PlayLevelTest;

// Each test wins through win() and then steps the clock, reading the moves left, the power-ups on
// the board and the outcomes told to the scene.
class LevelEndTest : public PlayLevelTest {
protected:
    // The objective is met at the end of the turn.
    void win(int movesLeft) {
        // Moves and the win flag must be in place before ExecuteMatch, which finds no match, ends
        // the turn and sees the objective met. That it marks the level finished at once is what
        // the timings in the tests count from.
        play->state->SetMoves(movesLeft);
        steered()->winNow = true;
        board->ExecuteMatch(false);
        ASSERT_TRUE(board->levelFinished);
    }
    int powerupsOnBoard() {
        int n = 0;
        // Entries of cells can be null, so the pointer is tested first; each power-up adds 1.
        for (TileBase* t : board->cells) n += t && t->isPowerup;
        return n;
    }
    // A board of unbreakable blockers but for the given regular cells; no
    // reshuffle pending.
    void buildBlocked(int w, int h, std::vector<int> regular) {
        // One entry per cell, row by row: -1 for a blocker, 1 for a regular tile.
        std::vector<int> layout(static_cast<size_t>(w * h), -1);
        for (int a : regular) layout[static_cast<size_t>(a)] = 1;
        setLayout(w, h, layout);
        // Emptied between setting the layout and building, so no level entry from before the new
        // layout is left for the build to use.
        CoreLibrary::Levels.clear();
        CoreLibrary::currentLevel = 2;
        CoreLibrary::MovesAvailable = 20;
        buildPlay();
        // A board with so few free cells has no legal move, and the reshuffle this brings waits as
        // an action on the board. Left running, it would cut into the timings.
        board->stopAllActions();
    }
};

TEST_F(LevelEndTest, ThreeMovesLeftBecomeThreeLinePowerupsAThirdOfASecondApart) {
    buildPlainPlay(5, 4);
    win(3);
    EXPECT_TRUE(CoreLibrary::isBackButtonDisabled);
    EXPECT_TRUE(play->state->getLevelWonStatus());
    EXPECT_FALSE(board->isScheduled("HighlightTiles")) << "no idle hint any more";
    EXPECT_FALSE(play->premiumTaps);
    EXPECT_FALSE(play->settingsEnabled);
    // The celebration is 2.35 s; each flight lands 0.9 s after it starts.
    run(2.35 + 0.9 - 0.05);
    EXPECT_EQ(play->state->GetMovesLeft(), 3);
    EXPECT_EQ(powerupsOnBoard(), 0);
    // The first flight lands at 2.35 + 0.9 = 3.25 s, between the checks at 3.2 and 3.3 s. The next
    // two follow a third of a second apart, at about 3.58 and 3.92 s, and are checked at 3.65 and
    // 4.0 s. A move is spent on landing, not on take-off.
    run(0.1);
    EXPECT_EQ(play->state->GetMovesLeft(), 2);
    EXPECT_EQ(powerupsOnBoard(), 1);
    run(0.35);
    EXPECT_EQ(play->state->GetMovesLeft(), 1);
    run(0.35);
    EXPECT_EQ(play->state->GetMovesLeft(), 0);
    for (TileBase* t : board->cells) {
        if (t && t->isPowerup) {
            EXPECT_TRUE(t->powerupType == 1 || t->powerupType == 2);
            EXPECT_TRUE(t->markedForDestruction) << "set off in the next match step";
        }
    }
    // Every flight must have released its hold on the board, or the match step that sets the
    // power-ups off could not go on.
    EXPECT_FALSE(board->semaphore.isResourceInUse());
    ASSERT_TRUE(runUntilOver(60));
    EXPECT_EQ(play->outcomes, std::vector<bool>{true});
    EXPECT_EQ(powerupsOnBoard(), 0) << "every power-up went off";
}

TEST_F(LevelEndTest, MoreMovesThanRegularTilesConvertInRounds) {
    // Only the top row's two cells hold regular tiles; refills bring new ones.
    buildBlocked(3, 3, {0, 1});
    // Five moves meet two regular tiles, so the first round takes the count to 3. The rest has to
    // wait until those power-ups have gone off and new tiles have fallen in.
    win(5);
    run(2.35 + 0.9 + 0.35 + 0.05);
    EXPECT_EQ(play->state->GetMovesLeft(), 3) << "two converted in the first round";
    ASSERT_TRUE(runUntilOver(120));
    EXPECT_EQ(play->state->GetMovesLeft(), 0);
    EXPECT_EQ(play->outcomes, std::vector<bool>{true});
}

TEST_F(LevelEndTest, NoMovesLeftEndsTheLevelATenthOfASecondAfterTheCelebration) {
    buildPlainPlay(5, 4);
    engine::EventDispatcher* dispatcher = board->getEventDispatcher();
    // A long-lived service's listener, and the board's own touch listener.
    auto* service = engine::EventListenerCustom::create("serviceEvent", [](engine::EventCustom*) {});
    dispatcher->addEventListenerWithFixedPriority(service, 1);
    ASSERT_NE(board->touchListener, nullptr);
    // Checked before the win, so that finding no touch listener afterwards means it was removed
    // and not that it never existed.
    ASSERT_TRUE(board->touchListener->isRegistered());
    win(0);
    // The end is due at 2.35 + 0.1 = 2.45 s: nothing is told at 2.4 s, and the win is told at 2.5
    // s.
    run(2.35 + 0.05);
    EXPECT_TRUE(play->outcomes.empty());
    run(0.1);
    EXPECT_EQ(play->outcomes, std::vector<bool>{true});
    EXPECT_TRUE(service->isRegistered()) << "a service keeps its listener";
    EXPECT_FALSE(dispatcher->hasEventListener(engine::EventListenerTouchOneByOne::LISTENER_ID))
        << "the level's touch listeners are gone";
    // The level's end leaves this listener alone, so the test that added it takes it out.
    dispatcher->removeEventListener(service);
}

TEST_F(LevelEndTest, AnEndTheSceneAlreadyStartedIsNotToldTwice) {
    buildPlainPlay(5, 4);
    // Stands for a scene that has already begun its own ending. The 3 s run goes past the 2.45 s
    // at which the board would otherwise report the win.
    play->levelOverFlag = true;
    win(0);
    run(3.0);
    EXPECT_TRUE(play->outcomes.empty());
}

// With nothing to convert no flight ever lands, so the end must not depend on the moves reaching
// 0.
TEST_F(LevelEndTest, MovesLeftButNoRegularTileStillEndTheLevel) {
    buildBlocked(2, 2, {});
    win(3);
    ASSERT_TRUE(runUntilOver(10));
    EXPECT_EQ(play->outcomes, std::vector<bool>{true});
}

TEST_F(LevelEndTest, MovesLeftAndOnlyAPowerupSetItOffFirst) {
    buildBlocked(3, 1, {0});
    // The only free cell now holds a power-up, so there is no regular tile to convert until it has
    // gone off.
    powerup(0, 1);
    win(2);
    ASSERT_TRUE(runUntilOver(60));
    EXPECT_EQ(play->outcomes, std::vector<bool>{true});
}

TEST_F(LevelEndTest, InSimulationTheWonLevelEndsAtOnce) {
    CoreLibrary::simulation = true;
    buildPlainPlay(5, 4);
    win(4);
    EXPECT_EQ(board->levelOutcome, 1);
    EXPECT_EQ(play->outcomes, std::vector<bool>{true});
    // Nothing is run after the win: the outcome is there when the call returns, and the four moves
    // stay unconverted.
    EXPECT_EQ(play->state->GetMovesLeft(), 4);
}

}  // namespace
