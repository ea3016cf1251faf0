// Delayed fades and the bounce on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Testing.h"
#include "game/utils/UIUtils.h"
#include "support/EngineTest.h"

namespace {

class UIUtilsEffectsTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        frame();
        node = engine::Sprite::create();
        scene->addChild(node);
    }

    // Runs in 1 ms frames for the given time and gives the scale's turning
    // points (where it changes direction), then the last scale.
    std::vector<float> turningPoints(double seconds) {
        std::vector<float> points;
        float previous = node->getScale();
        int direction = 0;
        // Rounding keeps a product that lands just under a whole number from losing a frame.
        const int frames = static_cast<int>(std::lround(seconds * 1000.0));
        for (int i = 0; i < frames; ++i) {
            engine::testing::advanceFrames(1, 0.001);
            const float now = node->getScale();
            // An unchanged scale keeps the last direction, so waits and flat stretches add no
            // turning point.
            const int d = now > previous ? 1 : (now < previous ? -1 : direction);
            // The extreme is the value before the change: 0.930, 0.928, 0.931 records 0.928.
            if (direction != 0 && d != direction) points.push_back(previous);
            direction = d;
            previous = now;
        }
        points.push_back(previous);
        return points;
    }

    engine::Scene* scene = nullptr;
    engine::Sprite* node = nullptr;
};

// The wait of 0.5 s and the fade of 0.6 s end at 1.1 s; the checks fall at 0.45, 0.80 and 1.15 s.
TEST_F(UIUtilsEffectsTest, FadeInStartsClearWaitsThenTakesSixTenths) {
    UIUtils::fadeInAfterDelay(node, 0.5f);
    EXPECT_EQ(node->getOpacity(), 0);
    advance(0.45);
    EXPECT_EQ(node->getOpacity(), 0);
    advance(0.35);
    EXPECT_GT(node->getOpacity(), 0);
    EXPECT_LT(node->getOpacity(), 255);
    advance(0.35);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(UIUtilsEffectsTest, FadeOutStartsOpaqueAndHoldsAnotherSixTenths) {
    // Starting from 40 shows that the call itself sets full opacity.
    node->setOpacity(40);
    UIUtils::fadeOutAfterDelay(node, 0.2f);
    EXPECT_EQ(node->getOpacity(), 255);
    advance(0.15);
    EXPECT_EQ(node->getOpacity(), 255);
    // The clock is now at 0.85 s, past the 0.2 s wait and 0.6 s fade. The closing wait runs until
    // 1.4 s, so the action is alive at 1.25 s and gone at 1.45 s.
    advance(0.7);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);  // the closing wait
    advance(0.4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    advance(0.2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(UIUtilsEffectsTest, OneBounceWaitsThenSettlesOnOneThroughSevenSteps) {
    UIUtils::addBounceToObject(node, false);
    // The wait: nothing moves.
    engine::testing::advanceFrames(770, 0.001);
    EXPECT_FLOAT_EQ(node->getScale(), 1.f);
    // 0.77 s and 0.95 s make 1.72 s, past the 1.69 s that the wait and steps take. Six turns and
    // the final scale give seven values.
    const std::vector<float> points = turningPoints(0.95);
    const std::vector<float> expected{0.928f, 1.084f, 0.964f, 1.048f, 0.988f, 1.024f, 1.f};
    ASSERT_EQ(points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(points[i], expected[i], 0.003f) << i;
    EXPECT_FLOAT_EQ(node->getScale(), 1.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(UIUtilsEffectsTest, TheFirstStepEndsAfterTheWaitAndATenth) {
    UIUtils::addBounceToObject(node, false);
    engine::testing::advanceFrames(881, 0.001);  // 0.78 + 0.10 (and the start frame)
    EXPECT_NEAR(node->getScale(), 0.928f, 0.003f);
    engine::testing::advanceFrames(810, 0.001);  // 0.91 s of steps in all
    EXPECT_FLOAT_EQ(node->getScale(), 1.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(UIUtilsEffectsTest, ARepeatedBounceComesBackCycleAfterCycle) {
    UIUtils::addBounceToObject(node, true);
    // A cycle lasts 1.69 s. The first run gets extra time for the start frame, so the second opens
    // in a wait, which records nothing, and its first point is again 0.928.
    const std::vector<float> first = turningPoints(1.70);
    const std::vector<float> second = turningPoints(1.69);
    ASSERT_GE(first.size(), 7u);
    ASSERT_GE(second.size(), 7u);
    EXPECT_NEAR(second[0], 0.928f, 0.003f);
    EXPECT_NEAR(second[1], 1.084f, 0.003f);
    // The repeat counts as one action however many cycles have run.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    advance(60.0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

}  // namespace
