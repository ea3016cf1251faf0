/*
 * Drives a BezierRotateTo action by hand on one bare node and checks where the node ends, which
 * way it faces, and what clone() and reverse() give. The fixture holds the node from SetUp to
 * TearDown, and run() starts the action and feeds it progress values, so no scheduler or clock
 * takes part. Tests that run an action set the node's position first, because the expected
 * headings are worked out from that start point.
 */
#include "game/utils/BezierRotateTo.h"

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"

namespace {

using engine::BezierConfig;
using engine::Vec2;

class BezierRotateToTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        node_ = engine::Node::create();
        // The fixture takes its own reference here, and the release in TearDown balances it.
        node_->retain();
    }
    void TearDown() override {
        node_->release();
        EngineTest::TearDown();
    }

    // Runs the action on the node in the given number of steps.
    void run(BezierRotateTo* action, int steps) {
        action->startWithTarget(node_);
        // Progress ends at exactly 1, which the end position checks rely on: 4 steps give 0.25,
        // 0.5, 0.75 and 1.
        for (int i = 1; i <= steps; ++i) action->update(float(i) / float(steps));
    }

    // Control points at one and two thirds of the way make the curve a straight line when it
    // starts at the origin, so the heading is the same at each step. An end of (0, 90) gives (0,
    // 30) and (0, 60).
    static BezierConfig straight(Vec2 end) {
        BezierConfig c;
        c.controlPoint_1 = end * (1.0f / 3.0f);
        c.controlPoint_2 = end * (2.0f / 3.0f);
        c.endPosition = end;
        return c;
    }

    engine::Node* node_ = nullptr;
};

TEST_F(BezierRotateToTest, HeadingFacesTheDirectionOfTravel) {
    // Headings are degrees clockwise from straight up and stay positive: travel to the left is
    // 270, not -90.
    const struct {
        Vec2 end;
        float heading;
    } cases[] = {
        {{0, 100}, 0.f}, {{100, 0}, 90.f}, {{0, -100}, 180.f}, {{-100, 0}, 270.f}, {{100, 100}, 45.f},
    };
    for (const auto& c : cases) {
        node_->setPosition(Vec2(0, 0));
        // -1 matches no expected heading, so an action that never turned the node would fail.
        node_->setRotation(-1.f);
        run(BezierRotateTo::create(1.0f, straight(c.end)), 10);
        EXPECT_NEAR(node_->getRotation(), c.heading, 1e-3) << c.end.x << "," << c.end.y;
        EXPECT_NEAR(node_->getPosition().x, c.end.x, 1e-3);
        EXPECT_NEAR(node_->getPosition().y, c.end.y, 1e-3);
    }
}

TEST_F(BezierRotateToTest, PointsAreAbsolute) {
    node_->setPosition(Vec2(50, 50));
    BezierConfig c;
    c.controlPoint_1 = Vec2(50, 80);
    c.controlPoint_2 = Vec2(50, 120);
    c.endPosition = Vec2(50, 150);
    // Were the points offsets from the start, the node would end at (100, 200) instead of (50,
    // 150).
    run(BezierRotateTo::create(0.5f, c), 4);
    EXPECT_NEAR(node_->getPosition().x, 50.f, 1e-3);
    EXPECT_NEAR(node_->getPosition().y, 150.f, 1e-3);
    EXPECT_NEAR(node_->getRotation(), 0.f, 1e-3);
}

TEST_F(BezierRotateToTest, ACurveTurnsTheNodeAsItGoes) {
    node_->setPosition(Vec2(0, 0));
    BezierConfig c;  // up first, then to the right
    c.controlPoint_1 = Vec2(0, 100);
    c.controlPoint_2 = Vec2(0, 100);
    c.endPosition = Vec2(100, 100);
    auto* action = BezierRotateTo::create(1.0f, c);
    action->startWithTarget(node_);
    action->update(0.05f);
    EXPECT_LT(node_->getRotation(), 10.f);
    // On this curve x is 100 * t^3 and y is 100 * (1 - (1 - t)^3). From 0.95 to 1, x grows by
    // about 14.3 and y by about 0.01, so the last step heads almost due right.
    action->update(0.95f);
    action->update(1.0f);
    EXPECT_GT(node_->getRotation(), 80.f);
    EXPECT_LE(node_->getRotation(), 90.f);
}

TEST_F(BezierRotateToTest, StandingStillKeepsTheRotation) {
    node_->setPosition(Vec2(20, 30));
    node_->setRotation(33.f);
    BezierConfig c;
    c.controlPoint_1 = c.controlPoint_2 = c.endPosition = Vec2(20, 30);
    run(BezierRotateTo::create(1.0f, c), 5);
    EXPECT_FLOAT_EQ(node_->getRotation(), 33.f);
}

TEST_F(BezierRotateToTest, CloneKeepsDurationAndPointsReverseIsNull) {
    auto* action = BezierRotateTo::create(0.7f, straight(Vec2(0, 60)));
    EXPECT_EQ(action->reverse(), nullptr);
    engine::RefPtr<BezierRotateTo> copy(action->clone());
    ASSERT_NE(copy.get(), nullptr);
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.7f);
    // Starting off the origin shows that the copy kept the absolute end point (0, 60).
    node_->setPosition(Vec2(10, 10));
    run(copy.get(), 3);
    EXPECT_NEAR(node_->getPosition().y, 60.f, 1e-3);
    EXPECT_NEAR(node_->getPosition().x, 0.f, 1e-3);
}

}  // namespace
