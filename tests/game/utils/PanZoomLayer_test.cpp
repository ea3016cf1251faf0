/*
 * Feeds touches to PanZoomLayer and checks panning, pinch zoom, the scale limits, the double-tap
 * reset and which touches the layer remembers. The first fixture calls the touch handlers directly
 * with Touch objects it owns and sets the monotonic clock itself, so distances and tap gaps are
 * exact. The second puts the layer in a running scene and sends touches through the engine, which
 * shows whether each one arrives exactly once.
 */
#include "game/utils/PanZoomLayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Ref.h"
#include "engine/events/Touch.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Testing.h"
#include "support/EngineTest.h"

namespace {

using engine::Touch;
using engine::Vec2;

class PanZoomLayerTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        parent_ = engine::Node::create();
        parent_->retain();
        parent_->setContentSize(engine::Size(1000, 2000));
        layer_ = PanZoomLayer::create();
        layer_->setContentSize(engine::Size(1000, 2000));
        // The fractions apply to the 1000 by 2000 size, so the start position is 0.1 * 1000 = 100
        // and 0.2 * 2000 = 400, the point isAtStartView() expects.
        layer_->setDefaultPos(0.1f, 0.2f);
        parent_->addChild(layer_);
    }
    void TearDown() override {
        for (Touch* t : fingers_) t->release();
        parent_->release();
        EngineTest::TearDown();
    }

    // A new Touch starts with one reference, which belongs to fingers_ until TearDown. Tests can
    // therefore keep using the pointer after the layer has let go of it.
    Touch* finger(int id, Vec2 at) {
        auto* t = new Touch(id, at);
        fingers_.push_back(t);
        return t;
    }
    // The handlers get a null event here, so they must work from the touches alone.
    void down(std::vector<Touch*> touches) { layer_->onTouchesBegan(touches, nullptr); }
    void move(std::vector<Touch*> touches) { layer_->onTouchesMoved(touches, nullptr); }
    void up(std::vector<Touch*> touches) { layer_->onTouchesEnded(touches, nullptr); }

    // One tap at the given monotonic time.
    void tapAt(int64_t millis) {
        // The time is absolute, not an advance, and both the down and the up happen at that
        // instant.
        engine::Clock::setMonotonicMillis(millis);
        Touch* t = finger(9, Vec2(500, 500));
        down({t});
        up({t});
    }

    // Moves the view away from its start so a reset shows.
    void disturb() {
        // Scale 2 lies within the default limits of 1 to 2.5, so it is not clamped, and all three
        // values differ from the start view.
        layer_->setScale(2.0f);
        layer_->setAnchorPoint(Vec2(0.5f, 0.5f));
        layer_->setPosition(Vec2(-300, -400));
    }
    bool isAtStartView() const {
        return layer_->getScale() == 1.0f && layer_->getAnchorPoint() == Vec2(0, 0) &&
               layer_->getPosition() == Vec2(100, 400);
    }

    engine::Node* parent_ = nullptr;
    PanZoomLayer* layer_ = nullptr;
    std::vector<Touch*> fingers_;
};

TEST_F(PanZoomLayerTest, StartsInvisibleRedAnchoredAtTheOrigin) {
    EXPECT_EQ(layer_->getOpacity(), 0);
    EXPECT_EQ(layer_->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(layer_->getAnchorPoint(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(layer_->GetMaxScale(), 2.5f);
    EXPECT_FLOAT_EQ(layer_->GetMinScale(), 1.0f);
}

TEST_F(PanZoomLayerTest, ScaleIsClampedToTheLimits) {
    // Each pair is the requested scale and the one expected, so 3 becomes 2.5 and -1 becomes 1.
    const float cases[][2] = {{3.0f, 2.5f}, {0.5f, 1.0f}, {1.7f, 1.7f}, {2.5f, 2.5f}, {-1.0f, 1.0f}};
    for (const auto& c : cases) {
        layer_->setScale(c[0]);
        EXPECT_FLOAT_EQ(layer_->getScale(), c[1]) << c[0];
    }
    layer_->SetMaxScale(4.0f);
    layer_->SetMinScale(0.5f);
    layer_->setScale(3.0f);
    EXPECT_FLOAT_EQ(layer_->getScale(), 3.0f);
    layer_->setScale(0.25f);
    EXPECT_FLOAT_EQ(layer_->getScale(), 0.5f);
}

TEST_F(PanZoomLayerTest, ResetRestoresTheStartView) {
    disturb();
    layer_->reset();
    EXPECT_TRUE(isAtStartView());
}

TEST_F(PanZoomLayerTest, TwoQuickTapsRestoreTheStartView) {
    tapAt(1000);
    // Moving the view between the taps means only the second tap can have restored it.
    disturb();
    tapAt(1069);
    EXPECT_TRUE(isAtStartView());
}

TEST_F(PanZoomLayerTest, ThirdQuickTapRestoresAgain) {
    tapAt(1000);
    tapAt(1030);
    disturb();
    // The tap at 1030 came before the view was moved, so only this one can bring it back.
    tapAt(1060);  // still within the window of the first tap
    EXPECT_TRUE(isAtStartView());
}

TEST_F(PanZoomLayerTest, SlowTapsLeaveTheView) {
    tapAt(1000);
    disturb();
    // The window excludes its end: a gap of 69 ms restores the view in the test above, and 70 ms
    // is already too long. The next tap comes 130 ms after this one and is too late as well.
    tapAt(1070);
    EXPECT_FALSE(isAtStartView());
    tapAt(1200);
    EXPECT_FALSE(isAtStartView());
}

TEST_F(PanZoomLayerTest, TapsAreTimedOnTheMonotonicClock) {
    // Processor time stands still (a busy main thread would make it crawl);
    // 200 ms of real time between the taps is not a double tap.
    double cpu = engine::Clock::processorSeconds();
    tapAt(5000);
    disturb();
    tapAt(5200);
    // Confirms that processor time stood still; if it had moved too, the test could not tell which
    // clock timed the taps.
    EXPECT_EQ(engine::Clock::processorSeconds(), cpu);
    EXPECT_FALSE(isAtStartView());
}

TEST_F(PanZoomLayerTest, FirstTapNeverCountsAsADoubleTap) {
    disturb();
    // A time this close to 0 would pass for a second tap if the layer took 0 as the time of an
    // earlier one.
    tapAt(10);
    EXPECT_FALSE(isAtStartView());
}

TEST_F(PanZoomLayerTest, OneFingerPans) {
    engine::Clock::setMonotonicMillis(1000);
    layer_->setPosition(Vec2(10, 20));
    Touch* t = finger(1, Vec2(100, 100));
    down({t});
    t->moveTo(Vec2(130, 80));
    move({t});
    // The finger moved by (30, -20), which takes (10, 20) to (40, 0). The next move adds (5, 10),
    // measured from the last touch point and not from where the finger first went down.
    EXPECT_EQ(layer_->getPosition(), Vec2(40, 0));
    t->moveTo(Vec2(135, 90));
    move({t});
    EXPECT_EQ(layer_->getPosition(), Vec2(45, 10));
}

TEST_F(PanZoomLayerTest, TwoFingersZoomAroundTheirMidpoint) {
    Touch* a = finger(1, Vec2(400, 1000));
    Touch* b = finger(2, Vec2(600, 1000));
    down({a, b});
    // The midpoint (500, 1000) is half of the layer's width and height, hence an anchor of (0.5,
    // 0.5).
    EXPECT_FLOAT_EQ(layer_->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(layer_->getAnchorPoint().y, 0.5f);
    a->moveTo(Vec2(300, 1000));
    b->moveTo(Vec2(700, 1000));
    move({a, b});
    // The finger distance grew from 200 to 400, which doubles the scale. Going on to 1000 would
    // give 5, so the limit of 2.5 applies.
    EXPECT_FLOAT_EQ(layer_->getScale(), 2.0f);
    a->moveTo(Vec2(0, 1000));
    b->moveTo(Vec2(1000, 1000));
    move({a, b});
    EXPECT_FLOAT_EQ(layer_->getScale(), 2.5f);
    // isZoomed() is read after an update() each time. 2.5 counts as zoomed and 1.5 does not, so
    // being above the minimum scale is not enough.
    layer_->update(0.016f);
    EXPECT_TRUE(layer_->isZoomed());
    layer_->setScale(1.5f);
    layer_->update(0.016f);
    EXPECT_FALSE(layer_->isZoomed());
}

TEST_F(PanZoomLayerTest, FingersOnOnePointDoNotBreakTheScale) {
    Touch* a = finger(1, Vec2(500, 500));
    Touch* b = finger(2, Vec2(500, 500));
    // The starting distance is 0, so a plain ratio of distances would divide by zero; the scale
    // has to stay at 1.
    down({a, b});
    a->moveTo(Vec2(400, 500));
    move({a, b});
    EXPECT_FLOAT_EQ(layer_->getScale(), 1.0f);
}

TEST_F(PanZoomLayerTest, LiftingOneOfTwoFingersForgetsBoth) {
    Touch* a = finger(1, Vec2(400, 1000));
    Touch* b = finger(2, Vec2(600, 1000));
    down({a, b});
    EXPECT_EQ(layer_->rememberedTouchCount(), 2u);
    up({b});
    EXPECT_EQ(layer_->rememberedTouchCount(), 0u);
    Vec2 before = layer_->getPosition();
    a->moveTo(Vec2(450, 1100));
    move({a});
    // The first finger is still down but no longer remembered, so its move must not pan; otherwise
    // the view could jump when a pinch ends.
    EXPECT_EQ(layer_->getPosition(), before);
    // A new touch pans again.
    engine::Clock::setMonotonicMillis(50000);
    // The clock is now far past the double-tap window, so this down starts a pan and does not
    // reset the view.
    down({a});
    a->moveTo(Vec2(460, 1100));
    move({a});
    EXPECT_EQ(layer_->getPosition(), before + Vec2(10, 0));
}

TEST_F(PanZoomLayerTest, RememberedTouchesAreRetainedUntilForgotten) {
    Touch* a = finger(1, Vec2(1, 1));
    // Counts are compared with this starting value: the layer adds one reference while it
    // remembers a touch and gives it back on the up, so the touch cannot be destroyed in between.
    unsigned int refs = a->getReferenceCount();
    down({a});
    EXPECT_EQ(a->getReferenceCount(), refs + 1);
    up({a});
    EXPECT_EQ(a->getReferenceCount(), refs);
}

// Through the engine's dispatcher, as a device delivers touches.
class PanZoomLayerOnStageTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        layer_ = PanZoomLayer::create();
        layer_->setContentSize(engine::Size(1080, 1920));
        scene_->addChild(layer_);
        frame();
    }
    engine::Scene* scene_ = nullptr;
    PanZoomLayer* layer_ = nullptr;
};

TEST_F(PanZoomLayerOnStageTest, DragMovesTheLayerOnce) {
    engine::testing::touchDown(Vec2(100, 100));
    engine::testing::touchMove(Vec2(150, 120));
    // A layer that received each touch twice would end at (100, 40).
    EXPECT_EQ(layer_->getPosition(), Vec2(50, 20));
    engine::testing::touchUp();
    EXPECT_EQ(layer_->rememberedTouchCount(), 0u);
}

TEST_F(PanZoomLayerOnStageTest, ReenteredLayerStillGetsEachTouchOnce) {
    // The extra reference keeps the layer alive while it has no parent; it is given back once the
    // scene holds the layer again.
    layer_->retain();
    layer_->removeFromParentAndCleanup(false);
    scene_->addChild(layer_);
    layer_->release();
    frame();
    engine::testing::touchDown(Vec2(100, 100));
    engine::testing::touchMove(Vec2(110, 100));
    EXPECT_EQ(layer_->getPosition(), Vec2(10, 0));
    EXPECT_EQ(layer_->rememberedTouchCount(), 1u);
    engine::testing::touchUp();
}

TEST_F(PanZoomLayerOnStageTest, QuickDoubleTapRestoresTheStartView) {
    // Zero fractions put the start position at (0, 0) whatever the size of the scene.
    layer_->setDefaultPos(0.f, 0.f);
    layer_->setScale(2.f);
    layer_->setPosition(Vec2(-200, -200));
    engine::testing::tap(Vec2(500, 500));  // down and up a frame apart
    engine::testing::tap(Vec2(500, 500));
    EXPECT_FLOAT_EQ(layer_->getScale(), 1.f);
    EXPECT_EQ(layer_->getPosition(), Vec2(0, 0));
}

}  // namespace
