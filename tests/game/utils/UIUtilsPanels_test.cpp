// Framed panels and pop-up frames, the pulsing wait dots and the collect-goal
// icons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/utils/UIUtils.h"
#include "UIToolkitFixture.h"

namespace {

using engine::Vec2;

// Overlay calls receive this path as an argument, while getGenericSprite uses the same picture
// without being given it.
const std::string kCorner = "overlays/generic/corner_deco.png";

class UIUtilsPanelsTest : public velmora_test::UIToolkitTest {
protected:
    static engine::Node* content(float w, float h) {
        engine::Node* n = engine::Node::create();
        n->setContentSize(engine::Size(w, h));
        return n;
    }
    // The panel's pieces drawn from this picture file.
    static std::vector<engine::Sprite*> piecesOf(engine::Node* panel, const std::string& file) {
        std::vector<engine::Sprite*> out;
        for (engine::Node* n : panel->getChildren()) {
            auto* s = dynamic_cast<engine::Sprite*>(n);
            if (s && s->getTextureFile() == file) out.push_back(s);
        }
        return out;
    }
    // Null means that the panel has no button among its direct children, which is how the tests
    // see that no close button was made.
    static engine::ui::Button* closeButtonOf(engine::Node* panel) {
        for (engine::Node* n : panel->getChildren())
            if (auto* b = dynamic_cast<engine::ui::Button*>(n)) return b;
        return nullptr;
    }
};

TEST_F(UIUtilsPanelsTest, CornerPiecesFollowTheFlagsOnlyOnTheGenericBackground) {
    const struct {
        std::string background;
        bool bottom, top;
        size_t corners;
    } cases[] = {
        {"", true, true, 4}, {"", false, true, 2}, {"", true, false, 2}, {"", false, false, 0},
        {"bg/sharing_garden/bg.png", true, true, 0},
    };
    // An empty background name selects the generic picture, and only then do the flags add
    // corners, two for each edge. The other background gets none even with both flags set, yet
    // keeps the same borders.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.background + (c.top ? " top" : "") + (c.bottom ? " bottom" : ""));
        engine::Node* parent = engine::Node::create();
        parent->setContentSize(engine::Size(1080.f, 1920.f));
        engine::Node* panel = UIUtils::addGenericOverlay(parent, content(900.f, 1200.f), c.background, 0, 0,
                                                         false, "", 70, c.bottom, c.top, kCorner);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(piecesOf(panel, kCorner).size(), c.corners);
        const std::string bg = c.background.empty() ? "overlays/generic/bg.png" : c.background;
        ASSERT_EQ(piecesOf(panel, bg).size(), 1u);
        // The background must be the first child, or it would draw over the borders and corners.
        EXPECT_EQ(panel->getChildren().front(), piecesOf(panel, bg).front());
        EXPECT_EQ(piecesOf(panel, "overlays/generic/left_border.png").size(), 1u);
        EXPECT_EQ(piecesOf(panel, "overlays/generic/right_border.png").size(), 1u);
        // The top border picture serves twice, once along the upper edge and once along the lower
        // one.
        EXPECT_EQ(piecesOf(panel, "overlays/generic/top_border.png").size(), 2u);
        EXPECT_EQ(closeButtonOf(panel), nullptr);
    }
}

TEST_F(UIUtilsPanelsTest, PanelTakesTheContentSizeAndStretchesItsFrame) {
    engine::Node* parent = engine::Node::create();
    parent->setContentSize(engine::Size(1080.f, 1920.f));
    // The half unit separates two rules: the panel keeps the content's exact 900.5, while the
    // frame pieces are laid out for 900.
    engine::Node* inside = content(900.5f, 1200.f);
    engine::Node* panel =
        UIUtils::addGenericOverlay(parent, inside, "", 0, 0, false, "", 70, true, true, kCorner);
    EXPECT_EQ(panel->getContentSize(), engine::Size(900.5f, 1200.f));
    EXPECT_EQ(inside->getParent(), panel);
    // The content comes last so that it draws over the frame.
    EXPECT_EQ(panel->getChildren().back(), inside);
    engine::Sprite* bg = piecesOf(panel, "overlays/generic/bg.png").front();
    // Stretched to the whole units of the content.
    EXPECT_FLOAT_EQ(bg->getContentSize().width * bg->getScaleX(), 900.f);
    EXPECT_FLOAT_EQ(bg->getContentSize().height * bg->getScaleY(), 1200.f);
    // The order is upper left, upper right, lower left, lower right. One picture serves all four,
    // mirrored for the right side and turned by 180 degrees for the lower left.
    auto corners = piecesOf(panel, kCorner);
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_EQ(corners[0]->getPosition(), Vec2(0.f, 1200.f));
    EXPECT_EQ(corners[1]->getPosition(), Vec2(900.f, 1200.f));
    EXPECT_TRUE(corners[1]->isFlippedX());
    EXPECT_EQ(corners[2]->getPosition(), Vec2(0.f, 0.f));
    EXPECT_FLOAT_EQ(corners[2]->getRotation(), 180.f);
    EXPECT_EQ(corners[3]->getPosition(), Vec2(900.f, 0.f));
    auto tops = piecesOf(panel, "overlays/generic/top_border.png");
    // Both bars sit 10 units inside the panel's edges: 1200 - 10 = 1190 above and 10 below.
    EXPECT_FLOAT_EQ(tops[0]->getPositionY(), 1190.f);
    EXPECT_FLOAT_EQ(tops[1]->getPositionY(), 10.f);
    auto right = piecesOf(panel, "overlays/generic/right_border.png").front();
    EXPECT_EQ(right->getPosition(), Vec2(900.f, 0.f));
    EXPECT_FLOAT_EQ(right->getContentSize().height * right->getScaleY(), 1200.f);

    // The invisible cover behind it fills the parent.
    ASSERT_EQ(parent->getChildrenCount(), 2u);
    auto* cover = dynamic_cast<engine::Sprite*>(parent->getChildren().front());
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getTextureFile(), "bg/blackOverlay.png");
    EXPECT_EQ(cover->getOpacity(), 0);
    EXPECT_EQ(cover->getPosition(), Vec2(540.f, 960.f));
    EXPECT_FLOAT_EQ(cover->getContentSize().width * cover->getScaleX(), 1080.f);
    EXPECT_FLOAT_EQ(cover->getContentSize().height * cover->getScaleY(), 1920.f);
}

TEST_F(UIUtilsPanelsTest, PlacementCentresOrTakesHalfTheGivenPoint) {
    const struct {
        bool container;
        float x, y;
        Vec2 expected;
    } cases[] = {
        {false, 0.f, 0.f, {400.f, 300.f}},
        {true, 0.f, 0.f, {540.f, 960.f}},
        {false, 600.f, 800.f, {300.f, 400.f}},
        {false, 600.f, 0.f, {300.f, 0.f}},
    };
    // Only a point with both values zero means centring: 800 x 600 gives (400, 300). Any other
    // point is halved, so (600, 0) gives (300, 0) and is not centred in height.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.container);
        engine::Node* parent = engine::Node::create();
        parent->setContentSize(engine::Size(800.f, 600.f));
        engine::Node* container = nullptr;
        // The overlay call is given only the parent, so the container must already be its child to
        // be found. The panel then goes into the container and centres there, at (540, 960),
        // whatever the parent's size.
        if (c.container) {
            container = UIUtils::getContainerNode();
            parent->addChild(container);
        }
        engine::Node* panel =
            UIUtils::addGenericOverlay(parent, content(400.f, 300.f), "", c.x, c.y, false, "", 70, false, false, kCorner);
        EXPECT_EQ(panel->getPosition(), c.expected);
        EXPECT_EQ(panel->getParent(), c.container ? container : parent);
        if (c.container) {
            EXPECT_EQ(container->getChildrenCount(), 2u);  // cover and panel
        }
    }
}

TEST_F(UIUtilsPanelsTest, TitleSitsOnItsBarAtTheTopEdge) {
    engine::Node* parent = engine::Node::create();
    parent->setContentSize(engine::Size(1080.f, 1920.f));
    engine::Node* panel =
        UIUtils::addGenericOverlay(parent, content(900.f, 1200.f), "", 0, 0, false, "Gifts", 70, true, true, kCorner);
    auto bars = piecesOf(panel, "buttons/common/title_bar.png");
    ASSERT_EQ(bars.size(), 1u);
    engine::Label* title = engine::testing::findLabelContaining("Gifts", panel);
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->getSystemFontSize(), 70.f);
    // Title and bar share the middle of the upper edge: 900 / 2 = 450 across, at the full height
    // of 1200.
    EXPECT_EQ(title->getPosition(), Vec2(450.f, 1200.f));
    EXPECT_EQ(bars[0]->getPosition(), Vec2(450.f, 1200.f));
    EXPECT_TRUE(title->isOutlineEnabled());
    EXPECT_EQ(title->getOutlineColor(), engine::Color4B(87, 175, 123, 255));
    EXPECT_EQ(title->getOutlineSize(), 5);
    const auto& kids = panel->getChildren();
    auto index = [&kids](engine::Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    // The bar must come before the title among the children, or it would cover the text.
    EXPECT_LT(index(bars[0]), index(title));
}

TEST_F(UIUtilsPanelsTest, CloseButtonAtTheTopRightRemovesThePopUpOnceWithOneClick) {
    engine::Layer* popup = engine::Layer::create();
    const engine::RefPtr<engine::Layer> keep(popup);  // read after its removal
    engine::Node* container = UIUtils::getContainerNode();
    popup->addChild(container);
    engine::Node* panel =
        UIUtils::addGenericOverlay(popup, content(900.f, 1200.f), "", 0, 0, true, "", 70, true, true, kCorner);
    // With a container in the pop-up, the panel is two levels down, yet its close button still has
    // to remove the whole pop-up.
    ASSERT_EQ(panel->getParent(), container);
    engine::ui::Button* close = closeButtonOf(panel);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getPosition(), Vec2(900.f, 1200.f));
    EXPECT_EQ(close->getNormalTextureName(), "button_close.png");
    EXPECT_EQ(close->getPressedTextureName(), "button_close_pressed.png");
    EXPECT_EQ(close->getDisabledTextureName(), "button_close_pressed.png");

    // Two entries are set so that a double removal would show: after both taps only 7 is gone and
    // 3 remains.
    CoreLibrary::slideOverlayStack = {3, 7};
    UIUtils::addSlidingChild(scene, popup, true, Vec2::ZERO);
    // Gives the slide-in time to finish, so the tap meets the button at rest.
    advance(0.7);
    engine::testing::tapNode(close);
    EXPECT_EQ(clicks(), 1u);
    // A second tap while it slides out changes nothing more.
    advance(0.1);
    engine::testing::tapNode(close);
    // The second tap still sounds its click; what must not happen twice is the removal from the
    // stack and the slide out.
    EXPECT_EQ(clicks(), 2u);
    EXPECT_EQ(CoreLibrary::slideOverlayStack, std::vector<int>{3});
    // Waits for the removal itself, for at most 2 seconds, so the test does not depend on the
    // exact length of the slide.
    EXPECT_TRUE(engine::testing::runUntil([popup]() { return popup->getParent() == nullptr; }, 2.0));
    // The extra time would let a second slide-out sound appear before the count is read.
    advance(0.6);
    EXPECT_EQ(intermissions(), 2u);  // in once, out once
    EXPECT_EQ(engine::testing::findByTag(1234), nullptr);
}

TEST_F(UIUtilsPanelsTest, NothingToFrameIsNothingAdded) {
    engine::Node* parent = engine::Node::create();
    // Null content ends the call before anything is added, so the parent does not even get the
    // cover.
    EXPECT_EQ(UIUtils::addGenericOverlay(parent, nullptr, "", 0, 0, true, "", 70, true, true, kCorner), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(UIUtilsPanelsTest, GenericSpriteFramesItsSize) {
    const struct {
        bool top, bottom;
        size_t corners;
    } cases[] = {{true, true, 4}, {true, false, 2}, {false, true, 2}, {false, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.corners);
        // The flags go in as top then bottom here, while addGenericOverlay takes bottom then top.
        // Swapping them compiles without complaint.
        engine::Sprite* s = UIUtils::getGenericSprite(engine::Size(300.f, 200.f), c.top, c.bottom);
        EXPECT_EQ(s->getContentSize(), engine::Size(300.f, 200.f));
        EXPECT_EQ(piecesOf(s, kCorner).size(), c.corners);
        // One background, the corners and four borders: with one flag set, 1 + 2 + 4 = 7 children.
        EXPECT_EQ(s->getChildrenCount(), 1u + c.corners + 4u);
        engine::Sprite* bg = piecesOf(s, "overlays/generic/bg.png").front();
        EXPECT_FLOAT_EQ(bg->getContentSize().width * bg->getScaleX(), 300.f);
        EXPECT_FLOAT_EQ(bg->getContentSize().height * bg->getScaleY(), 200.f);
    }
    // With only the top flag set, the pair is upper left and upper right. The anchor (0, 1) hangs
    // the first from the panel's upper-left point.
    auto top = piecesOf(UIUtils::getGenericSprite(engine::Size(300.f, 200.f), true, false), kCorner);
    EXPECT_EQ(top[0]->getAnchorPoint(), Vec2(0.f, 1.f));
    EXPECT_EQ(top[1]->getPosition(), Vec2(300.f, 200.f));
    EXPECT_TRUE(top[1]->isFlippedX());
}

TEST_F(UIUtilsPanelsTest, PulsingDotsFadeInOneByOneThenOutTogether) {
    // The size is cut to whole points, so 60.7 gives dots of 60.
    engine::Label* dots = UIUtils::getPulsingDots(Constants::UIFont, 60.7f);
    EXPECT_EQ(dots->getString(), "");
    // The outer label has no text to measure, so its 50 x 10 size is set explicitly. The visible
    // dots are three child labels.
    EXPECT_EQ(dots->getContentSize(), engine::Size(50.f, 10.f));
    // The cascade flags let a fade or tint on the outer label reach the dots.
    EXPECT_TRUE(dots->isCascadeOpacityEnabled());
    EXPECT_TRUE(dots->isCascadeColorEnabled());
    ASSERT_EQ(dots->getChildrenCount(), 3u);
    const float xs[] = {10.f, 30.f, 50.f};
    std::vector<engine::Label*> dot;
    for (size_t i = 0; i < 3; ++i) {
        dot.push_back(dynamic_cast<engine::Label*>(dots->getChildren()[i]));
        ASSERT_NE(dot[i], nullptr);
        EXPECT_EQ(dot[i]->getString(), ".");
        EXPECT_FLOAT_EQ(dot[i]->getSystemFontSize(), 60.f);
        EXPECT_EQ(dot[i]->getPosition(), Vec2(xs[i], 5.f));
    }
    // The dots' actions run only once the label is in the running scene, so the times below count
    // from here.
    scene->addChild(dots);
    advance(1.25);  // the three fade-ins, their waits and the fade-out
    for (engine::Label* d : dot) EXPECT_EQ(d->getOpacity(), 0);
    advance(0.85);  // the long wait, then dot 1 again
    // The checks fall at 2.10, 2.45 and 2.80 s. At each one another dot has become opaque while
    // the next is still clear, so the dots appear 0.35 s apart.
    EXPECT_EQ(dot[0]->getOpacity(), 255);
    EXPECT_EQ(dot[1]->getOpacity(), 0);
    advance(0.35);
    EXPECT_EQ(dot[1]->getOpacity(), 255);
    EXPECT_EQ(dot[2]->getOpacity(), 0);
    advance(0.35);
    EXPECT_EQ(dot[2]->getOpacity(), 255);
}

class CollectGoalTest : public UIUtilsPanelsTest {
protected:
    void SetUp() override {
        // The base SetUp runs first because addFrame needs the engine and its frame cache in
        // place.
        UIUtilsPanelsTest::SetUp();
        // The six tiles stand for colour indexes 0 to 5, so index 6 is the first one without a
        // picture.
        for (const std::string* t : {&Constants::AssetTile01, &Constants::AssetTile02, &Constants::AssetTile03,
                                     &Constants::AssetTile04, &Constants::AssetTile05, &Constants::AssetTile06})
            addFrame(*t, 80.f, 80.f);
    }
    static engine::Sprite* iconAt(engine::Node* parent, size_t i) {
        return dynamic_cast<engine::Sprite*>(parent->getChildren().at(i));
    }
};

TEST_F(CollectGoalTest, LastColourFirstOnTheFirstPosition) {
    engine::Node* parent = engine::Node::create();
    parent->setContentSize(engine::Size(800, 600));
    // Counts are read from the last index down and zeros take no place: index 3 with count 2 gets
    // the first position, index 1 with count 5 the second.
    UIUtils::addCollectObjectiveGoal(parent, {0, 5, 0, 2}, {Vec2(0.4f, 0.65f), Vec2(0.6f, 0.65f)}, 0);
    ASSERT_EQ(parent->getChildrenCount(), 2u);
    // Positions are fractions of the parent: 0.4 and 0.6 of an 800-point frame.
    EXPECT_EQ(iconAt(parent, 0)->getSpriteFrameName(), Constants::AssetTile04);
    EXPECT_NEAR(iconAt(parent, 0)->getPosition().x, 320.f, 1e-3);
    EXPECT_NEAR(iconAt(parent, 0)->getPosition().y, 390.f, 1e-3);
    EXPECT_EQ(engine::testing::labelText(iconAt(parent, 0)), "2");
    EXPECT_EQ(iconAt(parent, 1)->getSpriteFrameName(), Constants::AssetTile02);
    EXPECT_NEAR(iconAt(parent, 1)->getPosition().x, 480.f, 1e-3);
    EXPECT_NEAR(iconAt(parent, 1)->getPosition().y, 390.f, 1e-3);
    EXPECT_EQ(engine::testing::labelText(iconAt(parent, 1)), "5");
    for (size_t i = 0; i < 2; ++i) {
        engine::Sprite* icon = iconAt(parent, i);
        EXPECT_FLOAT_EQ(icon->getScale(), 1.2f);
        EXPECT_EQ(icon->getLocalZOrder(), 12);
        EXPECT_FLOAT_EQ(icon->getGlobalZOrder(), 0.f);
        auto* count = dynamic_cast<engine::Label*>(icon->getChildren().at(0));
        ASSERT_NE(count, nullptr);
        EXPECT_FLOAT_EQ(count->getSystemFontSize(), 50.f);
        EXPECT_EQ(count->getTextColor(), engine::Color4B(200, 168, 104, 255));
        // The position is in the icon's own units, before its scale of 1.2: 40 is the middle of
        // the 80-wide frame, and -32 lies below its lower edge.
        EXPECT_EQ(count->getPosition(), Vec2(40.f, -32.f));
    }
}

TEST_F(CollectGoalTest, GlobalOrderGoesOnIconAndCount) {
    engine::Node* parent = engine::Node::create();
    UIUtils::addCollectObjectiveGoal(parent, {3}, {Vec2(10, 20)}, 40);
    EXPECT_FLOAT_EQ(iconAt(parent, 0)->getGlobalZOrder(), 40.f);
    // A global order set on the icon does not pass to its children, so the count needs the value
    // too or it could draw apart from its icon.
    EXPECT_FLOAT_EQ(iconAt(parent, 0)->getChildren().at(0)->getGlobalZOrder(), 40.f);
}

TEST_F(CollectGoalTest, AColourBeyondTheTilesUsesUpAPlaceAndShowsNothing) {
    engine::Node* parent = engine::Node::create();
    // Index 6 is read first and takes (0.1, 0.2) although it has no tile to show. Index 0
    // therefore lands on (0.3, 0.4).
    UIUtils::addCollectObjectiveGoal(parent, {1, 0, 0, 0, 0, 0, 4}, {Vec2(0.1f, 0.2f), Vec2(0.3f, 0.4f)}, 0);
    ASSERT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(iconAt(parent, 0)->getSpriteFrameName(), Constants::AssetTile01);
    // The parent has no size here, so the place is read as the stored fraction and not as a point.
    EXPECT_EQ(iconAt(parent, 0)->getPositionNormalized(), Vec2(0.3f, 0.4f));
}

TEST_F(CollectGoalTest, MoreGoalsThanPlacesShowsThoseThatFit) {
    engine::Node* parent = engine::Node::create();
    // With one place for three goals, index 2 takes it because reading starts at the end, and the
    // other two are dropped without reading past the positions.
    UIUtils::addCollectObjectiveGoal(parent, {1, 2, 3}, {Vec2(10, 20)}, 0);
    ASSERT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(iconAt(parent, 0)->getSpriteFrameName(), Constants::AssetTile03);
}

}  // namespace
