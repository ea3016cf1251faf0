#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "engine/testing/Testing.h"

namespace {

using namespace engine::testing;
using engine::Vec2;
using engine::ui::Slider;

class SliderTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        frame();
        slider_ = Slider::create();
        slider_->loadBarTexture("slider_bar_base.png");
        slider_->loadSlidBallTextures("tracker.png", "tracker.png", "");
        slider_->loadProgressBarTexture("slider_bar_progress.png");
        // A 400-point bar from x = 100 to 500 at y = 200.
        slider_->ignoreContentAdaptWithSize(false);
        slider_->setContentSize(engine::Size(400, 20));
        slider_->setAnchorPoint(Vec2::ZERO);
        slider_->setPosition(Vec2(100, 190));
        slider_->addEventListener([this](engine::Ref*, Slider::EventType t) {
            events_.push_back({t, slider_->getPercent()});
        });
        scene_->addChild(slider_);
    }

    struct Heard {
        Slider::EventType type;
        int percent;
    };
    engine::Scene* scene_ = nullptr;
    Slider* slider_ = nullptr;
    std::vector<Heard> events_;
};

TEST_F(SliderTest, PressDragAndReleaseReportThePercent) {
    touchDown(Vec2(200, 200));
    ASSERT_EQ(events_.size(), 2u);
    EXPECT_EQ(events_[0].type, Slider::EventType::ON_SLIDEBALL_DOWN);
    EXPECT_EQ(events_[1].type, Slider::EventType::ON_PERCENTAGE_CHANGED);
    EXPECT_EQ(events_[1].percent, 25);
    touchMove(Vec2(400, 260));  // off the bar vertically still slides
    EXPECT_EQ(events_.back().type, Slider::EventType::ON_PERCENTAGE_CHANGED);
    EXPECT_EQ(events_.back().percent, 75);
    touchMove(Vec2(900, 200));  // past the end: clamped
    EXPECT_EQ(slider_->getPercent(), 100);
    touchUp();
    EXPECT_EQ(events_.back().type, Slider::EventType::ON_SLIDEBALL_UP);
    EXPECT_EQ(events_.back().percent, 100);
    EXPECT_TRUE(slider_->getBallPosition().equals(Vec2(400, 10)));
}

TEST_F(SliderTest, SetPercentIsQuietAndClamped) {
    slider_->setPercent(50);
    EXPECT_EQ(slider_->getPercent(), 50);
    slider_->setPercent(140);
    EXPECT_EQ(slider_->getPercent(), 100);
    slider_->setPercent(-3);
    EXPECT_EQ(slider_->getPercent(), 0);
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(slider_->getBarTextureName(), "slider_bar_base.png");
    EXPECT_EQ(slider_->getProgressBarTextureName(), "slider_bar_progress.png");
}

TEST_F(SliderTest, CancelledDragAndDisabledSlider) {
    touchDown(Vec2(300, 200));
    touchCancel();
    EXPECT_EQ(events_.back().type, Slider::EventType::ON_SLIDEBALL_CANCEL);
    events_.clear();
    slider_->setEnabled(false);
    tap(Vec2(300, 200));
    EXPECT_TRUE(events_.empty());
    tap(Vec2(300, 100));  // nowhere near
    EXPECT_TRUE(events_.empty());
}

}  // namespace
