// Items on a real board: their kinds and pictures, and collection.
#include "game/tiles/TileItem.h"

#include <gtest/gtest.h>

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"
#include "game/core/CoreLibrary.h"
#include "tests/game/layers/LayerGameGridFixture.h"

namespace {

using TileItemTest = velmora_test::BoardTest;

TEST_F(TileItemTest, EachLayoutItemCodeGivesItsKindAndPicture) {
    const char* frames[6] = {"Blue.png", "Red.png", "Orange.png", "Green.png", "Yellow.png", "Purple.png"};
    buildLayout(3, 2, {203, 204, 205, 206, 207, 208});
    for (int k = 1; k <= 6; ++k) {
        auto* item = tileAt<TileItem>(k - 1);
        ASSERT_NE(item, nullptr) << k;
        EXPECT_EQ(item->kind, 7);
        EXPECT_EQ(item->itemKind, k);
        EXPECT_EQ(item->colour, -1);
        EXPECT_EQ(item->itemNode->getSpriteFrameName(), frames[k - 1]);
        EXPECT_FALSE(item->isLastHit());
        EXPECT_FALSE(item->immovable);
    }
    EXPECT_EQ(board->getItemizedCount(), (std::vector<int>{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(board->getCurrentItemCount(), 6);
}

TEST_F(TileItemTest, ACollectedItemLeavesPlayAtOnceAndHidesItsPicture) {
    buildLayout(2, 2, {205, 1, 1, 1});
    auto* item = tileAt<TileItem>(0);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->softDelete(3.f));
    EXPECT_TRUE(item->deleteNow);
    EXPECT_EQ(item->busyAction, nullptr);
    step();
    step();
    EXPECT_FALSE(item->itemNode->isVisible());
    // Hit again (the post-removal step of a tile that is not a last hit):
    // still out of play, nothing more happens.
    EXPECT_TRUE(item->softDelete(0.f));
    EXPECT_FALSE(item->isVisible());
    // A removed item hit again by an explosion that marked it busy does not
    // keep the board waiting, as with every removed tile.
    item->busyAction = item->runAction(engine::DelayTime::create(10.f));
    EXPECT_TRUE(item->softDelete(0.f));
    EXPECT_EQ(item->busyAction, nullptr);
}

TEST_F(TileItemTest, SimulationLeavesItemCollectionAsInPlay) {
    buildLayout(2, 2, {206, 1, 1, 1});
    CoreLibrary::simulation = true;
    auto* item = tileAt<TileItem>(0);
    EXPECT_TRUE(item->softDelete(0.f));
    EXPECT_TRUE(item->deleteNow);
    EXPECT_EQ(scene->total, 0);
}

}  // namespace
