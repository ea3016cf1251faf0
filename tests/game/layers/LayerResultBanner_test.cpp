// The result banners: their content, flight and self-emptying.
#include "game/layers/LayerLoseOverlay.h"
#include "game/layers/LayerWinOverlay.h"

#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/SkeletonAnimation.h"
#include "engine/testing/Testing.h"
#include "game/layers/IntroOutroFixture.h"
#include "game/utils/UIUtils.h"

namespace {

// Shared by the win and lose banners: open() slides one into the scene, then the tests step the
// clock and read isKilled() to find when it emptied itself.
class ResultBannerTest : public velmora_test::IntroOutroTest {
protected:
    // T needs a static create() and an init() that returns bool. The check is an EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    template <typename T>
    T* open() {
        T* banner = T::create();
        EXPECT_TRUE(banner->init());
        UIUtils::addSlidingChild(scene, banner, true, engine::Vec2::ZERO);
        return banner;
    }
    // Gives "" when the banner has no skeleton, so the comparison fails with a message instead of
    // a null dereference.
    static std::string skeletonOf(engine::Node* banner) {
        auto* s = engine::testing::findByType<engine::SkeletonAnimation>(banner);
        return s != nullptr ? s->getCurrentAnimationName() : "";
    }
};

TEST_F(ResultBannerTest, TheWinBannerFliesInHoldsAndEmptiesItselfAfterAboutTwoAndAHalfSeconds) {
    CoreLibrary::currentLevel = 7;
    LayerWinOverlay* banner = open<LayerWinOverlay>();
    EXPECT_EQ(banner->getText()->getString(), "You won!");
    EXPECT_EQ(skeletonOf(banner), "Mirel@Dancing_V01");
    EXPECT_EQ(effects(EFFECT_LEVEL_WIN), 1u);
    // The flight starts two design widths to the left of the origin, outside the view.
    EXPECT_FLOAT_EQ(banner->getFrame()->getPositionX(), -2.f * UIUtils::kDesignWidth);
    advance(1.2);
    EXPECT_FALSE(banner->isKilled());
    EXPECT_GT(banner->getFrame()->getPositionX(), 0.f);
    // Now 2.8 s in all: the banner was still alive at 1.2 s and must be emptied by this point.
    advance(1.6);
    EXPECT_TRUE(banner->isKilled());
    EXPECT_TRUE(banner->getChildren().empty());
    // The emptied layer stays in the scene.
    EXPECT_EQ(banner->getParent(), scene);
}

TEST_F(ResultBannerTest, EarlyLevelsUseTheSchoolDancer) {
    // Level 5 gets the other dancer, told by its scale and height; level 7 in the test above gets
    // the dancing one.
    CoreLibrary::currentLevel = 5;
    LayerWinOverlay* banner = open<LayerWinOverlay>();
    auto* s = engine::testing::findByType<engine::SkeletonAnimation>(banner);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->getScaleX(), 6.4f);
    EXPECT_NEAR(s->getPositionNormalized().y, 0.68f, 1e-5);
}

// The kill must fall between 5 and 6 s after opening, which leaves room for the flights around the
// hold.
TEST_F(ResultBannerTest, TheLoseBannerHoldsFourSeconds) {
    LayerLoseOverlay* banner = open<LayerLoseOverlay>();
    EXPECT_EQ(banner->getText()->getString(), "So close!");
    EXPECT_EQ(skeletonOf(banner), "Mirel_Crying");
    EXPECT_EQ(effects(EFFECT_LEVEL_LOST), 1u);
    advance(5.0);
    EXPECT_FALSE(banner->isKilled());
    advance(1.0);
    EXPECT_TRUE(banner->isKilled());
}

}  // namespace
