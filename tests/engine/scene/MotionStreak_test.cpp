/*
 * Checks that a motion streak keeps its settings and records a trail of points as its node moves.
 * The trail is driven by frames: a test sets a position, steps a frame, then counts the points.
 * The fixture therefore puts a scene on the director first, since a streak has to be in a running
 * scene to be updated.
 */
#include "engine/scene/MotionStreak.h"

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using engine::MotionStreak;
using engine::Vec2;

class MotionStreakTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        frame();
    }
    engine::Scene* scene_ = nullptr;
};

TEST_F(MotionStreakTest, KeepsItsSettings) {
    auto* s = MotionStreak::create(0.35f, 5, 30, engine::Color3B::WHITE, "streaks/green_only.png");
    s->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    s->setFastMode(false);
    EXPECT_FLOAT_EQ(s->getFade(), 0.35f);
    EXPECT_FLOAT_EQ(s->getMinSeg(), 5.f);
    EXPECT_FLOAT_EQ(s->getStroke(), 30.f);
    EXPECT_EQ(s->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(s->getTextureFile(), "streaks/green_only.png");
    EXPECT_EQ(s->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_FALSE(s->isFastMode());
    s->tintWithColor(engine::Color3B(255, 83, 83));
    EXPECT_EQ(s->getColor(), engine::Color3B(255, 83, 83));
}

TEST_F(MotionStreakTest, FollowsItsPositionAndForgetsOldPoints) {
    auto* s = MotionStreak::create(0.5f, 10, 20, engine::Color3B::WHITE, "t.png");
    scene_->addChild(s);
    frame();
    // The first frame records the starting position, which gives the later counts their base of
    // one.
    ASSERT_EQ(s->getPointCount(), 1u);
    // Moves shorter than the minimum segment add nothing.
    s->setPosition(Vec2(4, 0));
    frame();
    EXPECT_EQ(s->getPointCount(), 1u);
    // Each step of 20 exceeds the minimum segment of 10 and adds one point: 1 + 5 = 6. The frame
    // inside the loop matters, since points are taken on update and not by setPosition.
    for (int i = 1; i <= 5; ++i) {
        s->setPosition(Vec2(20.f * i, 0));
        frame();
    }
    EXPECT_EQ(s->getPointCount(), 6u);
    EXPECT_TRUE(s->getPoints().back().position.equals(Vec2(100, 0)));
    // Standing still, the trail fades away within the fade time.
    advance(0.6);
    // The 0.6 seconds outlast the fade of 0.5. One point may remain for the place where the streak
    // now stands, and reset drops even that.
    EXPECT_LE(s->getPointCount(), 1u);
    s->reset();
    EXPECT_EQ(s->getPointCount(), 0u);
}

}  // namespace
