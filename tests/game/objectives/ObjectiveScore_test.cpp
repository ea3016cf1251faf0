/*
 * Drives the score objective against a fake scene, without a board. The constructor reads target,
 * moves and grid offset from the CoreLibrary globals, so SetUp writes them before a test builds an
 * objective. The tests then raise the score in the scene's play state and ask the objective about
 * it; hasWon() is more than a query, since it also starts the level end.
 */
#include "game/objectives/ObjectiveScore.h"

#include <gtest/gtest.h>

#include "game/core/CoreLibrary.h"
#include "game/core/GameState.h"
#include "support/EngineTest.h"
#include "tests/game/objectives/FakeObjectiveScene.h"

namespace {

class ObjectiveScoreTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CoreLibrary::TargetScore = 5000;
        CoreLibrary::MovesAvailable = 22;
        CoreLibrary::gridOffset = 0.47f;
    }
    velmora_test::FakeObjectiveScene scene;
};

TEST_F(ObjectiveScoreTest, ConstructionSetsMovesTargetAndIntro) {
    ObjectiveScore objective(&scene);
    EXPECT_EQ(objective.getTargetScore(), 5000);
    EXPECT_EQ(scene.state->GetMovesLeft(), 22);
    EXPECT_FLOAT_EQ(objective.getGridOffset(), 0.47f);
    EXPECT_FALSE(objective.forcedFinish);
    EXPECT_EQ(CoreLibrary::IntroText, "Target: 5000");
    EXPECT_EQ(CoreLibrary::IntroSprite, "bg/objectives/UI_LevelIntroScreen_ScoreStar_Objective.png");
    EXPECT_TRUE(objective.getPanelFactory());
}

TEST_F(ObjectiveScoreTest, WonAtTheTargetAndStartsTheLevelEnd) {
    ObjectiveScore objective(&scene);
    scene.state->AddScore(4999);
    EXPECT_FALSE(objective.hasWon());
    EXPECT_EQ(scene.levelEndStarts, 0);
    // 4999 + 1 meets the target of 5000 exactly, which is enough to win.
    scene.state->AddScore(1);
    EXPECT_TRUE(objective.hasWon());
    EXPECT_EQ(scene.levelEndStarts, 1);

    ObjectiveScore forced(&scene);
    // A target out of reach leaves forcedFinish as the only way to win.
    forced.targetScore = 999999;
    forced.forcedFinish = true;
    EXPECT_TRUE(forced.hasWon());
    EXPECT_EQ(scene.levelEndStarts, 1);  // a forced finish starts nothing
}

TEST_F(ObjectiveScoreTest, CompletionPercentage) {
    ObjectiveScore objective(&scene);
    scene.state->AddScore(2500);
    EXPECT_EQ(objective.getLevelCompletionPercentage(), 50);
    scene.state->AddScore(2499);
    // 4999 of 5000 is 99.98 percent, cut down and not rounded, so 100 does not show before the
    // target is met.
    EXPECT_EQ(objective.getLevelCompletionPercentage(), 99);
    objective.targetScore = 0;  // a level without a target
    EXPECT_EQ(objective.getLevelCompletionPercentage(), 0);
}

}  // namespace
