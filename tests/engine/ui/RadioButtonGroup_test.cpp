#include "engine/ui/RadioButtonGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RadioButton.h"
#include "support/EngineTest.h"
#include "engine/testing/Testing.h"

namespace {

using namespace engine::testing;
using engine::Vec2;
using engine::ui::RadioButton;
using engine::ui::RadioButtonGroup;

class RadioButtonGroupTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        frame();
        group_ = RadioButtonGroup::create();
        scene_->addChild(group_);
        group_->addEventListener([this](RadioButton*, int index, RadioButtonGroup::EventType) {
            changes_.push_back(index);
        });
        // A hidden first option, then two visible ones at x = 200 and 400.
        for (int i = 0; i < 3; ++i) {
            auto* b = RadioButton::create("radio_btn_off.png", "radio_btn_on.png");
            b->setPosition(Vec2(200.f * i, 300));
            b->setActionTag(i);
            if (i == 0) b->setVisible(false);
            scene_->addChild(b);
            group_->addRadioButton(b);
            buttons_.push_back(b);
        }
    }

    engine::Scene* scene_ = nullptr;
    RadioButtonGroup* group_ = nullptr;
    std::vector<RadioButton*> buttons_;
    std::vector<int> changes_;
};

TEST_F(RadioButtonGroupTest, FirstButtonAddedTakesTheInitialSelection) {
    EXPECT_EQ(group_->getNumberOfRadioButtons(), 3);
    EXPECT_EQ(group_->getSelectedButtonIndex(), 0);
    EXPECT_TRUE(buttons_[0]->isSelected());
    EXPECT_FALSE(buttons_[1]->isSelected());
    EXPECT_EQ(buttons_[1]->getGroup(), group_);
}

TEST_F(RadioButtonGroupTest, TapSelectsOneAndUnselectsTheOthers) {
    std::vector<std::string> heard;
    for (auto* b : buttons_)
        b->addEventListener([&heard](RadioButton* sender, RadioButton::EventType t) {
            heard.push_back(std::to_string(sender->getActionTag()) +
                            (t == RadioButton::EventType::SELECTED ? "+" : "-"));
        });
    changes_.clear();
    tap(Vec2(200, 300));
    EXPECT_EQ(group_->getSelectedButtonIndex(), 1);
    EXPECT_FALSE(buttons_[0]->isSelected());
    tap(Vec2(400, 300));
    // Tapping the selected one again changes nothing.
    tap(Vec2(400, 300));
    EXPECT_EQ(group_->getSelectedButtonIndex(), 2);
    EXPECT_EQ(changes_, (std::vector<int>{1, 2}));
    EXPECT_EQ(heard, (std::vector<std::string>{"0-", "1+", "1-", "2+"}));
    // The hidden option cannot be tapped.
    tap(Vec2(0, 300));
    EXPECT_EQ(group_->getSelectedButtonIndex(), 2);
}

TEST_F(RadioButtonGroupTest, ProgrammaticSelectionAndRemoval) {
    changes_.clear();
    group_->setSelectedButtonWithoutEvent(2);
    EXPECT_TRUE(changes_.empty());
    EXPECT_TRUE(buttons_[2]->isSelected());
    group_->setSelectedButton(buttons_[1]);
    EXPECT_EQ(changes_, std::vector<int>{1});
    group_->setSelectedButton(7);  // no such button: nothing changes
    EXPECT_EQ(group_->getSelectedButtonIndex(), 1);
    group_->removeRadioButton(buttons_[1]);
    EXPECT_EQ(group_->getNumberOfRadioButtons(), 2);
    EXPECT_EQ(group_->getSelectedButtonIndex(), 0);  // someone stays selected
    EXPECT_EQ(buttons_[1]->getGroup(), nullptr);
}

TEST_F(RadioButtonGroupTest, NoSelectionAllowedAndLoneRadioButton) {
    auto* free = RadioButtonGroup::create();
    free->setAllowedNoSelection(true);
    auto* b = RadioButton::create("a.png", "b.png");
    free->addRadioButton(b);
    EXPECT_EQ(free->getSelectedButtonIndex(), -1);

    auto* lone = RadioButton::create("a.png", "b.png");
    lone->setPosition(Vec2(700, 700));
    scene_->addChild(lone);
    tap(Vec2(700, 700));
    EXPECT_TRUE(lone->isSelected());
    tap(Vec2(700, 700));
    EXPECT_TRUE(lone->isSelected());
}

}  // namespace
