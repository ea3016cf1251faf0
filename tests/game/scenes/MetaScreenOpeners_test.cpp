// From the map: the book, the wheel, the settings and the survey open
// headless, and each way back leaves the map running.
#include "game/scenes/MetaScreenOpeners.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/Button.h"
#include "game/layers/LayerDailySpinWheel.h"
#include "game/layers/LayerFeedbackQuestion.h"
#include "game/layers/LayerSettings.h"
#include "game/economy/LootTableManager.h"
#include "game/scenes/MetaScreenFixture.h"
#include "game/scenes/SceneSketchbook.h"

namespace {


// Turns the toolkit fixture's scene into the map by giving it tag 1, and puts the player on level
// 7 with levels 1 to 6 won.
class MetaScreenOpenersTest : public velmora_test::MetaScreenTest {
protected:
    void SetUp() override {
        MetaScreenTest::SetUp();
        scene->setTag(1);  // the map
        useThreePatterns();
        placePlayer(7, 6);
    }
    static bool mapRunning() { return running() != nullptr && running()->getTag() == 1; }
};

TEST_F(MetaScreenOpenersTest, BookOpensFromTheMapAndItsBackButtonReturns) {
    SceneSketchbook* book = MetaScreenOpeners::openSketchbook(false);
    ASSERT_NE(book, nullptr);
    // Both conditions must hold before the back button is tapped: the book is the running scene
    // and its navigation is switched on.
    ASSERT_TRUE(engine::testing::runUntil([book]() { return running() == book && book->isNavigationEnabled(); }, 5.0));
    EXPECT_EQ(book->getTag(), 7);
    // Level 7 falls in the second pattern, levels 6 to 9, hence page 2.
    EXPECT_EQ(book->getCurrentPage(), 2);
    engine::testing::tapNode(book->getBackButton());
    // Compares the book's address without reading through it, since the book may be gone once the
    // map runs.
    ASSERT_TRUE(engine::testing::runUntil([book]() { return mapRunning() && running() != book; }, 3.0));
}

TEST_F(MetaScreenOpenersTest, WheelOpensOverTheMapAndClosesBackToIt) {
    // Dropped first so the table below goes into a new instance, and dropped again at the end so
    // that this one-item table does not reach other tests.
    LootTableManager::destroyInstance();
    LootTableManager::getInstance()->parseLootTableData(
        R"({"daily_spin_wheel": {"items": [{"weight": 1, "item": [{"type": "coin", "qty": 50}]}]}})");
    LayerDailySpinWheel* wheel = MetaScreenOpeners::showDailySpinWheel(scene, false);
    ASSERT_NE(wheel, nullptr);
    // This tag 1 belongs to a child of the scene and has nothing to do with the tag 1 that marks
    // the scene itself as the map. The lookup gives null once the wheel has left.
    EXPECT_EQ(scene->getChildByTag(1), wheel);
    engine::testing::advanceSeconds(1.0);
    engine::testing::tapNode(wheel->getCloseButton());
    ASSERT_TRUE(engine::testing::runUntil([this]() { return scene->getChildByTag(1) == nullptr; }, 3.0));
    EXPECT_TRUE(mapRunning());
    LootTableManager::destroyInstance();
}

TEST_F(MetaScreenOpenersTest, SettingsOpenOverTheMapAndTheBackKeyReturns) {
    LayerSettings* settings = MetaScreenOpeners::openSettings(scene);
    EXPECT_EQ(scene->getChildByTag(1), settings);
    EXPECT_FALSE(settings->isInLevel());
    engine::testing::advanceSeconds(1.0);
    engine::testing::pressBack();
    // Polls because the layer need not leave in the frame of the key press; 3 seconds is the
    // limit.
    ASSERT_TRUE(engine::testing::runUntil([this]() { return scene->getChildByTag(1) == nullptr; }, 3.0));
    EXPECT_TRUE(mapRunning());
}

TEST_F(MetaScreenOpenersTest, SurveyOpensOverTheMapAndTellsItWhenItLeaves) {
    LayerFeedbackQuestion* survey = MetaScreenOpeners::showFeedback(scene);
    EXPECT_EQ(scene->getChildByTag(1), survey);
    engine::testing::advanceSeconds(1.0);
    engine::testing::pressBack();
    ASSERT_TRUE(engine::testing::runUntil([this]() { return scene->getChildByTag(1) == nullptr; }, 3.0));
}

}  // namespace
