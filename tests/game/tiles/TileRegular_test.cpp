// Regular tiles on a real board: removal, power-ups and the empty-cell marker.
#include "game/tiles/TileRegular.h"

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "game/core/CoreLibrary.h"
#include "tests/game/layers/LayerGameGridFixture.h"

namespace {

using TileRegularTest = velmora_test::BoardTest;

TEST_F(TileRegularTest, RemovalScoresAndBreaksFrost) {
    std::vector<int8_t> frost(4, 0);
    frost[0] = 2;
    buildLayout(2, 2, {}, {}, frost);
    auto* tile = tileAt<TileRegular>(0);
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->frostBreaking);
    EXPECT_TRUE(tile->isLastHit());
    EXPECT_TRUE(tile->softDelete(0.f));
    run(1.5);
    EXPECT_TRUE(tile->deleteNow);
    EXPECT_EQ(scene->total, 50);
    // Level-2 frost under it drops to a cracked level-1 overlay.
    ASSERT_NE(board->frostTiles[0], nullptr);
    EXPECT_EQ(board->frostTiles[0]->frostLevel, 1);
    EXPECT_EQ(board->frostTiles[0]->overlaySprite->getTextureFile(), "bg/Images_tile/UI_Blockers_GlassCracked.png");
}

TEST_F(TileRegularTest, APowerupIsARegularTileWhoseRemovalStillAnswersTrue) {
    buildLayout(2, 2, {56, 1, 1, 1});
    auto* bomb = tileAt<TileRegular>(0);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->kind, 2);
    EXPECT_TRUE(bomb->softDelete(0.f));
    run(1.0);
    EXPECT_FALSE(bomb->deleteNow);  // power-ups leave play through their detonation
    EXPECT_EQ(scene->total, 0);
}

TEST_F(TileRegularTest, TheEmptyCellMarkerTakesTheLastTileType) {
    buildLayout(2, 1, {0, 1});
    auto* hole = tileAt<TileRegular>(0);
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->kind, 5);
    EXPECT_EQ(hole->colour, 7);
    ASSERT_NE(hole->sprite, nullptr);
    EXPECT_EQ(hole->sprite->getSpriteFrameName(), "tile08.png");
    EXPECT_TRUE(hole->flag3);
    hole->softDelete(0.f);
    run(1.0);
    EXPECT_FALSE(hole->deleteNow);  // a hole never leaves the board
}

}  // namespace
