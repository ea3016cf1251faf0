/*
 * Takes a text field through attaching, typing, deleting and detaching, and checks the text it
 * holds, the text it displays and the events it reports. The fixture runs an empty scene first,
 * and the first test adds its field there so that a tap can reach it. The second test attaches its
 * field by a direct call and needs no scene.
 */
#include "engine/ui/TextField.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "engine/testing/Testing.h"

namespace {

using namespace engine::testing;
using engine::ui::TextField;

class TextFieldTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        frame();
    }
    engine::Scene* scene_ = nullptr;
};

TEST_F(TextFieldTest, TapAttachesThenTypingReportsEachChange) {
    auto* f = TextField::create("Your message", "fonts/Boogaloo-Regular.ttf", 40);
    f->ignoreContentAdaptWithSize(false);
    // With its anchor at zero and its position at (100, 100), this size covers x 100 to 700 and y
    // 100 to 160, so the tap at (300, 130) lands inside.
    f->setContentSize(engine::Size(600, 60));
    f->setAnchorPoint(engine::Vec2::ZERO);
    f->setPosition(engine::Vec2(100, 100));
    std::vector<TextField::EventType> heard;
    f->addEventListener([&](engine::Ref*, TextField::EventType t) { heard.push_back(t); });
    scene_->addChild(f);
    EXPECT_EQ(f->getVirtualRenderer()->getString(), "Your message");
    f->insertText("ignored");  // not attached yet
    tap(engine::Vec2(300, 130));
    EXPECT_TRUE(f->isAttachedWithIME());
    f->insertText("Hi");
    f->deleteBackward();
    f->detachWithIME();
    EXPECT_EQ(f->getString(), "H");
    // One INSERT_TEXT stands for the whole of "Hi", and the text refused before the tap leaves no
    // event.
    EXPECT_EQ(heard, (std::vector<TextField::EventType>{
                         TextField::EventType::ATTACH_WITH_IME, TextField::EventType::INSERT_TEXT,
                         TextField::EventType::DELETE_BACKWARD, TextField::EventType::DETACH_WITH_IME}));
}

TEST_F(TextFieldTest, MaxLengthAndPassword) {
    auto* f = TextField::create("", "f.ttf", 20);
    f->setMaxLengthEnabled(true);
    f->setMaxLength(5);
    f->attachWithIME();
    f->insertText("abcdefgh");
    EXPECT_EQ(f->getString(), "abcde");
    EXPECT_EQ(f->getStringLength(), 5u);
    f->setPasswordEnabled(true);
    EXPECT_EQ(f->getDisplayedText(), "*****");
    // The limit holds for setString too and counts characters, not bytes: the five kept here take
    // eight bytes in UTF-8.
    f->setString("ünïcödé");
    EXPECT_EQ(f->getString(), "ünïcö");
}

}  // namespace
