/*
 * Builds the score panel on a minimal scene and checks what it shows and what it passes to the
 * tutorial. The target score and the tutorial steps are static settings, filled in before the
 * panel is created. The objective makes the panel, and a recording subclass catches the cells that
 * come back through ftueControl. No full game scene or board takes part.
 */
#include "game/layers/LayerObjectiveScore.h"

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameState.h"
#include "game/model/FtueStep.h"
#include "game/objectives/ObjectiveScene.h"
#include "game/objectives/ObjectiveScore.h"
#include "support/EngineTest.h"

namespace {

// An objective that records the tutorial hand-over of the panel.
struct RecordingObjective : ObjectiveScore {
    using ObjectiveScore::ObjectiveScore;
    // Stores the arguments instead of running the base behaviour, so the test can check both the
    // number of calls and their content.
    void ftueControl(bool on, std::vector<int32_t> cells) override {
        calls.push_back({on, cells});
    }
    std::vector<std::pair<bool, std::vector<int32_t>>> calls;
};

class FakeScoreScene : public engine::Scene, public ObjectiveScene {
public:
    CREATE_FUNC(FakeScoreScene)
    GameState* getGameState() override { return state.get(); }
    // The panel has to come up without a board.
    ObjectiveBoard* getObjectiveBoard() override { return nullptr; }
    Objective* getObjective() override { return objective; }
    engine::Layer* getObjectivePanel() override { return nullptr; }
    engine::RefPtr<GameState> state{GameState::create()};
    Objective* objective = nullptr;
    // The member initialisers have run by now, so state already holds its own reference when this
    // one is dropped.
    FakeScoreScene() { state->release(); }
};

class LayerObjectiveScoreTest : public velmora_test::EngineTest {
protected:
    void TearDown() override {
        // The steps are static and would otherwise carry over into later tests.
        CoreLibrary::ftueSteps.clear();
        EngineTest::TearDown();
    }
};

TEST_F(LayerObjectiveScoreTest, ShowsTheTargetAndHandsTheTutorialCells) {
    CoreLibrary::TargetScore = 12000;
    FtueStep step;
    step.visibleTiles = {3, 4, 5};
    CoreLibrary::ftueSteps = {step};
    FakeScoreScene* scene = FakeScoreScene::create();
    engine::Director::getInstance()->runWithScene(scene);
    frame();
    RecordingObjective objective(scene);
    // Set before the panel exists, so getObjective answers with the recorder from the start.
    scene->objective = &objective;

    auto* panel = static_cast<LayerObjectiveScore*>(objective.createPanel(scene->state.get()));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->init());
    scene->addChild(panel);
    engine::Label* label = panel->getTargetLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Target: 12000");
    EXPECT_TRUE(label->getPositionNormalized().equals(engine::Vec2(0.5f, 0.865f)));
    EXPECT_FLOAT_EQ(label->getGlobalZOrder(), 105.f);
    EXPECT_EQ(label->getLocalZOrder(), 100);
    // No frame has run since the panel was added, so the label and the single hand-over must both
    // be complete without waiting for an update.
    ASSERT_EQ(objective.calls.size(), 1u);
    EXPECT_TRUE(objective.calls[0].first);
    EXPECT_EQ(objective.calls[0].second, (std::vector<int32_t>{3, 4, 5}));
}

}  // namespace
