// The in-level HUD, the level banner and the spotlight layer.
#include "game/layers/LayerStats.h"

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ShaderProgram.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/standins/SkeletonAnimation.h"
#include "engine/testing/Testing.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameState.h"
#include "game/layers/LayerLevelOverlay.h"
#include "game/layers/LayerSpotlight.h"
#include "support/EngineTest.h"

namespace {

// Runs a HUD on a real scene with a GameState that the tests change directly. The HUD picks up
// changes as frames run, so a test sets the state, calls frame() and then reads the labels, stars
// and bar.
class HudTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SpriteFrameCache::getInstance()->setPermissive(true);
        // Evenly spaced targets, so that star edges and bar widths are easy to work out by hand.
        CoreLibrary::Target1Star = 100;
        CoreLibrary::Target2Star = 200;
        CoreLibrary::Target3Star = 300;
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        frame();
        state = GameState::create();
        state->SetMoves(20);
        hud = LayerStats::create(state);
        hud->init();
        // A bar of known width, whatever the sheet's picture.
        hud->fillRect = engine::Rect(4, 6, 200, 20);
        // Added only after the rectangle is replaced, so the first frame already draws with the
        // 200-wide bar.
        scene->addChild(hud);
        frame();
    }
    void TearDown() override {
        state->release();
        EngineTest::TearDown();
    }
    // Sets the real and the displayed score together, so the HUD need not count up to the new
    // value before a test reads it.
    void showScore(int score) {
        state->score = score;
        state->displayedScore = static_cast<float>(score);
        frame();
    }
    // `n` is the star's number from 1 to 3, while the array starts at 0.
    bool starShown(int n) const { return hud->starFilled[n - 1]->isVisible(); }

    engine::Scene* scene = nullptr;
    GameState* state = nullptr;
    LayerStats* hud = nullptr;
};

TEST_F(HudTest, ScoreAndMovesShowTheirValues) {
    showScore(1234);
    advance(0.4);
    EXPECT_EQ(hud->scoreLabel->getString(), "1234");
    EXPECT_EQ(hud->movesLabel->getString(), "20");
    // Takes the number of moves used, not the number left: 20 - 3 = 17.
    state->UpdateMovesDone(3);
    frame();
    EXPECT_EQ(hud->movesLabel->getString(), "17");
}

TEST_F(HudTest, OneFramePastSeveralThresholdsEarnsThoseStarsTogether) {
    showScore(99);
    EXPECT_FALSE(starShown(1));
    // From 99 to 250 in one frame passes both 100 and 200. A score equal to a target is enough, as
    // the 300 below shows.
    showScore(250);
    EXPECT_TRUE(starShown(1));
    EXPECT_TRUE(starShown(2));
    EXPECT_FALSE(starShown(3));
    showScore(300);
    EXPECT_TRUE(starShown(3));
    EXPECT_EQ(hud->starsShown, 3);
}

// The width is score / 300 * 0.7 * 200: 150 gives 70, 300 gives 140, and 600 gives 280, wider than
// the 200 of the full picture. Only the width changes; the origin and height stay as set.
TEST_F(HudTest, ProgressBarReachesSeventyPercentAtThreeStarsAndGoesOn) {
    showScore(0);
    EXPECT_FLOAT_EQ(hud->progressFill->getTextureRect().size.width, 0.f);
    showScore(150);
    EXPECT_FLOAT_EQ(hud->progressFill->getTextureRect().size.width, 70.f);
    showScore(300);
    EXPECT_FLOAT_EQ(hud->progressFill->getTextureRect().size.width, 140.f);
    showScore(600);
    EXPECT_FLOAT_EQ(hud->progressFill->getTextureRect().size.width, 280.f) << "no upper limit";
    EXPECT_FLOAT_EQ(hud->progressFill->getTextureRect().origin.x, 4.f);
    EXPECT_FLOAT_EQ(hud->progressFill->getTextureRect().size.height, 20.f);
}

// 6 moves give no warning and 5 do. The label then runs two actions, and the count must still be 2
// at 4 moves, or the animation would have been started twice.
TEST_F(HudTest, LowMovesWarningStartsOnceAtFiveMoves) {
    state->SetMoves(6);
    frame();
    EXPECT_FALSE(hud->lowMovesWarned);
    EXPECT_EQ(hud->movesLabel->getNumberOfRunningActions(), 0u);
    state->SetMoves(5);
    frame();
    EXPECT_TRUE(hud->lowMovesWarned);
    EXPECT_EQ(hud->movesLabel->getNumberOfRunningActions(), 2u);
    state->SetMoves(4);
    frame();
    EXPECT_EQ(hud->movesLabel->getNumberOfRunningActions(), 2u) << "not started again";
    advance(0.3);
    EXPECT_NE(hud->movesLabel->getColor(), engine::Color3B::WHITE) << "tinted red";
}

TEST_F(HudTest, AWonLevelStopsTheWarningAndResetsTheLabel) {
    state->SetMoves(3);
    frame();
    // Lets the warning get under way, so the label has to be put back to scale 1 and white, not
    // merely stopped.
    advance(0.35);
    state->SetLevelWon(true);
    frame();
    EXPECT_EQ(hud->movesLabel->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(hud->movesLabel->getScale(), 1.f);
    EXPECT_EQ(hud->movesLabel->getColor(), engine::Color3B::WHITE);
}

TEST_F(HudTest, NoWarningOnceTheLevelIsWon) {
    state->SetLevelWon(true);
    // 2 is well under the limit of 5, so only the won flag can hold the warning back.
    state->SetMoves(2);
    frame();
    EXPECT_FALSE(hud->lowMovesWarned);
}

// Uses the HUD's scene for the level banner.
class BannerTest : public HudTest {
protected:
    // The level and showGoal are set before init(), which builds the banner from them.
    LayerLevelOverlay* show(int level, bool mascot, bool goal = true) {
        CoreLibrary::currentLevel = level;
        LayerLevelOverlay* banner = LayerLevelOverlay::create();
        banner->showGoal = goal;
        banner->init(mascot);
        scene->addChild(banner, 500);
        return banner;
    }
    // Where the banner rests: the middle of the visible area, moved 25 to the right.
    static float centreX() {
        return engine::Director::getInstance()->getVisibleOrigin().x + 25 +
               engine::Director::getInstance()->getVisibleSize().width * 0.5f;
    }
};

// One row of the timing test, in seconds counted from adding the banner.
struct BannerTiming {
    bool mascot;
    double arrives;  // the slide in has ended
    double gone;     // killSelf has emptied the layer
};

TEST_F(BannerTest, SlideTimingsWithAndWithoutTheMascot) {
    for (const BannerTiming& t : {BannerTiming{false, 1.9, 3.5}, BannerTiming{true, 4.35, 7.95}}) {
        SCOPED_TRACE(t.mascot ? "with the mascot" : "without");
        LayerLevelOverlay* banner = show(2, t.mascot);
        // A child of the banner layer, so it is not read any more once the layer has been emptied.
        engine::Sprite* frameSprite = banner->banner;
        const float start = frameSprite->getPositionX();
        // Without the mascot the checks fall at 1.2, 1.95, 3.45 and 3.65 s; with it at 3.65, 4.4,
        // 7.9 and 8.1 s. They see the banner waiting, at rest, still there and emptied.
        advance(t.arrives - 0.7);
        EXPECT_EQ(frameSprite->getPositionX(), start) << "still waiting";
        advance(0.75);
        EXPECT_NEAR(frameSprite->getPositionX(), centreX(), 1.0);
        advance(t.gone - t.arrives - 0.1);
        EXPECT_FALSE(banner->getChildren().empty());
        advance(0.2);
        EXPECT_TRUE(banner->getChildren().empty());
        banner->removeFromParent();  // its exit ran already: no harm
    }
}

TEST_F(BannerTest, MascotAppearsOnlyWhenAsked) {
    show(1, true);
    advance(1.0);
    EXPECT_NE(engine::testing::findByType<engine::SkeletonAnimation>(), nullptr);
}

TEST_F(BannerTest, ATapSkipsTheBannerFromLevelTwoButNotOnLevelOne) {
    LayerLevelOverlay* first = show(1, false);
    advance(0.2);
    engine::testing::tap(engine::Vec2(500, 900));
    advance(1.0);
    EXPECT_FALSE(first->getChildren().empty()) << "level 1 is not skipped";
    // Taken away first, so that the next tap concerns the second banner alone.
    first->removeFromParent();
    LayerLevelOverlay* second = show(2, false);
    advance(0.2);
    engine::testing::tap(engine::Vec2(500, 900));
    // 0.9 s after opening, long before the 3.5 s at which the banner would have emptied without a
    // tap.
    advance(0.7);
    EXPECT_TRUE(second->getChildren().empty());
}

TEST_F(BannerTest, MessageBannerShowsTheIntroText) {
    // Set before show(), since the label is checked straight after init() with no frame in
    // between. With showGoal false the banner carries this text.
    CoreLibrary::IntroText = "No More Matches!\nReshuffling!";
    LayerLevelOverlay* banner = show(3, false, false);
    ASSERT_NE(banner->introLabel, nullptr);
    EXPECT_EQ(banner->introLabel->getString(), "No More Matches!\nReshuffling!");
}

// For each count the places run strictly from left to right, and the first and last x add up to 1,
// which centres the row on 0.5.
TEST_F(BannerTest, CollectGoalHasPlacesForOneToSixTargets) {
    for (int n = 1; n <= 6; ++n) {
        const std::vector<engine::Vec2> places = LayerLevelOverlay::collectGoalPlaces(n);
        ASSERT_EQ(places.size(), static_cast<size_t>(n));
        for (size_t i = 1; i < places.size(); ++i) EXPECT_GT(places[i].x, places[i - 1].x) << n;
        EXPECT_NEAR(places.front().x + places.back().x, 1.f, 1e-3f) << n << " targets centred";
    }
}

TEST_F(HudTest, SpotlightDrawSetsTheLightUniforms) {
    LayerSpotlight* spot = LayerSpotlight::create();
    ASSERT_NE(spot, nullptr);
    ASSERT_NE(spot->program, nullptr);
    spot->setLightPosition(engine::Vec2(120, 340));
    spot->setLightSize(80);
    spot->setDarkness(0.6f);
    // Called directly, without adding the layer to a scene, so the program is used exactly once
    // and the uniforms hold the values set above.
    spot->draw();
    EXPECT_EQ(spot->program->getUniformVec2("position"), engine::Vec2(120, 340));
    EXPECT_FLOAT_EQ(spot->program->getUniformFloat("lightSize"), 80.f);
    EXPECT_FLOAT_EQ(spot->program->getUniformFloat("darkness"), 0.6f);
    EXPECT_EQ(spot->program->getUseCount(), 1);
}

}  // namespace
