/*
 * Checks how a tile is removed, falls, swaps, turns into a power-up and leaves the board, by
 * running it in a real scene against FakeTileBoard. Each test sets the tile's public fields,
 * starts one operation, moves the clock with advance and then looks at the tile, its effects and
 * the calls the board recorded. Since frames are 1/60 s, timing is checked by one look shortly
 * before a step is due and one shortly after it. Times within a test add up, so changing one
 * advance shifts every later check in that test. With CoreLibrary::simulation on, the same
 * operations are expected to finish inside the call.
 */
#include "game/tiles/TileBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/SkeletonAnimation.h"
#include "engine/testing/Testing.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "support/EngineTest.h"
#include "tests/game/tiles/FakeTileBoard.h"

namespace {

using velmora_test::FakeTileBoard;

// Runs a scene holding a 5 by 5 board, so cell numbers go from 0 to 24 and the cell below another
// is 5 higher.
class TileBaseTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The flag is static and outlives a test, so it is reset here and again in TearDown;
        // otherwise a test that turns it on would change the timing of the next one.
        CoreLibrary::simulation = false;
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        board = FakeTileBoard::create(5, 5);
        scene->addChild(board);
        frame();  // the scene becomes the running one
    }
    void TearDown() override {
        CoreLibrary::simulation = false;
        EngineTest::TearDown();
    }

    // A regular tile with a picture, like the board's AddColorToTile gives.
    TileBase* regular(int cell, int colour = 1) {
        TileBase* t = board->addTile(cell, 1, colour);
        t->sprite = engine::Sprite::create();
        t->addChild(t->sprite);
        return t;
    }

    // The particle effect of that file among a node's children, or null.
    static engine::ParticleSystem* effect(engine::Node* parent, const std::string& file) {
        // Looks at direct children and returns the first match. Effects added to the board's
        // container and effects added to a tile therefore need different parents, and an older
        // effect of the same file hides a newer one.
        for (engine::Node* n : parent->getChildren()) {
            auto* p = dynamic_cast<engine::ParticleSystem*>(n);
            if (p && p->getFileName() == file) return p;
        }
        return nullptr;
    }

    // A plain tile and a power-up's animation at the board's normal drawing
    // level: what an effect is seen against. Made after the effect, so that
    // only a higher level, not the scene order, draws the effect over them.
    TileBase* settledTile(int cell) {
        TileBase* t = regular(cell);
        t->setNormalGlobalZOrder();
        return t;
    }
    engine::Node* settledPowerupAnimation(int cell) {
        TileBase* t = regular(cell);
        // The kind and the effect node have to be in place before setNormalGlobalZOrder, which
        // picks the level from the tile's state.
        t->kind = 2;
        t->effectNode = engine::Node::create();
        t->addChild(t->effectNode);
        t->setNormalGlobalZOrder();
        return t->effectNode;
    }

    // Whether `top` is drawn after, so over, each of `below` in the running scene.
    bool drawsOver(engine::Node* top, std::initializer_list<engine::Node*> below) const {
        const std::vector<engine::Node*> order = engine::testing::drawOrder(scene);
        auto at = [&](engine::Node* n) { return std::find(order.begin(), order.end(), n); };
        // A node that is not drawn makes the answer false, so a check cannot pass because
        // something is missing from the scene.
        if (at(top) == order.end()) return false;
        for (engine::Node* n : below)
            if (at(n) == order.end() || at(n) > at(top)) return false;
        return true;
    }

    engine::Scene* scene = nullptr;
    FakeTileBoard* board = nullptr;
};

const std::string kSparkle = "particle_systems/BasicMatchFX/FX_BasicMatchSparkle0.plist";
const std::string kPuff = "particle_systems/BasicMatchFX/FX_Puffcloud.plist";
const std::string kPuffSparkle = "particle_systems/BasicMatchFX/FX_BasicMatchPuffSparkle.plist";

// ------------------------------------------------------------ soft deletion

TEST_F(TileBaseTest, SoftDeletionPointsByHowTheTileWasDestroyed) {
    struct Case {
        const char* what;
        int pending;
        bool marked;
        std::vector<int> points;
    };
    // A tile with neither pending points nor a match mark earns 50. A marked tile with nothing
    // pending earns none, because the middle tile of the match carries the points for the whole
    // group.
    const Case cases[] = {
        {"destroyed by a power-up", 0, false, {50}},
        {"middle tile of a three-match", 210, true, {210}},
        {"other tile of a match", 0, true, {}},
    };
    // Each case takes a fresh cell, since removed tiles stay in the container, hidden.
    int cell = 0;
    for (const Case& c : cases) {
        board->popups.clear();
        board->scores.clear();
        TileBase* t = regular(cell++);
        t->pendingScore = c.pending;
        t->markedForDestruction = c.marked;
        EXPECT_TRUE(t->softDelete(0.5f));
        EXPECT_NE(t->busyAction, nullptr);
        // Points come 0.1 s after the delay.
        advance(0.58);
        EXPECT_TRUE(board->scores.empty()) << c.what;
        advance(0.05);
        EXPECT_EQ(board->scores, c.points) << c.what;
        EXPECT_EQ(board->popups, c.points) << c.what;
        EXPECT_TRUE(t->isVisible());
        // Removal 0.3 s later: hidden, out of play, objective told once.
        advance(0.35);
        EXPECT_FALSE(t->isVisible()) << c.what;
        EXPECT_TRUE(t->deleteNow);
        EXPECT_EQ(t->busyAction, nullptr);
        EXPECT_EQ(t->getParent(), board->container) << "stays in the scene graph, hidden";
        ASSERT_FALSE(board->objectiveUpdates.empty());
        // The list is not cleared between cases, so the newest entry belongs to this tile and the
        // total afterwards is 3, one per case.
        EXPECT_EQ(board->objectiveUpdates.back(), std::vector<TileBase*>{t});
    }
    EXPECT_EQ(board->objectiveUpdates.size(), 3u);
}

TEST_F(TileBaseTest, TileSoftDeletedTwiceScoresOnce) {
    TileBase* t = regular(0);
    t->pendingScore = 210;
    t->softDelete(0.f);
    t->softDelete(0.2f);  // a second hit before the removal step
    // Long enough for both sequences: the first removes the tile at 0.4 s, and one started by the
    // second call would do so at 0.6 s.
    advance(1.5);
    EXPECT_EQ(board->scores, std::vector<int>{210});
    EXPECT_EQ(board->popups, std::vector<int>{210});
    EXPECT_TRUE(t->scoreGiven);

    // Once removed, a further soft deletion only hides it again.
    t->setVisible(true);
    EXPECT_TRUE(t->softDelete(0.f));
    EXPECT_FALSE(t->isVisible());
    advance(1.0);
    EXPECT_EQ(board->scores.size(), 1u);
}

TEST_F(TileBaseTest, TileSoftDeletedTwiceIsCountedAndBreaksFrostOnce) {
    board->AddFrosting(3, 2);
    // AddFrosting records the setup call too; clearing leaves just what the tile's removal adds.
    board->frostAdded.clear();
    TileBase* t = regular(3);
    t->frostBreaking = true;
    t->softDelete(0.f);
    t->softDelete(0.2f);
    // Removal is due 0.4 s after the first call and 0.6 s after the second one's longer delay, so
    // 0.45 s lies between the two.
    advance(0.45);  // the first removal step has run
    EXPECT_TRUE(t->deleteNow);
    EXPECT_EQ(board->objectiveUpdates.size(), 1u);
    advance(1.0);  // and the second
    EXPECT_EQ(board->objectiveUpdates.size(), 1u) << "the objective counts the tile once";
    EXPECT_EQ(board->frostAdded.size(), 1u);
    // Breaking two layers would take level 2 to 0 and erase the entry, so a frost tile still
    // present at level 1 shows that the second removal step left the frost alone.
    ASSERT_NE(board->getFrostTile(3), nullptr);
    EXPECT_EQ(board->getFrostTile(3)->frostLevel, 1) << "one frost layer per removed tile";
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(t->busyAction, nullptr);
}

// With a delay of 0.3 s the steps fall at 0.3 s (neighbours), 0.4 s (sparkle and points) and 0.7 s
// (puffs and removal). The running total of the advances is 0.28, 0.32, 0.38, 0.42, 0.68, 0.72 and
// 0.74 s.
TEST_F(TileBaseTest, SoftDeletionStepsAndEffectsOnTime) {
    // Counts hits and returns false, so it stays on the board and can be looked at after the hit.
    struct Blocker : TileBase {
        int hits = 0;
        int getBlockerKind() const override { return 1; }
        bool softDelete(float) override { return ++hits, false; }
    };
    auto* blocker = new Blocker();
    blocker->autorelease();
    blocker->initTile(board);
    blocker->kind = 3;
    blocker->SetGridAddress(1);
    board->container->addChild(blocker);
    // Neighbours are looked up in cells, not in the container, so the blocker must be entered
    // there as well. Cell 1 is directly above cell 6.
    board->cells[1] = blocker;

    TileBase* t = regular(6, 1);
    t->markedForDestruction = true;
    t->pendingScore = 120;
    engine::Node* c = board->container;
    t->softDelete(0.3f);
    // Neighbour hit after the delay.
    advance(0.28);
    EXPECT_EQ(blocker->hits, 0);
    advance(0.04);
    EXPECT_EQ(blocker->hits, 1);
    // Sparkle and points 0.1 s later.
    advance(0.06);
    EXPECT_EQ(effect(c, kSparkle), nullptr);
    EXPECT_TRUE(board->scores.empty());
    advance(0.04);
    engine::ParticleSystem* sparkle = effect(c, kSparkle);
    ASSERT_NE(sparkle, nullptr);
    // The comparison tiles sit on the bottom row, away from tile 6 and its neighbours, so they
    // play no part in the removal being timed.
    EXPECT_TRUE(drawsOver(sparkle, {settledTile(20)->sprite, settledPowerupAnimation(21), t->sprite}))
        << "the sparkle shows over the board";
    EXPECT_FLOAT_EQ(sparkle->getLife(), 0.3f);
    EXPECT_EQ(sparkle->getPositionType(), engine::ParticleSystem::PositionType::FREE);
    EXPECT_EQ(sparkle->getPosition(), board->getCellPosition(6));
    EXPECT_EQ(board->scores, std::vector<int>{120});
    // The picture shrinks for 0.3 s, then the puffs and the removal.
    advance(0.26);
    EXPECT_GT(t->sprite->getScale(), 0.f);
    EXPECT_EQ(effect(c, kPuff), nullptr);
    EXPECT_TRUE(t->isVisible());
    EXPECT_NE(t->busyAction, nullptr);
    advance(0.04);
    EXPECT_FLOAT_EQ(t->sprite->getScale(), 0.f);
    advance(0.02);  // the zero wait between the two puffs takes a frame
    engine::ParticleSystem* puff = effect(c, kPuff);
    engine::ParticleSystem* puffSparkle = effect(c, kPuffSparkle);
    ASSERT_NE(puff, nullptr);
    ASSERT_NE(puffSparkle, nullptr);
    // A new pair is made here because the earlier one is older than the puffs; reusing it would
    // let scene order alone put the puffs on top.
    engine::Node* tile = settledTile(22)->sprite;
    engine::Node* powerup = settledPowerupAnimation(23);
    EXPECT_TRUE(drawsOver(puff, {tile, powerup})) << "the puff shows over the board";
    EXPECT_FLOAT_EQ(puff->getLife(), 1.0f);
    EXPECT_EQ(puff->getStartColor(), Constants::red) << "puffs take the tile's colour";
    EXPECT_TRUE(drawsOver(puffSparkle, {tile, powerup}));
    EXPECT_FLOAT_EQ(puffSparkle->getLife(), 0.5f);
    EXPECT_EQ(puffSparkle->getStartColor(), Constants::red);
    EXPECT_EQ(puffSparkle->getEndColor(), engine::Color4F(1.f, 1.f, 1.f, 0.f));
    // It appeared at about 0.4 s, so by 0.74 s its 0.3 s are over.
    EXPECT_EQ(effect(c, kSparkle), nullptr) << "the sparkle lasts 0.3 s";
    EXPECT_FALSE(t->isVisible());
    EXPECT_TRUE(t->deleteNow);
    EXPECT_EQ(t->busyAction, nullptr);
    EXPECT_EQ(board->objectiveUpdates.size(), 1u);
    // The puff sparkle goes after 0.8 s, the puff after 1 s.
    advance(0.75);
    EXPECT_NE(effect(c, kPuffSparkle), nullptr);
    advance(0.05);
    EXPECT_EQ(effect(c, kPuffSparkle), nullptr);
    EXPECT_NE(effect(c, kPuff), nullptr);
    advance(0.2);
    EXPECT_EQ(effect(c, kPuff), nullptr);
}

// Both tiles have colour 3, so the merging flag is what makes one puff white and the other green.
TEST_F(TileBaseTest, TileMergingIntoAPowerupKeepsItsPuffWhite) {
    TileBase* merging = regular(0, 3);
    merging->mergingIntoPowerup = true;
    TileBase* plain = regular(4, 3);
    merging->softDelete(0.f);
    advance(0.45);
    engine::ParticleSystem* white = effect(board->container, kPuff);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->getStartColor(), engine::Color4F::WHITE);
    EXPECT_EQ(merging->tint, engine::Color4F::WHITE);
    plain->softDelete(0.f);
    advance(0.45);
    // The first puff lives until about 1.4 s and effect() would still find it at 0.9 s, so the
    // second tile is judged by its tint and not by its puff.
    EXPECT_EQ(plain->tint, Constants::green);
}

// Kind 3 makes TileBase::softDelete return false and start nothing; the full second shows that no
// delayed step was queued either.
TEST_F(TileBaseTest, OtherKindsAreNotRemovedByTheRegularSoftDeletion) {
    TileBase* t = board->addTile(0, 3, -1);
    EXPECT_FALSE(t->softDelete(0.f));
    advance(1.0);
    EXPECT_FALSE(t->deleteNow);
    EXPECT_TRUE(board->scores.empty());
}

// Nothing is advanced here: the 0.3 s delay is skipped and the removal is complete when softDelete
// returns. The 50 points an unmarked tile earns in normal play are not given, so 350 is the single
// score, while the objective still hears of both tiles.
TEST_F(TileBaseTest, SimulationRemovesAtOnceAndOnlyAddsPendingPoints) {
    CoreLibrary::simulation = true;
    TileBase* withPoints = regular(0);
    withPoints->pendingScore = 350;
    TileBase* plain = regular(1);
    EXPECT_TRUE(withPoints->softDelete(0.3f));
    EXPECT_TRUE(plain->softDelete(0.3f));
    EXPECT_TRUE(withPoints->deleteNow);
    EXPECT_TRUE(withPoints->getChildren().empty());
    EXPECT_EQ(board->scores, std::vector<int>{350});
    EXPECT_TRUE(board->popups.empty());
    EXPECT_EQ(board->objectiveUpdates.size(), 2u);
}

// Tile 6 has neighbours 1 above, 5 to the left, 7 to the right and 11 below. Cell 11 is empty, so
// the removal also meets a null neighbour. Kind 6 on the left is the cage, and the blocker on the
// right is kept from the hit by its cloud although kind 1 is normally hit.
TEST_F(TileBaseTest, MatchHitsNeighbouringBlockersButNotCages) {
    // The kind is a field here, so one type can stand for a cage and for blockers that can be hit.
    struct Blocker : TileBase {
        int blockerKind = 1;
        int hits = 0;
        int getBlockerKind() const override { return blockerKind; }
        bool softDelete(float) override {
            ++hits;
            return false;
        }
    };
    auto place = [&](int cell, int blockerKind) {
        auto* b = new Blocker();
        b->autorelease();
        b->initTile(board);
        b->kind = 3;
        b->blockerKind = blockerKind;
        b->SetGridAddress(cell);
        board->container->addChild(b);
        board->cells[cell] = b;
        return b;
    };
    TileBase* t = regular(6);
    Blocker* above = place(1, 2);
    Blocker* cage = place(5, 6);
    Blocker* clouded = place(7, 1);
    clouded->clouded = true;
    // Marks the removal as part of a match, which is the case under test.
    t->markedForDestruction = true;
    t->softDelete(0.f);
    advance(0.05);
    EXPECT_EQ(above->hits, 1);
    EXPECT_EQ(cage->hits, 0);
    EXPECT_EQ(clouded->hits, 0);
}

// ------------------------------------------------------------ frost

TEST_F(TileBaseTest, RemovalLowersTheFrostOfItsCell) {
    board->AddFrosting(2, 2);
    // Kept because the map entry is about to be replaced, and the test still has to look at the
    // old overlay.
    TileBase* plainFrost = board->frost[2];
    board->frostAdded.clear();

    TileBase* first = regular(2);
    first->frostBreaking = true;
    first->softDelete(0.f);
    // Removal is due at 0.4 s, so a full second is past it.
    advance(1.0);
    // Level 2 -> a new level-1 overlay takes its place; the old one lost its picture.
    EXPECT_EQ(plainFrost->frostLevel, 1);
    EXPECT_TRUE(plainFrost->getChildren().empty());
    ASSERT_EQ(board->frostAdded.size(), 1u);
    EXPECT_EQ(board->frostAdded[0], std::make_pair(2, 1));
    TileBase* cracked = board->frost[2];
    EXPECT_NE(cracked, plainFrost);
    bool glass = false;
    for (engine::Node* n : board->container->getChildren()) {
        auto* p = dynamic_cast<engine::ParticleSystem*>(n);
        if (p && p->getFileName() == "particle_systems/GlassBreakFX/FX_TransparentGlassBreak.plist") glass = true;
    }
    EXPECT_TRUE(glass);

    // A second tile on the same cell breaks the last layer. Going from level 1 to 0 adds no
    // overlay and erases the map entry, which is why frostAdded stays at one.
    TileBase* second = regular(2);
    second->frostBreaking = true;
    second->softDelete(0.f);
    advance(1.0);
    EXPECT_EQ(cracked->frostLevel, 0);
    EXPECT_EQ(board->getFrostTile(2), nullptr);
    EXPECT_EQ(board->frostAdded.size(), 1u);
}

// ------------------------------------------------------------ falls

TEST_F(TileBaseTest, StraightFallTimingFromDistanceAndOrder) {
    struct Case {
        bool hidden;
        double delay;
        double duration;
    };
    // Three rows down: 300 points x 0.000525 s; order 2 x 0.0475875 s.
    const Case cases[] = {{false, 2 * 0.0475875, 0.1575}, {true, 2 * 0.0475875 * 1.05, 0.1575 * 0.8}};
    int column = 0;
    for (const Case& c : cases) {
        board->reports.clear();
        TileBase* t = regular(column);
        t->setVisible(!c.hidden);
        // Column c falls from cell c to c + 15, three rows lower, so each case has its own column.
        t->fallFrom = column;
        t->fallTo = column + 15;
        t->StartTheFall(2);
        EXPECT_TRUE(t->falling);
        EXPECT_NEAR(t->fallDuration, c.duration, 1e-5);
        // Frames are 1/60 s; "just before" and "just after" are three frames off.
        double end = c.delay + c.duration;
        // The four looks are at 0.05 s before and after the end of the delay, then 0.05 s before
        // and after the landing.
        advance(c.delay - 0.05);
        EXPECT_EQ(t->isVisible(), !c.hidden) << "shown only when the delay is over";
        advance(0.1);
        EXPECT_TRUE(t->isVisible());
        advance(end - c.delay - 0.1);
        EXPECT_TRUE(board->reports.empty());
        advance(0.1);
        ASSERT_EQ(board->reports.size(), 1u) << (c.hidden ? "hidden" : "shown");
        EXPECT_EQ(board->reports[0].cell, column + 15);
        EXPECT_TRUE(board->reports[0].flag);
        EXPECT_FALSE(t->falling);
        // The landing cell becomes the start of the next fall.
        EXPECT_EQ(t->fallFrom, column + 15);
        ++column;
    }
}

TEST_F(TileBaseTest, FallRequestedWhileFallingKeepsTheRunningFall) {
    TileBase* t = regular(0);
    t->fallFrom = 0;
    t->fallTo = 20;  // four rows: 0.21 s
    t->StartTheFall(0);
    advance(0.1);
    // Were this to restart the fall, the tile would wait 3 x 0.0475875 s and then need another
    // 0.21 s, landing at about 0.45 s. Nothing at 0.18 s and a report at 0.26 s show that the
    // first fall ran on.
    t->StartTheFall(3);
    advance(0.08);
    EXPECT_TRUE(board->reports.empty());
    advance(0.08);
    ASSERT_EQ(board->reports.size(), 1u);
    EXPECT_EQ(board->reports[0].cell, 20);
    // This also gives a queued second fall time to show up as a second report.
    advance(0.5);  // the bounce
    EXPECT_EQ(board->reports.size(), 1u);
    EXPECT_TRUE(t->getPosition().equals(board->getCellPosition(20), 0.5f));
}

TEST_F(TileBaseTest, StraightFallEndsInItsBounce) {
    TileBase* t = regular(0);
    t->fallFrom = 0;
    t->fallTo = 10;  // two rows: 0.105 s
    t->StartTheFall(0);
    engine::Vec2 end = board->getCellPosition(10);
    // An action's first frame only starts it: every step lands one frame late.
    advance(0.1);
    EXPECT_TRUE(board->reports.empty());
    // The report comes at the landing, before the bounce, so the board does not wait for the
    // bounce to end.
    advance(0.04);
    ASSERT_EQ(board->reports.size(), 1u);
    // Down 20 in 0.08 s, up 30 in 0.18 s, down 10 in 0.15 s.
    advance(0.07);
    EXPECT_NEAR(t->getPosition().y, end.y - 20.f, 5.f);
    advance(0.18);
    EXPECT_NEAR(t->getPosition().y, end.y + 10.f, 5.f);
    advance(0.17);
    EXPECT_TRUE(t->getPosition().equals(end, 0.5f));
}

TEST_F(TileBaseTest, BeltAndReshuffleMovesTakeTheirTimes) {
    struct Case {
        const char* what;
        bool slow, disconnected, shortMove;
        float speed;
        double duration;
        bool flag;
    };
    // Three rows (300 points) at 700 points a second: 0.4286 s, run twice over.
    const Case cases[] = {
        {"plain", false, false, false, 700.f, 2 * 300.0 / 700.0, false},
        {"reshuffle", true, false, false, 700.f, 0.75, true},
        {"leaving an open belt", false, true, false, 700.f, 0.5, false},
        {"short belt step", false, false, true, 700.f, 0.4, false},
        {"no fall speed", false, false, false, 0.f, 0.8, false},
    };
    int column = 0;
    for (const Case& c : cases) {
        board->reports.clear();
        board->fallSpeed = c.speed;
        // The destination is the cell where the move ends, so the arrival marks the item for
        // destruction; before the end the mark must still be unset.
        board->itemDestination = column + 15;
        TileBase* t = board->addTile(column + 15, 7, -1);  // an item, for the item step
        t->fallFrom = column;
        t->fallTo = column + 15;
        t->slowMove = c.slow;
        t->beltConnected = !c.disconnected;
        t->beltShortMove = c.shortMove;
        t->move();
        EXPECT_TRUE(t->falling) << c.what;
        // Both flags are used up when the move starts, so a later move does not inherit them.
        // beltConnected differs: it is looked at after the arrival, where it must be true again.
        EXPECT_FALSE(t->slowMove) << c.what;
        EXPECT_FALSE(t->beltShortMove) << c.what;
        if (c.disconnected) {
            // A tile that leaves an open belt shrinks to almost nothing on the way and ends at
            // scale 0.9. Its total is 0.5 s, and 0.22 s lies near the smallest point.
            advance(0.22);
            EXPECT_NEAR(t->getScale(), 0.01f, 0.02f) << c.what;
        }
        // Just before and just after the end (one frame late: the first
        // frame of an action only starts it).
        advance(c.duration - (c.disconnected ? 0.22 : 0.0) - 0.02);
        EXPECT_TRUE(board->reports.empty()) << c.what;
        EXPECT_FALSE(t->markedForDestruction) << c.what;
        advance(0.05);
        ASSERT_EQ(board->reports.size(), 1u) << c.what;
        EXPECT_EQ(board->reports[0].flag, c.flag) << c.what;
        EXPECT_EQ(board->reports[0].cell, column + 15) << c.what;
        EXPECT_EQ(t->getPosition(), board->getCellPosition(column + 15)) << c.what;
        EXPECT_TRUE(t->markedForDestruction) << c.what << ": the item reached its destination";
        EXPECT_FALSE(t->falling) << c.what;
        EXPECT_TRUE(t->beltConnected) << c.what;
        if (c.disconnected) {
            EXPECT_NEAR(t->getScale(), 0.9f, 1e-4) << c.what;
        }
        ++column;
    }
}

TEST_F(TileBaseTest, CrookedFallStartsAndTakesItsDuration) {
    TileBase* t = regular(0);
    t->fallFrom = 0;
    t->fallTo = 10;
    // The path leaves out the starting cell and ends at fallTo.
    t->crookedPath = {5, 10};
    t->StartCrookedFall(0);
    // Two cells of 100 points at 700 points a second give about 0.286 s.
    EXPECT_NEAR(t->fallDuration, 200.f / 700.f, 1e-5);
    advance(0.1);
    EXPECT_FALSE(t->getPosition().equals(board->getCellPosition(0))) << "the tile is on its way";
    // The second tile starts after the change and gets the fixed 0.4 s that replaces a division by
    // zero.
    board->fallSpeed = 0.f;
    TileBase* slow = regular(1);
    slow->fallFrom = 1;
    slow->fallTo = 11;
    slow->crookedPath = {6, 11};
    slow->StartCrookedFall(0);
    EXPECT_FLOAT_EQ(slow->fallDuration, 0.4f);
}

TEST_F(TileBaseTest, SimulationJumpsToTheEndAtOnce) {
    CoreLibrary::simulation = true;
    TileBase* t = regular(0);
    t->fallFrom = 0;
    t->fallTo = 10;
    t->StartTheFall(4);
    ASSERT_EQ(board->reports.size(), 1u);
    // A straight fall reports true in normal play; the jump reports false.
    EXPECT_FALSE(board->reports[0].flag);
    EXPECT_EQ(t->getPosition(), board->getCellPosition(10));
    t->fallTo = 11;
    // The belt move jumps in the same way and adds its own report.
    t->move();
    EXPECT_EQ(board->reports.size(), 2u);
    EXPECT_EQ(t->getPosition(), board->getCellPosition(11));
}

// The path has two legs of 0.18 s, so the landing is due at 0.36 s. The looks at 0.31 s and 0.41 s
// lie on either side of it.
TEST_F(TileBaseTest, CrookedFallWalksItsPathAndReportsOnce) {
    TileBase* t = regular(0);
    t->fallFrom = 0;
    t->fallTo = 11;
    t->crookedPath = {5, 11};  // down, then down-right
    t->StartCrookedFall(0);
    // The path is taken over when the fall starts, so the tile's own list is free again at once;
    // crookedPending stays set until the landing.
    EXPECT_TRUE(t->crookedPath.empty());
    EXPECT_TRUE(t->crookedPending);
    advance(0.18);  // one leg of 0.18 s per cell
    // The wide tolerance of 20 points allows for the frame by which the tile may be short of the
    // corner.
    EXPECT_TRUE(t->getPosition().equals(board->getCellPosition(5), 20.f));
    EXPECT_TRUE(board->reports.empty());
    advance(0.13);
    EXPECT_TRUE(board->reports.empty());
    advance(0.1);
    ASSERT_EQ(board->reports.size(), 1u);
    EXPECT_EQ(board->reports[0].cell, 11);
    EXPECT_FALSE(board->reports[0].flag);
    EXPECT_FALSE(t->falling);
    EXPECT_FALSE(t->crookedPending);
}

// The cell table changes inside the call, while the picture is still moving. busyAction stays set
// until the tile lands, and that is how the board can tell a drop is under way.
TEST_F(TileBaseTest, RefillDropHoldsTheBoardUntilItLands) {
    TileBase* far = regular(0);
    far->moveTile(0, 15, false, false);  // 300 points: 0.25 s
    EXPECT_EQ(board->cells[15], far);
    EXPECT_EQ(far->GetGridAddress(), 15);
    TileBase* near = regular(1);
    near->moveTile(1, 6, true, false);  // 100 points: 0.01 s
    // The third argument clears the starting cell.
    EXPECT_EQ(board->cells[1], nullptr);
    EXPECT_NE(far->busyAction, nullptr);
    // At 0.05 s the 0.01 s drop is over and the 0.25 s one is not; at 0.30 s both are.
    advance(0.05);
    EXPECT_EQ(near->busyAction, nullptr);
    EXPECT_NE(far->busyAction, nullptr);
    advance(0.25);
    EXPECT_EQ(far->busyAction, nullptr);
    EXPECT_EQ(far->getPosition(), board->getCellPosition(15));
    EXPECT_TRUE(board->reports.empty());  // the drop reports nothing
}

TEST_F(TileBaseTest, CircularMoveStepsAroundThePinwheel) {
    // Centre cell 12 on a 5-wide board: from above (7) to the right (13).
    EXPECT_EQ(regular(0)->getOffsetCircularMotion(7, 12), 1);
    TileBase* t = regular(7);
    EXPECT_EQ(t->getOffsetCircularMotion(13, 12), 3);
    // Cell 0 does not touch cell 12, so it has no place on the pinwheel.
    EXPECT_EQ(t->getOffsetCircularMotion(0, 12), -1);
    EXPECT_EQ(TileBase::getTimeOffset(0), 0);
    EXPECT_EQ(TileBase::getTimeOffset(1), 7);
    EXPECT_EQ(TileBase::getTimeOffset(3), 5);

    t->fallFrom = 7;
    t->fallTo = 13;
    // The steps end at 0.175 s (wait), 0.425 s (at the centre), 0.75 s (second wait) and 1.0 s
    // (landed). The looks at 0.16, 0.44, 0.74, 0.97 and 1.02 s each lie just beside one of them.
    t->moveCircular(12);
    engine::Vec2 start = board->getCellPosition(7);
    engine::Vec2 centre = board->getCellPosition(12);
    // Waits 7 x 0.025 s, flies 0.25 s to the centre, waits 0.2 s + 5 x 0.025 s.
    advance(0.16);
    EXPECT_TRUE(t->getPosition().equals(start, 0.5f));
    advance(0.28);
    EXPECT_TRUE(t->getPosition().equals(centre, 0.5f));
    advance(0.3);
    EXPECT_TRUE(t->getPosition().equals(centre, 0.5f));
    EXPECT_TRUE(board->reports.empty());
    advance(0.23);
    EXPECT_TRUE(board->reports.empty());
    advance(0.05);
    ASSERT_EQ(board->reports.size(), 1u);
    EXPECT_EQ(board->reports[0].cell, 13);
    EXPECT_FALSE(board->reports[0].flag);
    EXPECT_EQ(t->getPosition(), board->getCellPosition(13));
}

// The wait runs against the clockwise numbering: position 0 goes first, then 7 with one step, and
// position 1 last with seven. Cell 16, at position 6, waits two steps.
TEST_F(TileBaseTest, PositionsAroundAPinwheel) {
    // Centre 12 on a 5-wide board; the eight neighbours clockwise from above-left.
    TileBase* t = regular(0);
    const std::pair<int, int> around[] = {{6, 0}, {7, 1}, {8, 2}, {13, 3}, {18, 4}, {17, 5}, {16, 6}, {11, 7}};
    for (auto [cell, position] : around) {
        EXPECT_EQ(t->getOffsetCircularMotion(cell, 12), position) << "cell " << cell;
        EXPECT_EQ(TileBase::getTimeOffset(position), position == 0 ? 0 : 8 - position);
    }
    // The centre itself and cell 2, two rows above it, have no position.
    EXPECT_EQ(t->getOffsetCircularMotion(12, 12), -1);
    EXPECT_EQ(t->getOffsetCircularMotion(2, 12), -1);
}

TEST_F(TileBaseTest, RefillDropAlongACrookedPath) {
    TileBase* t = regular(0);
    t->crookedPath = {5, 11, 16};
    t->moveTile(0, 16, true, false);
    EXPECT_TRUE(t->crookedPath.empty());
    EXPECT_EQ(board->cells[0], nullptr);
    // 0.2 s per cell.
    advance(0.58);
    EXPECT_NE(t->busyAction, nullptr);
    advance(0.05);
    EXPECT_EQ(t->busyAction, nullptr);
    EXPECT_EQ(t->getPosition(), board->getCellPosition(16));

    // Turned on late so that the first half runs at normal speed; TearDown turns it off again.
    CoreLibrary::simulation = true;
    TileBase* quick = regular(1);
    quick->crookedPath = {6, 12};
    quick->moveTile(1, 12, false, false);
    EXPECT_EQ(quick->getPosition(), board->getCellPosition(12));
    EXPECT_EQ(quick->busyAction, nullptr);
    EXPECT_EQ(board->cells[1], quick) << "from stays when clearFrom is not set";
}

TEST_F(TileBaseTest, RefusedSwapHandsThePlayBackAndReturns) {
    TileBase* a = regular(0);
    TileBase* b = regular(1);
    a->initTile(board);
    // With false as the second argument the swap is refused: the tile goes over in about 0.1 s and
    // comes back in the same time.
    a->OnSwapMove(b, false, false);
    // Play is handed back inside the call, before the tile has moved.
    EXPECT_EQ(board->toggles, std::vector<bool>{true});
    advance(0.12);
    EXPECT_TRUE(a->getPosition().equals(board->getCellPosition(1), 1.f));
    EXPECT_TRUE(board->swapsFinished.empty());
    advance(0.12);
    // Reported once, after the way back and not at the turning point.
    EXPECT_EQ(board->swapsFinished, std::vector<TileBase*>{a});
    EXPECT_TRUE(a->getPosition().equals(board->getCellPosition(0), 0.5f));
}

// ------------------------------------------------------------ power-up and life

TEST_F(TileBaseTest, MakePowerupShowsTheTypesAnimation) {
    TileBase* t = regular(0);
    t->powerupType = 2;
    // True has the board count the new power-up; the false calls in these tests leave
    // createdPowerups alone.
    t->makePowerup(true);
    EXPECT_EQ(board->createdPowerups, std::vector<int>{2});
    EXPECT_EQ(t->kind, 2);
    EXPECT_EQ(t->colour, -20);
    advance(0.05);
    auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(t->effectNode);
    ASSERT_NE(skeleton, nullptr);
    // The plain picture's pointer is cleared along with the change, so nothing reaches for the old
    // sprite.
    EXPECT_EQ(t->sprite, nullptr);
    EXPECT_FLOAT_EQ(skeleton->getRotation(), -90.f);
    EXPECT_TRUE(drawsOver(skeleton, {settledTile(20)->sprite})) << "a power-up shows over the plain tiles";
    advance(0.7);
    EXPECT_NEAR(skeleton->getScale(), 0.90909094f, 1e-4);

    // In simulation the kind still changes, but no animation node is made.
    CoreLibrary::simulation = true;
    TileBase* quiet = regular(1);
    quiet->powerupType = 4;
    quiet->makePowerup(false);
    EXPECT_EQ(quiet->kind, 2);
    EXPECT_EQ(quiet->effectNode, nullptr);
}

// For a rocket the flash comes at once, the star at 0.1 s and the puff at 0.5 s, when the tile
// stops being busy. These effects are children of the tile, not of the board's container.
TEST_F(TileBaseTest, PowerupAppearanceSteps) {
    const std::string flash = "particle_systems/PowerUpCreation/FX_PowerupCreationFlash.plist";
    const std::string star = "particle_systems/PowerUpCreation/FX_PowerupCreationStar.plist";
    const std::string swapPuff = "particle_systems/BasicMatchFX/FX_BasicMatchPuffSparkleSwap.plist";
    TileBase* t = regular(0);
    t->powerupType = 1;
    // A 10 s wait stands in as the busy action already running. The null check at about 0.54 s
    // holds only if makePowerup replaces it instead of waiting for it.
    t->busyAction = t->runAction(engine::DelayTime::create(10.f));
    t->makePowerup(false);
    EXPECT_TRUE(board->createdPowerups.empty());
    advance(0.02);
    engine::ParticleSystem* f = effect(t, flash);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getStartColor(), engine::Color4F::WHITE);
    EXPECT_FLOAT_EQ(f->getLife(), 0.75f);
    auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(t->effectNode);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->getJsonFile(), "Animations/PowerUps_Anim/Rocket/Anim_Rocket.json");
    EXPECT_EQ(skeleton->getCurrentAnimationName(1), "H_Rocket_Idle");
    EXPECT_TRUE(skeleton->getCurrent(1)->loop);
    EXPECT_FLOAT_EQ(skeleton->getRotation(), 0.f) << "only the column rocket is turned";
    // The flash shows over the plain tiles and behind the new power-up.
    EXPECT_TRUE(drawsOver(f, {settledTile(20)->sprite}));
    EXPECT_TRUE(drawsOver(skeleton, {f}));
    // The tile scales for 0.1 s, then the star; 0.4 s later the puff and the end.
    EXPECT_EQ(effect(t, star), nullptr);
    advance(0.1);
    ASSERT_NE(effect(t, star), nullptr);
    advance(0.36);
    EXPECT_EQ(effect(t, swapPuff), nullptr);
    EXPECT_NE(t->busyAction, nullptr);
    advance(0.06);
    engine::ParticleSystem* puff = effect(t, swapPuff);
    ASSERT_NE(puff, nullptr);
    EXPECT_TRUE(drawsOver(puff, {skeleton, settledTile(21)->sprite})) << "the puff shows over the power-up";
    EXPECT_FLOAT_EQ(puff->getDuration(), 0.7f);
    EXPECT_EQ(t->busyAction, nullptr);
    // The puff goes after 1.3 s, the flash and the star after 4 s.
    advance(1.32);
    EXPECT_EQ(effect(t, swapPuff), nullptr);
    EXPECT_NE(effect(t, flash), nullptr);
    advance(2.2);
    EXPECT_EQ(effect(t, flash), nullptr);
    EXPECT_NE(effect(t, star), nullptr) << "added 0.1 s after the flash";
    advance(0.1);
    EXPECT_EQ(effect(t, star), nullptr);

    struct Look {
        int type;
        const char* json;
        const char* animation;
    };
    // Types 8 and 32 share one skeleton file and one animation.
    const Look looks[] = {
        {4, "Animations/PowerUps_Anim/Chakra/Anim_Chakra.json", "Idle"},
        {8, "Animations/PowerUps_Anim/Flowerpot/Anim_Flowerpot.json", "idle"},
        {32, "Animations/PowerUps_Anim/Flowerpot/Anim_Flowerpot.json", "idle"},
        {64, "Animations/PowerUps_Anim/Bijli/Anim_Bijli.json", "idle"},
    };
    int cell = 1;
    for (const Look& l : looks) {
        TileBase* p = regular(cell++);
        p->powerupType = l.type;
        p->makePowerup(true);
        advance(0.02);
        auto* s = dynamic_cast<engine::SkeletonAnimation*>(p->effectNode);
        ASSERT_NE(s, nullptr) << l.type;
        EXPECT_EQ(s->getJsonFile(), l.json) << l.type;
        EXPECT_EQ(s->getCurrentAnimationName(1), l.animation) << l.type;
    }
    // The rocket made above is not in the list, since it was made with false.
    EXPECT_EQ(board->createdPowerups, (std::vector<int>{4, 8, 32, 64}));

    // A type without a look keeps its picture; the star comes at once.
    TileBase* sweep = regular(cell);
    // With no skeleton to show there is no scaling first, so the star is there within a frame
    // instead of after 0.1 s.
    sweep->powerupType = 5;
    engine::Sprite* picture = sweep->sprite;
    sweep->makePowerup(false);
    advance(0.02);
    EXPECT_EQ(sweep->effectNode, nullptr);
    EXPECT_EQ(sweep->sprite, picture);
    EXPECT_NE(effect(sweep, star), nullptr);
}

TEST_F(TileBaseTest, DrawingOrderHardDeleteAndSmallOperations) {
    // Lifted above everything (as a move lifts a tile), each kind goes back
    // to its level on the board.
    TileBase* powerup = regular(2);
    powerup->kind = 2;
    powerup->effectNode = engine::Node::create();
    powerup->addChild(powerup->effectNode);
    TileBase* butterfly = regular(0);
    butterfly->hasSparkle = true;
    TileBase* plain = regular(1);
    engine::Node* lifted = engine::Node::create();
    // The marker sits at 1000 and the three nodes are lifted to 2000, so the marker is drawn over
    // them only after setNormalGlobalZOrder has brought each one down.
    lifted->setGlobalZOrder(1000.f);
    board->container->addChild(lifted);
    // The level sits on a different node for each kind: the tile itself for a butterfly, the
    // sprite for a plain tile and the effect node for a power-up.
    for (engine::Node* n : {static_cast<engine::Node*>(butterfly), static_cast<engine::Node*>(plain->sprite),
                            powerup->effectNode})
        n->setGlobalZOrder(2000.f);
    for (TileBase* tile : {powerup, butterfly, plain}) tile->setNormalGlobalZOrder();
    EXPECT_TRUE(drawsOver(lifted, {butterfly, plain->sprite, powerup->effectNode}));
    EXPECT_EQ(butterfly->getGlobalZOrder(), plain->sprite->getGlobalZOrder())
        << "butterflies and plain tiles share one level";
    EXPECT_TRUE(drawsOver(powerup->effectNode, {butterfly, plain->sprite})) << "power-ups show over tiles";

    EXPECT_TRUE(plain->hardDelete());
    // hardDelete does not finish inside the call: the tile stays busy until the next frame has
    // shrunk it to nothing.
    EXPECT_NE(plain->busyAction, nullptr);
    advance(0.02);
    EXPECT_FLOAT_EQ(plain->getScale(), 0.f);
    EXPECT_EQ(plain->busyAction, nullptr);

    plain->setAnimated(false);
    EXPECT_TRUE(plain->isAnimated()) << "the argument is ignored";

    TileBase* touched = regular(7, 4);
    touched->TileEnter(ETouchIndex::TOUCH_1);
    touched->TilePress(ETouchIndex::TOUCH_2, false);
    ASSERT_EQ(board->selections.size(), 2u);
    EXPECT_TRUE(board->selections[0].flag) << "entering a tile is a swipe";
    EXPECT_FALSE(board->selections[1].flag);
    EXPECT_EQ(touched->getGridWidth(), 5);
    EXPECT_EQ(touched->getGridHeight(), 5);
}

TEST_F(TileBaseTest, TypeFlagBytesByPosition) {
    TileBase* t = regular(0);
    TileFlagBytes bytes{};
    bytes[kTileFlagImmovable] = 1;
    bytes[kTileFlagSparkle] = 1;
    // Position 5 is read back through the plain field flag5.
    bytes[5] = 1;
    t->copyFlags(bytes);
    EXPECT_FALSE(t->isPowerup);
    EXPECT_TRUE(t->immovable);
    EXPECT_FALSE(t->premiumSwapLocked);
    EXPECT_TRUE(t->flag5);
    EXPECT_TRUE(t->hasSparkle);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(t->getFlag(i), bytes[i] != 0) << "position " << i;
    // The second set has other bits on, so flags left over from the first would show up: copyFlags
    // has to overwrite, not add.
    bytes = {};
    bytes[kTileFlagPowerup] = bytes[kTileFlagPremiumSwapLock] = 1;
    t->copyFlags(bytes);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(t->getFlag(i), bytes[i] != 0) << "position " << i;
}

// One way takes about 0.1 s, so nothing is reported at 0.08 s and the swap is finished at 0.12 s.
// Unlike a refused swap, the tile stays on the new cell and toggleGamePlay is not called.
TEST_F(TileBaseTest, LegalSwapMovesOnceAndFinishes) {
    TileBase* a = regular(0);
    TileBase* b = regular(5);
    a->OnSwapMove(b, true, false);
    EXPECT_TRUE(board->toggles.empty());
    advance(0.08);
    EXPECT_TRUE(board->swapsFinished.empty());
    advance(0.04);
    EXPECT_EQ(board->swapsFinished, std::vector<TileBase*>{a});
    EXPECT_EQ(a->getPosition(), board->getCellPosition(5));
}

TEST_F(TileBaseTest, SceneGraphIsTheOnlyOwnerOnceTheTileIsPlaced) {
    TileBase* t = TileBase::create();
    t->initTile(board);
    t->addToBoardContainer(board->container, 0, 5);
    t->releaseCreationReference();  // a second release does nothing
    // Clearing the pool carries out the releases still pending; the one reference left is the
    // container's.
    engine::AutoreleasePool::current().clear();
    EXPECT_EQ(t->getReferenceCount(), 1u);

    // This extra reference keeps the tile alive for the checks below, since taking it out of the
    // container drops the container's own.
    engine::RefPtr<TileBase> watch(t);
    EXPECT_FALSE(t->removeHiddenNode());  // still in play
    t->deleteNow = true;
    EXPECT_TRUE(t->removeHiddenNode());
    EXPECT_EQ(t->getParent(), nullptr);
    // The removed tile is held until the pool is next cleared, so code still running in the same
    // frame can go on using it.
    EXPECT_EQ(t->getReferenceCount(), 2u);  // ours and the frame's
    engine::AutoreleasePool::current().clear();
    EXPECT_EQ(t->getReferenceCount(), 1u);
}

TEST_F(TileBaseTest, LeavingTheSceneDetachesTheBoard) {
    TileBase* t = regular(0);
    t->fallFrom = 0;
    t->fallTo = 5;
    t->StartTheFall(0);
    // The container holds the last reference, so without this the tile would be destroyed by the
    // removal and the checks would read freed memory. The release at the end balances it.
    t->retain();
    t->removeFromParent();
    EXPECT_EQ(t->getBoard(), nullptr);
    EXPECT_FALSE(t->falling);
    // The one-row fall needs about 0.05 s, so a landing that still reached the board would have
    // been recorded by now.
    advance(0.5);
    EXPECT_TRUE(board->reports.empty());
    t->release();
}

}  // namespace
