/*
 * Builds, runs and times the action helpers of Utilities, and checks the back button flag. Tests
 * that need time to pass put a node in a running scene and step the director by fixed 1/60 s
 * frames, so no real clock is involved. They then look just before and just after the moment an
 * effect is due. The director is reset after each test, which also drops the scene.
 */
#include <gtest/gtest.h>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreLibrary.h"
#include "game/utils/Utilities.h"
#include "support/EngineTest.h"

namespace {

class UtilitiesActionsTest : public velmora_test::EngineTest {
protected:
    // A running scene to hold the nodes whose actions must run.
    engine::Scene* startScene() {
        auto* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        // One frame lets the director bring the scene on stage; actions on its nodes advance only
        // while it is running.
        run(1.0 / 60.0);
        return scene;
    }
    // Director frames at 60 per second.
    static void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 0.3 s gives 18 frames and 0.4 s gives 24.
        int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
    void TearDown() override {
        engine::Director::reset();
        EngineTest::TearDown();
    }
};

TEST_F(UtilitiesActionsTest, MakeSequenceOfNothingIsNull) {
    EXPECT_EQ(Utilities::makeSequence(nullptr), nullptr);
    Utilities::ActionArray empty;
    EXPECT_EQ(Utilities::makeSequence(&empty), nullptr);
    // A null ends the list, so with one in front nothing is left, even though an action follows.
    Utilities::ActionArray leadingNull{nullptr, engine::DelayTime::create(1.f)};
    EXPECT_EQ(Utilities::makeSequence(&leadingNull), nullptr);
}

TEST_F(UtilitiesActionsTest, MakeSequenceOfOneIsThatAction) {
    auto* delay = engine::DelayTime::create(0.5f);
    Utilities::ActionArray one{delay};
    // A single action is handed back as it is, with no sequence around it.
    EXPECT_EQ(Utilities::makeSequence(&one), delay);
}

TEST_F(UtilitiesActionsTest, MakeSequenceRunsInTurnAndStopsAtANull) {
    auto* scene = startScene();
    auto* node = engine::Node::create();
    scene->addChild(node);
    int calls = 0;
    // Each callback adds a different amount, so the total tells which ones ran: 1 after the first,
    // 11 after both. The one behind the null would add 100, and the duration of 0.5 + 0.5 = 1.0 s
    // also ends there.
    Utilities::ActionArray actions{engine::DelayTime::create(0.5f),
                                   engine::CallFunc::create([&] { ++calls; }),
                                   engine::DelayTime::create(0.5f),
                                   engine::CallFunc::create([&] { calls += 10; }),
                                   nullptr,
                                   engine::CallFunc::create([&] { calls += 100; })};
    auto* sequence = Utilities::makeSequence(&actions);
    ASSERT_NE(sequence, nullptr);
    EXPECT_FLOAT_EQ(sequence->getDuration(), 1.0f);
    node->runAction(sequence);
    // The checks fall at about 0.3, 0.7, 1.2 and 2.2 s, on either side of the callbacks due at 0.5
    // and 1.0 s.
    run(0.3);
    EXPECT_EQ(calls, 0);
    run(0.4);
    EXPECT_EQ(calls, 1);
    run(0.5);
    EXPECT_EQ(calls, 11);
    run(1.0);
    EXPECT_EQ(calls, 11);
}

TEST_F(UtilitiesActionsTest, KillAfterDelayRemovesTheNode) {
    auto* scene = startScene();
    auto* node = engine::Node::create();
    scene->addChild(node);
    Utilities::killAfterDelay(node, 1.0f);
    run(0.8);
    EXPECT_EQ(node->getParent(), scene);
    // Held from here so that the parent can still be read once the scene has let go of the node.
    node->retain();
    run(0.4);
    EXPECT_EQ(node->getParent(), nullptr);
    node->release();
    // A null node must be accepted without a crash.
    Utilities::killAfterDelay(nullptr, 1.0f);
}

TEST_F(UtilitiesActionsTest, RunAfterDelayCallsLater) {
    auto* scene = startScene();
    bool called = false;
    Utilities::runAfterDelay(scene, engine::CallFunc::create([&] { called = true; }), 0.5f);
    run(0.4);
    EXPECT_FALSE(called);
    run(0.2);
    EXPECT_TRUE(called);
}

TEST_F(UtilitiesActionsTest, BackButtonSwitch) {
    Utilities::backButtonDisable();
    EXPECT_TRUE(CoreLibrary::isBackButtonDisabled);
    // Enabling last also leaves the shared flag false for the tests that follow.
    Utilities::backButtonEnable();
    EXPECT_FALSE(CoreLibrary::isBackButtonDisabled);
}

}  // namespace
