/*
 * Tests how an objective picks random tiles by priority, using a score objective over a fake
 * scene. Each test fills the scene's inventory lists by hand; the pick goes through the lists in a
 * fixed order of priority, takes tiles at random within a list and returns no tile twice.
 */
#include "game/objectives/Objective.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/objectives/ObjectiveScore.h"
#include "game/tiles/TileBase.h"
#include "support/EngineTest.h"
#include "tests/game/objectives/FakeObjectiveScene.h"

namespace {

class ObjectiveTest : public velmora_test::EngineTest {
protected:
    // The `tiles` vector owns what is made here. The inventory lists and the picks hold plain
    // pointers, so tiles have to stay in it until the test ends.
    TileBase* tile() {
        TileBase* t = TileBase::create();
        t->releaseCreationReference();
        tiles.emplace_back(t);
        return t;
    }
    velmora_test::FakeObjectiveScene scene;
    std::vector<engine::RefPtr<TileBase>> tiles;
};

TEST_F(ObjectiveTest, RandomTilesByPriorityWithoutRepeats) {
    TileBase* underItemA = tile();
    TileBase* underItemB = tile();
    TileBase* frosted = tile();
    TileBase* plain = tile();
    scene.inventory[9] = {underItemA, underItemB};
    scene.inventory[4] = {frosted};
    scene.inventory[0] = {plain, frosted, underItemA};  // tiles sit in several lists
    scene.inventory[1] = {tile()};                       // power-ups and holes never count
    scene.inventory[5] = {tile()};
    ObjectiveScore objective(&scene);

    auto picked = objective.getPrioritizedRandomTiles(3);
    ASSERT_EQ(picked.size(), 3u);
    // The order within list 9 is random, so the first two picks are compared as a set. Only then
    // comes list 4 with the frosted tile.
    EXPECT_EQ(std::set<TileBase*>(picked.begin(), picked.begin() + 2),
              (std::set<TileBase*>{underItemA, underItemB}));
    EXPECT_EQ(picked[2], frosted);

    // Asking for more than the usable census holds gives each tile once.
    picked = objective.getPrioritizedRandomTiles(10);
    // Four different tiles are usable: two from list 9, one from list 4 and the plain one. Repeats
    // in list 0 and the tiles of lists 1 and 5 add nothing.
    EXPECT_EQ(picked.size(), 4u);
    EXPECT_EQ(std::set<TileBase*>(picked.begin(), picked.end()).size(), 4u);
    EXPECT_EQ(picked.back(), plain);
}

TEST_F(ObjectiveTest, ButterfliesComeFirstAndPicksSpreadOverTheList) {
    std::vector<TileBase*> butterflies{tile(), tile(), tile()};
    scene.inventory[6] = butterflies;
    scene.inventory[2] = {tile()};
    ObjectiveScore objective(&scene);
    std::set<TileBase*> firsts;
    // If the three are equally likely, 40 draws miss one of them about 3 times in ten million.
    for (int i = 0; i < 40; ++i) {
        auto picked = objective.getPrioritizedRandomTiles(1);
        ASSERT_EQ(picked.size(), 1u);
        EXPECT_NE(std::find(butterflies.begin(), butterflies.end(), picked[0]), butterflies.end());
        firsts.insert(picked[0]);
    }
    EXPECT_EQ(firsts.size(), 3u);
}

}  // namespace
