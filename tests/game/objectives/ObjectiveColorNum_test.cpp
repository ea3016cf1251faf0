/*
 * Tests an objective that counts tiles down to zero, using the fake scene in place of a real one.
 * Building the objective copies the current level's targets into the GameState counters; the tests
 * then change those counters directly and ask for the win state or the percentage. The CoreLibrary
 * globals are shared, so SetUp fills them before any objective is built.
 */
#include "game/objectives/ObjectiveColorNum.h"

#include <gtest/gtest.h>

#include "game/core/CoreLibrary.h"
#include "game/core/GameState.h"
#include "game/model/Level.h"
#include "support/EngineTest.h"
#include "tests/game/objectives/FakeObjectiveScene.h"

namespace {

class ObjectiveColorNumTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Level level;
        level.number = 1;
        level.collectTileCount = {10, 0, 5, 0, 0, 0};
        CoreLibrary::Levels = {level, level};
        CoreLibrary::Levels[1].collectTileCount = {20, 20};
        // Levels are counted from 1, so this selects Levels[0].
        CoreLibrary::currentLevel = 1;
        CoreLibrary::gridOffset = 0.5f;
        CoreLibrary::aspectRatio = 1.78f;
    }
    void TearDown() override {
        CoreLibrary::Levels.clear();
        EngineTest::TearDown();
    }
    velmora_test::FakeObjectiveScene scene;
};

TEST_F(ObjectiveColorNumTest, TargetsComeFromTheLevelRecord) {
    ObjectiveColorNum objective(&scene);
    const int expected[6] = {10, 0, 5, 0, 0, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(scene.state->objectiveCounters[i], expected[i]);
    EXPECT_EQ(CoreLibrary::IntroText, "Color the Swirlet!");
    EXPECT_EQ(CoreLibrary::IntroSprite, "");

    CoreLibrary::currentLevel = 2;  // fewer than six entries: the rest read 0
    // Built on the same state, where counter 2 still holds 5 from the first level, so the missing
    // entry has to overwrite it with 0.
    ObjectiveColorNum shorter(&scene);
    EXPECT_EQ(scene.state->objectiveCounters[1], 20);
    EXPECT_EQ(scene.state->objectiveCounters[2], 0);
}

TEST_F(ObjectiveColorNumTest, GridOffsetOnShortScreens) {
    // The reduced case runs first, so its 0.425 must not carry over into the next ones. The switch
    // lies somewhere between 1.6 and 1.7.
    const std::pair<float, float> cases[] = {{1.6f, 0.425f}, {1.78f, 0.5f}, {1.7f, 0.5f}};
    for (auto [aspect, offset] : cases) {
        CoreLibrary::aspectRatio = aspect;
        ObjectiveColorNum objective(&scene);
        EXPECT_FLOAT_EQ(objective.getGridOffset(), offset) << "aspect " << aspect;
    }
}

TEST_F(ObjectiveColorNumTest, WonWhenEveryCounterIsDone) {
    ObjectiveColorNum objective(&scene);
    EXPECT_FALSE(objective.hasWon());
    scene.state->objectiveCounters[0] = 0;
    EXPECT_FALSE(objective.hasWon());
    // A counter may drop below zero when more tiles are collected than asked for, and that still
    // counts as done.
    scene.state->objectiveCounters[2] = -1;
    EXPECT_TRUE(objective.hasWon());
    // The winning call alone starts the finish sequence; the two failed checks before it added
    // nothing.
    EXPECT_EQ(scene.levelEndStarts, 1);
}

TEST_F(ObjectiveColorNumTest, CompletionPercentage) {
    Level& level = CoreLibrary::Levels[0];
    level.collectTileCount = {20, 0, 20, 0, 0, 0};
    ObjectiveColorNum objective(&scene);
    EXPECT_EQ(objective.getLevelCompletionPercentage(), 0);
    scene.state->objectiveCounters[0] = 4;
    // Counters hold what is left, so 40 - (4 + 6) = 30 are collected, and 30 / 40 gives 75.
    scene.state->objectiveCounters[2] = 6;  // 30 of 40 collected
    EXPECT_EQ(objective.getLevelCompletionPercentage(), 75);
    // Targets are read from the level record at the time of the call. With a total of zero there
    // is nothing to divide by, and the result is 0.
    level.collectTileCount = {0, 0, 0, 0, 0, 0};
    EXPECT_EQ(objective.getLevelCompletionPercentage(), 0);
}

}  // namespace
