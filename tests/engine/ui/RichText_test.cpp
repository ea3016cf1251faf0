#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

using engine::ui::RichElementText;
using engine::ui::RichText;

class RichTextTest : public velmora_test::EngineTest {};

TEST_F(RichTextTest, KeepsRunsInOrderWithTheirStyle) {
    auto* rt = RichText::create();
    rt->ignoreContentAdaptWithSize(false);
    rt->setContentSize(engine::Size(800, 1200));
    rt->pushBackElement(RichElementText::create(1, engine::Color3B(97, 190, 198), 255,
                                                "Please download the latest version\n",
                                                "fonts/Boogaloo-Regular.ttf", 60));
    rt->pushBackElement(RichElementText::create(2, engine::Color3B::WHITE, 128, "now!", "f.ttf", 30));
    rt->insertElement(RichElementText::create(3, engine::Color3B::RED, 255, ">> ", "f.ttf", 30), 0);
    rt->formatText();
    EXPECT_TRUE(rt->isFormatted());
    EXPECT_EQ(rt->getElementCount(), 3);
    EXPECT_EQ(rt->getText(), ">> Please download the latest version\nnow!");
    auto* first = static_cast<RichElementText*>(rt->getElement(1));
    EXPECT_EQ(first->getTag(), 1);
    EXPECT_EQ(first->getColor(), engine::Color3B(97, 190, 198));
    EXPECT_EQ(first->getOpacity(), 255);
    EXPECT_FLOAT_EQ(first->getFontSize(), 60.f);
    EXPECT_EQ(rt->getContentSize(), engine::Size(800, 1200));
}

TEST_F(RichTextTest, ElementsOutliveThePoolAndRemovalIsSafe) {
    auto* rt = RichText::create();
    rt->retain();
    rt->pushBackElement(RichElementText::create(1, engine::Color3B::WHITE, 255, "a", "f", 10));
    frame();  // drains the pool: the element stays with the text
    EXPECT_EQ(rt->getText(), "a");
    rt->removeElement(5);
    rt->removeElement(-1);
    rt->removeElement(0);
    EXPECT_EQ(rt->getElementCount(), 0);
    EXPECT_EQ(rt->getElement(0), nullptr);
    rt->pushBackElement(nullptr);
    EXPECT_EQ(rt->getElementCount(), 0);
    rt->release();
}

}  // namespace
