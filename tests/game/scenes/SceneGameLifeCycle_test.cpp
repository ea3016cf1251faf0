// The game scene's build, points, entry sequence, back key, quit dialog,
// settings button, tutorials, gates and screen shake.
#include <gtest/gtest.h>

#include "services/PerformanceCounters.h"
#include "support/StatsQueue.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "game/layers/LayerSettings.h"
#include "game/model/Level.h"
#include "game/model/MapInfo.h"
#include "game/objectives/Objective.h"
#include "game/objectives/ObjectiveColorFlow.h"
#include "game/objectives/ObjectiveColorNum.h"
#include "game/objectives/ObjectiveReveal.h"
#include "game/objectives/ObjectiveScore.h"
#include "game/objectives/ObjectiveSwirletFill.h"
#include "game/scenes/SceneLoading.h"
#include "game/scenes/SceneMap.h"
#include "tests/game/scenes/SceneGameFixture.h"
#include "support/StatsQueue.h"

namespace {

using velmora_test::SceneGameTest;
using Load = Utilities::GameSceneLoad;

// One row of the loader table: what to change before the load and what must be seen after it. The
// error count and the launch scene are separate from the outcome because a refusal for lack of
// lives is no error: it shows neither.
struct LoadCase {
    const char* name;
    std::function<int()> prepare;  // answers the level to load
    // Compared with the reason the loader reports; a scene must come back exactly when this is
    // Built.
    Load outcome;
    bool errorCounted;
    bool launchShown;
};

// Runs the rows against a freshly restarted fixture each time, since they spend lives, set the
// simulation flag or spoil level records, and none of that may leak into the next row.
TEST_F(SceneGameTest, LoadGameSceneWithLevelTable) {
    const LoadCase cases[] = {
        {"a sample level", [] { return 4; }, Load::Built, false, false},
        {"no life left",
         [this] {
             // Deducting exactly the number left brings the player to zero lives, whatever the
             // starting number is.
             player()->deductLife(player()->getLivesLeft());
             return 4;
         },
         Load::NoLife, false, false},
        {"no life in simulation",
         [this] {
             // The same zero lives as in the row before, but with simulation on the life check
             // does not apply and the scene is built.
             player()->deductLife(player()->getLivesLeft());
             CoreLibrary::simulation = true;
             return 4;
         },
         Load::Built, false, false},
        {"beyond the last level", [] { return CoreLibrary::maxLevels + 1; }, Load::LoadFailed, true, true},
        {"level 0", [] { return 0; }, Load::LoadFailed, true, true},
        {"a rejected record",
         [] {
             // Levels is indexed from zero, so index 4 is the record of level 5, the level this
             // row returns. A key named in rejectedKey is enough for the loader to refuse the
             // record.
             CoreLibrary::Levels[4].rejectedKey = "GridLayout";
             return 5;
         },
         Load::LoadFailed, true, true},
        {"an objective kind outside 1 to 5",
         [] {
             // Index 5 is the record of level 6. The record itself stays accepted; it is the kind
             // that has no objective class.
             CoreLibrary::Levels[5].ObjectiveType = 9;
             return 6;
         },
         Load::LoadFailed, true, true},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // TearDown comes first because the test body starts with a fixture already set up. Ending
        // each pass on SetUp leaves one open fixture for the framework's own final TearDown.
        TearDown();
        SetUp();
        engine::LogCapture::clear();
        // Has to follow SetUp, which reloads the levels and clears the simulation flag and would
        // undo the row's changes. It also has to precede the counts taken below, which are the
        // baseline for the load alone.
        const int level = c.prepare();
        // The player is asked just for levels that exist; level 0 and the one past the last get a
        // plain 0, and the check after the load skips them by the same range.
        const int triesBefore = level >= 1 && level <= CoreLibrary::maxLevels ? player()->getLevelTries(level) : 0;
        // The analytics queue outlives the fixture's restart: count this case's events only.
        const size_t errorsBefore = velmora_test::countQueuedStats("count error_log|swirlet_access_level|");
        // Starts as Built, so in the refused rows the loader must really write its reason for the
        // comparison to pass.
        Load why = Load::Built;
        SceneGame* s = Utilities::loadGameSceneWithLevel(level, &why);
        EXPECT_EQ(why, c.outcome);
        EXPECT_EQ(s != nullptr, c.outcome == Load::Built);
        if (s) {
            EXPECT_NE(s->getGameState(), nullptr);
            ASSERT_NE(s->getObjective(), nullptr);
            EXPECT_EQ(s->getLevel(), level);
            // A played start adds 1 to the level's tries, a simulated one adds 0, so the
            // simulation row expects the count unchanged even though it gets a scene.
            EXPECT_EQ(player()->getLevelTries(level), triesBefore + (CoreLibrary::simulation ? 0 : 1))
                << "the level start is counted, outside simulation";
        } else if (level >= 1 && level <= CoreLibrary::maxLevels) {
            EXPECT_EQ(player()->getLevelTries(level), triesBefore) << "no level start counted";
        }
        EXPECT_EQ(velmora_test::countQueuedStats("count error_log|swirlet_access_level|") - errorsBefore,
                  c.errorCounted ? 1u : 0u);
        // Gives a change to the launch scene time to finish before the running scene is examined.
        advance(1.0);
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (c.launchShown) {
            ASSERT_NE(running, nullptr);
            EXPECT_NE(dynamic_cast<SceneLoading*>(running), nullptr) << "the launch scene";
            EXPECT_EQ(Constants::_currentScene, running);
            EXPECT_EQ(Constants::_previousScene, nullptr) << "the launch scene forgets the scene it replaced";
        } else {
            // Holds for the built rows too: the loader returns the scene without showing it, and
            // showing it is left to the caller, as enter() does with SceneChange::fadeTo().
            EXPECT_EQ(running, host);
        }
    }
}

// The current level is fixed at 3 so that the whole event text is known. The text joins "3" and
// "level accessed" with no space between them, and the match depends on that spelling.
TEST_F(SceneGameTest, BeyondTheLastLevelCountsTheRangeError) {
    engine::LogCapture::clear();
    CoreLibrary::currentLevel = 3;
    EXPECT_EQ(Utilities::loadGameSceneWithLevel(CoreLibrary::maxLevels + 1), nullptr);
    EXPECT_TRUE(velmora_test::hasQueuedStat("count error_log|swirlet_access_level|current level :3level accessed :" +
                                             std::to_string(CoreLibrary::maxLevels + 1) +
                                             "|level exceeds max level|"));
}

// Kind 0 tries the lower side of the range, where the table tries 9. The event must name 3 as the
// current level although 6 was asked for, so a failed load is reported before the current level
// changes.
TEST_F(SceneGameTest, UnknownKindIsCountedFromTheLevelThenCurrent) {
    CoreLibrary::Levels[5].ObjectiveType = 0;
    CoreLibrary::currentLevel = 3;
    engine::LogCapture::clear();
    EXPECT_EQ(Utilities::loadGameSceneWithLevel(6), nullptr);
    EXPECT_TRUE(velmora_test::hasQueuedStat("count error_log|swirlet_access_level|current level :3level accessed :6|"));
}

TEST_F(SceneGameTest, ObjectiveOfEachKind) {
    // Indexed by kind minus 1: kind 3 takes levels[2], which is level 5, whose record is in turn
    // Levels[4].
    const int levels[] = {4, 3, 5, 6, 7};  // kinds 1 to 5
    for (int kind = 1; kind <= 5; ++kind) {
        SceneGame* s = Utilities::loadGameSceneWithLevel(levels[kind - 1]);
        ASSERT_NE(s, nullptr) << kind;
        Objective* o = s->getObjective();
        switch (kind) {
            case 1:
                EXPECT_NE(dynamic_cast<ObjectiveScore*>(o), nullptr);
                break;
            case 2:
                EXPECT_NE(dynamic_cast<ObjectiveColorNum*>(o), nullptr);
                break;
            case 3:
                EXPECT_NE(dynamic_cast<ObjectiveColorFlow*>(o), nullptr);
                break;
            case 4:
                EXPECT_NE(dynamic_cast<ObjectiveReveal*>(o), nullptr);
                break;
            // The loop stops at 5, so this branch stands for kind 5 alone.
            default:
                EXPECT_NE(dynamic_cast<ObjectiveSwirletFill*>(o), nullptr);
                break;
        }
        EXPECT_EQ(s->getGameState()->GetMovesLeft(),
                  CoreLibrary::Levels[static_cast<size_t>(levels[kind - 1] - 1)].MovesAvailable);
    }
}

// One row: the points added in order, and what the whole row may cost. The costs are per level and
// not per call, so they are 0 or 1 however many additions there are.
struct ScoreCase {
    const char* name;
    std::vector<int> additions;
    int livesTaken;
    int itemsTaken;  // of each of the two intro power-ups
};

// The rows share one player, so lives and items are compared as differences from counts taken at
// the start of the row. Three rows take a life each and a load without lives is refused, so the
// player has to start with at least three.
TEST_F(SceneGameTest, AddScoreTakesTheLevelCostWithTheFirstRealPoints) {
    const ScoreCase cases[] = {
        {"nothing scored", {}, 0, 0},
        {"only zero additions", {0, 0}, 0, 0},
        {"first points", {30}, 1, 1},
        {"zeros before the first points", {0, 0, 30, 0, 60}, 1, 1},
        {"many points", {10, 20, 30, 40}, 1, 1},
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Two of each are added, not one, so that charging an item twice would show as a
        // difference of 2 instead of stopping at an empty stock.
        player()->addItem(6, 2);
        player()->addItem(3, 2);
        const int lives = player()->getLivesLeft();
        const int six = player()->getItemCount(6);
        const int three = player()->getItemCount(3);
        SceneGame* s = Utilities::loadGameSceneWithLevel(4);
        ASSERT_NE(s, nullptr);
        // Selected before any points are added, because the chosen power-ups are paid for together
        // with the life when the first real points arrive.
        s->getGameState()->addIntroPowerupSelected(6);
        s->getGameState()->addIntroPowerupSelected(3);
        int total = 0;
        for (int p : c.additions) {
            // With additions 0, 0, 30, 0, 60 the two leading zeros cost nothing, 30 takes one life
            // and one of each item, and the rest add no cost; the score ends at 90.
            s->AddScore(p);
            total += p;
        }
        EXPECT_EQ(s->getGameState()->GetScore(), total);
        EXPECT_EQ(lives - player()->getLivesLeft(), c.livesTaken);
        EXPECT_EQ(six - player()->getItemCount(6), c.itemsTaken);
        EXPECT_EQ(three - player()->getItemCount(3), c.itemsTaken);
    }
}

TEST_F(SceneGameTest, EntrySequenceBlocksInputThenOpensTheGates) {
    // Without settling, enter() returns as soon as the scene is running, which leaves the entry
    // sequence still under way for the checks below.
    SceneGame* s = enter(4, false);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTag(), 2);
    EXPECT_EQ(Constants::_currentScene, s);
    advance(0.5);
    EXPECT_TRUE(CoreLibrary::isBackButtonDisabled);
    EXPECT_TRUE(s->getGrid()->inputBlocked);
    EXPECT_FALSE(s->premiumTapsEnabled);
    EXPECT_FALSE(s->settingsEnabled);
    engine::testing::pressBack();
    advance(0.2);
    EXPECT_FALSE(shown("QuitLevelDialog")) << "the back key does nothing during the entry";
    // The back key's release marks the end of the entry; enter() waits for the same flag when it
    // settles. Input, premium taps and settings must all be open by then.
    ASSERT_TRUE(engine::testing::runUntil([] { return !CoreLibrary::isBackButtonDisabled; }, 6.0));
    EXPECT_FALSE(s->getGrid()->inputBlocked);
    EXPECT_TRUE(s->premiumTapsEnabled);
    EXPECT_TRUE(s->settingsEnabled);
    EXPECT_EQ(s->hud->getOpacity(), 255) << "the HUD faded in";
    EXPECT_TRUE(engine::testing::isShown(s->getObjectivePanel()));
}

TEST_F(SceneGameTest, BackKeyOpensTheQuitDialogAndASecondPressClosesIt) {
    SceneGame* s = enter(8);  // a level without a board tutorial
    ASSERT_NE(s, nullptr);
    engine::testing::pressBack();
    advance(1.0);
    EXPECT_TRUE(shown("QuitLevelDialog"));
    EXPECT_TRUE(s->quitDialogOpen);
    EXPECT_FALSE(engine::testing::isShown(s->getGrid()));
    EXPECT_TRUE(s->getGrid()->inputBlocked);
    EXPECT_FALSE(s->premiumTapsEnabled);
    // The warning depends on the score: no points have been added here, so no life is at stake.
    // The next test adds 50 and expects the label.
    EXPECT_EQ(engine::testing::findLabelContaining("You will lose a life."), nullptr) << "nothing scored yet";
    // The same key now goes to the open dialog. The wait covers its closing, after which the board
    // and its gates must be back as they were before the first press.
    engine::testing::pressBack();
    advance(1.3);
    EXPECT_FALSE(s->quitDialogOpen);
    EXPECT_FALSE(shown("QuitLevelDialog"));
    EXPECT_TRUE(engine::testing::isShown(s->getGrid()));
    EXPECT_FALSE(s->getGrid()->inputBlocked);
    EXPECT_TRUE(s->premiumTapsEnabled);
    EXPECT_TRUE(s->settingsEnabled);
    EXPECT_FALSE(CoreLibrary::isBackButtonDisabled);
}

TEST_F(SceneGameTest, QuitWarnsOfTheLifeOnceScoredAndLeavesForTheMap) {
    SceneGame* s = enter(4);
    ASSERT_NE(s, nullptr);
    s->AddScore(50);
    // Read after AddScore(), which has already taken the life, so an equal count at the end shows
    // that quitting takes no second one.
    const int lives = player()->getLivesLeft();
    ASSERT_TRUE(tapInTheQuitDialog(s, "Quit"));
    EXPECT_NE(engine::testing::findLabelContaining("You will lose a life."), nullptr);
    // Stops 0.9 s after the tap, just short of the 1 s delay; the further second leaves room for
    // the change to the map.
    advance(0.9);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), s) << "the map comes 1 s after the tap";
    advance(1.0);
    engine::Scene* map = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getTag(), 1);
    EXPECT_EQ(Constants::_currentScene, map);
    EXPECT_EQ(Constants::_previousScene, s);
    EXPECT_EQ(player()->getLivesLeft(), lives) << "the life went with the first points, not again";
}

TEST_F(SceneGameTest, AGameSceneReplacedByTheNextLetsItselfAndItsStateGo) {
    SceneGame* first = enter(4);
    ASSERT_NE(first, nullptr);
    // Our own reference keeps the scene alive after it is replaced, so its count can still be
    // read; a count of 1 then means that nobody else holds it.
    engine::RefPtr<SceneGame> scene(first);
    const engine::RefPtr<GameState> state(first->getGameState());
    SceneGame* next = enter(4);
    ASSERT_NE(next, nullptr);
    // Polled, not checked at once, because the scene being left is let go some time after the new
    // one is running.
    EXPECT_TRUE(engine::testing::runUntil([&scene] { return scene->getReferenceCount() == 1u; }, 3.0))
        << "the scene left is still held by " << scene->getReferenceCount() - 1 << " more";
    // The old state is still held here, so its address cannot have been reused, and different
    // pointers do mean different states.
    EXPECT_NE(next->getGameState(), state.get());
    // Drops the last reference and so destroys the scene. The state must then be held by this test
    // alone, and `first` must not be used from here on.
    scene.reset();
    EXPECT_EQ(state->getReferenceCount(), 1u) << "the scene that was let go still holds its state";
}

TEST_F(SceneGameTest, AQuitWhoseSceneStopsBeforeTheFadeLetsTheWaitingMapGo) {
    SceneGame* s = enter(4);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(tapInTheQuitDialog(s, "Quit"));
    frame();  // the new map's creation reference is gone
    ASSERT_NE(SceneMap::lastCreated(), nullptr);
    // Holding the map ourselves lets the count be read after the waiting step is gone. It must go
    // from 2 to 1; without our reference the map would be destroyed at that moment.
    const engine::RefPtr<SceneMap> map(SceneMap::lastCreated());
    EXPECT_EQ(map->getReferenceCount(), 2u) << "ours and the waiting step's";
    // The game scene's steps end before the fade (the scene torn down).
    s->stopAllActions();
    EXPECT_EQ(map->getReferenceCount(), 1u) << "the dropped step still holds the map";
}

TEST_F(SceneGameTest, PlayOnClosesTheDialogWithoutLeaving) {
    SceneGame* s = enter(4);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(tapInTheQuitDialog(s, "Play On!"));
    // Longer than the 1 s after which Quit changes to the map, so a scene change started by the
    // wrong button would be noticed.
    advance(1.5);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), s);
    EXPECT_FALSE(s->quitDialogOpen);
    EXPECT_FALSE(s->getGrid()->inputBlocked);
    s->exitButtonPressed(nullptr, nullptr);  // no dialog: nothing
    advance(2.0);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), s);
}

TEST_F(SceneGameTest, SettingsButtonOpensTheSettingsOnlyWhileAllowed) {
    SceneGame* s = enter(4, false);
    ASSERT_NE(s, nullptr);
    advance(0.5);
    // Calls the handler directly, as a tap would, so the refusal has to come from the handler's
    // own check and not from a button that cannot be reached.
    s->settingsButtonPresses(nullptr);
    advance(0.8);
    EXPECT_EQ(named("LayerSettings"), nullptr) << "not during the entry";
    ASSERT_TRUE(engine::testing::runUntil([] { return !CoreLibrary::isBackButtonDisabled; }, 6.0));
    s->settingsButtonPresses(nullptr);
    advance(0.8);
    EXPECT_TRUE(shown("LayerSettings"));
    EXPECT_TRUE(s->getGrid()->inputBlocked);
    EXPECT_FALSE(s->premiumTapsEnabled);
    EXPECT_FALSE(s->settingsEnabled);
    EXPECT_FALSE(engine::testing::isShown(s->getGrid()));
}

TEST_F(SceneGameTest, ClosingTheInLevelSettingsGivesTheBoardBack) {
    SceneGame* s = enter(4);
    ASSERT_NE(s, nullptr);
    s->settingsButtonPresses(nullptr);
    advance(0.8);
    ASSERT_TRUE(shown("LayerSettings"));
    engine::testing::pressBack();
    // Waits until the layer has left the scene, not just until it is hidden; the board and the
    // gates are checked after that.
    ASSERT_TRUE(engine::testing::runUntil([] { return named("LayerSettings") == nullptr; }, 3.0));
    EXPECT_TRUE(engine::testing::isShown(s->getGrid()));
    EXPECT_FALSE(s->getGrid()->inputBlocked);
    EXPECT_TRUE(s->premiumTapsEnabled);
    EXPECT_TRUE(s->settingsEnabled);
}

TEST_F(SceneGameTest, QuitLevelInTheSettingsOpensTheQuitDialogWithTheBoardStillHidden) {
    SceneGame* s = enter(4);
    ASSERT_NE(s, nullptr);
    s->settingsButtonPresses(nullptr);
    advance(0.8);
    auto* settings = dynamic_cast<LayerSettings*>(named("LayerSettings"));
    ASSERT_NE(settings, nullptr);
    engine::testing::tapNode(settings->getButton(LayerSettings::kQuitOrContact));
    ASSERT_TRUE(engine::testing::runUntil([s] { return s->quitDialogOpen; }, 2.0));
    // Time enough for the closing settings to give the board back, as they do when closed with the
    // back key. Here they must not, because the quit dialog now needs the board hidden and
    // blocked.
    advance(0.8);
    EXPECT_TRUE(shown("QuitLevelDialog"));
    EXPECT_FALSE(engine::testing::isShown(s->getGrid()));
    EXPECT_TRUE(s->getGrid()->inputBlocked);
}

TEST_F(SceneGameTest, BackKeySkipsTheBoardTutorial) {
    SceneGame* s = enter(1);
    ASSERT_NE(s, nullptr);
    // The tutorial starts some time after the entry has ended, so enter() returning is not enough;
    // the key must be pressed while it is showing.
    ASSERT_TRUE(engine::testing::runUntil([s] { return s->getGrid()->ftueShowing; }, 20.0));
    engine::testing::pressBack();
    advance(0.5);
    EXPECT_FALSE(s->getGrid()->ftueShowing);
    // One press serves one receiver: if the scene acted on it as well, skipping the tutorial would
    // also open the quit dialog.
    EXPECT_FALSE(s->quitDialogOpen) << "the key went to the tutorial";
}

TEST_F(SceneGameTest, AnimatedTutorialTakesOverAndItsPlayButtonHandsBack) {
    // Has to be set before the level is loaded, so that the animated tutorial is chosen instead of
    // the one on the board.
    CoreLibrary::FTUEType = 1;
    SceneGame* s = enter(2, false);
    ASSERT_NE(s, nullptr);
    ASSERT_FALSE(CoreLibrary::animatedFtue.filePath.empty());
    ASSERT_TRUE(engine::testing::runUntil([] { return named("AnimatedFtue") != nullptr; }, 3.0));
    // Searched inside the tutorial, so that another node called "Play" cannot be tapped by
    // mistake.
    engine::Node* play = engine::testing::findByName("Play", named("AnimatedFtue"));
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(engine::testing::isShown(play)) << "hidden until the run time passes";
    ASSERT_TRUE(engine::testing::runUntil([play] { return engine::testing::isShown(play); }, 5.0));
    advance(2.5);  // past the entry sequence's own opening
    engine::testing::tapNode(play);
    advance(1.5);
    EXPECT_FALSE(s->getGrid()->inputBlocked);
    EXPECT_TRUE(s->premiumTapsEnabled);
    EXPECT_TRUE(s->settingsEnabled);
    EXPECT_TRUE(engine::testing::isShown(s->getGrid()));
}

TEST_F(SceneGameTest, GatesClosedAroundAPopUpAndRestoredAfter) {
    SceneGame* s = enter(4);
    ASSERT_NE(s, nullptr);
    s->purchaseCoinOverlay();
    advance(0.8);
    EXPECT_TRUE(shown("LayerPurchaseCoin"));
    EXPECT_TRUE(s->getGrid()->inputBlocked);
    EXPECT_FALSE(s->premiumTapsEnabled);
    EXPECT_FALSE(s->settingsEnabled);
    EXPECT_FALSE(engine::testing::isShown(s->getGrid()));
    // The event carries the address of this variable, so it has to stay alive while the event is
    // being handled.
    int status = SceneGame::CoinsBought;
    engine::testing::fireCustomEvent("PurchaseStatusContinue", &status);
    // The gates reopen 0.6 s after the event: they are still closed at 0.5 s and must be open at
    // 0.7 s.
    advance(0.5);
    EXPECT_TRUE(s->getGrid()->inputBlocked) << "0.6 s later";
    advance(0.2);
    EXPECT_FALSE(s->getGrid()->inputBlocked);
    EXPECT_TRUE(s->premiumTapsEnabled);
    EXPECT_TRUE(s->settingsEnabled);
    EXPECT_TRUE(engine::testing::isShown(s->getGrid()));
    EXPECT_TRUE(engine::testing::isShown(s->getObjectivePanel()));
}

TEST_F(SceneGameTest, ScreenShakeMovesTheSceneAndPutsItBack) {
    SceneGame* s = enter(4);
    ASSERT_NE(s, nullptr);
    // An off-centre start with two different values: a shake that ended at the origin, or mixed up
    // the axes, would fail the last two checks.
    s->setPosition(12.f, -7.f);
    s->startScreenShake();
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
        advance(0.05);
        const engine::Vec2 p = s->getPosition();
        // Collected over ten samples, since a single one might happen to lie on the starting
        // point.
        moved = moved || p.x != 12.f || p.y != -7.f;
        // The shake is measured from the starting point, up to 25 on each axis: x stays within -13
        // to 37 and y within -32 to 18.
        EXPECT_LE(std::abs(p.x - 12.f), 25.f);
        EXPECT_LE(std::abs(p.y + 7.f), 25.f);
    }
    EXPECT_TRUE(moved);
    // The position must return exactly, not nearly, which is why the floats are compared for
    // equality.
    s->stopScreenShake();
    EXPECT_EQ(s->getPositionX(), 12.f);
    EXPECT_EQ(s->getPositionY(), -7.f);
}

TEST_F(SceneGameTest, RangeRandomStaysInItsRange) {
    for (int i = 0; i < 1000; ++i) {
        const float v = SceneGame::rangeRandom(-25.f, 25.f);
        EXPECT_GE(v, -25.f);
        // The range is half open: -25 may come up, 25 may not.
        EXPECT_LT(v, 25.f);
    }
}

TEST_F(SceneGameTest, ReshuffleBannerShowsTheNotice) {
    SceneGame* s = enter(4);
    ASSERT_NE(s, nullptr);
    s->NoMoreMoves();
    // The banner's text goes through the shared IntroText, and the label is looked for by its
    // second line. Both are checked with no time passed, so the notice must be there when
    // NoMoreMoves() returns.
    EXPECT_EQ(CoreLibrary::IntroText, "No More Matches!\nReshuffling!");
    EXPECT_NE(engine::testing::findLabelContaining("Reshuffling!"), nullptr);
}

TEST_F(SceneGameTest, BackgroundOfALevelOutsideEveryPiece) {
    // With no map pieces left, none can cover level 4, so the scene has to fall back on a fixed
    // background. The image's node is found by its path.
    CoreLibrary::mapInfoArray.clear();
    SceneGame* s = enter(4);
    ASSERT_NE(s, nullptr);
    EXPECT_NE(engine::testing::findByName("map/map_2/gamebg.jpg"), nullptr);
}

// The played level's counters are the real ones: the level button's load
// counter stops, the map's frame-rate tracking is logged and the level's
// begins; a simulated play leaves them all alone.
TEST_F(SceneGameTest, ThePlayedLevelStopsItsLoadCounterAndTracksItsFrameRate) {
    for (bool simulated : {false, true}) {
        SCOPED_TRACE(simulated ? "simulated" : "played");
        TearDown();
        SetUp();
        // Starts by hand the tracking and the load counter that are normally running when a level
        // is opened from the map, so the scene has something to stop.
        PerformanceCounters::startFrameRateTracking("fps_map", "level_8", 1);
        PerformanceCounters::startCounter("level_button_to_game_loading", "8");
        advance(0.5);
        // Set after SetUp, which clears the flag, and before enter(), so that both the loading and
        // the showing of the scene see it.
        CoreLibrary::simulation = simulated;
        SceneGame* s = enter(8, !simulated);
        ASSERT_NE(s, nullptr);
        if (simulated) {
            EXPECT_EQ(PerformanceCounters::getCurrentFrameRateTrackingKingdom(), "fps_map");
            CoreLibrary::simulation = false;
            // Stopping a running counter queues one "perf" event and stopping a stopped one queues
            // none. One more event therefore means the simulated scene left the counter running;
            // in the other branch an unchanged count means the scene had already stopped it.
            const size_t before = velmora_test::countQueuedStats("perf");
            PerformanceCounters::stopCounter("level_button_to_game_loading");
            EXPECT_EQ(velmora_test::countQueuedStats("perf"), before + 1) << "still running";
        } else {
            EXPECT_EQ(PerformanceCounters::getCurrentFrameRateTrackingKingdom(), "fps_level");
            const size_t after = velmora_test::countQueuedStats("perf");
            PerformanceCounters::stopCounter("level_button_to_game_loading");
            EXPECT_EQ(velmora_test::countQueuedStats("perf"), after) << "already stopped by the scene";
        }
    }
}

}  // namespace
