/*
 * Runs the map's opening sequence after a level by moving time forward in steps. The fixture's
 * winUpTo sets the player's progress, showMap puts the map on stage for a player's level and the
 * level just played, and advance lets the steps fall due. What happened is read from the tries
 * counter of the next level, the running scene's tag, open popups and the shader uniforms of the
 * background pieces. Progress, experiments and level data must be set before showMap, and the
 * checks between two advances pin down the order of the steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SceneMapFixture.h"
#include "engine/scene/ShaderProgram.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/SkeletonAnimation.h"
#include "game/model/MasterSwirlet.h"
#include "engine/standins/AttributionSdk.h"
#include "services/AdjustUtils.h"

namespace {

using velmora_test::SceneMapTest;

// The two fallbacks tell failures apart: -2 means there was no shader state, while -1 is handed
// over as the default for the uniform. Neither equals a value these tests expect.
float uniform(engine::ShaderProgram* state, const char* name) {
    return state != nullptr ? state->getUniformFloat(name, -1.f) : -2.f;
}

TEST_F(SceneMapTest, NoFreshProgressOnlyPlacesThePointer) {
    winUpTo(4);
    // Gives level 5 one try up front, so a count still at 1 after the wait shows that the map
    // started nothing.
    player()->addLevelTry(5);
    SceneMap* map = showMap(5, 5);
    const engine::Vec2 target = map->getLevelPos(5) + engine::Vec2(50, 216);
    EXPECT_EQ(map->getPointer()->getPosition(), target);
    EXPECT_FALSE(map->isBusy());
    // Twelve seconds is well past the 5.4 seconds in which the next test sees a level start.
    advance(12.0);
    EXPECT_EQ(running(), map);               // no intro, no level start
    EXPECT_EQ(player()->getLevelTries(5), 1);
    // The pointer bounces above its node.
    EXPECT_NEAR(map->getPointer()->getPositionX(), target.x, 0.01);
    // The bounce goes upwards only: y stays between the resting height and 30 points above it,
    // with 0.01 allowed for rounding.
    EXPECT_GE(map->getPointer()->getPositionY(), target.y - 0.01);
    EXPECT_LE(map->getPointer()->getPositionY(), target.y + 30.01);
}

TEST_F(SceneMapTest, AWonLevelGreysAheadFliesThePointerAndStartsTheNextLevel) {
    winUpTo(2);
    SceneMap* map = showMap(3, 2);
    // Pieces from the played level's piece on are grey; the first has the soft edge.
    EXPECT_FLOAT_EQ(uniform(map->getBackgroundState(0), "percGray"), 13.5f);
    EXPECT_FLOAT_EQ(uniform(map->getBackgroundState(0), "percSize"), 1.f);
    EXPECT_FLOAT_EQ(uniform(map->getBackgroundState(0), "blendGap"), 0.2f);
    EXPECT_FLOAT_EQ(uniform(map->getBackgroundState(1), "blendGap"), 0.f);
    advance(1.1);  // HIDE, then the 1 s wait: the pointer starts on the won level
    EXPECT_TRUE(map->isBusy());
    EXPECT_EQ(map->getPointer()->getPosition(), map->getLevelPos(2) + engine::Vec2(50, 216));
    // Now 3.4 seconds in, the pointer has reached level 3. Only x is compared, because y moves
    // with the bounce. The level must not have started yet.
    advance(2.3);
    EXPECT_EQ(map->getPointer()->getPosition().x, (map->getLevelPos(3) + engine::Vec2(50, 216)).x);
    EXPECT_EQ(running(), map);
    EXPECT_EQ(player()->getLevelTries(3), 0);
    advance(2.0);  // 3.8 s after the pointer: RESTORE, then the next level
    EXPECT_EQ(player()->getLevelTries(3), 1);
    EXPECT_EQ(CoreLibrary::currentLevel, 3);
    playFromIntro(map);
}

// Pieces hold six levels, so winning level 6 finishes piece 1 and adds the colouring, during which
// percSize runs from 1 (grey) down to 0. That puts off the start of level 7: it is still untried
// after 9 seconds and started by 19.
TEST_F(SceneMapTest, WinningAPiecesLastLevelColoursItWithTheMascot) {
    winUpTo(6);
    SceneMap* map = showMap(7, 6);
    engine::ShaderProgram* piece1 = map->getBackgroundState(0);
    engine::ShaderProgram* piece2 = map->getBackgroundState(1);
    EXPECT_FLOAT_EQ(uniform(piece1, "percSize"), 1.f);
    advance(3.0);
    auto* mascot = engine::testing::findByName("mascot", map);
    ASSERT_NE(mascot, nullptr);
    advance(6.0);
    // Fully coloured; the next piece's grey edge softened to its full band.
    EXPECT_NEAR(uniform(piece1, "percSize"), 0.f, 1e-4);
    EXPECT_NEAR(uniform(piece2, "blendGap"), 0.2f, 1e-4);
    // Other events may be tracked as well, so only those with this token are counted; each match
    // adds 1.
    size_t ftueEvents = 0;
    for (const engine::AttributionEvent& e : engine::AttributionSdk::trackedEvents())
        ftueEvents += e.eventToken == AdjustUtils::getEventToken(ADJUST_EVENT_FTUE_COMPLETE);
    EXPECT_EQ(ftueEvents, 1u);  // level 6 won once: the attribution event went out
    EXPECT_EQ(player()->getLevelTries(7), 0);
    advance(10.0);
    EXPECT_EQ(player()->getLevelTries(7), 1);
    EXPECT_FALSE(CoreLibrary::openBookAndIncentivize);
}

TEST_F(SceneMapTest, ColourSizeIsFiniteForAPictureAsTallAsItsPiece) {
    // The divisor is the piece height less the picture height: 0 in the first call and -100 in the
    // second. Both must give 0, not infinity or a size above 1. In the third call it is 1200 - 200
    // = 1000, so the result is 1 - 300 / 1000 = 0.7.
    EXPECT_FLOAT_EQ(SceneMap::colourSizeFor(0, 200, 1200, 1200), 0.f);
    EXPECT_FLOAT_EQ(SceneMap::colourSizeFor(0, 200, 1200, 1300), 0.f);
    // Integer operands would have truncated 100 / 400 to 0.
    EXPECT_NEAR(SceneMap::colourSizeFor(0, 100, 1200, 200), 1.0 - (0.25 * 1200) / 1000, 1e-6);
    EXPECT_TRUE(std::isfinite(SceneMap::colourSizeFor(10, 400, 0, 0)));
}

TEST_F(SceneMapTest, AMasterLevelOpensTheBookInsteadOfTheNextIntro) {
    setExperiment("STARTER_PACK", false);
    // Levels is indexed from 0, so level 6 sits at index 5. The flag has to be set before the map
    // is built.
    CoreLibrary::Levels[5].isMasterSwirletLvl = true;  // level 6 closes piece 1
    winUpTo(6);
    SceneMap* map = showMap(7, 6);
    advance(15.0);
    // Tag 7 is the book's scene, not level 7; the map's own tag is 1. The map is kept as the
    // previous scene, and the start of level 7 is held back.
    EXPECT_EQ(runningTag(), 7);
    EXPECT_EQ(Constants::_previousScene, map);
    EXPECT_EQ(player()->getLevelTries(7), 0);
    EXPECT_TRUE(CoreLibrary::openBookAndIncentivize);
    // Back from the book: the new map skips the colouring and starts level 7.
    SceneMap* again = showMap(7, 6);
    advance(1.0);
    EXPECT_EQ(engine::testing::findByName("mascot", again), nullptr);
    // Nine seconds in all. With the colouring, level 7 was still untried at that point, so a try
    // here shows that the step was left out.
    advance(8.0);
    EXPECT_EQ(player()->getLevelTries(7), 1);
}

TEST_F(SceneMapTest, LevelFiveOpensTheBookInIntroModeAfterTwoSeconds) {
    for (int level = 1; level <= 5; ++level) CoreLibrary::Levels[static_cast<size_t>(level - 1)].ObjectiveType = 5;
    winUpTo(5);
    showMap(6, 5);
    advance(2.2);
    EXPECT_EQ(runningTag(), 1);
    advance(3.0);
    EXPECT_EQ(runningTag(), 7);
    EXPECT_EQ(player()->getLevelTries(6), 0);
}

// One session count and whether the starter pack is offered at it.
struct StarterCase {
    int sessions;
    bool offered;
};

class SceneMapStarterTest : public SceneMapTest, public ::testing::WithParamInterface<StarterCase> {};

TEST_P(SceneMapStarterTest, StarterPackGateBySessionCount) {
    const StarterCase c = GetParam();
    setExperiment("STARTER_PACK", true);
    player()->setSessionCount(c.sessions);
    winUpTo(13);
    showMap(14, 13);
    advance(12.0);
    EXPECT_EQ(popup("LayerStarterPack") != nullptr, c.offered) << c.sessions << " sessions";
    // The offer and the level start exclude each other: an open popup leaves level 14 untried, and
    // without one the level has started within the 12 seconds.
    EXPECT_EQ(player()->getLevelTries(14), c.offered ? 0 : 1);
    EXPECT_EQ(CoreLibrary::bundlePacksShownInCurrSession.count("holi_starter_pack"), c.offered ? 1u : 0u);
}

// The offer does not simply stop at an upper limit: 1 is refused although 0 and 2 are accepted. 6
// and 7 stand on the two sides of the last change.
INSTANTIATE_TEST_SUITE_P(Sessions, SceneMapStarterTest,
                         ::testing::Values(StarterCase{0, true}, StarterCase{2, true}, StarterCase{6, true},
                                           StarterCase{1, false}, StarterCase{7, false}, StarterCase{8, false}),
                         [](const ::testing::TestParamInfo<StarterCase>& info) {
                             // Test names must be unique and free of spaces and punctuation, which
                             // the distinct session counts give.
                             return "sessions" + std::to_string(info.param.sessions);
                         });

TEST_F(SceneMapTest, StarterPackOfferedOncePerSession) {
    setExperiment("STARTER_PACK", true);
    player()->setSessionCount(2);
    winUpTo(13);
    showMap(14, 13);
    advance(8.0);
    ASSERT_NE(popup("LayerStarterPack"), nullptr);
    // The session count stays at 2, which would allow an offer, so what holds the second one back
    // is the pack noted as shown in this session.
    winUpTo(14);
    showMap(15, 14);
    advance(12.0);
    EXPECT_EQ(popup("LayerStarterPack"), nullptr);
    EXPECT_EQ(player()->getLevelTries(15), 1);
}

TEST_F(SceneMapTest, PatternBonusOnceForTwoFinishedPatterns) {
    // With level 9 won, the patterns starting at 1 and 5 lie behind the player, while the one
    // starting at 9 has only begun. That gives the 2 stored as the last rewarded map.
    for (int start : {1, 5, 9}) {
        MasterSwirlet m;
        m.start_lvl = start;
        CoreLibrary::masterSwirlets.push_back(m);
    }
    winUpTo(9);
    const int before = player()->getCoins();
    SceneMap* map = showMap(10, 10);
    EXPECT_EQ(player()->getCoins(), before + 1000);
    EXPECT_EQ(player()->getLastIncentivizedMap(), 2);
    EXPECT_EQ(map->getCoinsLabel()->getString(), " " + std::to_string(before + 1000));
    // The same progress shown again pays nothing, so the coins stay at 1000 above the start.
    showMap(10, 10);
    EXPECT_EQ(player()->getCoins(), before + 1000);
}

TEST_F(SceneMapTest, WindowAdvanceStartsOnlyTheNewLevelFromTheNewMap) {
    setExperiment("STARTER_PACK", false);
    winUpTo(24);  // level 24 closes piece 4, the last full piece of window 1-5
    // The map is still on the window of the level just won.
    SceneMap* old = showMap(25, 24, 24);
    // Without this reference the replaced map could be destroyed, and the wasReplaced call below
    // would read a dead object.
    const engine::RefPtr<SceneMap> keepOld(old);  // read after the new map replaces it
    EXPECT_EQ(CoreLibrary::mapMovement, 1);
    advance(16.0);
    auto* next = dynamic_cast<SceneMap*>(running());
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, old);
    EXPECT_TRUE(old->wasReplaced());
    // The index counts from 0, so 3 means that the window now begins with piece 4.
    EXPECT_EQ(CoreLibrary::mapStartIndex, 3);
    // The outgoing map started nothing for the level just won.
    EXPECT_EQ(player()->getLevelTries(24), 1);
    advance(10.0);
    EXPECT_EQ(player()->getLevelTries(25), 1);
    EXPECT_EQ(player()->getLevelTries(24), 1);
    EXPECT_EQ(CoreLibrary::currentLevel, 25);
}

TEST_F(SceneMapTest, PlayerOnLevelOneRunsNoSequence) {
    showMap(1, 0);
    advance(10.0);
    EXPECT_EQ(player()->getLevelTries(1), 0);
}

TEST_F(SceneMapTest, DailyWheelAfterLevelTenUnlessComingFromTheGame) {
    winUpTo(10);
    // No previous scene means that the player does not come from the game, which lets the wheel
    // open by itself. The map stays busy while it is open.
    Constants::_previousScene = nullptr;
    SceneMap* map = showMap(11, 11);
    advance(0.5);
    EXPECT_NE(popup("LayerDailySpinWheel"), nullptr);
    EXPECT_TRUE(map->isBusy());
}

}  // namespace
