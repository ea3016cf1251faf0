// An action run on one node that changes another.
#include <gtest/gtest.h>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

class TargetedActionTest : public velmora_test::EngineTest {
protected:
    // Both nodes are in the running scene, but only the runner is given actions, so a change in
    // the other can only come through the targeted action.
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        frame();
        runner = Node::create();
        other = Node::create();
        scene->addChild(runner);
        scene->addChild(other);
    }

    Scene* scene = nullptr;
    Node* runner = nullptr;
    Node* other = nullptr;
};

TEST_F(TargetedActionTest, MovesTheOtherNodeOverItsDurationAndLeavesTheRunnerAlone) {
    runner->runAction(TargetedAction::create(other, MoveTo::create(1.f, Vec2(100.f, 0.f))));
    advance(0.5);
    // The tolerance of 2 allows for the first tick, which takes no time: one frame of this move is
    // about 1.7 units.
    EXPECT_NEAR(other->getPositionX(), 50.f, 2.f);
    EXPECT_EQ(runner->getPosition(), Vec2::ZERO);
    // Makes 1.05 s in all, leaving room for that lost first frame.
    advance(0.55);
    EXPECT_FLOAT_EQ(other->getPositionX(), 100.f);
    EXPECT_EQ(runner->getNumberOfRunningActions(), 0u);
}

TEST_F(TargetedActionTest, TakesItsPlaceInASequence) {
    bool after = false;
    runner->runAction(Sequence::create(TargetedAction::create(other, FadeOut::create(0.5f)),
                                       CallFunc::create([&after]() { after = true; }), nullptr));
    advance(0.25);
    // The callback must wait for the whole fade, so the wrapper has to report the inner action's
    // duration to the sequence.
    EXPECT_FALSE(after);
    EXPECT_GT(other->getOpacity(), 0);
    EXPECT_LT(other->getOpacity(), 255);
    advance(0.3);
    EXPECT_TRUE(after);
    EXPECT_EQ(other->getOpacity(), 0);
}

TEST_F(TargetedActionTest, HoldsTheOtherNodeWhileItLivesAndNeedsBoth) {
    frame();  // the pool lets go of the new nodes
    // Taken after that frame, since a pool reference dropped later would upset the comparison.
    const auto before = other->getReferenceCount();
    auto* action = TargetedAction::create(other, FadeOut::create(0.5f));
    action->retain();
    EXPECT_EQ(other->getReferenceCount(), before + 1);
    // Gives up the test's own reference; the pool's is the last and goes with the next frame,
    // which also frees the other node.
    action->release();
    frame();  // the pool lets the action go
    EXPECT_EQ(other->getReferenceCount(), before);

    // A missing target or a missing action yields null instead of a half-built action.
    EXPECT_EQ(TargetedAction::create(nullptr, FadeOut::create(0.5f)), nullptr);
    EXPECT_EQ(TargetedAction::create(runner, nullptr), nullptr);
}

}  // namespace
