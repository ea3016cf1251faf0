// A layer with touch enabled takes touches, and keeps them from what lies
// below while it swallows.
#include "engine/scene/Layer.h"

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

// Counts the touches that reach a layer, so a test can tell a touch that was not delivered from
// one that was delivered and passed on.
class CountingLayer : public Layer {
public:
    static CountingLayer* create() {
        auto* l = new CountingLayer();
        l->init();
        // The pool takes over the reference from new, so the scene that adds the layer becomes its
        // lasting owner.
        l->autorelease();
        return l;
    }
    bool onTouchBegan(Touch*, Event*) override {
        ++began;
        // Returning true claims the touch; without that claim the matching onTouchEnded would not
        // arrive and ended would stay 0.
        return true;
    }
    void onTouchEnded(Touch*, Event*) override { ++ended; }
    int began = 0;
    int ended = 0;
};

class LayerTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        frame();
        button = ui::Button::create();
        // Turns off sizing from the button's content, so that the 200 by 100 set next stands and
        // the taps at its position hit it.
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(Size(200, 100));
        button->setPosition(Vec2(300, 400));
        button->addClickEventListener([this](Ref*) { ++clicks; });
        scene->addChild(button);
        layer = CountingLayer::create();
        // Order 10 puts the layer above the button, which has the default order 0, so the layer is
        // offered a touch first.
        scene->addChild(layer, 10);
    }

    Scene* scene = nullptr;
    ui::Button* button = nullptr;
    CountingLayer* layer = nullptr;
    int clicks = 0;
};

TEST_F(LayerTest, TouchIsOffUntilEnabled) {
    EXPECT_FALSE(layer->isTouchEnabled());
    // Swallowing is on from the start but has no effect until touch is enabled, which is why the
    // button still gets its click.
    EXPECT_TRUE(layer->isSwallowsTouches());
    engine::testing::tap(Vec2(300, 400));
    EXPECT_EQ(layer->began, 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(LayerTest, ASwallowingLayerKeepsTheTapFromTheButtonBelow) {
    layer->setTouchEnabled(true);
    engine::testing::tap(Vec2(300, 400));
    EXPECT_EQ(layer->began, 1);
    EXPECT_EQ(layer->ended, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(LayerTest, WithoutSwallowingBothHearTheTap) {
    layer->setTouchEnabled(true);
    layer->setSwallowsTouches(false);
    engine::testing::tap(Vec2(300, 400));
    EXPECT_EQ(layer->began, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(LayerTest, TurningTouchOffAgainLetsTapsThrough) {
    layer->setTouchEnabled(true);
    layer->setTouchEnabled(false);
    engine::testing::tap(Vec2(300, 400));
    EXPECT_EQ(layer->began, 0);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
