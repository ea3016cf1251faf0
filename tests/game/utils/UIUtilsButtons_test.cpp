// Generated buttons: geometry from the label, the pieces in drawing order,
// the pressed look through the touch phases, and the disabled look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/utils/UIUtils.h"
#include "UIToolkitFixture.h"

namespace {

using engine::Vec2;
using engine::ui::Button;
using Phase = engine::ui::Widget::TouchEventType;

// Most tests address pieces by child index, so a piece added or moved in generateButton shifts the
// indexes used here.
class UIUtilsButtonsTest : public velmora_test::UIToolkitTest {
protected:
    // An index past the last child throws from at(), and a child that is no sprite gives null.
    static engine::Sprite* sprite(Button* b, size_t i) { return dynamic_cast<engine::Sprite*>(b->getChildren().at(i)); }
    // Tag 987 marks the pieces of the pressed look. They come back in child order, as raw pointers
    // that stay usable only while the button lives.
    static std::vector<engine::Node*> pressedPieces(Button* b) {
        std::vector<engine::Node*> out;
        for (engine::Node* n : b->getChildren())
            if (n->getTag() == 987) out.push_back(n);
        return out;
    }
    // An empty list gives false whether shown is true or false, so a lookup that found no pieces
    // cannot pass as either state.
    static bool allShown(const std::vector<engine::Node*>& nodes, bool shown) {
        for (engine::Node* n : nodes)
            if (n->isVisible() != shown) return false;
        return !nodes.empty();
    }
    // Touch tests need the button in the running scene to be hit, while geometry tests call
    // generateButton alone. The anchor is the lower-left corner, so that corner lands on (100,
    // 300).
    Button* placed(ButtonConfig config) {
        Button* b = UIUtils::generateButton(std::move(config));
        b->setPosition(100.f, 300.f);
        scene->addChild(b);
        return b;
    }
};

TEST_F(UIUtilsButtonsTest, SizeIsTheLabelPlusTheSizeValueInWholeUnits) {
    // Three characters at 45 points measure 67.5 x 54: the fraction is dropped.
    Button* b = UIUtils::generateButton(ButtonConfig("Buy", 45, 0, 120));
    auto* label = dynamic_cast<engine::Label*>(b->getChildByTag(10));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Buy");
    EXPECT_EQ(label->getSystemFontName(), Constants::UIFont);
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 45.f);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 67.5f);
    // The width is 67.5 + 120 = 187.5, cut to 187. The height is 54 + 50 = 104: the size value
    // widens the button only, since a value of 100 also comes with 50 in height.
    EXPECT_EQ(b->getContentSize(), engine::Size(187.f, 104.f));
    EXPECT_FALSE(b->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(b->getAnchorPoint(), Vec2(0.f, 0.f));
    EXPECT_TRUE(b->isCascadeOpacityEnabled());
    // The label sits a little above the middle.
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The label is placed from the already cut size, so its x is 93.5 and not half of 187.5.
    EXPECT_FLOAT_EQ(label->getPositionX(), 187.f * 0.5f);
    EXPECT_FLOAT_EQ(label->getPositionY(), 104.f * 0.57f);
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::TOP);
}

TEST_F(UIUtilsButtonsTest, TextAloneTakesTheDefaults) {
    Button* b = UIUtils::generateButton("Play");
    auto* label = dynamic_cast<engine::Label*>(b->getChildByTag(10));
    ASSERT_NE(label, nullptr);
    // The defaults are 80 points, a size value of 100 and colour index 0, which is the green body.
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 80.f);
    EXPECT_FLOAT_EQ(b->getContentSize().width, 100.f + label->getContentSize().width);
    EXPECT_EQ(sprite(b, 12)->getColor(), engine::Color3B(154, 221, 98));  // the body
}

TEST_F(UIUtilsButtonsTest, AnEmptyTextIsJustTheSizeValueWide) {
    Button* b = UIUtils::generateButton(ButtonConfig(""));
    // An empty label adds nothing, so 100 + 0 by 50 + 0 is left.
    EXPECT_EQ(b->getContentSize(), engine::Size(100.f, 50.f));
}

TEST_F(UIUtilsButtonsTest, PiecesComeInDrawingOrder) {
    Button* b = UIUtils::generateButton(ButtonConfig("Next", 50, 3, 100));  // 100 x 60 label: 200 x 110
    const float W = 200.f, H = 110.f;
    ASSERT_EQ(b->getContentSize(), engine::Size(W, H));
    const auto& kids = b->getChildren();
    // Indexes 0 to 3 are ornaments, 4 to 12 rectangles, 13 to 16 corners, 17 and 18 backgrounds,
    // 19 the label and 20 to 28 the pressed look: 4 + 9 + 4 + 2 + 1 + 9 = 29.
    ASSERT_EQ(kids.size(), 29u);

    // Outer ornaments, the same frame for every colour.
    const struct {
        Vec2 anchor, at;
        float rotation;
    } ornaments[] = {{{0.f, 0.f}, {-11.f, H - 20.f}, 0.f},
                     {{0.5f, 0.5f}, {W - 4.f, H - 4.f}, 90.f},
                     {{0.5f, 0.5f}, {4.f, 5.f}, 270.f},
                     {{0.5f, 0.5f}, {W - 3.f, 6.f}, 180.f}};
    // The first ornament is placed by its lower-left corner and the others by their centres, so
    // the offsets do not compare directly: a 20 x 20 frame at (-11, 90) has its centre at (-1,
    // 100).
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sprite(b, i)->getSpriteFrameName(), "btn_blue_border_edge.png");
        EXPECT_EQ(sprite(b, i)->getAnchorPoint(), ornaments[i].anchor);
        EXPECT_EQ(sprite(b, i)->getPosition(), ornaments[i].at);
        EXPECT_FLOAT_EQ(sprite(b, i)->getRotation(), ornaments[i].rotation);
    }
    // Rim, bands and body: plain rectangles from their lower-left corner.
    const engine::Color3B rim(113, 191, 193), red(210, 65, 65);
    // In order: four rims, four bands and the body. The rims are 10 thick and lie around the
    // button's box, the lower one reaching from -9 to 1 and so overlapping it by a unit. The
    // 24-unit bands leave a body of 152 x 62 at (24, 24).
    const struct {
        engine::Rect box;
        engine::Color3B colour;
    } rects[] = {
        {{12.f, H, W - 24.f, 10.f}, rim},          {{12.f, -9.f, W - 24.f, 10.f}, rim},
        {{-10.f, 12.f, 10.f, H - 24.f}, rim},      {{W, 11.f, 10.f, H - 24.f}, rim},
        {{22.f, H - 24.f, W - 46.f, 24.f}, red},   {{22.f, 0.f, W - 46.f, 24.f}, red},
        {{0.f, 22.f, 24.f, H - 46.f}, red},        {{W - 24.f, 22.f, 24.f, H - 46.f}, red},
        {{24.f, 24.f, W - 48.f, H - 48.f}, red},
    };
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(4 + i);
        engine::Sprite* s = sprite(b, 4 + i);
        // These rectangles use no sheet frame, which is why they remain when the frame cache is
        // empty.
        EXPECT_TRUE(s->getSpriteFrameName().empty());
        EXPECT_EQ(s->getAnchorPoint(), Vec2(0.f, 0.f));
        EXPECT_EQ(s->getPosition(), rects[i].box.origin);
        EXPECT_EQ(s->getContentSize(), rects[i].box.size);
        EXPECT_EQ(s->getColor(), rects[i].colour);
    }
    // Coloured corners of a 31 x 41 frame, in whole units.
    const struct {
        Vec2 at;
        float rotation;
    } corners[] = {{{15.f, 90.f}, 0.f}, {{185.f, 90.f}, 90.f}, {{185.f, 21.f}, 180.f}, {{15.f, 21.f}, 270.f}};
    // Half of 31 is cut to 15, giving x values of 15 and 200 - 15 = 185. The upper row is at 110 -
    // 20 = 90, but the lower row is at 21, one unit above the cut half of 41.
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(13 + i);
        EXPECT_EQ(sprite(b, 13 + i)->getSpriteFrameName(), "btn_red_edge.png");
        EXPECT_EQ(sprite(b, 13 + i)->getPosition(), corners[i].at);
        EXPECT_FLOAT_EQ(sprite(b, 13 + i)->getRotation(), corners[i].rotation);
        EXPECT_TRUE(sprite(b, 13 + i)->isVisible());
    }
    // Two backgrounds stretched over the button, then the label.
    EXPECT_EQ(sprite(b, 17)->getSpriteFrameName(), "button_bg.png");
    EXPECT_EQ(sprite(b, 18)->getSpriteFrameName(), "button_bg_lower.png");
    for (size_t i : {17u, 18u}) {
        // The 100 x 50 frames must cover 200 x 110, hence 200 / 100 = 2 and 110 / 50 = 2.2.
        EXPECT_FLOAT_EQ(sprite(b, i)->getScaleX(), 2.f);
        EXPECT_FLOAT_EQ(sprite(b, i)->getScaleY(), 2.2f);
        EXPECT_EQ(sprite(b, i)->getPosition(), Vec2::ZERO);
    }
    EXPECT_EQ(kids[19]->getTag(), 10);
    // The pressed look: five dark rectangles and four grey corners, hidden.
    const engine::Rect shades[] = {{24.f, H - 24.f, W - 48.f, 24.f}, {23.f, 0.f, W - 47.f, 24.f},
                                   {0.f, 24.f, 24.f, H - 48.f}, {W - 24.f, 24.f, 24.f, H - 48.f},
                                   {24.f, 24.f, W - 48.f, H - 48.f}};
    // The second shade starts at 23 and is 153 wide, so it ends at 176 like the first, which
    // starts at 24 and is 152 wide. Opacity 100 out of 255 lets the colours beneath show through.
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(20 + i);
        engine::Sprite* s = sprite(b, 20 + i);
        EXPECT_EQ(s->getTag(), 987);
        EXPECT_FALSE(s->isVisible());
        EXPECT_EQ(s->getColor(), engine::Color3B::BLACK);
        EXPECT_EQ(s->getOpacity(), 100);
        EXPECT_EQ(s->getPosition(), shades[i].origin);
        EXPECT_EQ(s->getContentSize(), shades[i].size);
    }
    // The grey corners share the coloured ones' positions and come later among the children, so
    // once visible they draw over them.
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(25 + i);
        EXPECT_EQ(sprite(b, 25 + i)->getSpriteFrameName(), "btn_greyed_edge.png");
        EXPECT_EQ(sprite(b, 25 + i)->getPosition(), corners[i].at);
        EXPECT_EQ(sprite(b, 25 + i)->getTag(), 987);
        EXPECT_FALSE(sprite(b, 25 + i)->isVisible());
    }
}

TEST_F(UIUtilsButtonsTest, ColourIndexPicksBodyAndCornerFrame) {
    const struct {
        int index;
        engine::Color3B colour;
        const char* frame;
    } cases[] = {
        {0, {154, 221, 98}, "btn_green_edge.png"}, {1, {81, 161, 231}, "btn_blue_edge.png"},
        {2, {237, 209, 113}, "btn_gold_edge.png"}, {3, {210, 65, 65}, "btn_red_edge.png"},
        {4, {59, 87, 157}, "btn_fb_blue_edge.png"}, {7, {154, 221, 98}, "btn_green_edge.png"},
        {-1, {154, 221, 98}, "btn_green_edge.png"},
    };
    // Indexes 7 and -1 lie outside the known colours and fall back to the green of index 0. The
    // two helpers are checked beside the built button because its body (12) and first corner (13)
    // must agree with them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        ButtonConfig config("Go", 80, c.index);
        EXPECT_EQ(UIUtils::getButtonColorCode(config), c.colour);
        EXPECT_EQ(UIUtils::getButtonEdgeSpriteName(config), c.frame);
        Button* b = UIUtils::generateButton(config);
        EXPECT_EQ(sprite(b, 12)->getColor(), c.colour);
        EXPECT_EQ(sprite(b, 13)->getSpriteFrameName(), c.frame);
    }
}

// All three helpers take the same SpritePos type, but the first two answer null for a straight
// side and the third for a corner. Callers must expect null.
TEST_F(UIUtilsButtonsTest, PiecesAskedForTheWrongSideAreNone) {
    ButtonConfig config("Go");
    EXPECT_EQ(UIUtils::getEdgeSprite(SpritePos::TOP, config, 100, 200, false), nullptr);
    EXPECT_EQ(UIUtils::getOuterEdgeSprite(SpritePos::LEFT, config, 100, 200), nullptr);
    EXPECT_EQ(UIUtils::getEdgeLineSprites(SpritePos::TOP_LEFT, config, 100, 200), nullptr);
}

TEST_F(UIUtilsButtonsTest, PressedLookShowsWhileTheTouchIsDownEvenOffTheButton) {
    std::vector<std::pair<Phase, bool>> heard;  // phase, pressed look shown then
    ButtonConfig config("Play");
    Button* b = nullptr;
    // The callback goes into the config before the button exists, so it captures b by reference
    // and reads it only once touches arrive, after placed has assigned it.
    config.callback = [&heard, &b](engine::Ref* sender, Phase phase) {
        EXPECT_EQ(sender, b);
        heard.emplace_back(phase, allShown(pressedPieces(b), true));
    };
    b = placed(config);
    int released = 0;
    b->addClickEventListener([&released](engine::Ref*) { ++released; });
    // The pieces are collected once, because pressing only toggles the visibility of existing
    // nodes.
    const auto pieces = pressedPieces(b);
    ASSERT_EQ(pieces.size(), 9u);

    const Vec2 centre = engine::testing::worldCenter(b);
    engine::testing::touchDown(centre);
    EXPECT_TRUE(allShown(pieces, true));
    // The button keeps a touch that began on it, so it still hears MOVED 1000 units away.
    engine::testing::touchMove(centre + Vec2(1000.f, 0.f));
    EXPECT_TRUE(allShown(pieces, true));
    engine::testing::touchUp();  // released off the button: cancelled
    EXPECT_TRUE(allShown(pieces, false));
    // The click listener stays silent here: only a release on the button counts as a click.
    EXPECT_EQ(released, 0);

    engine::testing::tap(centre);
    EXPECT_TRUE(allShown(pieces, false));
    EXPECT_EQ(released, 1);

    // Each flag was read inside the callback, so the list also fixes the order: the look is
    // switched before the callback runs. BEGAN already sees it shown, while ENDED and CANCELED
    // already see it hidden. The tap adds no MOVED.
    const std::vector<std::pair<Phase, bool>> expected{{Phase::BEGAN, true},     {Phase::MOVED, true},
                                                       {Phase::CANCELED, false}, {Phase::BEGAN, true},
                                                       {Phase::ENDED, false}};
    EXPECT_EQ(heard, expected);
}

TEST_F(UIUtilsButtonsTest, ACancelledTouchHidesThePressedLook) {
    Button* b = placed(ButtonConfig("Play"));
    engine::testing::touchDown(engine::testing::worldCenter(b));
    EXPECT_TRUE(allShown(pressedPieces(b), true));
    engine::testing::touchCancel();
    EXPECT_TRUE(allShown(pressedPieces(b), false));
}

TEST_F(UIUtilsButtonsTest, DisabledButtonShowsThePressedLookAndIgnoresTaps) {
    int touches = 0;
    // Both ways of hearing a touch are counted, the config's callback and the click listener, and
    // a disabled button must reach neither.
    Button* b = placed(ButtonConfig("Play", 80, 0, 100, [&touches](engine::Ref*, Phase) { ++touches; }));
    int released = 0;
    b->addClickEventListener([&released](engine::Ref*) { ++released; });
    UIUtils::disableButton(b);
    EXPECT_TRUE(allShown(pressedPieces(b), true));
    EXPECT_FALSE(b->isEnabled());
    engine::testing::tap(engine::testing::worldCenter(b));
    EXPECT_EQ(released, 0);
    EXPECT_EQ(touches, 0);
    // The tap must not run the usual release step, which would hide the look that marks the button
    // as disabled.
    EXPECT_TRUE(allShown(pressedPieces(b), true));
    // Null is accepted and ignored; the check is simply that the call returns.
    UIUtils::disableButton(nullptr);
}

TEST_F(UIUtilsButtonsTest, MissingFramesLeaveTheirPiecesOut) {
    // The cache is emptied before the button is built, since frames are looked up during building.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    Button* b = UIUtils::generateButton("Play");
    // Rim, bands, body, label and the five dark rectangles remain.
    EXPECT_EQ(b->getChildrenCount(), 15u);
    EXPECT_EQ(pressedPieces(b).size(), 5u);
    EXPECT_NE(b->getChildByTag(10), nullptr);
}

}  // namespace
