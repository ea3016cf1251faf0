/*
 * Checks labels, draw nodes, clipping nodes and menus through their public state, without looking
 * at rendered pixels. Label sizes are worked out from the two constants CHAR_ADVANCE and
 * LINE_HEIGHT times the font size, so the expected numbers do not depend on a real font. The tests
 * that need a running scene start one through the director and step a frame before adding nodes,
 * because entering and touch handling are what they examine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Testing.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

class LabelTest : public velmora_test::EngineTest {};

TEST_F(LabelTest, MeasuredSizeIsFixedAdvanceTimesFontSize) {
    Label* l = Label::createWithTTF("Score", "fonts/main.ttf", 40);
    const float advance = Label::CHAR_ADVANCE * 40, line = Label::LINE_HEIGHT * 40;
    EXPECT_EQ(l->getContentSize(), Size(5 * advance, line));
    // The width comes from the longest line, not the whole string: "Lives:" has 6 characters and
    // "5" has one, so the size is 6 advances by 2 lines.
    l->setString("Lives:\n5");
    EXPECT_EQ(l->getStringNumLines(), 2);
    EXPECT_EQ(l->getContentSize(), Size(6 * advance, 2 * line));
    l->setString("héllo");  // characters, not bytes
    EXPECT_EQ(l->getContentSize().width, 5 * advance);
    // An empty string measures zero in both directions; it does not keep the height of one line.
    l->setString("");
    EXPECT_EQ(l->getContentSize(), Size(0, 0));
}

TEST_F(LabelTest, WidthWrapsWordsAndDimensionsFixTheSize) {
    Label* l = Label::createWithSystemFont("one two three four", "sans", 10, Size(60, 0), TextHAlignment::CENTER,
                                           TextVAlignment::CENTER);
    // 5 per character: "one two" is 35 wide, "one two three" 65 > 60.
    EXPECT_EQ(l->getLines(), (std::vector<std::string>{"one two", "three four"}));
    // A height of 0 in the dimensions leaves the height to the text, here two lines, while the
    // width stays at the given 60 although "three four" needs only 50.
    EXPECT_EQ(l->getContentSize(), Size(60, 2 * Label::LINE_HEIGHT * 10));
    EXPECT_EQ(l->getHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(l->getVerticalAlignment(), TextVAlignment::CENTER);
    // All 18 characters take 90 of the 200 allowed, so the text goes back to one line. With both
    // dimensions set, the size is exactly those, whatever the text measures.
    l->setDimensions(200, 90);
    EXPECT_EQ(l->getStringNumLines(), 1);
    EXPECT_EQ(l->getContentSize(), Size(200, 90));
}

TEST_F(LabelTest, KeepsColourOutlineAndFont) {
    Label* l = Label::createWithTTF("x", "fonts/a.ttf", 24);
    l->setTextColor(Color4B(1, 2, 3, 4));
    l->enableOutline(Color4B::BLACK, 3);
    EXPECT_EQ(l->getTextColor(), Color4B(1, 2, 3, 4));
    EXPECT_TRUE(l->isOutlineEnabled());
    EXPECT_EQ(l->getOutlineSize(), 3);
    EXPECT_EQ(l->getOutlineColor(), Color4B::BLACK);
    EXPECT_EQ(l->getFontFile(), "fonts/a.ttf");
    EXPECT_EQ(engine::testing::labelText(l), "x");
}

TEST_F(LabelTest, DrawNodeRecordsShapesAndClippingNodeKeepsItsStencil) {
    DrawNode* d = DrawNode::create();
    d->drawSolidRect(Vec2(0, 0), Vec2(10, 20), Color4F::RED);
    d->drawDot(Vec2(5, 5), 3, Color4F::WHITE);
    ASSERT_EQ(d->getShapes().size(), 2u);
    EXPECT_EQ(d->getShapes()[0].kind, DrawNode::ShapeKind::SOLID_RECT);
    // For a solid rectangle, point 2 is the corner opposite the origin, so the shape keeps corners
    // rather than an origin and a size.
    EXPECT_EQ(d->getShapes()[0].points[2], Vec2(10, 20));
    EXPECT_EQ(d->getShapes()[1].radius, 3.f);
    d->clear();
    EXPECT_TRUE(d->getShapes().empty());

    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    frame();
    ClippingNode* clip = ClippingNode::create(DrawNode::create());
    clip->setInverted(true);
    clip->setAlphaThreshold(0.05f);
    scene->addChild(clip);
    EXPECT_TRUE(clip->getStencil()->isRunning()) << "the stencil enters with its clipping node";
    EXPECT_TRUE(clip->isInverted());
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.05f);
    clip->removeFromParent();
}

TEST_F(LabelTest, MenuActivatesTheItemATouchBeginsAndEndsOn) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    frame();
    int pressed = 0;
    Sprite* normal = Sprite::create();
    normal->setTextureRect(Rect(0, 0, 100, 50));
    Sprite* selected = Sprite::create();
    selected->setTextureRect(Rect(0, 0, 100, 50));
    MenuItemSprite* item = MenuItemSprite::create(normal, selected, [&pressed](Ref*) { ++pressed; });
    Menu* menu = Menu::create(item, nullptr);
    menu->setPosition(Vec2(300, 300));
    item->setPosition(Vec2(0, 0));
    scene->addChild(menu);

    // The touch is 20 right of and 10 above the item's position, within its 100 by 50 sprites.
    // Pressing swaps which sprite is visible, and the callback waits for the lift.
    engine::testing::touchDown(Vec2(320, 310));
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(selected->isVisible());
    EXPECT_FALSE(normal->isVisible());
    engine::testing::touchUp();
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(item->isSelected());

    engine::testing::tap(Vec2(500, 500));  // misses
    EXPECT_EQ(pressed, 1);
    // The touch begins on the item but ends 300 to its right, so beginning there is not enough to
    // activate it.
    engine::testing::swipe(Vec2(300, 300), Vec2(600, 300));  // slides off before lifting
    EXPECT_EQ(pressed, 1);
    // The tap hits the spot where the swipe began on the item, so only the disabled state can
    // explain the unchanged count.
    item->setEnabled(false);
    engine::testing::tap(Vec2(300, 300));
    EXPECT_EQ(pressed, 1);
}

}  // namespace
