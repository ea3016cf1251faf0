// The board tutorial: text, hand and premium steps, their drawing orders,
// their ends (a tap, the taught move, the skip button) and bad steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/SkeletonAnimation.h"
#include "engine/testing/Testing.h"
#include "support/StatsQueue.h"
#include "game/core/GameManager.h"
#include "game/model/FtueStep.h"
#include "game/model/Player.h"
#include "game/tiles/TileBlock.h"
#include "support/StatsQueue.h"
#include "tests/game/layers/PlayLevelFixture.h"

namespace {

using velmora_test::PlayLevelTest;

// Puts tutorial steps on a built 5 x 5 board and checks what the player sees and may touch, and
// how each step ends. Steps wait in CoreLibrary::ftueSteps, and the front one is the step on show.
// show() fills that queue, sets the board's count and calls showFtue(true); the tests then find
// the step's nodes in board->ftueNodes by type and global drawing order. A tap, clearFtue() or the
// taught power-up takes one step off the queue, while the skip button or a missing item empties
// it. Fades and highlights run on frame time, so a test must run frames before it checks them.
FtueStep textStep(std::vector<int32_t> visible, const std::string& banner) {
    FtueStep s;
    s.visibleTiles = std::move(visible);
    s.bannerString = banner;
    s.bannerPos = 7.5f;
    s.bannerScaleX = 1.f;
    s.bannerScaleY = 0.8f;
    return s;
}

// The same cells are the ones the player may use, the ones raised over the overlay and the ones
// the hand points at. There is no banner text, so such a step differs from a text step by its
// active tiles and its hand.
FtueStep handStep(std::vector<int32_t> cells) {
    FtueStep s;
    s.activeTiles = cells;
    s.visibleTiles = cells;
    s.handPos = cells;
    return s;
}

// A play board on which each test queues its own steps. The lookups below search the board's
// current tutorial nodes on each call, because those nodes change from step to step.
class FtueTest : public PlayLevelTest {
protected:
    // The order matters: setLayout() puts currentLevel back to 0 and clears the queued steps, so
    // the level number is written after it, and buildPlay() comes last because it builds from
    // these globals.
    void SetUp() override {
        PlayLevelTest::SetUp();
        // 5 x 5 with an unbreakable blocker on cell 13.
        std::vector<int> layout(25, 1);
        // Cell numbers run row by row, so on a board 5 wide cell 13 is column 3 of row 2 (2 * 5 +
        // 3).
        layout[13] = -1;
        setLayout(5, 5, layout);
        CoreLibrary::Levels.clear();
        CoreLibrary::currentLevel = 2;
        CoreLibrary::MovesAvailable = 20;
        buildPlay();
        step();
    }
    // The board is already built when a test queues its steps, so its step count is set here by
    // hand before the first step is shown.
    void show(std::vector<FtueStep> steps) {
        CoreLibrary::ftueSteps = std::move(steps);
        board->ftueStepCount = static_cast<int32_t>(CoreLibrary::ftueSteps.size());
        board->showFtue(true);
    }
    // The overlay is told from the other tutorial sprites by its drawing order of 130 alone. The
    // result is null when no step is on show.
    engine::Sprite* overlay() {
        for (engine::Node* n : board->ftueNodes)
            if (auto* s = dynamic_cast<engine::Sprite*>(n); s && s->getGlobalZOrder() == 130.f) return s;
        return nullptr;
    }
    // Type and drawing order together pick the node: 170 with a skeleton is the hand, 1571 the
    // banner and 1770 the skip button. The orders are whole numbers that a float holds exactly, so
    // == is good enough.
    template <typename T>
    T* ftueNode(float globalZ) {
        for (engine::Node* n : board->ftueNodes)
            if (auto* t = dynamic_cast<T*>(n); t && t->getGlobalZOrder() == globalZ) return t;
        return nullptr;
    }
    // The first step of a level fades in after 3.85 s, 9 s for a player on level 1.
    static double firstDelay() {
        // This asks for the player's own level, not CoreLibrary::currentLevel, which SetUp made 2.
        return GameManager::getInstance()->getPlayer()->getCurrentLevel() == 1 ? 9.0 : 3.85;
    }
    // Half the content size is the centre in the node's own space; touches are sent in world
    // space, hence the conversion.
    static engine::Vec2 centreOfNode(engine::Node* n) {
        const engine::Size s = n->getContentSize();
        return n->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    }
};

TEST_F(FtueTest, ATextStepShowsItsBannerOverTheOverlayAndEndsWithATap) {
    show({textStep({12}, "Match three!")});
    EXPECT_TRUE(board->ftueShowing);
    EXPECT_FALSE(play->settingsEnabled);
    EXPECT_FALSE(play->premiumTaps);
    ASSERT_NE(overlay(), nullptr);
    auto* banner = ftueNode<engine::Sprite>(1571);
    ASSERT_NE(banner, nullptr);
    ASSERT_EQ(banner->getChildren().size(), 1u);
    auto* label = dynamic_cast<engine::Label*>(banner->getChildren().front());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Match three!");
    EXPECT_EQ(label->getGlobalZOrder(), 1575.f);
    // The label undoes its banner's vertical scale: 1 / 0.8 = 1.25, so the text is not squashed.
    EXPECT_FLOAT_EQ(label->getScaleY(), 1.25f);
    // Raised above the overlay: the visible cell's background and picture.
    EXPECT_EQ(board->cellTouchNodes[12]->getGlobalZOrder(), 140.f);
    EXPECT_EQ(at(12)->sprite->getGlobalZOrder(), 148.f);
    // Cell 11 is not among the visible tiles, so its background keeps 95 and stays under the
    // overlay's 130.
    EXPECT_EQ(board->cellTouchNodes[11]->getGlobalZOrder(), 95.f);
    // A text step names no active tiles, so the whole board is locked until the step ends.
    for (TileBase* t : board->cells) EXPECT_FALSE(t->selectable);
    EXPECT_EQ(steered()->ftueCalls, std::vector<bool>{true});
    EXPECT_EQ(steered()->ftueCells, std::vector<int32_t>{12});
    const double wait = firstDelay();
    // With a delay of 3.85 s this looks at 3.75 s and then at 4.15 s, on either side of the start
    // of the fade.
    run(wait - 0.1);
    EXPECT_EQ(overlay()->getOpacity(), 0);
    run(0.4);
    EXPECT_GT(overlay()->getOpacity(), 0);

    engine::LogCapture::clear();
    // The point is far from the cells, which shows that the tap need not hit the raised tile.
    engine::testing::touchDown(engine::Vec2(-4000, -4000));
    engine::testing::touchUp(engine::Vec2(-4000, -4000));
    EXPECT_FALSE(board->ftueShowing);
    EXPECT_TRUE(CoreLibrary::ftueSteps.empty());
    EXPECT_TRUE(board->ftueNodes.empty());
    EXPECT_TRUE(velmora_test::hasQueuedStat("count ftue|2|Ftue_1||||1|||1"));
    EXPECT_EQ(board->cellTouchNodes[12]->getGlobalZOrder(), 95.f);
    EXPECT_EQ(at(12)->sprite->getGlobalZOrder(), 110.f);
    for (TileBase* t : board->cells) EXPECT_TRUE(t->selectable);
    EXPECT_TRUE(play->settingsEnabled);
    EXPECT_TRUE(play->premiumTaps);
    EXPECT_EQ(steered()->ftueCalls, (std::vector<bool>{true, false}));
    engine::Sprite* gone = banner;
    // The board has already dropped the banner from ftueNodes while it still fades in the scene.
    // The extra reference keeps it alive, so that its parent can be read after its removal.
    banner->retain();
    run(0.8);
    EXPECT_EQ(gone->getParent(), nullptr) << "faded out and removed";
    gone->release();
}

TEST_F(FtueTest, ATextStepEndedByAMoveLeavesNoTapToEndTheNextStep) {
    // If the text step's tap handling outlived clearFtue(), the tap below would take the hand step
    // off the queue as well.
    show({textStep({12}, "one"), handStep({11, 12})});
    board->clearFtue();  // as a move of the player's ends it
    board->showFtue(true);
    ASSERT_TRUE(board->ftueShowing);
    engine::testing::touchDown(engine::Vec2(-4000, -4000));
    engine::testing::touchUp(engine::Vec2(-4000, -4000));
    EXPECT_TRUE(board->ftueShowing) << "the hand step stays until its swap or its skip button";
    EXPECT_EQ(CoreLibrary::ftueSteps.size(), 1u);
}

TEST_F(FtueTest, LaterStepsFadeInAfterOneSecond) {
    show({textStep({12}, "one"), textStep({7}, "two")});
    // Removes only the front step, so the overlay looked at below belongs to "two" and its delay
    // starts from the second showFtue().
    board->clearFtue();
    board->showFtue(true);
    ASSERT_NE(overlay(), nullptr);
    run(0.9);
    EXPECT_EQ(overlay()->getOpacity(), 0);
    run(0.3);
    EXPECT_GT(overlay()->getOpacity(), 0);
}

TEST_F(FtueTest, AHandStepLetsOnlyItsTilesThroughAndItsSkipButtonEndsTheTutorial) {
    show({handStep({11, 12}), textStep({7}, "next")});
    auto* hand = ftueNode<engine::SkeletonAnimation>(170);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getPosition(), board->getCellPosition(12) - engine::Vec2(0.f, 40.f))
        << "two cells side by side: the hand stands on the second";
    EXPECT_FLOAT_EQ(hand->getScale(), 1.3f);
    // The loop covers the blocker on cell 13 too: apart from 11 and 12, no cell takes a selection.
    for (int a = 0; a < 25; ++a) EXPECT_EQ(at(a)->selectable, a == 11 || a == 12) << "cell " << a;
    auto* skip = ftueNode<engine::Sprite>(1770);
    ASSERT_NE(skip, nullptr);
    // The skip button comes in later than the overlay; with a first delay of 3.85 s this check
    // falls at 7.05 s.
    run(firstDelay() + 2.5 + 0.7);
    EXPECT_GT(skip->getOpacity(), 0);
    engine::LogCapture::clear();
    const engine::Vec2 where = centreOfNode(skip);
    engine::testing::touchDown(where);
    EXPECT_EQ(skip->getTextureFile(), "buttons/common/skip_button_pressed.png");
    engine::testing::touchUp(where);
    EXPECT_TRUE(velmora_test::hasQueuedStat("count ui_nav|skip_ftue|2|click|||1|||1"));
    EXPECT_TRUE(CoreLibrary::ftueSteps.empty()) << "every remaining step goes";
    EXPECT_FALSE(board->ftueShowing);
    for (TileBase* t : board->cells) EXPECT_TRUE(t->selectable);
}

TEST_F(FtueTest, AVerticalHandStandsOnTheFirstCell) {
    // Cells 7 and 12 lie in one column, 5 apart on a board 5 wide. The hand takes the first of
    // them here, where a side by side pair puts it on the second.
    show({handStep({7, 12})});
    auto* hand = ftueNode<engine::SkeletonAnimation>(170);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getPosition(), board->getCellPosition(7) - engine::Vec2(0.f, 40.f));
}

TEST_F(FtueTest, ABlockerOnAVisibleCellIsRaisedAndPutBack) {
    FtueStep s = textStep({13}, "Blockers");
    // Cell 13 holds the blocker that SetUp placed. Its picture goes from 112 to 151, above the
    // overlay, and clearFtue() has to bring it back to 112.
    s.onlyShowBlocker = true;
    show({s});
    auto* blocker = dynamic_cast<TileBlock*>(at(13));
    ASSERT_NE(blocker, nullptr);
    ASSERT_NE(blocker->blockerSprite, nullptr);
    EXPECT_EQ(blocker->blockerSprite->getGlobalZOrder(), 151.f);
    EXPECT_TRUE(steered()->ftueCalls.empty()) << "the objective is not told on a blocker-only step";
    board->clearFtue();
    EXPECT_EQ(blocker->blockerSprite->getGlobalZOrder(), 112.f);
}

TEST_F(FtueTest, APremiumStepOpensTheTaughtSlotOfTheBar) {
    // The player must own the item, or the step is thrown out together with the rest of the queue.
    // Item 3 sits in slot 2, as the highlight below shows.
    GameManager::getInstance()->getPlayer()->_setItemCount(3, 2);
    FtueStep s = handStep({12});
    s.powerupId = 3;
    show({s, textStep({7}, "after")});
    EXPECT_TRUE(play->premiumTutorial);
    EXPECT_EQ(play->disabledSlots, std::set<int>{1}) << "the slot before the taught one";
    EXPECT_EQ(ftueNode<engine::Sprite>(1770), nullptr) << "no skip button on a premium step";
    EXPECT_NE(ftueNode<engine::SkeletonAnimation>(170), nullptr);
    EXPECT_TRUE(play->highlighted.empty());
    // The slot is highlighted when the first delay is over, not when the step is set up.
    run(firstDelay() + 0.05);
    EXPECT_EQ(play->highlighted, std::vector<int>{2});
    EXPECT_EQ(play->pathPanelLowered, 0) << "only on path levels";
    // The scene calls back when the taught power-up is tapped.
    board->handlePowerupClickedForFtue();
    // The tap on the power-up ends the premium step and shows the next one at once, without a
    // further showFtue() from the test.
    ASSERT_EQ(CoreLibrary::ftueSteps.size(), 1u);
    EXPECT_EQ(CoreLibrary::ftueSteps.front().bannerString, "after");
    EXPECT_TRUE(board->ftueShowing);
}

TEST_F(FtueTest, APremiumStepInPremiumModeReleasesTheSlotAtOnce) {
    GameManager::getInstance()->getPlayer()->_setItemCount(7, 1);
    CoreLibrary::ObjectiveType = 3;
    // The mode has to be on before the step is shown. Item 7's slot, 4, is then released within
    // show() itself, with no frame run and no wait for the delay.
    board->setPremPowerupMode(true);
    FtueStep s;
    s.powerupId = 7;
    show({s});
    EXPECT_EQ(play->released, std::vector<int>{4});
    EXPECT_TRUE(play->disabledSlots.empty()) << "all four slots enabled again";
    board->setPremPowerupMode(false);
}

TEST_F(FtueTest, APremiumStepOnAPathLevelLowersThePathPanel) {
    GameManager::getInstance()->getPlayer()->_setItemCount(6, 1);
    // Type 3 makes this a path level; setLayout() had left type 1. Item 6 sits in slot 1, so no
    // earlier slot needs disabling.
    CoreLibrary::ObjectiveType = 3;
    FtueStep s;
    s.powerupId = 6;
    show({s});
    EXPECT_TRUE(play->disabledSlots.empty()) << "slot 1 has none before it";
    run(firstDelay() + 0.05);
    EXPECT_EQ(play->highlighted, std::vector<int>{1});
    EXPECT_EQ(play->pathPanelLowered, 1);
}

TEST_F(FtueTest, APremiumStepWithoutTheItemRemovesEveryStep) {
    // With a count of 0 the queue is emptied, including the text step that needs no item.
    GameManager::getInstance()->getPlayer()->_setItemCount(3, 0);
    FtueStep s = handStep({12});
    s.powerupId = 3;
    show({s, textStep({7}, "after")});
    EXPECT_TRUE(CoreLibrary::ftueSteps.empty());
    EXPECT_FALSE(board->ftueShowing);
    EXPECT_FALSE(play->premiumTutorial);
}

TEST_F(FtueTest, AStepOffTheBoardOrWithAnUnknownItemIsSkipped) {
    // Cell 99 is outside the 25 cells, and 5 is no item the tutorial knows. Each bad step is
    // logged and dropped on its own, so the good third step is still shown.
    FtueStep offBoard = textStep({99}, "off");
    FtueStep unknown = handStep({12});
    unknown.powerupId = 5;
    engine::LogCapture::clear();
    show({offBoard, unknown, textStep({7}, "kept")});
    EXPECT_EQ(engine::LogCapture::count("tutorial step"), 2u);
    ASSERT_EQ(CoreLibrary::ftueSteps.size(), 1u);
    EXPECT_EQ(CoreLibrary::ftueSteps.front().bannerString, "kept");
    EXPECT_TRUE(board->ftueShowing);
}

TEST_F(FtueTest, NoTutorialInSimulationAndNothingWhenNoStepIsLeft) {
    CoreLibrary::simulation = true;
    show({textStep({12}, "sim")});
    EXPECT_FALSE(board->ftueShowing);
    EXPECT_TRUE(board->ftueNodes.empty());
    CoreLibrary::simulation = false;
    // Set to false first, so that the true below can only come from showFtue() finding no step.
    play->settingsEnabled = false;
    show({});
    EXPECT_FALSE(board->ftueShowing);
    EXPECT_TRUE(play->settingsEnabled);
}

TEST_F(FtueTest, TheTutorialTimesAreTheAppsMilliseconds) {
    board->setFtueStartTime();
    advance(1.5);
    board->setFtueStopTime();
    // The allowance of 20 ms is a little more than one frame at 60 frames a second (16.7 ms).
    EXPECT_NEAR(board->ftueStopTime - board->ftueStartTime, 1500, 20);
}

}  // namespace
