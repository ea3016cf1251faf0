#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "support/EngineTest.h"
#include "engine/testing/Testing.h"

namespace {

using namespace engine::testing;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Widget;

const char* phase(Widget::TouchEventType t) {
    switch (t) {
        case Widget::TouchEventType::BEGAN: return "began";
        case Widget::TouchEventType::MOVED: return "moved";
        case Widget::TouchEventType::ENDED: return "ended";
        case Widget::TouchEventType::CANCELED: return "cancelled";
    }
    return "?";
}

class ButtonTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        frame();
    }

    // A 200 x 100 button centred at (300, 400) that records what it hears.
    Button* makeButton(engine::Node* parent = nullptr) {
        auto* b = Button::create();
        b->ignoreContentAdaptWithSize(false);
        b->setContentSize(engine::Size(200, 100));
        b->setPosition(Vec2(300, 400));
        b->addTouchEventListener([this](engine::Ref*, Widget::TouchEventType t) { events_.push_back(phase(t)); });
        b->addClickEventListener([this](engine::Ref*) { events_.push_back("click"); });
        (parent ? parent : scene_)->addChild(b);
        return b;
    }

    engine::Scene* scene_ = nullptr;
    std::vector<std::string> events_;
};

TEST_F(ButtonTest, TapInsideReportsBeganEndedThenClick) {
    auto* b = makeButton();
    b->setActionTag(3);
    EXPECT_EQ(b->getActionTag(), 3);
    tap(Vec2(300, 400));
    EXPECT_EQ(events_, (std::vector<std::string>{"began", "ended", "click"}));
    // The corners count; outside does not.
    events_.clear();
    tap(Vec2(201, 351));
    tap(Vec2(199, 400));
    EXPECT_EQ(events_, (std::vector<std::string>{"began", "ended", "click"}));
}

TEST_F(ButtonTest, PressedLookAndZoomWhilePressedReleaseOutsideCancels) {
    auto* b = makeButton();
    b->loadTextures("buttons/n.png", "buttons/p.png", "buttons/d.png");
    b->ignoreContentAdaptWithSize(false);
    b->setContentSize(engine::Size(200, 100));
    b->setPressedActionEnabled(true);
    b->setZoomScale(0.2f);
    touchDown(Vec2(300, 400));
    EXPECT_EQ(b->getLook(), Button::Look::PRESSED);
    EXPECT_EQ(b->getShownTextureName(), "buttons/p.png");
    EXPECT_FLOAT_EQ(b->getPictureScale(), 1.2f);
    EXPECT_FALSE(b->getRendererNormal()->isVisible());
    EXPECT_TRUE(b->getRendererClicked()->isVisible());
    touchMove(Vec2(600, 400));  // slid off: normal look
    EXPECT_EQ(b->getLook(), Button::Look::NORMAL);
    touchUp();
    EXPECT_EQ(events_, (std::vector<std::string>{"began", "moved", "cancelled"}));
    EXPECT_FLOAT_EQ(b->getPictureScale(), 1.f);
}

TEST_F(ButtonTest, DisabledOrHiddenButtonTakesNoTouches) {
    auto* b = makeButton();
    b->loadTextures("n.png", "p.png", "d.png");
    b->setEnabled(false);
    EXPECT_EQ(b->getShownTextureName(), "d.png");
    tap(Vec2(300, 400));
    b->setEnabled(true);
    b->setVisible(false);
    tap(Vec2(300, 400));
    b->setVisible(true);
    b->setTouchEnabled(false);
    tap(Vec2(300, 400));
    EXPECT_TRUE(events_.empty());
    b->setTouchEnabled(true);
    tap(Vec2(300, 400));
    EXPECT_EQ(events_.back(), "click");
}

TEST_F(ButtonTest, NotBrightShowsTheDisabledPictureButStillTaps) {
    auto* b = makeButton();
    b->loadTextures("n.png", "p.png", "d.png");
    b->setBright(false);
    EXPECT_EQ(b->getLook(), Button::Look::DISABLED);
    tap(Vec2(300, 400));
    EXPECT_EQ(events_.back(), "click");
    b->setBright(true);
    EXPECT_EQ(b->getLook(), Button::Look::NORMAL);
    b->setHighlighted(true);
    EXPECT_EQ(b->getLook(), Button::Look::PRESSED);
}

TEST_F(ButtonTest, SizeFollowsTheNormalPictureUnlessFixed) {
    auto* b = Button::create("buttons/missing.png");
    auto* sprite = engine::Sprite::create("buttons/missing.png");
    EXPECT_EQ(b->getContentSize(), sprite->getContentSize());
    EXPECT_EQ(b->getNormalTextureName(), "buttons/missing.png");

    auto* fixed = Button::create();
    fixed->ignoreContentAdaptWithSize(false);
    fixed->setContentSize(engine::Size(255, 55));
    fixed->loadTextures("button_blank.png", "button_blank.png", "button_blank.png",
                        engine::ui::TextureResType::PLIST);
    EXPECT_EQ(fixed->getContentSize(), engine::Size(255, 55));
    EXPECT_EQ(fixed->getTextureResType(), engine::ui::TextureResType::PLIST);
}

TEST_F(ButtonTest, TitleLabelCarriesTextFontAndColour) {
    auto* b = makeButton();
    b->setTitleText("Play");
    b->setTitleFontName("fonts/Boogaloo-Regular.ttf");
    b->setTitleFontSize(80);
    b->setTitleColor(engine::Color3B(97, 190, 198));
    EXPECT_EQ(b->getTitleText(), "Play");
    ASSERT_NE(b->getTitleRenderer(), nullptr);
    EXPECT_EQ(b->getTitleRenderer()->getString(), "Play");
    EXPECT_FLOAT_EQ(b->getTitleRenderer()->getSystemFontSize(), 80.f);
    EXPECT_EQ(b->getTitleColor(), engine::Color3B(97, 190, 198));
    EXPECT_EQ(b->getTitleRenderer()->getParent(), b);
}

TEST_F(ButtonTest, CallbackMayRemoveTheButton) {
    auto* b = makeButton();
    b->addClickEventListener([&](engine::Ref* sender) {
        static_cast<Button*>(sender)->removeFromParent();
        events_.push_back("removed");
    });
    tap(Vec2(300, 400));
    frame();
    EXPECT_EQ(events_.back(), "removed");
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    tap(Vec2(300, 400));  // nothing left to hear it
}

TEST_F(ButtonTest, DragStartingOnAButtonInAScrollViewScrollsInsteadOfClicking) {
    auto* view = engine::ui::ScrollView::create();
    view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    view->setContentSize(engine::Size(600, 800));
    view->setAnchorPoint(Vec2::ZERO);
    view->setInnerContainerSize(engine::Size(600, 2000));
    scene_->addChild(view);
    auto* b = makeButton(view);
    Vec2 before = view->getInnerContainerPosition();
    b->setPosition(Vec2(300, 1500));  // in the inner container, visible at the top
    Vec2 onScreen = b->convertToWorldSpace(Vec2(100, 50));
    swipe(onScreen, onScreen + Vec2(0, 100), 60);
    EXPECT_EQ(events_.front(), "began");
    EXPECT_EQ(events_.back(), "cancelled");
    EXPECT_TRUE(std::find(events_.begin(), events_.end(), "click") == events_.end());
    EXPECT_GT(view->getInnerContainerPosition().y, before.y);
    // A plain tap still clicks.
    events_.clear();
    onScreen = b->convertToWorldSpace(Vec2(100, 50));
    tap(onScreen);
    EXPECT_EQ(events_.back(), "click");
}

TEST_F(ButtonTest, ButtonScrolledOutOfTheViewIsNotHit) {
    auto* view = engine::ui::ScrollView::create();
    view->setContentSize(engine::Size(600, 800));
    view->setAnchorPoint(Vec2::ZERO);
    view->setInnerContainerSize(engine::Size(600, 2000));
    scene_->addChild(view);
    auto* b = makeButton(view);
    b->setPosition(Vec2(300, 100));  // bottom of the container, below the view
    Vec2 onScreen = b->convertToWorldSpace(Vec2(100, 50));
    EXPECT_LT(onScreen.y, 0.f);
    tap(onScreen);
    EXPECT_TRUE(events_.empty());
}

}  // namespace
