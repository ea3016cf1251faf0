/*
 * Opens the neighbour list from the map and compares its text lines in order. The neighbours live
 * in NeighborManager's shared list, so the fixture empties it before and after each test, and a
 * test adds its own before opening the scene.
 */
#include <gtest/gtest.h>

#include "../scenes/SceneMapFixture.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "game/core/NeighborManager.h"
#include "game/social/SceneNeighbors.h"
#include "support/Finger.h"

namespace {

class SceneNeighborsTest : public velmora_test::SceneMapTest {
protected:
    void SetUp() override {
        SceneMapTest::SetUp();
        NeighborManager::InitList()->resetNeighborData();
    }
    void TearDown() override {
        NeighborManager::InitList()->resetNeighborData();
        SceneMapTest::TearDown();
    }
    // The texts of the scene's lines, top to bottom.
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        // The cast is unchecked, so the name "line" must be given to labels only.
        for (engine::Node* n : engine::testing::findAll([](engine::Node* x) { return x->getName() == "line"; }))
            out.push_back(static_cast<engine::Label*>(n)->getString());
        return out;
    }
    void openFromTheMap() {
        SceneMap* map = showMap(3, 3);
        advance(0.2);
        auto* button = engine::ui::Button::create();
        // The map picks the action by the button's tag, so a button made here with tag 5 does the
        // work of the one on the map.
        button->setActionTag(5);
        map->buttonPressed(button, engine::ui::Widget::TouchEventType::ENDED);
        advance(1.0);
    }
};

TEST_F(SceneNeighborsTest, NoNeighboursShowsOnlyTheLonelyText) {
    openFromTheMap();
    ASSERT_NE(dynamic_cast<SceneNeighbors*>(running()), nullptr);
    const std::vector<std::string> expected = {"Velmora", "Neighbors List",
                                               "So sad! You are all alone here!\nTry to get some friends.."};
    EXPECT_EQ(lines(), expected);
}

TEST_F(SceneNeighborsTest, TwoNeighboursAreNumberedHighestLevelFirst) {
    // The lower level is added first, so the expected order can only come from sorting.
    NeighborManager::InitList()->addNeighbor(Neighbor("low", 1, 0));
    NeighborManager::InitList()->addNeighbor(Neighbor("high", 9, 0));
    openFromTheMap();
    const std::vector<std::string> expected = {"Velmora", "Neighbors List", "1. high - Level: 9", "2. low - Level: 1"};
    EXPECT_EQ(lines(), expected);
}

TEST_F(SceneNeighborsTest, TappingExitGoesBackToANewMap) {
    openFromTheMap();
    auto* exit = dynamic_cast<engine::ui::Button*>(engine::testing::findByName("exit"));
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(velmora_test::isOnScreen(exit));
    ASSERT_TRUE(velmora_test::tap(exit));
    // Gives the scene change time to finish before the running scene is read.
    advance(1.0);
    EXPECT_NE(dynamic_cast<SceneMap*>(running()), nullptr);
}

}  // namespace
