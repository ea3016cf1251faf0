// Blockers on a real board: successive hits, their points and pictures, the
// pile hit again before its picture step, and hits in level simulation.
#include "game/tiles/TileBlock.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/core/CoreLibrary.h"
#include "game/core/ScoreManager.h"
#include "tests/game/layers/LayerGameGridFixture.h"

namespace {

// Hits the blocker in the middle of a 3 x 3 board and compares what softDelete changes at once
// with what appears only after time has passed. Each test builds its board through blocker, calls
// softDelete, moves time on with run, and then reads the tile's fields, its picture and its
// particle children. Points are read from the scene, whose total the looping tests set back to
// zero for each blocker type. CoreLibrary::simulation is static and outlives a board, so the test
// that turns it on also turns it off.
class TileBlockTest : public velmora_test::BoardTest {
protected:
    // A 3 x 3 board with the blocker type in the middle cell.
    TileBlock* blocker(int type) {
        std::vector<int8_t> blockers(9, 0);
        // Cell 4 is row 1, column 1 of the three-wide grid, so the blocker has a neighbour on all
        // four sides.
        blockers[4] = static_cast<int8_t>(type);
        buildLayout(3, 3, {}, blockers);
        TileBlock* b = tileAt<TileBlock>(4);
        EXPECT_NE(b, nullptr);
        return b;
    }

    static std::string frameShown(TileBlock* b) {
        // A missing sprite and a hidden one give the same answer, so callers can check that
        // nothing is shown without knowing which it is.
        if (!b->blockerSprite || !b->blockerSprite->isVisible()) return "";
        const std::string& frame = b->blockerSprite->getSpriteFrameName();
        // A sprite without a frame name is identified by its texture file, so both sorts of
        // picture can be compared as one string.
        return frame.empty() ? b->blockerSprite->getTextureFile() : frame;
    }

    static const engine::ParticleSystem* effect(TileBase* t, const std::string& file) {
        for (engine::Node* child : t->getChildren()) {
            // Only direct children are searched and the first match wins. With several bursts of
            // one file, the later ones are not reachable through this helper.
            auto* p = dynamic_cast<engine::ParticleSystem*>(child);
            if (p && p->getFileName() == file) return p;
        }
        return nullptr;
    }
};

TEST_F(TileBlockTest, APileLosesOneLayerPerHitAndTheLastHitRemovesIt) {
    for (int layers = 1; layers <= 5; ++layers) {
        SCOPED_TRACE(std::to_string(layers) + " layers");
        TileBlock* pile = blocker(layers);
        scene->total = 0;
        for (int hit = 1; hit <= layers; ++hit) {
            bool removed = pile->softDelete(0.f);
            run(1.5);
            // Points add up per hit: a pile of three gives 120, 240 and 360, while its kind goes
            // 2, 1 and then removed.
            EXPECT_EQ(scene->total, 120 * hit);
            if (hit < layers) {
                EXPECT_FALSE(removed) << "hit " << hit;
                EXPECT_FALSE(pile->deleteNow);
                EXPECT_EQ(pile->blockerKind, layers - hit);
                EXPECT_EQ(pile->hits, layers - hit);
                EXPECT_EQ(frameShown(pile), "blocker_level_" + std::to_string(layers - hit) + ".png");
            } else {
                EXPECT_TRUE(removed);
                EXPECT_TRUE(pile->deleteNow);
                EXPECT_EQ(frameShown(pile), "");
                EXPECT_EQ(pile->busyAction, nullptr);  // the removal has run
            }
        }
        board->removeFromParent();
    }
}

TEST_F(TileBlockTest, EachLayerOfAPileCrumblesAtItsOwnCorner) {
    TileBlock* pile = blocker(3);
    const char* burst = "particle_systems/BlockersHazardsFX/FX_RocksExplosion.plist";
    pile->softDelete(0.f);
    // The two runs bracket the start of the burst: 0.3 s falls short of it, and 0.3 + 0.2 = 0.5 s
    // is past it.
    run(0.3);
    EXPECT_EQ(effect(pile, burst), nullptr);  // not before 0.38 s
    run(0.2);
    // An ASSERT is needed here because the next line dereferences the result.
    ASSERT_NE(effect(pile, burst), nullptr);
    EXPECT_EQ(effect(pile, burst)->getPosition(), engine::Vec2(21, -21));
    EXPECT_EQ(pile->hits, 2);
    run(1.0);
    // Two layers are left, so these two hits without time between them take the pile from 2 to 1
    // and then remove it.
    pile->softDelete(0.f);
    pile->softDelete(0.f);
    run(1.5);
    EXPECT_TRUE(pile->deleteNow);
    int centre = 0;
    // Bursts of the earlier layers use the same file and may still be children, so the loop goes
    // through them all and counts by position instead of taking the first match from effect.
    for (engine::Node* child : pile->getChildren()) {
        auto* p = dynamic_cast<engine::ParticleSystem*>(child);
        if (p && p->getFileName() == burst && p->getPosition() == engine::Vec2(0, 0)) ++centre;
    }
    EXPECT_EQ(centre, 1);  // the last layer bursts at the centre
}

TEST_F(TileBlockTest, APileHitAgainBeforeItsPictureStepStillLosesALayerPerHit) {
    TileBlock* pile = blocker(3);
    // Three hits in one frame, before any picture step has run.
    EXPECT_FALSE(pile->softDelete(0.f));
    EXPECT_EQ(pile->blockerKind, 2);
    EXPECT_FALSE(pile->softDelete(0.f));
    EXPECT_EQ(pile->blockerKind, 1);
    EXPECT_FALSE(pile->deleteNow);
    // Only now do the waiting picture steps run. They must settle on the layer the pile ended
    // with, 3 - 2 = 1, and not on the one left by the first hit.
    run(1.5);
    EXPECT_EQ(frameShown(pile), "blocker_level_1.png");
    EXPECT_EQ(pile->hits, 1);
    EXPECT_FALSE(pile->deleteNow);
    EXPECT_EQ(scene->total, 240);

    TileBlock* other = blocker(2);
    EXPECT_FALSE(other->softDelete(0.f));
    EXPECT_TRUE(other->softDelete(0.f));  // reported removed only with its last layer
    EXPECT_TRUE(other->deleteNow);
    run(1.5);
    EXPECT_EQ(frameShown(other), "");  // no later picture step brings it back
    EXPECT_TRUE(other->softDelete(0.f));  // a removed pile scores no more
    // Both piles record into the same list: two hits on the first and two on the second make four
    // entries, and the hit on the removed pile adds none.
    EXPECT_EQ(scene->points.size(), 4u);
}

TEST_F(TileBlockTest, ACageOpensIntoARegularTileOfItsColour) {
    TileBlock* cage = blocker(6);
    // The colour is kept from before the hit, because opening the cage must not change it. A
    // negative value would mean there is no regular tile colour to compare.
    int colour = cage->colour;
    ASSERT_GE(colour, 0);
    EXPECT_TRUE(cage->immovable);
    EXPECT_FALSE(cage->softDelete(0.f));
    // These fields are read before any time has run, so the cage must already count as a regular
    // tile when softDelete returns, ahead of its picture.
    EXPECT_EQ(cage->kind, 1);
    EXPECT_EQ(cage->blockerKind, -1);
    EXPECT_FALSE(cage->immovable);
    EXPECT_FALSE(cage->premiumSwapLocked);
    run(1.0);
    EXPECT_EQ(frameShown(cage), "");
    EXPECT_EQ(cage->colour, colour);
    EXPECT_TRUE(cage->sprite->isVisible());
    EXPECT_EQ(scene->total, 120);
    // The next hit is the regular removal, with the regular points.
    EXPECT_TRUE(cage->softDelete(0.f));
    run(1.5);
    EXPECT_TRUE(cage->deleteNow);
    // 120 for opening the cage plus 50 for the regular removal.
    EXPECT_EQ(scene->total, 170);
}

TEST_F(TileBlockTest, OneHitBlockersAndTheUnbreakableOne) {
    struct Case {
        int type;
        bool removed;
        int points;
    };
    const Case cases[] = {{7, true, 120}, {9, true, 0}, {8, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        TileBlock* b = blocker(c.type);
        scene->total = 0;
        // The mark is set by hand so that the check below proves softDelete clears it, even for
        // type 8, which stays on the board.
        b->markedForDestruction = true;
        EXPECT_EQ(b->softDelete(0.f), c.removed);
        EXPECT_FALSE(b->markedForDestruction);
        run(1.5);
        EXPECT_EQ(b->deleteNow, c.removed);
        EXPECT_EQ(scene->total, c.points);
        EXPECT_EQ(frameShown(b).empty(), c.removed);
        board->removeFromParent();
    }
}

TEST_F(TileBlockTest, TheTwoStageRockCracksThenBreaksWithoutPoints) {
    TileBlock* rock = blocker(10);
    EXPECT_FALSE(rock->softDelete(0.f));
    run(1.0);
    EXPECT_EQ(rock->blockerKind, 9);
    EXPECT_EQ(frameShown(rock), "bg/Images_tile/UI_Blockers_RockCracked.png");
    EXPECT_TRUE(rock->softDelete(0.f));
    run(1.0);
    EXPECT_TRUE(rock->deleteNow);
    EXPECT_EQ(scene->total, 0);
    // A total of 0 could also come from entries worth nothing; the empty list shows that neither
    // hit recorded any.
    EXPECT_TRUE(scene->points.empty());
}

TEST_F(TileBlockTest, InLevelSimulationAHitOnlyAddsPoints) {
    struct Case {
        int type;
        int points;
    };
    // Results differ from ordinary play: type 10 scores 120 per hit here but nothing when really
    // broken, and type 8 reports true although a real hit on it returns false.
    const Case cases[] = {{3, 120}, {6, 120}, {7, 120}, {8, 0}, {10, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        TileBlock* b = blocker(c.type);
        int kind = b->blockerKind, hits = b->hits;
        scene->total = 0;
        CoreLibrary::simulation = true;
        EXPECT_TRUE(b->softDelete(0.f));
        EXPECT_TRUE(b->softDelete(0.f));
        EXPECT_EQ(scene->total, 2 * c.points);  // at once
        // Switched off before time runs, so a step wrongly scheduled by the hits would act as in
        // ordinary play and show up in the checks below.
        CoreLibrary::simulation = false;
        run(1.0);
        EXPECT_EQ(b->blockerKind, kind);
        EXPECT_EQ(b->hits, hits);
        EXPECT_EQ(b->kind, 3);
        EXPECT_FALSE(b->deleteNow);
        EXPECT_EQ(scene->total, 2 * c.points);
        board->removeFromParent();
    }
}

TEST_F(TileBlockTest, LastHitAnswersByKind) {
    // A pile answers true only with one layer left. The cage answers false because its hit leaves
    // a regular tile, and type 10 answers true although its first real hit only cracks it to 9.
    const std::pair<int, bool> cases[] = {{1, true}, {2, false}, {5, false}, {6, false},
                                          {7, true}, {8, false}, {9, true},  {10, true}};
    for (auto [type, last] : cases) {
        EXPECT_EQ(blocker(type)->isLastHit(), last) << "type " << type;
        board->removeFromParent();
    }
}

TEST_F(TileBlockTest, PointsByBlockerAndHazardKind) {
    TileBlock* pile = blocker(4);
    EXPECT_EQ(ScoreManager::getBlockersHazardsScore(pile), 120);
    // Changing the field on the built tile shows that the score follows the current blockerKind,
    // not the type the tile was created with.
    pile->blockerKind = 8;
    EXPECT_EQ(ScoreManager::getBlockersHazardsScore(pile), 0);
    EXPECT_EQ(ScoreManager::getBlockersHazardsScore(board->GetTileFromGridAddress(0)), 0);  // a colour tile
    EXPECT_EQ(ScoreManager::getBlockersHazardsScore(nullptr), 0);
}

}  // namespace

namespace {

// Which hits hold the board, and when each shows its first effect: at the
// hit's delay, 0.38 s later for the slow crumbles.
TEST_F(TileBlockTest, EachKindsHitShowsItsEffectOnTimeAndHoldsTheBoardOnlyWhenItRemoves) {
    using PT = engine::ParticleSystem::PositionType;
    struct Case {
        int type;
        bool busy;
        float lead;  // after the delay
        const char* file;
        engine::Vec2 at;
        PT position;
        int z;
    };
    const std::string fx = "particle_systems/BlockersHazardsFX/";
    // The corner depends on the layer lost: 2 and 4 burst at opposite corners, and the last layer
    // at the centre. Type 5 starts right at the delay, unlike the lower piles.
    const Case cases[] = {
        {1, true, 0.38f, "FX_RocksExplosion.plist", {0, 0}, PT::FREE, 121},
        {2, false, 0.38f, "FX_RocksExplosion.plist", {-21, -21}, PT::FREE, 121},
        {4, false, 0.38f, "FX_RocksExplosion.plist", {21, 21}, PT::FREE, 121},
        {5, false, 0.f, "FX_RocksExplosion.plist", {-21, 21}, PT::FREE, 121},
        {6, false, 0.f, "FX_TwigsExplosion.plist", {0, 0}, PT::FREE, 121},
        {7, true, 0.f, "FX_LeavesFlyingOff.plist", {0, 0}, PT::GROUPED, 120},
        {9, true, 0.f, "RockBlockerFX/FX_RockBlockerBreaking.plist", {-21, -21}, PT::FREE, 121},
    };
    const float delay = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        TileBlock* b = blocker(c.type);
        b->softDelete(delay);
        // Read before time runs: a removing hit holds the board from the moment it is made, not
        // from the end of its delay.
        EXPECT_EQ(b->busyAction != nullptr, c.busy);
        // For type 2 the effect is due at 0.5 + 0.38 = 0.88 s, so it is looked for at 0.83 s and
        // again at 0.93 s. For type 7 the two looks are at 0.45 s and 0.55 s.
        run(delay + c.lead - 0.05);
        EXPECT_EQ(effect(b, fx + c.file), nullptr) << "not before its time";
        run(0.1);
        const engine::ParticleSystem* p = effect(b, fx + c.file);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getPosition(), c.at);
        EXPECT_EQ(p->getPositionType(), c.position);
        EXPECT_FLOAT_EQ(p->getGlobalZOrder(), static_cast<float>(c.z));
        run(1.5);
        EXPECT_EQ(b->busyAction, nullptr);
        board->removeFromParent();
    }
    // The whole rock cracks without an effect and without holding the board.
    TileBlock* rock = blocker(10);
    rock->softDelete(delay);
    EXPECT_EQ(rock->busyAction, nullptr);
    run(1.0);
    for (engine::Node* child : rock->getChildren()) EXPECT_EQ(dynamic_cast<engine::ParticleSystem*>(child), nullptr);
}

}  // namespace
