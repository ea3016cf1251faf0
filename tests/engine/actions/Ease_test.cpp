#include <gtest/gtest.h>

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

struct EaseCase {
    const char* name;
    std::function<ActionEase*(ActionInterval*)> make;
    float atHalf;  // the eased time at t = 0.5
};

TEST_F(EaseTest, EveryEasingKeepsItsEndpointsAndItsShape) {
    const float kPi = 3.14159265f;
    const std::vector<EaseCase> cases = {
        {"EaseIn(2)", [](ActionInterval* a) { return EaseIn::create(a, 2.f); }, 0.25f},
        {"EaseOut(2)", [](ActionInterval* a) { return EaseOut::create(a, 2.f); }, std::sqrt(0.5f)},
        {"EaseInOut(3)", [](ActionInterval* a) { return EaseInOut::create(a, 3.f); }, 0.5f},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, 1.f - std::cos(kPi / 4.f)},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, std::sin(kPi / 4.f)},
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); },
         0.25f * (2.70158f * -0.5f + 1.70158f) + 1.f},
        {"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }, 0.5f},
        {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 
         0.75f + 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f)},
        {"EaseElasticOut(0.3)", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.3f); },
         std::pow(2.f, -5.f) * std::sin((0.5f - 0.075f) * 2.f * kPi / 0.3f) + 1.f},
        {"EaseElasticIn(0.8)", [](ActionInterval* a) { return EaseElasticIn::create(a, 0.8f); },
         -std::pow(2.f, -5.f) * std::sin((-0.5f - 0.2f) * 2.f * kPi / 0.8f)},
    };
    for (const EaseCase& c : cases) {
        Node* node = Node::create();
        ActionEase* ease = c.make(MoveTo::create(1.f, Vec2(100, 0)));
        ease->startWithTarget(node);
        ease->update(0.f);
        EXPECT_EQ(node->getPositionX(), 0.f) << c.name;
        ease->update(0.5f);
        EXPECT_NEAR(node->getPositionX(), 100.f * c.atHalf, 1e-3f) << c.name;
        ease->update(1.f);
        EXPECT_EQ(node->getPositionX(), 100.f) << c.name;
    }
}

TEST_F(EaseTest, CubicBezierEasingFollowsItsFourValues) {
    Node* node = Node::create();
    node->setScale(0.2f);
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
    EXPECT_NE(node->getPositionY(), 0.f);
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

    BezierBy* by = BezierBy::create(1.f, c);
    by->startWithTarget(node);
    by->update(0.5f);
    // Midpoint of the cubic: (p0 + 3 p1 + 3 p2 + p3) / 8, relative to the start.
    EXPECT_TRUE(node->getPosition().equals(Vec2(10 + 50, 20 + 75)));
    by->update(1.f);
    EXPECT_TRUE(node->getPosition().equals(Vec2(110, 20)));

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
    TurningBezier* clone() const override { return create(duration_, toConfig_); }
    void update(float t) override {
        Vec2 before = target_->getPosition();
        BezierTo::update(t);
        Vec2 d = target_->getPosition() - before;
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
    BezierConfig up;
    up.controlPoint_1 = Vec2(0, 30);
    up.controlPoint_2 = Vec2(0, 60);
    up.endPosition = Vec2(0, 90);
    auto* turn = TurningBezier::create(0.5f, up);
    node->runAction(turn);
    advance(0.25);
    EXPECT_NEAR(node->getRotation(), 0.f, 1e-3f) << "moving straight up faces up";
    EXPECT_GT(turn->updates, 10);
    advance(0.5);
    EXPECT_TRUE(node->getPosition().equals(Vec2(0, 90)));
}

}  // namespace
