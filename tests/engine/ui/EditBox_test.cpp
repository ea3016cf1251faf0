#include "engine/ui/EditBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Scale9Sprite.h"
#include "support/EngineTest.h"
#include "engine/testing/Testing.h"

namespace {

using namespace engine::testing;
using engine::Vec2;
using engine::ui::EditBox;

class Recorder : public engine::ui::EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { calls.push_back("end"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("changed:" + text); }
    void editBoxReturn(EditBox*) override { calls.push_back("return"); }
    std::vector<std::string> calls;
};

class EditBoxTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        frame();
        box_ = EditBox::create(engine::Size(500, 80), engine::ui::Scale9Sprite::create("nick_name.png"));
        box_->setPosition(Vec2(540, 960));
        box_->setFont("fonts/Boogaloo-Regular.ttf", 45);
        box_->setPlaceholderFont("fonts/Boogaloo-Regular.ttf", 45);
        box_->setFontColor(engine::Color3B(97, 190, 198));
        box_->setPlaceHolder("Nickname");
        box_->setMaxLength(18);
        box_->setInputMode(EditBox::InputMode::SINGLE_LINE);
        box_->setReturnType(EditBox::KeyboardReturnType::DONE);
        box_->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_WORD);
        box_->setDelegate(&delegate_);
        scene_->addChild(box_);
    }

    engine::Scene* scene_ = nullptr;
    EditBox* box_ = nullptr;
    Recorder delegate_;
};

TEST_F(EditBoxTest, TapThenTypeThenReturnTellsTheDelegateInOrder) {
    tap(Vec2(540, 960));
    EXPECT_TRUE(box_->isEditing());
    box_->insertText("Mi");
    box_->insertText("ra");
    box_->deleteBackward();
    box_->pressReturn();
    EXPECT_FALSE(box_->isEditing());
    EXPECT_EQ(delegate_.calls, (std::vector<std::string>{"begin", "changed:Mi", "changed:Mira", "changed:Mir", "end", "return"}));
    EXPECT_EQ(box_->getText(), "Mir");
    EXPECT_EQ(box_->getTextLabel()->getString(), "Mir");
}

TEST_F(EditBoxTest, TypedTextIsCutToTheMaximumInCharacters) {
    box_->typeText("Ünïcödé-Nickname-Long");
    EXPECT_EQ(engine::ui::utf8Length(box_->getText()), 18u);
    EXPECT_EQ(box_->getText(), "Ünïcödé-Nickname-L");
    // Nothing more fits: no change reported.
    delegate_.calls.clear();
    box_->insertText("x");
    EXPECT_TRUE(delegate_.calls.empty());
}

TEST_F(EditBoxTest, ProgrammaticTextIsQuietAndPlaceholderShowsWhenEmpty) {
    EXPECT_EQ(box_->getDisplayedText(), "Nickname");
    EXPECT_EQ(box_->getTextLabel()->getString(), "Nickname");
    box_->setText("Anon123");
    EXPECT_EQ(box_->getText(), "Anon123");
    EXPECT_EQ(box_->getDisplayedText(), "Anon123");
    EXPECT_TRUE(delegate_.calls.empty());
    // Typing without an open keyboard does nothing.
    box_->insertText("zzz");
    EXPECT_EQ(box_->getText(), "Anon123");
    EXPECT_EQ(box_->getMaxLength(), 18);
    EXPECT_EQ(box_->getReturnType(), EditBox::KeyboardReturnType::DONE);
    EXPECT_EQ(box_->getInputFlag(), EditBox::InputFlag::INITIAL_CAPS_WORD);
    EXPECT_EQ(box_->getFontSize(), 45);
    EXPECT_EQ(box_->getFontColor(), engine::Color4B(97, 190, 198, 255));
}

TEST_F(EditBoxTest, SizeAndBackground) {
    EXPECT_EQ(box_->getContentSize(), engine::Size(500, 80));
    ASSERT_NE(box_->getBackground(), nullptr);
    EXPECT_EQ(box_->getBackground()->getContentSize(), engine::Size(500, 80));
    auto* bare = EditBox::create(engine::Size(100, 40), nullptr);
    EXPECT_EQ(bare->getBackground(), nullptr);
    bare->typeText("ok");  // no delegate: harmless
    EXPECT_EQ(bare->getText(), "ok");
}

TEST_F(EditBoxTest, Utf8LengthAndPrefix) {
    EXPECT_EQ(engine::ui::utf8Length(""), 0u);
    EXPECT_EQ(engine::ui::utf8Length("aé€😀"), 4u);
    EXPECT_EQ(engine::ui::utf8Prefix("aé€😀", 2), "aé");
    EXPECT_EQ(engine::ui::utf8Prefix("abc", 5), "abc");
    EXPECT_EQ(engine::ui::utf8Prefix("abc", 0), "");
}

}  // namespace
