#include "engine/ui/CheckBox.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "engine/testing/Testing.h"

namespace {

using namespace engine::testing;
using engine::Vec2;
using engine::ui::CheckBox;

class CheckBoxTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        frame();
    }
    engine::Scene* scene_ = nullptr;
};

TEST_F(CheckBoxTest, TapsToggleAndReportTheNewState) {
    auto* box = CheckBox::create("chkbx_inactive.png", "chkbx_active.png");
    box->setPosition(Vec2(200, 200));
    std::vector<CheckBox::EventType> heard;
    box->addEventListener([&](engine::Ref*, CheckBox::EventType t) { heard.push_back(t); });
    scene_->addChild(box);
    ASSERT_GT(box->getContentSize().width, 0.f);
    EXPECT_FALSE(box->isSelected());
    tap(Vec2(200, 200));
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(box->isCrossShown());
    tap(Vec2(200, 200));
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(heard, (std::vector<CheckBox::EventType>{CheckBox::EventType::SELECTED,
                                                        CheckBox::EventType::UNSELECTED}));
    box->setSelected(true);  // quiet
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(box->getBackGroundTextureName(), "chkbx_inactive.png");
    EXPECT_EQ(box->getCrossTextureName(), "chkbx_active.png");
}

TEST_F(CheckBoxTest, ReleaseOutsideDoesNotToggle) {
    auto* box = CheckBox::create("a.png", "b.png");
    box->setPosition(Vec2(200, 200));
    scene_->addChild(box);
    touchDown(Vec2(200, 200));
    touchMove(Vec2(800, 800));
    touchUp();
    EXPECT_FALSE(box->isSelected());
}

}  // namespace
