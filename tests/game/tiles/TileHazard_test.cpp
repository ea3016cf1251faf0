// Hazards on a real board: hits and their timing, the ice spawner's turn
// flag, the cloud uncovering its square, animations, simulation hits.
#include "game/tiles/TileHazard.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/SkeletonAnimation.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "tests/game/layers/LayerGameGridFixture.h"

namespace {

// Breaks hazards in the middle of a 3 x 3 board and follows the results through the tile, the
// score and the board. softDelete settles the tile's own flags at once, while points, hidden
// pictures and uncovered cells are checked after run has moved time on. Some results live on the
// board and not on the tile: hazardHitThisTurn, the clouded and immovable flags of the cells, and
// the cloud's burst, which is found in the board's container.
class TileHazardTest : public velmora_test::BoardTest {
protected:
    // A 3 x 3 board with the hazard kind in the middle cell.
    TileHazard* hazard(int kind) {
        std::vector<int8_t> blockers(9, 0);
        // Kinds 1 to 3 become layout codes 102 to 104.
        blockers[4] = static_cast<int8_t>(101 + kind);
        buildLayout(3, 3, {}, blockers);
        TileHazard* h = tileAt<TileHazard>(4);
        EXPECT_NE(h, nullptr);
        return h;
    }

    const engine::ParticleSystem* inContainer(const std::string& file) const {
        for (engine::Node* child : board->container->getChildren()) {
            auto* p = dynamic_cast<engine::ParticleSystem*>(child);
            // Returns null once the effect has left the container, which is how the cloud test
            // sees that its burst has been cleaned up.
            if (p && p->getFileName() == file) return p;
        }
        return nullptr;
    }
};

TEST_F(TileHazardTest, EachHazardKindBreaksOnOneHitFor180Points) {
    for (int kind = 1; kind <= 3; ++kind) {
        SCOPED_TRACE("hazard " + std::to_string(kind));
        TileHazard* h = hazard(kind);
        scene->total = 0;
        EXPECT_EQ(h->hits, 1);
        EXPECT_TRUE(h->isLastHit());
        h->markedForDestruction = true;
        EXPECT_TRUE(h->softDelete(0.f));
        // The tile is out of play as soon as softDelete returns, yet busyAction stays set until
        // the break has run its course.
        EXPECT_TRUE(h->deleteNow);
        EXPECT_FALSE(h->markedForDestruction);
        EXPECT_EQ(h->hits, 0);
        EXPECT_NE(h->busyAction, nullptr);
        run(2.0);
        EXPECT_EQ(scene->total, 180);
        EXPECT_EQ(h->busyAction, nullptr);
        EXPECT_TRUE(h->softDelete(0.f));  // once broken, no more points
        run(2.0);
        EXPECT_EQ(scene->total, 180);
        board->removeFromParent();
    }
}

TEST_F(TileHazardTest, APinwheelHitWithADelayBreaksOneSecondEarlier) {
    TileHazard* pinwheel = hazard(1);
    // The break is due at 1.5 - 1.0 = 0.5 s, so the score is still 0 at 0.4 s and 180 at 0.6 s.
    pinwheel->softDelete(1.5f);
    run(0.4);
    EXPECT_EQ(scene->total, 0);
    run(0.2);
    EXPECT_EQ(scene->total, 180);
}

TEST_F(TileHazardTest, AnIceSpawnerHitMarksTheTurn) {
    TileHazard* ice = hazard(2);
    ASSERT_NE(ice->icePicture, nullptr);
    run(1.0);
    EXPECT_EQ(ice->icePicture->getOpacity(), 255);  // faded in after its creation burst
    EXPECT_FALSE(board->hazardHitThisTurn);
    ice->softDelete(0.f);
    // Checked without running time: the turn is marked by the hit itself, not by the break that
    // follows.
    EXPECT_TRUE(board->hazardHitThisTurn);
    run(0.5);
    EXPECT_FALSE(ice->icePicture->isVisible());
}

TEST_F(TileHazardTest, RemovingACoveringCloudUncoversItsSquareWithTheLargeBreak) {
    TileHazard* cloud = hazard(3);
    for (int a = 0; a < 9; ++a) {
        if (a == 4) continue;
        // The eight cells around the cloud are put by hand into the state a covering cloud leaves
        // them in. Cell 4 is skipped because it holds the cloud itself.
        board->cells[a]->clouded = true;
        board->cells[a]->immovable = true;
    }
    // Must be set before the hit, as it makes this a covering cloud whose removal has cells to
    // uncover.
    cloud->covering = true;
    cloud->softDelete(0.f);
    // Uncovering is a timed step: the cells are still clouded at 0.05 s and must be free by 0.15
    // s, before the burst is looked for at 0.45 s.
    run(0.05);
    EXPECT_TRUE(board->cells[0]->clouded);
    run(0.1);
    for (int a = 0; a < 9; ++a) {
        if (a == 4) continue;
        EXPECT_FALSE(board->cells[a]->clouded) << a;
        EXPECT_FALSE(board->cells[a]->immovable) << a;
    }
    run(0.3);
    const engine::ParticleSystem* burst =
        inContainer("particle_systems/BlockersHazardsFX/CloudBreakFX/FX_CloudSmallBreak.plist");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getTotalParticles(), 18);
    // The burst is a child of the container, so its position is that of the middle cell on the
    // board and not an offset within the tile.
    EXPECT_EQ(burst->getPosition(), board->cellPositions[4]);
    EXPECT_EQ(scene->total, 180);
    run(2.5);
    EXPECT_EQ(inContainer("particle_systems/BlockersHazardsFX/CloudBreakFX/FX_CloudSmallBreak.plist"), nullptr);
}

TEST_F(TileHazardTest, AnimationsByKindAndCovering) {
    TileHazard* cloud = hazard(3);
    ASSERT_NE(cloud->hazardAnimation, nullptr);
    EXPECT_EQ(cloud->hazardAnimation->getCurrentAnimationName(), "Small_Idle");
    cloud->showAnimation();
    EXPECT_EQ(cloud->hazardAnimation->getCurrentAnimationName(), "Small_To_Big");
    // showAnimation picks its direction from this flag: a small cloud grows, a covering one
    // shrinks.
    cloud->covering = true;
    cloud->showAnimation();
    EXPECT_EQ(cloud->hazardAnimation->getCurrentAnimationName(), "Big_To_Small");

    TileHazard* pinwheel = hazard(1);
    EXPECT_EQ(pinwheel->hazardAnimation->getCurrentAnimationName(), "Idle");
    EXPECT_FLOAT_EQ(pinwheel->hazardAnimation->getScale(), 0.864f);
    pinwheel->showAnimation();
    EXPECT_EQ(pinwheel->hazardAnimation->getCurrentAnimationName(), "Fx");
}

TEST_F(TileHazardTest, InLevelSimulationAHitOnlyAddsPoints) {
    for (int kind = 1; kind <= 3; ++kind) {
        SCOPED_TRACE("hazard " + std::to_string(kind));
        TileHazard* h = hazard(kind);
        // This cell is a witness: the removal of a covering cloud would uncover it in ordinary
        // play, so it must still be clouded at the end.
        board->cells[0]->clouded = true;
        scene->total = 0;
        CoreLibrary::simulation = true;
        h->covering = true;
        EXPECT_TRUE(h->softDelete(0.f));
        EXPECT_EQ(scene->total, 180);
        // Ordinary play is restored before time runs, so anything the simulated hit had left
        // scheduled would change the tile, the cell or the total checked below.
        CoreLibrary::simulation = false;
        run(1.0);
        EXPECT_FALSE(h->deleteNow);
        EXPECT_EQ(h->hits, 1);
        EXPECT_FALSE(board->hazardHitThisTurn);
        EXPECT_TRUE(board->cells[0]->clouded);
        EXPECT_EQ(scene->total, 180);
        board->removeFromParent();
    }
}

}  // namespace

namespace {

TEST_F(TileHazardTest, TheCountdownIsABlackSystemFontLabelOfThePeriod) {
    std::vector<int8_t> blockers(9, 0);
    // 103 is 101 + 2, the ice spawner.
    blockers[4] = 103;
    setLayout(3, 3, {}, blockers);
    // Layout and build are separate calls here so that the period is in place before the tile is
    // created; the label must then read 4.
    CoreLibrary::SwirlCount = 4;
    build();
    TileHazard* h = tileAt<TileHazard>(4);
    ASSERT_NE(h, nullptr);
    ASSERT_NE(h->countdownLabel, nullptr);
    EXPECT_EQ(h->countdownLabel->getParent(), h);
    EXPECT_EQ(h->countdownLabel->getString(), "4");
    EXPECT_EQ(h->countdownLabel->getLabelType(), engine::Label::LabelType::STRING_TEXTURE);
    EXPECT_EQ(h->countdownLabel->getSystemFontName(), Constants::DefaultFont);
    EXPECT_FLOAT_EQ(h->countdownLabel->getSystemFontSize(), 30.f);
    EXPECT_EQ(h->countdownLabel->getTextColor(), engine::Color4B(0, 0, 0, 255));
    EXPECT_FLOAT_EQ(h->countdownLabel->getGlobalZOrder(), 106.f);
}

}  // namespace
