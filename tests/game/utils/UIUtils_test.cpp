// The UI toolkit's label, scale factor and design container.
#include "game/utils/UIUtils.h"

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "support/EngineTest.h"

namespace {

// The director and CoreLibrary::aspectRatio are global. Each test gets a fresh director, and the
// ratio it found is put back at the end, so a screen set up here does not leak into other tests.
class UIUtilsTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Director::reset();
        savedAspect_ = CoreLibrary::aspectRatio;
    }
    void TearDown() override {
        CoreLibrary::aspectRatio = savedAspect_;
        engine::Director::reset();
        EngineTest::TearDown();
    }

    // A screen of that many pixels showing the portrait design with no border.
    static void useScreen(float width, float height) {
        // NO_BORDER scales by the larger of the two ratios and cuts off the rest. For 1080 x 2400
        // that is max(1, 1.25) = 1.25, which leaves 864 x 1920 of the design visible.
        engine::GLView* view = engine::GLView::create("test");
        view->setFrameSize(width, height);
        view->setDesignResolutionSize(1080.f, 1920.f, engine::ResolutionPolicy::NO_BORDER);
        engine::Director::getInstance()->setOpenGLView(view);
        // Set along with the view because getScaleFactor chooses its branch by this value: 2400 /
        // 1080 is about 2.22, 2048 / 1536 about 1.33.
        CoreLibrary::aspectRatio = height / width;
    }

private:
    float savedAspect_ = 0.f;
};

TEST_F(UIUtilsTest, NoticeYellow) {
    EXPECT_EQ(UIUtils::NoticeYellow.r, 251);
    EXPECT_EQ(UIUtils::NoticeYellow.g, 223);
    EXPECT_EQ(UIUtils::NoticeYellow.b, 174);
}

TEST_F(UIUtilsTest, ScaleFactorFitsByWidthOnTallScreensAndByHeightOtherwise) {
    // A tall phone shows 864 x 1920 of the design: by width, 864 / 1080.
    useScreen(1080, 2400);
    EXPECT_FLOAT_EQ(UIUtils::getScaleFactor(), 0.8f);
    // A tablet shows 1080 x 1440: by height, 1440 / 1920.
    useScreen(1536, 2048);
    EXPECT_FLOAT_EQ(UIUtils::getScaleFactor(), 0.75f);
    // Only an aspect ratio strictly above 1.8 takes the width.
    CoreLibrary::aspectRatio = 1.81f;
    EXPECT_FLOAT_EQ(UIUtils::getScaleFactor(), 1.f);
    CoreLibrary::aspectRatio = 1.8f;
    EXPECT_FLOAT_EQ(UIUtils::getScaleFactor(), 0.75f);
}

TEST_F(UIUtilsTest, ContainerIsTheScaledDesignCentredInItsParent) {
    useScreen(1536, 2048);
    engine::Node* container = UIUtils::getContainerNode();
    EXPECT_FLOAT_EQ(container->getScale(), 0.75f);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->getTag(), 500);
    EXPECT_EQ(container->getContentSize(), engine::Size(1080.f, 1920.f));
    EXPECT_FLOAT_EQ(container->getScale(), UIUtils::getScaleFactor());
    EXPECT_EQ(container->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_TRUE(container->getChildren().empty());

    engine::Node* parent = engine::Node::create();
    parent->setContentSize(engine::Size(800.f, 600.f));
    parent->addChild(container);
    // The container's place depends on its parent: once added, with no frame run, it sits at half
    // of 800 by 600.
    EXPECT_EQ(container->getPosition(), engine::Vec2(400.f, 300.f));

    // Every call gives a new node.
    EXPECT_NE(UIUtils::getContainerNode(), container);
}

TEST_F(UIUtilsTest, LabelIsASystemFontLabelWithoutDimensions) {
    engine::Label* label = UIUtils::createLabel("Target: 5000", Constants::UIFont, 70);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Target: 5000");
    EXPECT_EQ(label->getLabelType(), engine::Label::LabelType::STRING_TEXTURE);
    EXPECT_EQ(label->getSystemFontName(), Constants::UIFont);
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 70.f);
    // Zero dimensions mean no fixed text box, so the label takes its size from its text.
    EXPECT_EQ(label->getDimensions(), engine::Size::ZERO);
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::TOP);
    // The label comes back without a parent, so the caller has to add it to a node.
    EXPECT_EQ(label->getParent(), nullptr);
}

}  // namespace
