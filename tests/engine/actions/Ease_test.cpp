/*
 * Checks the easing and Bezier actions by looking at what they do to a node's position, scale or
 * rotation. Most tests skip the frame clock: they call startWithTarget and then update with a
 * chosen time between 0 and 1, which makes the expected value exact enough to compute by hand.
 * Where the action has to run by itself, a scene is started first, the node is added to it and
 * time is advanced. A subclass defined here shows that a Bezier action can be extended through its
 * protected state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

class EaseTest : public velmora_test::EngineTest {};

// One row of the table: the factory wraps whatever interval action it is given, so each row gets a
// fresh easing around a fresh move.
struct EaseCase {
    const char* name;
    std::function<ActionEase*(ActionInterval*)> make;
    float at[3];  // the eased time at t = 0.25, 0.5 and 0.75
};

// Expected values: Robert Penner's easing equations (as published, e.g. on
// easings.net), worked out in double precision at the three points.
TEST_F(EaseTest, EveryEasingKeepsItsEndpointsAndItsShape) {
    // The plain powers are easy to verify: EaseIn(2) at 0.25 is 0.25 squared, 0.0625, and
    // EaseOut(2) at 0.5 is the square root, 0.707107. Values below 0 or above 1 are intended where
    // an easing overshoots.
    const std::vector<EaseCase> cases = {
        {"EaseIn(2)", [](ActionInterval* a) { return EaseIn::create(a, 2.f); }, {0.0625f, 0.25f, 0.5625f}},
        {"EaseOut(2)", [](ActionInterval* a) { return EaseOut::create(a, 2.f); }, {0.5f, 0.707107f, 0.866025f}},
        {"EaseInOut(3)", [](ActionInterval* a) { return EaseInOut::create(a, 3.f); }, {0.0625f, 0.5f, 0.9375f}},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, {0.076120f, 0.292893f, 0.617317f}},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, {0.382683f, 0.707107f, 0.923880f}},
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, {-0.064137f, -0.087698f, 0.182590f}},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, {0.817410f, 1.087697f, 1.064137f}},
        {"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }, {-0.099682f, 0.5f, 1.099682f}},
        {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, {0.472656f, 0.765625f, 0.972656f}},
        {"EaseElasticOut(0.3)", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.3f); },
         {0.911612f, 1.015625f, 1.005524f}},
        {"EaseElasticIn(0.8)", [](ActionInterval* a) { return EaseElasticIn::create(a, 0.8f); },
         {0.005104f, -0.022097f, -0.067650f}},
    };
    const float points[3] = {0.25f, 0.5f, 0.75f};
    for (const EaseCase& c : cases) {
        Node* node = Node::create();
        ActionEase* ease = c.make(MoveTo::create(1.f, Vec2(100, 0)));
        // Must come before the first update, as it gives the action its target and starting
        // position. No frame runs inside the loop, so the autoreleased node and action stay alive.
        ease->startWithTarget(node);
        ease->update(0.f);
        EXPECT_EQ(node->getPositionX(), 0.f) << c.name;
        for (int i = 0; i < 3; ++i) {
            ease->update(points[i]);
            // The move covers 100 units, so eased time reads as a percentage: 0.0625 puts the node
            // at x = 6.25. The end points are compared exactly instead, since an easing must not
            // leave a remainder there.
            EXPECT_NEAR(node->getPositionX(), 100.f * c.at[i], 1e-3f) << c.name << " at " << points[i];
        }
        ease->update(1.f);
        EXPECT_EQ(node->getPositionX(), 100.f) << c.name;
    }
}

// The back easings' constant is published as the one that overshoots by 10%.
TEST_F(EaseTest, BackEasingsOvershootByATenth) {
    const struct {
        const char* name;
        std::function<ActionEase*(ActionInterval*)> make;
        float extreme;  // the furthest the move goes outside 0..100
    } cases[] = {
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, -10.f},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, 110.f},
    };
    for (const auto& c : cases) {
        Node* node = Node::create();
        ActionEase* ease = c.make(MoveTo::create(1.f, Vec2(100, 0)));
        ease->startWithTarget(node);
        float lowest = 0.f, highest = 0.f;
        // Samples 1001 points, both ends included; the step of 0.001 is fine enough to come within
        // the 0.01 tolerance of the true peak.
        for (int i = 0; i <= 1000; ++i) {
            ease->update(static_cast<float>(i) / 1000.f);
            lowest = std::min(lowest, node->getPositionX());
            highest = std::max(highest, node->getPositionX());
        }
        // The sign of the expected extreme picks the side: -10 is compared with the lowest
        // position, 110 with the highest.
        EXPECT_NEAR(c.extreme < 0.f ? lowest : highest, c.extreme, 0.01f) << c.name;
    }
}

TEST_F(EaseTest, CubicBezierEasingFollowsItsFourValues) {
    Node* node = Node::create();
    node->setScale(0.2f);
    // The scale runs from 0.2 to 1, a span of 0.8, so an eased time of 1.2125 gives 1.17, beyond
    // the target, before the action settles at exactly 1. The first value adds nothing as it is 0.
    auto* ease = EaseCubicBezier::create(ScaleTo::create(0.6f, 1.f), 0.f, 2.f, 0.9f, 1.f);
    ease->startWithTarget(node);
    ease->update(0.5f);
    // 3 * 0.5 * 0.25 * 2 + 3 * 0.25 * 0.5 * 0.9 + 0.125 = 1.2125: overshoots.
    EXPECT_NEAR(node->getScale(), 0.2f + 0.8f * 1.2125f, 1e-4f);
    ease->update(1.f);
    EXPECT_FLOAT_EQ(node->getScale(), 1.f);
}

TEST_F(EaseTest, EasedActionRunsToItsEndOnTheFrameClock) {
    auto* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    frame();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(EaseElasticOut::create(MoveTo::create(0.6f, Vec2(0, 300)), 0.5f));
    advance(0.3);
    // Only tested for having moved, because an elastic ease may be on either side of 300 at this
    // moment.
    EXPECT_NE(node->getPositionY(), 0.f);
    // Brings the total to 0.7 s, past the 0.6 s duration, so the last update has landed on the
    // target and the action is gone.
    advance(0.4);
    EXPECT_EQ(node->getPositionY(), 300.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(EaseTest, BezierPassesThroughTheCurveMidpoint) {
    BezierConfig c;
    c.controlPoint_1 = Vec2(0, 100);
    c.controlPoint_2 = Vec2(100, 100);
    c.endPosition = Vec2(100, 0);
    Node* node = Node::create();
    node->setPosition(10, 20);

    // Treats the points as offsets, so the node ends at (10 + 100, 20 + 0).
    BezierBy* by = BezierBy::create(1.f, c);
    by->startWithTarget(node);
    by->update(0.5f);
    // Midpoint of the cubic: (p0 + 3 p1 + 3 p2 + p3) / 8, relative to the start.
    EXPECT_TRUE(node->getPosition().equals(Vec2(10 + 50, 20 + 75)));
    by->update(1.f);
    EXPECT_TRUE(node->getPosition().equals(Vec2(110, 20)));

    // Put back because BezierBy left the node at (110, 20), and BezierTo takes its first curve
    // point from where the node stands.
    node->setPosition(10, 20);
    BezierTo* to = BezierTo::create(1.f, c);
    to->startWithTarget(node);
    to->update(0.5f);
    // Absolute points: the start (10, 20) is the curve's first point.
    EXPECT_TRUE(node->getPosition().equals(Vec2((10 + 0 + 300 + 100) / 8.f, (20 + 300 + 300 + 0) / 8.f)));
    to->update(1.f);
    EXPECT_TRUE(node->getPosition().equals(Vec2(100, 0)));
}

// A derived Bezier action that turns the node along its path, the way the game
// builds its own.
class TurningBezier : public BezierTo {
public:
    static TurningBezier* create(float d, const BezierConfig& c) {
        auto* a = new TurningBezier();
        a->initWithDuration(d, c);
        a->autorelease();
        return a;
    }
    // Without this override a clone would not be a TurningBezier. It passes on the points in
    // toConfig_, and its update count starts again at 0.
    TurningBezier* clone() const override { return create(duration_, toConfig_); }
    void update(float t) override {
        // Has to be read before the base update moves the node; the difference is the direction of
        // travel.
        Vec2 before = target_->getPosition();
        BezierTo::update(t);
        Vec2 d = target_->getPosition() - before;
        // A step of zero length has no direction, so the rotation is left as it is. Straight up, d
        // = (0, 1), gives atan2(0, -1) = 180 degrees and a rotation of 0; straight right gives 90.
        if (d != Vec2()) target_->setRotation(180.f - std::atan2(d.x, -d.y) * 180.f / 3.14159265f);
        ++updates;
    }
    int updates = 0;
};

TEST_F(EaseTest, BezierCanBeSubclassed) {
    auto* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    frame();
    Node* node = Node::create();
    scene->addChild(node);
    // Evenly spaced points on a vertical line make the path y = 90t, so the heading stays the same
    // throughout.
    BezierConfig up;
    up.controlPoint_1 = Vec2(0, 30);
    up.controlPoint_2 = Vec2(0, 60);
    up.endPosition = Vec2(0, 90);
    auto* turn = TurningBezier::create(0.5f, up);
    node->runAction(turn);
    advance(0.25);
    EXPECT_NEAR(node->getRotation(), 0.f, 1e-3f) << "moving straight up faces up";
    // A quarter of a second is about 15 frames, hence more than 10 updates. The pointer is read
    // while the action still runs, since the test holds no reference to it afterwards.
    EXPECT_GT(turn->updates, 10);
    advance(0.5);
    EXPECT_TRUE(node->getPosition().equals(Vec2(0, 90)));
}

}  // namespace
