// The launch scene: where each player goes, that exactly one destination is
// requested, and the scene hand-over rule it shares with every scene.
#include "game/scenes/SceneLoading.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/testing/Testing.h"
#include "game/model/Level.h"
#include "game/scenes/SceneGame.h"
#include "game/scenes/SceneHandOver.h"
#include "game/scenes/SceneMap.h"
#include "game/scenes/SceneStart.h"
#include "game/scenes/StartupFixture.h"

namespace {

constexpr int kDay = 86400;

// A scene of the game scene's tag that counts its own destruction.
class CountedScene : public engine::Scene {
public:
    explicit CountedScene(int* freed) : freed_(freed) {
        init();
        setName("SceneGame");
        setTag(2);
    }
    ~CountedScene() override { ++*freed_; }

private:
    int* freed_;
};

class SceneLoadingTest : public velmora_test::StartupTest {
protected:
    // A returning player on level 3 (difficulty 1: two tries are optimal).
    void returningPlayer(int sessions, int secondsAway) {
        Player* p = player();
        p->setInstallTimeFlag(1);
        p->setCurrentLevelForce(3);
        p->setSessionCount(sessions);
        p->setLastSessionTS(secondsAway < 0 ? 0 : now() - secondsAway);
    }
    void failCurrentLevel(int times) {
        for (int i = 0; i < times; ++i) player()->addLevelFailure(player()->getCurrentLevel());
    }

    // The scene enters on the next frame; the clock then reads the time the
    // player's stamps were set against.
    SceneLoading* launch() {
        engine::Clock::setWallSeconds(engine::Clock::wallSeconds() - 1.0 / 60);
        SceneLoading* scene = SceneLoading::build();
        SceneHandOver::runFirst(scene);
        launchScene = scene;
        return scene;
    }

    // Every scene that came after the launch scene, counted as it shows.
    size_t destinations() const { return destinationsShown; }
    void countDestinations() {
        engine::Scene* now = shown();
        if (now != nullptr && now != launchScene && now != lastShown) {
            lastShown = now;
            ++destinationsShown;
        }
    }
    void runFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            frame();
            countDestinations();
        }
    }

    size_t destinationsShown = 0;
    engine::Scene* launchScene = nullptr;
    engine::Scene* lastShown = nullptr;
};

struct Route {
    const char* what;
    bool blocked;
    bool rewardSwitch;
    int sessions;
    int secondsAway;  // -1: no last session stored
    int failures;
    bool won;
    int progressionType;
    int level;
    const char* destination;
};

const Route kRoutes[] = {
    {"blocked_account", true, true, 5, 3 * kDay, 5, false, 0, 3, "SceneCoppa"},
    {"away_3_days_tries_exceeded", false, true, 5, 3 * kDay, 5, false, 0, 3, "SceneGame"},
    {"away_7_days_tries_exceeded", false, true, 5, 7 * kDay, 5, false, 0, 3, "SceneGame"},
    {"away_7_days_tries_not_exceeded", false, true, 5, 7 * kDay, 2, false, 0, 3, "SceneMap"},
    {"away_3_days_level_won", false, true, 5, 3 * kDay, 5, true, 0, 3, "SceneStart"},
    {"away_exactly_2_days", false, true, 5, 2 * kDay, 5, false, 0, 3, "SceneStart"},
    {"away_exactly_6_days", false, true, 5, 6 * kDay, 0, false, 0, 3, "SceneStart"},
    {"switch_off_30_days_away", false, false, 5, 30 * kDay, 5, false, 0, 3, "SceneStart"},
    {"first_session_30_days_away", false, true, 1, 30 * kDay, 5, false, 0, 3, "SceneStart"},
    {"no_last_session", false, true, 5, -1, 5, false, 0, 3, "SceneStart"},
    {"progression_type_1_on_level_1", false, true, 1, -1, 0, false, 1, 1, "SceneGame"},
    {"progression_type_1_on_level_2", false, true, 1, -1, 0, false, 1, 2, "SceneStart"},
    {"away_7_days_on_level_1", false, true, 5, 7 * kDay, 0, false, 0, 1, "SceneGame"},
};

class SceneLoadingRouteTest : public SceneLoadingTest, public ::testing::WithParamInterface<Route> {};

TEST_P(SceneLoadingRouteTest, RoutesThePlayerToExactlyOneDestination) {
    const Route& c = GetParam();
    returningPlayer(c.sessions, c.secondsAway);
    player()->setCurrentLevelForce(c.level);
    failCurrentLevel(c.failures);
    if (c.won) player()->addLevelSuccess(c.level);
    player()->setCoppaBlockState(c.blocked);
    setExperiment("reward_ln_toggle", c.rewardSwitch ? "true" : "false");
    CoreLibrary::LevelProgressionType = c.progressionType;

    launch();
    runFor(3.0);
    EXPECT_EQ(shownName(), c.destination);
    EXPECT_EQ(destinations(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Routes, SceneLoadingRouteTest, ::testing::ValuesIn(kRoutes),
                         [](const ::testing::TestParamInfo<Route>& info) { return std::string(info.param.what); });

TEST_F(SceneLoadingTest, TheLapsedRewardTravelsWithTheLevelAndTheMap) {
    returningPlayer(5, 3 * kDay);
    failCurrentLevel(5);
    launch();
    runFor(2.0);
    auto* game = dynamic_cast<SceneGame*>(shown());
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->extraMovesRewardPending);
    EXPECT_NE(game->getGrid(), nullptr) << "the game scene was initialised";
    EXPECT_EQ(game->getLevel(), 3);

    engine::Director::reset();
    engine::Director::getInstance();
    returningPlayer(5, 7 * kDay);
    player()->addLevelSuccess(3);
    launch();
    runFor(2.0);
    auto* map = dynamic_cast<SceneMap*>(shown());
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->chestRewardMark);
}

TEST_F(SceneLoadingTest, ANewPlayerIsRecordedAndReachesTheTitleAfterOneSecond) {
    ASSERT_TRUE(player()->isNewPlayer());
    SceneLoading* scene = launch();
    frame();
    EXPECT_EQ(scene->demoMode(), 0);
    EXPECT_TRUE(scene->isNewPlayer());
    EXPECT_FALSE(player()->isNewPlayer());
    EXPECT_EQ(settings().getIntegerForKey("first_run_time", 0), now());

    advance(0.9);
    EXPECT_EQ(shown(), scene);
    advance(0.2);
    auto* title = dynamic_cast<SceneStart*>(shown());
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isFirstTimeUser());
    EXPECT_EQ(Constants::_currentScene, title);
    EXPECT_EQ(Constants::_previousScene, scene);
}

TEST_F(SceneLoadingTest, AReturningPlayerIsDemoModeOne) {
    returningPlayer(2, -1);
    SceneLoading* scene = launch();
    frame();
    EXPECT_EQ(scene->demoMode(), 1);
    EXPECT_FALSE(scene->isNewPlayer());
}

// A new player of progression type 1 goes straight into level 1: the level
// list must be read before the level step compares with its length, which
// runs before the scene's first update.
TEST_F(SceneLoadingTest, ProgressionTypeOneStartsLevelOneWithoutWaitingForTheList) {
    CoreLibrary::LevelProgressionType = 1;
    launch();
    runFor(1.7);
    auto* game = dynamic_cast<SceneGame*>(shown());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getLevel(), 1);
    EXPECT_EQ(destinations(), 1u);
    // The map-loading counter runs: the level stops it and reports it.
    bool mapLoading = false;
    for (const std::string& line : queuedStartingWith("perf"))
        mapLoading = mapLoading || line.find("|start_to_map_loading|ftue_level_set_scores|") != std::string::npos;
    EXPECT_TRUE(mapLoading);
}

TEST_F(SceneLoadingTest, NoLifeShowsTheOutOfLivesPopUpOverTheSplash) {
    returningPlayer(5, 3 * kDay);
    failCurrentLevel(5);
    player()->setLife(0, true);
    SceneLoading* scene = launch();
    advance(2.0);
    EXPECT_EQ(shown(), scene);
    EXPECT_NE(engine::testing::findByName("LayerOutOfLives", scene), nullptr);
}

TEST_F(SceneLoadingTest, ALevelThatCouldNotBeBuiltWithLivesLeftAsksForNoLives) {
    returningPlayer(5, 3 * kDay);
    failCurrentLevel(5);
    SceneLoading* scene = launch();
    frame();
    ASSERT_GE(CoreLibrary::maxLevels, 3) << "the level list is read first";
    CoreLibrary::Levels[2].ObjectiveType = 9;  // level 3 cannot be built
    advance(2.0);
    EXPECT_EQ(engine::testing::findByName("LayerOutOfLives", scene), nullptr);
    EXPECT_EQ(dynamic_cast<SceneGame*>(shown()), nullptr);
}

TEST_F(SceneLoadingTest, TheBlockedAccountIsResetAndBlockedAfterOneSecond) {
    returningPlayer(5, -1);
    player()->addCoins(500, false);
    player()->setCoppaBlockState(true);
    launch();
    advance(0.9);
    EXPECT_NE(shownName(), "SceneCoppa");
    EXPECT_EQ(player()->getCoins(), Player::kFreshCoins);
    EXPECT_EQ(player()->getCurrentLevel(), 1);
    advance(0.3);
    EXPECT_EQ(shownName(), "SceneCoppa");
}

TEST_F(SceneLoadingTest, AMissingLogoIsOneLogLineAndTheRouteGoesOn) {
    engine::LogCapture::clear();
    launch();
    advance(1.2);
    EXPECT_EQ(engine::LogCapture::count("splash_screen/quorvex_logo.png"), 1u);
    EXPECT_EQ(shownName(), "SceneStart");
}

TEST_F(SceneLoadingTest, LeavingTheLaunchSceneRemovesItsSplash) {
    SceneLoading* scene = launch();
    frame();
    engine::RefPtr<engine::Scene> kept(scene);
    EXPECT_GT(scene->getChildrenCount(), 0u);
    advance(1.5);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// A game scene falls back to a launch scene (a level that cannot be built)
// and the launch scene starts a level again: each scene left is freed once,
// by the director, whoever built it.
TEST_F(SceneLoadingTest, AGameSceneLeftForTheLaunchSceneAndBackIsFreedOnce) {
    returningPlayer(5, 3 * kDay);
    failCurrentLevel(5);
    int scenesFreed = 0;
    auto* game = new CountedScene(&scenesFreed);
    game->autorelease();
    SceneHandOver::runFirst(game);
    advance(0.1);
    ASSERT_EQ(running(), game);

    SceneLoading* fallback = SceneLoading::build();
    SceneHandOver::replace(fallback, 0.5f);
    EXPECT_EQ(Constants::_previousScene, game);
    advance(0.2);
    EXPECT_EQ(scenesFreed, 0);  // the fade still shows it
    advance(0.5);
    EXPECT_EQ(scenesFreed, 1);
    EXPECT_EQ(Constants::_previousScene, nullptr);  // forgotten, not released

    advance(2.5);  // the launch scene starts the level again
    EXPECT_EQ(shownName(), "SceneGame");
    EXPECT_NE(shown(), game);
    advance(1.0);
    EXPECT_EQ(scenesFreed, 1);  // the new game scene runs
    engine::Director::reset();
    EXPECT_EQ(scenesFreed, 1) << "the new game scene is the level's own, not the one left";
}

}  // namespace
