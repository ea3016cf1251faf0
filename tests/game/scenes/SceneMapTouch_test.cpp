// The map as a finger meets it: the window on the screen, paging by the
// planes, and the map's taps after the daily wheel that opens by itself.
#include <gtest/gtest.h>

#include "SceneMapFixture.h"
#include "support/Finger.h"
#include "engine/base/Rect.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/layers/LayerDailySpinWheel.h"
#include "game/layers/LayerIntro.h"

namespace {

using velmora_test::SceneMapTest;

using velmora_test::drag;
using velmora_test::isOnScreen;
using velmora_test::tap;

engine::ui::Button* plane(SceneMap* map, int tag) {
    return dynamic_cast<engine::ui::Button*>(map->getScrollView()->getInnerContainer()->getChildByTag(tag));
}

// Drags the map until the node is on the screen (towards the content's top
// when up), as a finger scrolls; false when it never comes into view.
bool dragUntilOnScreen(engine::Node* node, bool up) {
    for (int i = 0; i < 12 && !isOnScreen(node); ++i) {
        // The content follows the finger: down to see what lies above.
        const float from = up ? 1500.f : 400.f;
        const ::testing::AssertionResult dragged =
            drag(engine::Vec2(540, from), engine::Vec2(540, up ? 400.f : 1500.f), 10);
        if (!dragged) {
            ADD_FAILURE() << dragged.message();
            return false;
        }
        engine::testing::advanceSeconds(1.0);
        }
    return isOnScreen(node);
}

TEST_F(SceneMapTest, TheWindowFillsTheScreenAndThePlayersNodeIsTappedThere) {
    winUpTo(14);
    SceneMap* map = showMap(15, 15);
    advance(1.0);
    engine::ui::ScrollView* view = map->getScrollView();
    // The view spans the screen from its lower-left corner.
    const engine::Rect box = view->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 0.f);
    EXPECT_FLOAT_EQ(box.getMinY(), 0.f);
    EXPECT_FLOAT_EQ(box.getMaxX(), 1080.f);
    EXPECT_FLOAT_EQ(box.getMaxY(), 1920.f);
    LayerMapNode* node = map->getNode(15);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(isOnScreen(node)) << "the centred node of level 15 lies at " << engine::testing::worldCenter(node).x
                                  << ", " << engine::testing::worldCenter(node).y;
    EXPECT_TRUE(isOnScreen(map->getPointer()));
    ASSERT_TRUE(tap(node));
    EXPECT_EQ(player()->getLevelTries(15), 1);
    playFromIntro(map);
}

TEST_F(SceneMapTest, PagingForwardAndBackByThePlanes) {
    winUpTo(2);
    SceneMap* map = showMap(3, 3);
    engine::ui::Button* next = plane(map, 14);
    ASSERT_NE(next, nullptr);
    // The plane and its clouds lie inside the part of the last piece shown.
    EXPECT_LE(next->getPosition().y, map->getScrollView()->getInnerContainerSize().height);
    ASSERT_TRUE(dragUntilOnScreen(next, true)) << "the next plane never came into view";
    ASSERT_TRUE(tap(next));
    frame();
    auto* paged = dynamic_cast<SceneMap*>(running());
    ASSERT_NE(paged, nullptr);
    ASSERT_NE(paged, map);
    EXPECT_EQ(CoreLibrary::mapStartIndex, 3);

    engine::ui::Button* previous = plane(paged, 15);
    ASSERT_NE(previous, nullptr);
    ASSERT_TRUE(dragUntilOnScreen(previous, false)) << "the previous plane never came into view";
    ASSERT_TRUE(tap(previous));
    frame();
    auto* back = dynamic_cast<SceneMap*>(running());
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back, paged);
    EXPECT_EQ(CoreLibrary::mapStartIndex, 0);

    // Paged back, the player pages forward again.
    engine::ui::Button* again = plane(back, 14);
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(dragUntilOnScreen(again, true)) << "after paging back the next plane never came into view";
    ASSERT_TRUE(tap(again));
    frame();
    EXPECT_NE(running(), back);
    EXPECT_EQ(CoreLibrary::mapStartIndex, 3);
}

TEST_F(SceneMapTest, AfterTheWheelThatOpensItselfTheMapTakesTapsAgain) {
    winUpTo(10);
    Constants::_previousScene = nullptr;
    SceneMap* map = showMap(11, 11);
    advance(1.2);
    auto* wheel = dynamic_cast<LayerDailySpinWheel*>(popup("LayerDailySpinWheel"));
    ASSERT_NE(wheel, nullptr);
    const engine::RefPtr<LayerDailySpinWheel> keep(wheel);
    ASSERT_TRUE(isOnScreen(wheel->getStopButton()));
    ASSERT_TRUE(tap(wheel->getStopButton()));
    ASSERT_TRUE(engine::testing::runUntil([wheel] { return wheel->isAtRest(); }, 30.0));
    ASSERT_TRUE(isOnScreen(wheel->getClaimButton()));
    ASSERT_TRUE(tap(wheel->getClaimButton()));
    ASSERT_TRUE(engine::testing::runUntil([wheel] { return wheel->getParent() == nullptr; }, 3.0));
    EXPECT_FALSE(map->isBusy());
    // The map's node and buttons answer again.
    LayerMapNode* node = map->getNode(11);
    ASSERT_TRUE(isOnScreen(node));
    ASSERT_TRUE(tap(node));
    EXPECT_EQ(player()->getLevelTries(11), 1);
}

TEST_F(SceneMapTest, TheWheelOpensByItselfOnlyWhileTodaysSpinIsDue) {
    winUpTo(10);
    player()->addDailySpinRewardedDate(Utilities::getCurrentFullDate());
    Constants::_previousScene = nullptr;
    SceneMap* map = showMap(11, 11);
    advance(1.2);
    EXPECT_EQ(popup("LayerDailySpinWheel"), nullptr);
    EXPECT_FALSE(map->isBusy());
    // Nor does level 11's first start open it: its intro comes instead.
    LayerMapNode* node = map->getNode(11);
    ASSERT_TRUE(isOnScreen(node));
    ASSERT_TRUE(tap(node));
    EXPECT_EQ(player()->getLevelTries(11), 1);
    EXPECT_EQ(popup("LayerDailySpinWheel"), nullptr);
    EXPECT_NE(GameIntroOutroUIUtils::getLayerIntro(), nullptr);
}

TEST_F(SceneMapTest, LevelElevensFirstStartOpensTheWheelWhenTheSpinIsDue) {
    winUpTo(10);
    const engine::RefPtr<engine::Scene> game(engine::Scene::create());
    game->setTag(2);
    Constants::_previousScene = game.get();
    SceneMap* map = showMap(11, 11);
    advance(1.0);
    ASSERT_EQ(popup("LayerDailySpinWheel"), nullptr);
    LayerMapNode* node = map->getNode(11);
    ASSERT_TRUE(isOnScreen(node));
    ASSERT_TRUE(tap(node));
    EXPECT_NE(popup("LayerDailySpinWheel"), nullptr);
    EXPECT_EQ(GameIntroOutroUIUtils::getLayerIntro(), nullptr);
}

}  // namespace
