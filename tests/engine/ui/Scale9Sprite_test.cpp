#include "engine/ui/Scale9Sprite.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "support/EngineTest.h"

namespace {

using engine::Size;
using engine::ui::Scale9Sprite;

class Scale9SpriteTest : public velmora_test::EngineTest {};

TEST_F(Scale9SpriteTest, PreferredSizeStretchesThePicture) {
    auto* s = Scale9Sprite::create("overlays/generic/bg.png");
    Size original = engine::Sprite::create("overlays/generic/bg.png")->getContentSize();
    ASSERT_GT(original.width, 0.f);
    EXPECT_EQ(s->getOriginalSize(), original);
    EXPECT_EQ(s->getContentSize(), original);
    EXPECT_FALSE(s->isFromSpriteFrame());
    s->setCapInsets(engine::Rect(10, 10, 20, 20));
    s->setPreferredSize(Size(original.width * 2, original.height * 3));
    EXPECT_EQ(s->getContentSize(), Size(original.width * 2, original.height * 3));
    EXPECT_FLOAT_EQ(s->getSprite()->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(s->getSprite()->getScaleY(), 3.f);
    EXPECT_EQ(s->getCapInsets(), engine::Rect(10, 10, 20, 20));
}

TEST_F(Scale9SpriteTest, UnknownFrameGivesZeroSizeAndALogLine) {
    engine::LogCapture::clear();
    auto* s = Scale9Sprite::createWithSpriteFrameName("nick_name.png");
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->isLoaded());
    EXPECT_TRUE(s->isFromSpriteFrame());
    EXPECT_EQ(s->getResourceName(), "nick_name.png");
    EXPECT_EQ(s->getOriginalSize(), Size::ZERO);
    EXPECT_EQ(engine::LogCapture::count("nick_name.png"), 1u);
    s->setPreferredSize(Size(300, 90));
    EXPECT_EQ(s->getContentSize(), Size(300, 90));
}

}  // namespace
