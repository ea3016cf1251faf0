/*
 * Checks the test finger, the helpers that tap, drag and wait on behalf of a player and answer
 * with an assertion result instead of acting blindly. Each test builds a small scene, aims at a
 * node, a text or a point, and then looks at three things: the result, the message of a refusal,
 * and whether the handler ran. Many also check that no touch is left down, since a finger that
 * stayed down would disturb the next gesture. The refusals share one parameterized test whose
 * cases each spoil a reachable button in one way.
 */
#include "support/Finger.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "support/SceneTest.h"

namespace {

using namespace engine;
using velmora_test::drag;
using velmora_test::isOnScreen;
using velmora_test::tap;
using velmora_test::tapAt;
using velmora_test::tapText;
using velmora_test::waitUntilShown;
namespace et = engine::testing;

// Adds a ready-made button and a shared click counter to the scene fixture. All buttons built here
// count into the same number.
class FingerTest : public velmora_test::SceneTest {
protected:
    // A 200 x 100 button whose centre is at `at` in its parent.
    ui::Button* button(Node* parent, const Vec2& at, const std::string& name = "play") {
        auto* b = ui::Button::create();
        // Has to be off for the explicit size to count; otherwise the widget takes its size from
        // its own content, and the 200 x 100 that the positions below rely on would be lost.
        b->ignoreContentAdaptWithSize(false);
        b->setContentSize(Size(200, 100));
        b->setAnchorPoint(Vec2(0.5f, 0.5f));
        b->setPosition(at);
        b->setName(name);
        b->addClickEventListener([this](Ref*) { ++clicks; });
        parent->addChild(b);
        return b;
    }

    int clicks = 0;
};

// Moves a node under another parent.
void reparent(Node* node, Node* parent) {
    // Removing the node drops the old parent's reference, which may be the last one, so this one
    // bridges the gap until the new parent holds it. The position is left as it was and from then
    // on is read in the new parent's coordinates.
    node->retain();
    node->removeFromParent();
    parent->addChild(node);
    node->release();
}

TEST_F(FingerTest, TapsAButtonOnScreenThroughItsHandler) {
    ui::Button* b = button(scene, Vec2(540, 960));
    EXPECT_TRUE(isOnScreen(b));
    EXPECT_TRUE(tap(b));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(et::isTouchDown());
}

// The button takes itself out of the scene while the touch is still in progress. The tap must
// count as taken, must lift the finger, and must not depend on the node still being in the scene
// once the touch has begun.
TEST_F(FingerTest, AButtonThatLeavesAsTheTouchBeginsIsStillTapped) {
    ui::Button* b = button(scene, Vec2(540, 960));
    b->addTouchEventListener([](Ref* sender, ui::Widget::TouchEventType type) {
        if (type == ui::Widget::TouchEventType::BEGAN) static_cast<Node*>(sender)->removeFromParent();
    });
    EXPECT_TRUE(tap(b));
    EXPECT_FALSE(et::isTouchDown());
}

TEST_F(FingerTest, TapsAMenuItemSoThatItActivates) {
    int activated = 0;
    auto* item = MenuItem::create([&activated](Ref*) { ++activated; });
    item->setContentSize(Size(120, 80));
    item->setPosition(Vec2(300, 400));
    Menu* menu = Menu::create(item, nullptr);
    // With the menu at the origin, the item's position is also its position in the scene.
    menu->setPosition(Vec2::ZERO);
    scene->addChild(menu);
    EXPECT_TRUE(tap(item));
    EXPECT_EQ(activated, 1);
}

TEST_F(FingerTest, TapsTheVisiblePartOfAButtonHalfOffTheScreen) {
    // The button spans x from 980 to 1180 and the screen ends at 1080, so its centre sits right on
    // the edge. The finger has to aim within the visible strip from 980 to 1080 instead of at the
    // centre.
    ui::Button* b = button(scene, Vec2(1080, 960));  // right half beyond the edge
    EXPECT_TRUE(tap(b));
    EXPECT_EQ(clicks, 1);
}

// Each case builds a button the player cannot press; the tap fails with a
// sentence naming it and why, and the handler does not run.
struct Unreachable {
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* what;
    std::function<Node*(FingerTest&, Scene*, ui::Button*)> spoil;  // answers the node to tap
    // A fragment searched for in the message, not the whole sentence.
    const char* reason;
};

class FingerRefusalTest : public FingerTest, public ::testing::WithParamInterface<Unreachable> {};

TEST_P(FingerRefusalTest, FailsWithASentenceNamingTheNode) {
    ui::Button* b = button(scene, Vec2(540, 960), "shop");
    // The button starts out reachable in the middle of the screen, so whatever refusal follows
    // comes from what the case does to it here.
    Node* target = GetParam().spoil(*this, scene, b);
    ::testing::AssertionResult result = tap(target);
    EXPECT_FALSE(result);
    std::string message = result.message();
    EXPECT_NE(message.find("\"shop\""), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    // A refusal must leave no trace: no click was counted, and no touch is left down.
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(et::isTouchDown());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FingerRefusalTest,
    ::testing::Values(
        Unreachable{"Hidden",
                    [](FingerTest&, Scene*, ui::Button* b) -> Node* {
                        b->setVisible(false);
                        return b;
                    },
                    "is hidden"},
        Unreachable{"HiddenAncestor",
                    [](FingerTest&, Scene* s, ui::Button* b) -> Node* {
                        Node* holder = Node::create();
                        holder->setName("panel");
                        s->addChild(holder);
                        reparent(b, holder);
                        // The button itself stays visible, so the message has to name the ancestor
                        // that hides it.
                        holder->setVisible(false);
                        return b;
                    },
                    "its ancestor Node \"panel\" is not visible"},
        Unreachable{"OffScreen",
                    [](FingerTest&, Scene*, ui::Button* b) -> Node* {
                        // The button now spans x from -400 to -200, so no part of it is left to
                        // aim at.
                        b->setPosition(Vec2(-300, 960));
                        return b;
                    },
                    "lies outside the screen"},
        Unreachable{"ClippedByItsScrollView",
                    [](FingerTest&, Scene* s, ui::Button* b) -> Node* {
                        auto* view = ui::ScrollView::create();
                        view->setName("list");
                        view->setContentSize(Size(400, 400));
                        view->setInnerContainerSize(Size(400, 2000));
                        view->setAnchorPoint(Vec2::ZERO);
                        view->setPosition(Vec2(100, 1000));
                        s->addChild(view);
                        view->jumpToTop();
                        // The window covers y from 1000 to 1400. Scrolled to the top, it shows
                        // content from 1600 to 2000, so content height 1300 lands at 1000 + 1300 -
                        // 1600 = 700. That is on the screen but 300 below the window's lower edge.
                        b->setPosition(Vec2(200, 1300));  // on screen, below the view's window
                        reparent(b, view);
                        return b;
                    },
                    "is clipped out by ScrollView \"list\""},
        Unreachable{"ClippedByAClippingNode",
                    [](FingerTest&, Scene* s, ui::Button* b) -> Node* {
                        DrawNode* stencil = DrawNode::create();
                        // The stencil lets through only the square from 0 to 100, while the button
                        // spans 440 to 640 by 910 to 1010, so the two do not overlap.
                        stencil->drawSolidRect(Vec2(0, 0), Vec2(100, 100), Color4F(1, 1, 1, 1));
                        ClippingNode* clip = ClippingNode::create(stencil);
                        clip->setName("window");
                        s->addChild(clip);
                        reparent(b, clip);
                        return b;
                    },
                    "is clipped out by ClippingNode \"window\""},
        Unreachable{"CoveredByASwallowingLayer",
                    [](FingerTest&, Scene* s, ui::Button* b) -> Node* {
                        Layer* cover = Layer::create();
                        cover->setName("cover");
                        cover->setTouchEnabled(true);
                        // The z-order of 10 puts the layer above the button, so it gets the touch
                        // first and keeps it.
                        s->addChild(cover, 10);
                        return b;
                    },
                    "is covered by Layer \"cover\""},
        Unreachable{"Disabled",
                    [](FingerTest&, Scene*, ui::Button* b) -> Node* {
                        // Nothing hides or covers the button here, so the refusal has to come from
                        // its handler not getting the touch.
                        b->setEnabled(false);
                        return b;
                    },
                    "did not reach the handler of Button \"shop\""},
        Unreachable{"NotInTheScene",
                    [](FingerTest&, Scene*, ui::Button* b) -> Node* {
                        // The extra reference keeps the button alive after it leaves the scene,
                        // and autorelease() hands that reference to the pool, so tap() can still
                        // examine the node and name it.
                        b->retain();
                        b->removeFromParent();
                        b->autorelease();
                        return b;
                    },
                    "is not in the running scene"}),
    [](const ::testing::TestParamInfo<Unreachable>& info) { return std::string(info.param.what); });

// The sprite is visible and uncovered, but neither it nor anything else in the scene listens for
// touches.
TEST_F(FingerTest, ASpriteWithoutAHandlerIsNotTappable) {
    Sprite* picture = Sprite::create();
    picture->setContentSize(Size(100, 100));
    picture->setPosition(Vec2(200, 200));
    picture->setName("mascot");
    scene->addChild(picture);
    ::testing::AssertionResult result = tap(picture);
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("Sprite \"mascot\""), std::string::npos) << result.message();
    EXPECT_NE(std::string(result.message()).find("nothing took it"), std::string::npos) << result.message();
}

TEST_F(FingerTest, ALabelInsideTheButtonNamesItInMessages) {
    ui::Button* b = button(scene, Vec2(540, 960));
    // With no name to quote, the message falls back to the text of the label inside the button.
    b->setName("");
    b->addChild(Label::createWithTTF("Continue", "f.ttf", 30));
    b->setVisible(false);
    ::testing::AssertionResult result = tap(b);
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("Button showing \"Continue\" is hidden"), std::string::npos)
        << result.message();
}

TEST_F(FingerTest, TapsTheButtonThatShowsAText) {
    // Three buttons contain "Play". This one is hidden and has to be passed over, although it was
    // added first and matches the text exactly.
    ui::Button* hidden = button(scene, Vec2(540, 400), "old");
    hidden->addChild(Label::createWithTTF("Play", "f.ttf", 30));
    hidden->setVisible(false);
    ui::Button* b = button(scene, Vec2(540, 960));
    // Searching for "Play" finds "Play now", so part of a label's text is enough.
    Label* title = Label::createWithTTF("Play now", "f.ttf", 30);
    title->setPosition(Vec2(100, 50));
    b->addChild(title);
    ui::Button* below = button(scene, Vec2(540, 960), "below");
    below->addChild(Label::createWithTTF("Play later", "f.ttf", 30));
    below->setLocalZOrder(-1);  // under the other one, which covers it
    int belowClicks = 0;
    below->addClickEventListener([&belowClicks](Ref*) { ++belowClicks; });
    EXPECT_TRUE(tapText("Play"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(belowClicks, 0);
    ::testing::AssertionResult missing = tapText("Settings");
    EXPECT_FALSE(missing);
    EXPECT_NE(std::string(missing.message()).find("\"Settings\""), std::string::npos) << missing.message();
}

TEST_F(FingerTest, ALayerAboveThatLetsTouchesThroughDoesNotCoverTheButton) {
    ui::Button* b = button(scene, Vec2(540, 960));
    Layer* glass = Layer::create();
    // The only difference from the covering layer among the refusal cases: same z-order and touch
    // enabled, but the touch is passed on to the button below.
    glass->setSwallowsTouches(false);
    glass->setTouchEnabled(true);
    scene->addChild(glass, 10);
    EXPECT_TRUE(tap(b));
    EXPECT_EQ(clicks, 1);
}

TEST_F(FingerTest, TheCoveringLayerIsNotTouchedWhenTheNodeCannotBeReached) {
    int began = 0;
    struct Counting : Layer {
        int* began = nullptr;
        // Counts the touch and claims it. The pointer starts out null and is dereferenced here, so
        // it has to be set before any touch can arrive.
        bool onTouchBegan(Touch*, Event*) override { return ++*began, true; }
    };
    ui::Button* b = button(scene, Vec2(540, 960));
    b->setVisible(false);
    // Built by hand because the inherited create() would make a plain Layer. The usual order is
    // kept: construct, init, then leave ownership to the pool and the scene.
    auto* cover = new Counting();
    cover->init();
    cover->autorelease();
    cover->began = &began;
    cover->setTouchEnabled(true);
    // The layer lies under the hidden button, so a touch sent to that spot would fall through to
    // it. A count of zero shows that tap() refused before it sent anything.
    scene->addChild(cover, -1);
    EXPECT_FALSE(tap(b));
    EXPECT_EQ(began, 0);
}

TEST_F(FingerTest, TouchInputOffDuringATransitionFailsTheTap) {
    ui::Button* b = button(scene, Vec2(540, 960));
    Director::getInstance()->getEventDispatcher()->setInputEnabled(false);
    ::testing::AssertionResult result = tap(b);
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("touch input is off"), std::string::npos) << result.message();
    // The dispatcher is reached through the director, not owned by this test, so the input is
    // switched back on for whatever uses it next.
    Director::getInstance()->getEventDispatcher()->setInputEnabled(true);
}

TEST_F(FingerTest, DragScrollsAScrollViewAndRevealsWhatWasClipped) {
    auto* view = ui::ScrollView::create();
    view->setContentSize(Size(400, 400));
    view->setInnerContainerSize(Size(400, 2000));
    // Without inertia the content moves only while the finger drags it, so the final offset does
    // not depend on how many frames follow.
    view->setInertiaScrollEnabled(false);
    view->setAnchorPoint(Vec2::ZERO);
    view->setPosition(Vec2(100, 100));
    scene->addChild(view);
    ui::Button* middle = button(view, Vec2(200, 1000), "deep");
    // At the bottom the window shows content from 0 to 400. The button's centre at 1000 appears at
    // 100 + 1000 = 1100, far above the window's upper edge at 500.
    view->jumpToBottom();
    et::advanceFrames(1);
    EXPECT_FALSE(isOnScreen(middle));
    EXPECT_FALSE(tap(middle));
    const float before = view->getInnerContainerPosition().y;
    // Three pulls of 300 points bring the middle of the content into the window.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(drag(Vec2(450, 450), Vec2(450, 150), 10));
    et::advanceFrames(2);
    // Pulling downwards moves the inner container to a lower y. Three full pulls make 900, which
    // brings the button's centre from 1100 to about 200, inside the window from 100 to 500. The
    // finger travels at x 450, to the right of the button's 200 to 400, so it does not press the
    // button on the way.
    EXPECT_LT(view->getInnerContainerPosition().y, before);
    EXPECT_TRUE(isOnScreen(middle)) << view->getInnerContainerPosition().y;
    EXPECT_TRUE(tap(middle));
    EXPECT_EQ(clicks, 1);
}

TEST_F(FingerTest, WaitsForAButtonToComeToRestOnScreenBeforeTappingIt) {
    ui::Button* b = button(scene, Vec2(-500, 960));
    b->runAction(MoveTo::create(0.6f, Vec2(540, 960)));
    EXPECT_FALSE(isOnScreen(b));
    EXPECT_TRUE(waitUntilShown(b));
    // The exact end position shows that the wait lasted until the move was over, not just until
    // part of the button came into view.
    EXPECT_EQ(b->getPosition(), Vec2(540, 960));
    EXPECT_TRUE(tap(b));
    EXPECT_EQ(clicks, 1);
    // The move stays on the screen but takes 5 s against a wait of 0.5 s, so being visible is not
    // enough: the button also has to come to rest.
    b->runAction(MoveBy::create(5.f, Vec2(0, 100)));
    ::testing::AssertionResult moving = waitUntilShown(b, 0.5);
    EXPECT_FALSE(moving);
    EXPECT_NE(std::string(moving.message()).find("is still moving"), std::string::npos) << moving.message();
    // The long move is still running, yet the message must report the hidden button rather than
    // the motion.
    b->setVisible(false);
    ::testing::AssertionResult hidden = waitUntilShown(b, 0.2);
    EXPECT_NE(std::string(hidden.message()).find("\"play\" is hidden"), std::string::npos) << hidden.message();
}

// The first three calls fail in an empty scene. After a touch-enabled layer is added, the same tap
// and the same drag succeed, which shows that the missing receiver was the cause.
TEST_F(FingerTest, TapAtAndDragFailOffScreenOrWhenNothingTakesTheTouch) {
    EXPECT_FALSE(tapAt(Vec2(540, 960)));  // an empty scene
    EXPECT_FALSE(tapAt(Vec2(540, 2100)));
    EXPECT_FALSE(drag(Vec2(540, 960), Vec2(540, 1200)));
    Layer* board = Layer::create();
    board->setTouchEnabled(true);
    scene->addChild(board);
    EXPECT_TRUE(tapAt(Vec2(540, 960)));
    EXPECT_TRUE(drag(Vec2(540, 960), Vec2(540, 1200)));
    // Starts on the layer but ends at x -10, off the screen. The drag is refused even though its
    // start would be taken, and no touch may be left down afterwards.
    EXPECT_FALSE(drag(Vec2(540, 960), Vec2(-10, 1200)));
    EXPECT_FALSE(et::isTouchDown());
}

}  // namespace
