#include <gtest/gtest.h>

#include "game/core/ScoreManager.h"
#include "game/tiles/TileBase.h"
#include "support/EngineTest.h"

namespace {

class ScoreManagerTest : public velmora_test::EngineTest {};

struct Case {
    int arg;
    int expected;
};

TEST_F(ScoreManagerTest, MatchPointsBySize) {
    const Case cases[] = {{0, 210}, {2, 210}, {3, 210}, {4, 350}, {5, 630}, {9, 630}};
    for (const Case& c : cases) {
        EXPECT_EQ(ScoreManager::getScoreForTilesDestructed(c.arg), c.expected) << "n = " << c.arg;
    }
}

TEST_F(ScoreManagerTest, CascadeFactor) {
    const Case cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {6, 5}, {10, 9}};
    for (const Case& c : cases) {
        EXPECT_EQ(ScoreManager::getMultiplicationFactor(c.arg), c.expected) << "c = " << c.arg;
    }
}

TEST_F(ScoreManagerTest, PowerupPointsByTypeAndCombo) {
    const Case cases[] = {
        {1, 120},   {2, 120},   {4, 120},  {5, 120},   {6, 120}, {8, 120}, {16, 120},
        {32, 120},  {64, 120},  {0, 0},    {-1, 0},    {3, 0},   {7, 0},   {63, 0},
        {100, 0},   {101, 280}, {102, 280}, {228, 280}, {1000, 280},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScoreManager::getPowerupScore(c.arg), c.expected) << "type = " << c.arg;
    }
}

TEST_F(ScoreManagerTest, PremiumPointsBySlot) {
    const Case cases[] = {{-1, 0}, {0, 0}, {1, 0}, {2, 120}, {3, 120}, {4, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ScoreManager::getPremPowerupScore(c.arg), c.expected) << "slot = " << c.arg;
    }
}

TEST_F(ScoreManagerTest, BlockerAndHazardPoints) {
    struct TileCase {
        int kind;
        int type;
        int expected;
    };
    const TileCase cases[] = {
        // blockers: rock piles, cage, leaf and the two-stage rock score; the
        // unbreakable blocker and the broken two-stage rock do not
        {3, 1, 120}, {3, 5, 120}, {3, 6, 120}, {3, 7, 120}, {3, 8, 0}, {3, 9, 0},
        {3, 10, 120}, {3, 0, 0}, {3, 11, 0}, {3, -1, 0},
        // hazards
        {4, 1, 180}, {4, 3, 180}, {4, 5, 180}, {4, 6, 0}, {4, 0, 0}, {4, -1, 0},
        // other kinds never score here, whatever the type number
        {1, 1, 0}, {2, 1, 0}, {5, 1, 0}, {7, 1, 0},
    };
    for (const TileCase& c : cases) {
        EXPECT_EQ(ScoreManager::getBlockersHazardsScore(c.kind, c.type), c.expected)
            << "kind " << c.kind << " type " << c.type;
    }
}

// A board tile of a given kind that answers a blocker or hazard kind, as the
// blocker and hazard tile classes do.
class KindTile : public TileBase {
public:
    KindTile(int tileKind, int blocker, int hazard) : blocker_(blocker), hazard_(hazard) {
        kind = tileKind;
    }
    int getBlockerKind() const override { return blocker_; }
    int getHazardKind() const override { return hazard_; }

private:
    int blocker_;
    int hazard_;
};

TEST_F(ScoreManagerTest, BoardTilePointsComeFromItsKinds) {
    struct TileCase {
        int kind, blocker, hazard, expected;
    };
    const TileCase cases[] = {
        {3, 1, -1, 120}, {3, 10, -1, 120}, {3, 8, -1, 0}, {3, 9, -1, 0},
        // an opened cage is a regular tile again
        {1, -1, -1, 0},
        {4, -1, 2, 180}, {4, -1, 6, 0},
        // a hazard kind on a blocker tile (or the reverse) is not read
        {3, -1, 2, 0}, {4, 1, -1, 0},
    };
    for (const TileCase& c : cases) {
        KindTile* tile = new KindTile(c.kind, c.blocker, c.hazard);
        EXPECT_EQ(ScoreManager::getBlockersHazardsScore(tile), c.expected)
            << "kind " << c.kind << " blocker " << c.blocker << " hazard " << c.hazard;
        tile->release();
    }
    EXPECT_EQ(ScoreManager::getBlockersHazardsScore(static_cast<TileBase*>(nullptr)), 0);
}

TEST_F(ScoreManagerTest, MatchTimesCascadeFactor) {
    // A five-tile match in the fourth cascade.
    EXPECT_EQ(ScoreManager::getScoreForTilesDestructed(5) * ScoreManager::getMultiplicationFactor(4),
              1890);
}

}  // namespace
