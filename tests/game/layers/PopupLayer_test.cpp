// The shared pop-up pattern: two-phase construction, the pressed and declined
// flags, the close-then-continue sequence, the back key and the exit handler.
#include "game/layers/PopupLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "game/layers/PendingReturnScene.h"
#include "game/utils/UIToolkitFixture.h"
#include "game/utils/UIUtils.h"

namespace {

using engine::Vec2;

// A pop-up as the game's are written: a panel with a close button, a main
// button that ends it and goes on, and a second one that only counts.
class SamplePopup : public PopupLayer {
public:
    // Hands back an object that is only allocated, so the caller has to run init() before main,
    // other or the container exist.
    static SamplePopup* create() { return PopupLayer::create<SamplePopup>(); }

    // Both buttons go through listenTo, which gives each its action tag and sends its release to
    // onButtonReleased. The content is framed last, once it holds its buttons.
    bool init() override {
        if (!PopupLayer::init()) return false;
        engine::Node* content = engine::Node::create();
        content->setContentSize(engine::Size(900.f, 1200.f));
        main = UIUtils::generateButton("Go");
        main->setPosition(300.f, 500.f);
        content->addChild(main);
        other = UIUtils::generateButton("Info");
        other->setPosition(300.f, 200.f);
        content->addChild(other);
        listenTo(main, kMainActionTag);
        listenTo(other, 1);
        framePanel(content, true, true, true);
        return true;
    }

    // One handler serves both buttons and tells them apart by action tag. The counting branch
    // returns before takePress(), so the second button neither marks the pop-up as pressed nor
    // closes it.
    void onButtonReleased(engine::ui::Button* button) override {
        if (button->getActionTag() != kMainActionTag) {
            ++others;
            return;
        }
        // The first press wins. A tap that arrives while the pop-up slides out stops here, so the
        // close and the next step are not started twice.
        if (!takePress()) return;
        // Has to be cleared before the pop-up leaves the scene, otherwise the exit would count as
        // a decline and onLeftDeclined would run.
        declined_ = false;
        // The recorded text depends on whether the pop-up still has a parent when the step runs,
        // which lets a test tell a step taken during the slide from one taken after removal.
        closeThen([this]() { nextSteps.push_back(getParent() != nullptr ? "next while sliding" : "next after"); },
                  kNextStepDelay, runner);
    }

    void onLeftDeclined() override {
        ++declinedExits;
        // Samples the update state at the moment of leaving. The field starts as true, so a later
        // false shows both that this hook ran and that the update was already stopped.
        updateOnWhenLeft = isUpdateScheduled();
    }

    engine::ui::Button* main = nullptr;
    engine::ui::Button* other = nullptr;
    // Node handed to closeThen to run the sequence. It stays null except in the test that puts the
    // scene here.
    engine::Node* runner = nullptr;
    std::vector<std::string> nextSteps;
    int others = 0;
    int declinedExits = 0;
    bool updateOnWhenLeft = true;

private:
    // The constructor is private, so the base's create template needs friendship to build the
    // object.
    friend class PopupLayer;
    SamplePopup() = default;
};

class PopupLayerTest : public velmora_test::UIToolkitTest {
protected:
    // Returns a pop-up whose entry slide has had 0.7 seconds to finish. The extra retain keeps it
    // readable after it has removed itself from the scene, and TearDown gives that reference back.
    SamplePopup* open() {
        SamplePopup* popup = SamplePopup::create();
        popup->init();
        popup->retain();
        UIUtils::addSlidingChild(scene, popup, true, Vec2::ZERO);
        advance(0.7);
        opened.push_back(popup);
        return popup;
    }
    void TearDown() override {
        for (SamplePopup* p : opened) p->release();
        UIToolkitTest::TearDown();
    }
    // A listener that hears keys after every scene-graph listener.
    int listenBehind() {
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode, engine::Event*) { ++keysBehind; };
        scene->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
        return 0;
    }
    // A closed pop-up has lost its parent but is still alive through the reference taken in
    // open().
    static bool gone(engine::Node* n) { return n->getParent() == nullptr; }

    // Holds one reference for each pop-up made by open(), released before the base fixture is torn
    // down.
    std::vector<SamplePopup*> opened;
    int keysBehind = 0;
};

// A new pop-up counts as declined and not pressed until its main action says otherwise, so closing
// it in any other way needs no extra bookkeeping.
TEST_F(PopupLayerTest, CreateOnlyAllocatesAndInitBuilds) {
    SamplePopup* popup = SamplePopup::create();
    EXPECT_TRUE(popup->getChildren().empty());
    EXPECT_TRUE(popup->isDeclined());
    EXPECT_FALSE(popup->isPressed());
    ASSERT_TRUE(popup->init());
    engine::Node* container = popup->getChildByTag(500);
    ASSERT_NE(container, nullptr);
    EXPECT_TRUE(popup->isSwallowsTouches());
    EXPECT_EQ(popup->main->getActionTag(), 0);
    EXPECT_EQ(popup->other->getActionTag(), 1);
    // The panel and its invisible cover sit in the container.
    EXPECT_EQ(container->getChildrenCount(), 2u);
}

// The next step falls between 0.5 and 0.6 seconds after the tap, while the pop-up is still
// attached. It must then be gone within a further 0.2 seconds, with no declined exit.
TEST_F(PopupLayerTest, TheMainButtonSlidesOutAndGoesOnBeforeTheSlideEnds) {
    SamplePopup* popup = open();
    engine::testing::tapNode(popup->main);
    EXPECT_FALSE(popup->isDeclined());
    advance(0.5);
    EXPECT_TRUE(popup->nextSteps.empty());
    advance(0.1);
    EXPECT_EQ(popup->nextSteps, std::vector<std::string>{"next while sliding"});
    EXPECT_TRUE(engine::testing::runUntil([popup]() { return gone(popup); }, 0.2));
    EXPECT_EQ(popup->declinedExits, 0);
}

// The stack starts as 10, 7 and must end as 10 alone. A second run of the close would show up as
// another entry taken off or a second next step.
TEST_F(PopupLayerTest, ASecondTapWhileClosingDoesNothing) {
    CoreLibrary::slideOverlayStack = {10, 7};
    SamplePopup* popup = open();
    engine::testing::tapNode(popup->main);
    advance(0.1);
    engine::testing::tapNode(popup->main);
    advance(1.0);
    EXPECT_EQ(popup->nextSteps.size(), 1u);
    EXPECT_EQ(CoreLibrary::slideOverlayStack, std::vector<int>{10});
    EXPECT_TRUE(gone(popup));
}

TEST_F(PopupLayerTest, OtherButtonsReachTheSameHandlerByTheirTag) {
    SamplePopup* popup = open();
    engine::testing::tapNode(popup->other);
    engine::testing::tapNode(popup->other);
    EXPECT_EQ(popup->others, 2);
    EXPECT_FALSE(popup->isPressed());
    EXPECT_FALSE(gone(popup));
}

// With runner set, the close sequence counts as an action of the scene and not of the pop-up, and
// it still finishes with the pop-up removed.
TEST_F(PopupLayerTest, StorePopUpsRunTheSequenceOnTheirScene) {
    SamplePopup* popup = open();
    popup->runner = scene;
    engine::testing::tapNode(popup->main);
    EXPECT_EQ(scene->getNumberOfRunningActions(), 1u);
    advance(0.6);
    EXPECT_EQ(popup->nextSteps.size(), 1u);
    advance(0.3);
    EXPECT_TRUE(gone(popup));
}

// The listener behind hears nothing because the pop-up consumes the key.
TEST_F(PopupLayerTest, TheBackKeyClosesAndStopsThere) {
    SamplePopup* popup = open();
    listenBehind();
    engine::testing::pressBack();
    EXPECT_EQ(keysBehind, 0);
    EXPECT_TRUE(engine::testing::runUntil([popup]() { return gone(popup); }, 1.0));
    // Closed without its main action: the declined exit runs, after the
    // update was stopped.
    EXPECT_EQ(popup->declinedExits, 1);
    EXPECT_FALSE(popup->updateOnWhenLeft);
    EXPECT_TRUE(popup->nextSteps.empty());
}

// While the flag is set the key passes through the pop-up to the listener behind it, and the
// pop-up stays open.
TEST_F(PopupLayerTest, TheBackKeyIsIgnoredWhileDisabled) {
    SamplePopup* popup = open();
    listenBehind();
    CoreLibrary::isBackButtonDisabled = true;
    engine::testing::pressBack();
    advance(1.0);
    EXPECT_FALSE(gone(popup));
    EXPECT_EQ(keysBehind, 1);
    EXPECT_EQ(intermissions(), 1u);
}

TEST_F(PopupLayerTest, TheFramesCloseButtonLeavesItDeclined) {
    SamplePopup* popup = open();
    // Switched on by hand so that the check at the end has a running update for the close to stop.
    popup->scheduleUpdate();
    engine::ui::Button* close = nullptr;
    for (engine::Node* n : engine::testing::findAll([](engine::Node* n) {
             auto* b = dynamic_cast<engine::ui::Button*>(n);
             return b && b->getNormalTextureName() == "button_close.png";
         }, popup))
        close = static_cast<engine::ui::Button*>(n);
    ASSERT_NE(close, nullptr);
    engine::testing::tapNode(close);
    EXPECT_EQ(clicks(), 1u);
    EXPECT_TRUE(engine::testing::runUntil([popup]() { return gone(popup); }, 1.0));
    EXPECT_EQ(popup->declinedExits, 1);
    EXPECT_FALSE(popup->updateOnWhenLeft);
}

// The smallest scene that offers a pending return code, used to check that the lookup finds the
// interface on whatever scene is running.
class ReturningScene : public engine::Scene, public PendingReturnScene {
public:
    static ReturningScene* create() {
        auto* s = new ReturningScene();
        s->init();
        s->autorelease();
        return s;
    }
    int getPendingReturnCode() const override { return code; }
    void setPendingReturnCode(int c) override { code = c; }
    int code = kReturnNothing;
};

// A running scene without the interface gives null, so callers have to check the result before
// they use it.
TEST_F(PopupLayerTest, ThePendingReturnCodeIsTheRunningScenes) {
    EXPECT_EQ(PopupLayer::pendingReturnScene(), nullptr);
    ReturningScene* returning = ReturningScene::create();
    engine::Director::getInstance()->replaceScene(returning);
    // The replacement takes effect in a frame, so the lookup has to wait for one.
    frame();
    ASSERT_EQ(PopupLayer::pendingReturnScene(), returning);
    PopupLayer::pendingReturnScene()->setPendingReturnCode(PendingReturnScene::kReturnBuyMoves);
    EXPECT_EQ(returning->code, 10);
}

}  // namespace
