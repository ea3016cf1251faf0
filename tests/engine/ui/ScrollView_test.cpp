#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "engine/testing/Testing.h"

namespace {

using namespace engine::testing;
using engine::Size;
using engine::Vec2;
using engine::ui::ScrollView;

class ScrollViewTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        frame();
        view_ = ScrollView::create();
        view_->setDirection(ScrollView::Direction::VERTICAL);
        view_->setAnchorPoint(Vec2::ZERO);
        view_->setContentSize(Size(1080, 1920));
        view_->setInnerContainerSize(Size(1080, 5000));
        view_->setScrollBarEnabled(false);
        scene_->addChild(view_);
    }

    engine::Scene* scene_ = nullptr;
    ScrollView* view_ = nullptr;
};

TEST_F(ScrollViewTest, StartsAtTheTopAndChildrenGoIntoTheContainer) {
    EXPECT_EQ(view_->getInnerContainerSize(), Size(1080, 5000));
    EXPECT_FLOAT_EQ(view_->getInnerContainerPosition().y, 1920 - 5000);
    EXPECT_FLOAT_EQ(view_->getScrolledPercentVertical(), 0.f);
    auto* child = engine::Node::create();
    view_->addChild(child, 3, 77);
    EXPECT_EQ(child->getParent(), view_->getInnerContainer());
    EXPECT_EQ(view_->getInnerContainer()->getChildByTag(77), child);
    view_->removeChild(child);
    EXPECT_EQ(view_->getInnerContainer()->getChildrenCount(), 0u);
    view_->addChild(engine::Node::create(), 0, 78);
    view_->removeChildByTag(78);
    EXPECT_EQ(view_->getInnerContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(view_->getChildrenCount(), 1u);  // the container itself stays
    EXPECT_FALSE(view_->isScrollBarEnabled());
    // A container smaller than the view grows to the view.
    view_->setInnerContainerSize(Size(100, 100));
    EXPECT_EQ(view_->getInnerContainerSize(), Size(1080, 1920));
}

TEST_F(ScrollViewTest, PercentJumpsAndTimedScrolls) {
    struct Case { float percent; float y; };
    for (Case c : {Case{100, 0}, Case{50, -1540}, Case{0, -3080}, Case{150, 0}}) {
        view_->jumpToPercentVertical(c.percent);
        EXPECT_FLOAT_EQ(view_->getInnerContainerPosition().y, c.y) << c.percent;
    }
    view_->jumpToTop();
    view_->scrollToPercentVertical(100, 1.0f, true);
    EXPECT_TRUE(view_->isAutoScrolling());
    advance(0.5);
    float mid = view_->getInnerContainerPosition().y;
    EXPECT_GT(mid, -3080.f);
    EXPECT_LT(mid, 0.f);
    // Attenuated: more than half the way after half the time.
    EXPECT_GT(mid, -1540.f);
    advance(0.6);
    EXPECT_FALSE(view_->isAutoScrolling());
    EXPECT_FLOAT_EQ(view_->getScrolledPercentVertical(), 100.f);
}

TEST_F(ScrollViewTest, DragScrollsWithinBoundsWithoutBounce) {
    swipe(Vec2(500, 500), Vec2(500, 800), 60);
    EXPECT_NEAR(view_->getInnerContainerPosition().y, -3080 + 300, 0.01);
    // Horizontal movement is ignored by a vertical view.
    EXPECT_FLOAT_EQ(view_->getInnerContainerPosition().x, 0);
    // Pulling past the top stops at the edge.
    swipe(Vec2(500, 900), Vec2(500, 100), 60);
    EXPECT_FLOAT_EQ(view_->getInnerContainerPosition().y, -3080);
}

TEST_F(ScrollViewTest, BounceLetsTheContainerOvershootThenSnapsBack) {
    view_->setBounceEnabled(true);
    touchDown(Vec2(500, 900));
    for (int y = 895; y >= 500; y -= 5) touchMove(Vec2(500, float(y)));
    EXPECT_LT(view_->getInnerContainerPosition().y, -3080.f);
    touchUp();
    advance(0.5);
    EXPECT_FLOAT_EQ(view_->getInnerContainerPosition().y, -3080.f);
}

TEST_F(ScrollViewTest, TouchOffOrNoDirectionDoesNotScroll) {
    view_->setTouchEnabled(false);
    swipe(Vec2(500, 500), Vec2(500, 800), 60);
    EXPECT_FLOAT_EQ(view_->getInnerContainerPosition().y, -3080);
    view_->setTouchEnabled(true);
    view_->setDirection(ScrollView::Direction::NONE);
    swipe(Vec2(500, 500), Vec2(500, 800), 60);
    EXPECT_FLOAT_EQ(view_->getInnerContainerPosition().y, -3080);
}

TEST_F(ScrollViewTest, HorizontalPercent) {
    auto* h = ScrollView::create();
    h->setDirection(ScrollView::Direction::HORIZONTAL);
    h->setContentSize(Size(690, 248));
    h->setInnerContainerSize(Size(180 * 10, 340));
    h->jumpToPercentHorizontal(100);
    EXPECT_FLOAT_EQ(h->getInnerContainerPosition().x, 690 - 1800);
    EXPECT_FLOAT_EQ(h->getScrolledPercentHorizontal(), 100.f);
}

}  // namespace
