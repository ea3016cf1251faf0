// The level-won screen: stars, first-win grants, Replay and where Next leads.
#include "game/layers/LayerWonOutro.h"

#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "game/core/GameState.h"
#include "game/layers/LayerPowerupUnlocked.h"
#include "game/layers/LayerStarsBig.h"
#include "game/layers/LevelStartFixture.h"
#include "game/utils/ESceneTags.h"
#include "game/utils/UIUtils.h"

namespace {

// Holds one reference to the play state of the latest open(). A test that opens several screens
// releases it and sets it to null between rounds, since open() overwrites the pointer.
class WonTest : public velmora_test::LevelStartTest {
protected:
    void TearDown() override {
        // Null here means the test released the state itself or never opened a screen; the check
        // prevents a second release.
        if (state != nullptr) state->release();
        LevelStartTest::TearDown();
    }
    // The won screen of a level just won once more (wins counted so far).
    LayerWonOutro* open(int level, int wins, int score = 0) {
        game = showGame(level);
        // The wins go in before the screen is made, so that it can tell a first win (count 1) from
        // a repeat (count 2). They add to what the player already has, so loops reset the level's
        // data first.
        for (int i = 0; i < wins; ++i) player->addLevelSuccess(level);
        state = GameState::create();  // ours to release: create hands over one reference
        state->score = score;
        LayerWonOutro* screen = LayerWonOutro::create(state);
        EXPECT_TRUE(screen->init());
        UIUtils::addSlidingChild(running(), screen, true, engine::Vec2::ZERO);
        advance(0.7);
        return screen;
    }
    static bool onMap() { return running() != nullptr && running()->getTag() == ESceneTags::MAP; }
    static int filled(LayerStarsBig* row) {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += row->filledStar(i)->isVisible() ? 1 : 0;
        return n;
    }

    SceneGame* game = nullptr;
    GameState* state = nullptr;
};

TEST_F(WonTest, StarsEarnedByTheScore) {
    struct Case {
        int score, stars;
    };
    // A score equal to a target earns its star: 99 gives none and 100 one, 199 one and 200 two.
    // Beyond the last target the result stays at 3.
    for (const Case& c : {Case{99, 0}, Case{100, 1}, Case{199, 1}, Case{200, 2}, Case{300, 3}, Case{900, 3}})
        EXPECT_EQ(LayerWonOutro::starsFor(c.score, 100, 200, 300), c.stars) << c.score;
}

TEST_F(WonTest, TheStarsShowOnTheFirstFrame) {
    // Level 12's targets: 3000, 6000, 9000.
    LayerWonOutro* screen = open(12, 1, 6000);
    // Ties the score passed above to the loaded level: it equals the second target exactly, so two
    // stars are due and the third, at 9000, is not.
    EXPECT_EQ(CoreLibrary::Target2Star, 6000);
    advance(0.6);
    EXPECT_EQ(filled(screen->getStars()), 2);
    // Another second shows that the row has settled: no third star arrives late and none
    // disappears.
    advance(1.0);
    EXPECT_EQ(filled(screen->getStars()), 2);
}

TEST_F(WonTest, FirstWinGrants) {
    struct Case {
        int level, wins;
        std::vector<std::pair<int, int>> counts;  // item, units after the screen
    };
    // The last two rows are the negative cases: a repeat win of level 11, and a first win of level
    // 12, which grants neither item 6 nor item 3.
    const Case cases[] = {
        {9, 1, {{1, 3}, {2, 3}, {4, 3}}}, {11, 1, {{6, 3}}}, {17, 1, {{3, 3}}}, {21, 1, {{5, 3}}},
        {25, 1, {{7, 3}}},                {11, 2, {{6, 0}}}, {12, 1, {{6, 0}, {3, 0}}},
    };
    for (const Case& c : cases) {
        // Starting from zero, a count of 3 can only come from this row's screen and not from an
        // earlier row.
        for (int id = 1; id <= 7; ++id) player->_setItemCount(id, 0);
        // Level 11 appears twice; without the reset its wins would add up across the rows.
        player->resetLevelData(c.level);
        // The screen is removed without tapping Next, so the grants must not depend on that
        // button.
        open(c.level, c.wins)->removeFromParent();
        for (auto [item, units] : c.counts) EXPECT_EQ(player->getItemCount(item), units) << c.level << "/" << item;
        state->release();
        state = nullptr;
    }
}

TEST_F(WonTest, NextAfterTheFirstWinOfLevelElevenOpensTheUnlockedPopup) {
    LayerWonOutro* screen = open(11, 1);
    const engine::RefPtr<engine::ui::Button> next(screen->getNextButton());  // tapped again once it went
    engine::testing::tapNode(next.get());
    // Brackets the delay: no pop-up 0.9 seconds after the tap, but one by 1.1 seconds.
    advance(0.9);
    EXPECT_EQ(screen->getUnlockedPopup(), nullptr);
    advance(0.2);
    ASSERT_NE(screen->getUnlockedPopup(), nullptr);
    EXPECT_NE(engine::testing::findLabelContaining("Clears any tile", screen->getUnlockedPopup()), nullptr);
    // A second tap opens nothing more, and the map waits for the pop-up.
    engine::testing::tapNode(next.get());
    advance(1.5);
    EXPECT_EQ(engine::testing::findAllByType<LayerPowerupUnlocked>().size(), 1u);
    EXPECT_FALSE(onMap());
}

TEST_F(WonTest, NextLeadsToTheMapOtherwise) {
    struct Case {
        int level, wins;
    };
    // Level 11 is won for the second time here. Levels 9 and 21 are first wins that do grant
    // items, yet they must not open the pop-up.
    for (const Case& c : {Case{11, 2}, Case{9, 1}, Case{21, 1}, Case{12, 1}}) {
        player->resetLevelData(c.level);
        LayerWonOutro* screen = open(c.level, c.wins);
        const size_t before = clicks();
        engine::testing::tapNode(screen->getNextButton());
        engine::testing::tapNode(screen->getNextButton());
        // Two taps but one click: the second must have no effect, or the map could be opened
        // twice.
        EXPECT_EQ(clicks(), before + 1) << c.level;
        EXPECT_TRUE(engine::testing::runUntil([] { return onMap(); }, 2.5)) << c.level;
        // Compares addresses only; nothing is read through the pointer to the scene that was left.
        EXPECT_EQ(Constants::_previousScene, game);
        EXPECT_EQ(engine::testing::findAllByType<LayerPowerupUnlocked>().size(), 0u);
        state->release();
        state = nullptr;
    }
}

TEST_F(WonTest, ReplayBuildsOneNewSceneOfTheSameLevel) {
    LayerWonOutro* screen = open(12, 1);
    // Read after the screen is up, so that only the taps on Replay can change it; two taps must
    // cost a single try.
    const int tries = player->getLevelTries(12);
    engine::testing::tapNode(screen->getReplayButton());
    engine::testing::tapNode(screen->getReplayButton());
    EXPECT_EQ(player->getLevelTries(12), tries + 1);
    // The finished level is a SceneGame as well, so the type alone would end the wait at once; the
    // scene must also be a different one.
    EXPECT_TRUE(engine::testing::runUntil(
        [this] { return dynamic_cast<SceneGame*>(running()) != nullptr && running() != game; }, 2.5));
    EXPECT_EQ(static_cast<SceneGame*>(running())->getLevel(), 12);
    EXPECT_EQ(Constants::_previousScene, game);
}

TEST_F(WonTest, ReplayWithoutALifeOffersLives) {
    LayerWonOutro* screen = open(12, 1);
    // Lives are taken away only after the screen has opened, so the shortage is met by the tap on
    // Replay.
    player->setLife(0, true);
    engine::testing::tapNode(screen->getReplayButton());
    advance(1.0);
    EXPECT_EQ(running(), game);
    EXPECT_NE(engine::testing::findByName("LayerOutOfLives", game), nullptr);
}

TEST_F(WonTest, TheBackKeyClosesTheFrameAndGoesToTheMap) {
    open(12, 2);
    engine::testing::pressBack();
    EXPECT_TRUE(engine::testing::runUntil([] { return onMap(); }, 2.0));
    EXPECT_EQ(Constants::_previousScene, game);
    EXPECT_FALSE(CoreLibrary::isLeaderboardAlive);
}

TEST_F(WonTest, WithoutTheStripTheContentSitsLower) {
    // Switched off before open(), so that the screen is laid out without the strip from the start.
    setLeaderboard(false);
    LayerWonOutro* screen = open(12, 1);
    engine::Label* done = engine::testing::findLabelContaining("Level Complete!", screen);
    ASSERT_NE(done, nullptr);
    EXPECT_NEAR(done->getPositionNormalized().y, 0.39f, 1e-5);
}

}  // namespace
