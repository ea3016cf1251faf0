// The big star row: its layout and the reveal of the filled stars.
#include "game/layers/LayerStarsBig.h"

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "game/layers/IntroOutroFixture.h"

namespace {

// Builds star rows in the intro/outro scene and counts the visible filled stars as time is stepped
// forward.
class StarsTest : public velmora_test::IntroOutroTest {
protected:
    LayerStarsBig* build() {
        LayerStarsBig* row = LayerStarsBig::create(nullptr);
        EXPECT_TRUE(row->init());
        scene->addChild(row);
        return row;
    }
    // Counts visibility only: a star that has just been revealed counts although its opacity is
    // still 0.
    static int shown(LayerStarsBig* row) {
        int n = 0;
        for (int i = 0; i < 3; ++i)
            if (row->filledStar(i)->isVisible()) ++n;
        return n;
    }
};

TEST_F(StarsTest, NoStarForACountBelowOne) {
    LayerStarsBig* row = build();
    row->setVisibleStars(0);
    row->setVisibleStars(-2);
    // Longer than a full reveal of three stars, so a late one would be seen.
    advance(2.0);
    EXPECT_EQ(shown(row), 0);
    EXPECT_EQ(effects(EFFECT_STAR_1), 0u);
}

// The first star shows at once, the second between 0.45 and 0.6 s, the third by 1.1 s. A count of
// 5 behaves like 3.
TEST_F(StarsTest, StarsAreRevealedHalfASecondApartUpToTheCount) {
    struct Case {
        int count;
        int atOnce, after06, after11;
    };
    for (const Case& c : {Case{1, 1, 1, 1}, Case{2, 1, 2, 2}, Case{3, 1, 2, 3}, Case{5, 1, 2, 3}}) {
        LayerStarsBig* row = build();
        row->setVisibleStars(c.count);
        EXPECT_EQ(shown(row), c.atOnce) << c.count;
        advance(0.45);
        EXPECT_EQ(shown(row), c.atOnce) << c.count;
        advance(0.15);
        EXPECT_EQ(shown(row), c.after06) << c.count;
        advance(0.5);
        EXPECT_EQ(shown(row), c.after11) << c.count;
        row->removeFromParent();
    }
    // The sounds add up over the four rows: each plays the first, the counts 2, 3 and 5 play the
    // second, and 3 and 5 play the third.
    EXPECT_EQ(effects(EFFECT_STAR_1), 4u);
    EXPECT_EQ(effects(EFFECT_STAR_2), 3u);
    EXPECT_EQ(effects(EFFECT_STAR_3), 2u);
}

TEST_F(StarsTest, ARevealedStarSettlesFullyOpaqueAtItsSize) {
    LayerStarsBig* row = build();
    row->setVisibleStars(1);
    engine::Sprite* star = row->filledStar(0);
    // A reveal starts transparent and at double size, and has settled within 0.7 s.
    EXPECT_EQ(star->getOpacity(), 0);
    EXPECT_FLOAT_EQ(star->getScale(), 2.f);
    advance(0.7);
    EXPECT_EQ(star->getOpacity(), 255);
    EXPECT_FLOAT_EQ(star->getScale(), 1.f);
    EXPECT_FLOAT_EQ(star->getGlobalZOrder(), 1103.f);
}

TEST_F(StarsTest, WithoutTheStripTheRowSitsLower) {
    LayerStarsBig* high = build();
    // Only rows built after this call are affected: `high` still reads 0.82 at the end, while
    // `low` is at 0.72.
    setLeaderboard(false);
    LayerStarsBig* low = build();
    EXPECT_NEAR(high->filledStar(1)->getPositionNormalized().y, 0.82f, 1e-5);
    EXPECT_NEAR(low->filledStar(1)->getPositionNormalized().y, 0.72f, 1e-5);
}

}  // namespace
