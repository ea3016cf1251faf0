/*
 * Checks the panel that shows how many tiles of each colour are still to be collected, together
 * with the real objective, on a small scene that plays the game scene and the board. build() makes
 * a level from six targets; tests then report removed tiles to the objective or set a counter
 * directly, and let time pass. The counters live in the shared game state and fall a step after
 * the report, while a slot's label waits for the flying tile to land. Tiles and counters number
 * the colours from 0 and slots from 1, so tile colour 0 belongs to slot 1.
 */
#include "game/layers/LayerObjectiveColorNum.h"

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameState.h"
#include "game/model/Level.h"
#include "game/objectives/ObjectiveBoard.h"
#include "game/objectives/ObjectiveColorNum.h"
#include "game/objectives/ObjectiveScene.h"
#include "game/tiles/TileBase.h"
#include "support/EngineTest.h"

namespace {

// A running game scene as the panel sees it.
class FakeGameScene : public engine::Scene, public ObjectiveScene, public ObjectiveBoard {
public:
    CREATE_FUNC(FakeGameScene)

    GameState* getGameState() override { return state.get(); }
    // The scene is its own board, so the inventory and the cell positions come from the two
    // methods below.
    ObjectiveBoard* getObjectiveBoard() override { return this; }
    Objective* getObjective() override { return objective; }
    engine::Layer* getObjectivePanel() override { return panel; }
    void levelFinishSequence() override {}
    const TileInventory& getInventory() const override { return inventory; }
    // Puts the cells in one row, 10 units apart: cell 3 is at (630, 900).
    engine::Vec2 getCellPosition(int cell) const override { return engine::Vec2(600.f + 10 * cell, 900.f); }

    // Takes a reference of its own besides the one that create() hands over.
    engine::RefPtr<GameState> state{GameState::create()};
    // Neither pointer owns anything: the fixture holds the objective, and the panel lives as a
    // child of the scene.
    Objective* objective = nullptr;
    engine::Layer* panel = nullptr;
    TileInventory inventory;

    // Members are ready before this body runs, so the reference from create() can be dropped here
    // and the state goes away with the scene.
    FakeGameScene() { state->release(); }
};

class LayerObjectiveColorNumTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SpriteFrameCache::getInstance()->setPermissive(true);
        // The panel's height on the screen is worked out from the number of rows, so the expected
        // values below hold for 9 rows only.
        CoreLibrary::gridHeight = 9;
        CoreLibrary::currentLevel = 1;
        CoreLibrary::aspectRatio = 1.78f;
        scene = FakeGameScene::create();
        engine::Director::getInstance()->runWithScene(scene);
        // Lets a frame pass so that the scene is running before a test builds its panel.
        frame();
    }
    void TearDown() override {
        // The level list is static and would otherwise reach the next test.
        CoreLibrary::Levels.clear();
        EngineTest::TearDown();
    }
    // The level's objective and its panel, as the game scene builds them.
    LayerObjectiveColorNum* build(std::vector<int32_t> targets) {
        // The level list has to be filled before the objective is made. The panel is then created
        // by the objective, initialised and added to the scene, and last of all the scene learns
        // of it.
        Level level;
        level.number = 1;
        level.collectTileCount = targets;
        CoreLibrary::Levels = {level};
        objective = std::make_unique<ObjectiveColorNum>(scene);
        scene->objective = objective.get();
        auto* panel = static_cast<LayerObjectiveColorNum*>(objective->createPanel(scene->state.get()));
        panel->init();
        scene->addChild(panel);
        scene->panel = panel;
        return panel;
    }
    TileBase* tile(int colour, int order, bool merged = false) {
        TileBase* t = TileBase::create();
        t->releaseCreationReference();
        t->kind = 1;
        t->colour = colour;
        // The order sets how long the tile waits before it flies, 0.1 s for each place, so order 3
        // leaves after 0.3 s.
        t->detonationOrder = order;
        t->mergingIntoPowerup = merged;
        // Keeps the tile alive after update() returns, since it is counted only a step later.
        held.emplace_back(t);
        return t;
    }
    // Knows a flying tile by its global z-order of 550 in the panel's container. A tile that has
    // landed must leave the container, or it would still be counted.
    int flyingSprites(LayerObjectiveColorNum* panel) {
        int n = 0;
        for (engine::Node* c : panel->getContainer()->getChildren())
            if (c->getGlobalZOrder() == 550.f) ++n;
        return n;
    }

    FakeGameScene* scene = nullptr;
    std::unique_ptr<ObjectiveColorNum> objective;
    std::vector<engine::RefPtr<TileBase>> held;
};

TEST_F(LayerObjectiveColorNumTest, SlotsForTheColoursToCollect) {
    // Only targets above zero get a slot: colours 1 and 3 here. The -2 becomes a counter of 0.
    LayerObjectiveColorNum* panel = build({10, 0, 5, -2, 0, 0});
    EXPECT_TRUE(panel->isActive(1));
    EXPECT_TRUE(panel->isActive(3));
    for (int c : {2, 4, 5, 6}) EXPECT_FALSE(panel->isActive(c)) << "colour " << c;
    EXPECT_EQ(scene->state->objectiveCounters[3], 0);  // a negative target is dropped
    // Two slots; the first active colour takes the rightmost one.
    EXPECT_TRUE(panel->getSlot(1).tileSprite->getPositionNormalized().equals(engine::Vec2(2.f / 3, 0.55f)));
    // Slots share the width evenly: with two of them they stand at 1/3 and 2/3, filled from the
    // right.
    EXPECT_TRUE(panel->getSlot(3).tileSprite->getPositionNormalized().equals(engine::Vec2(1.f / 3, 0.55f)));
    EXPECT_EQ(panel->getSlot(1).countLabel->getString(), "10");
    EXPECT_EQ(panel->getSlot(3).countLabel->getString(), "5");
    // Each row above five lifts the panel by 0.0225 of the height: 4 x 0.0225 + 0.74 = 0.83, or
    // 1593.6 of 1920.
    EXPECT_NEAR(panel->getPanelCentre().y, 1920 * ((9 - 5) * 0.0225 + 0.74), 0.01);
}

TEST_F(LayerObjectiveColorNumTest, CountsOneStepLaterAndTicksWhenTheFirstTileLands) {
    LayerObjectiveColorNum* panel = build({2, 0, 0, 0, 0, 0});
    // Three tiles for a target of two: the counter must stop at 0, and the tile too many does not
    // fly.
    objective->update({tile(0, 1), tile(0, 2), tile(0, 3)});
    EXPECT_EQ(scene->state->objectiveCounters[0], 2);  // not yet
    frame();
    frame();
    EXPECT_EQ(scene->state->objectiveCounters[0], 0);
    EXPECT_EQ(flyingSprites(panel), 2);  // the third tile is skipped
    const auto& slot = panel->getSlot(1);
    // The first flies after 0.1 s and lands 0.75 s later.
    advance(0.78);
    EXPECT_FALSE(slot.tick->isVisible());
    // Now at 0.88 s: the first tile landed at 0.85 s, while the second, with order 2, is due at
    // 0.95 s. The tick appears already because the counter stands at 0.
    advance(0.1);
    EXPECT_TRUE(slot.tick->isVisible());
    EXPECT_FALSE(slot.countLabel->isVisible());
    advance(0.5);
    EXPECT_EQ(flyingSprites(panel), 0);
    EXPECT_TRUE(objective->hasWon());
}

TEST_F(LayerObjectiveColorNumTest, SlotPiecesAndWhereTilesLand) {
    LayerObjectiveColorNum* panel = build({0, 3, 0, 0, 0, 0});
    const auto& slot = panel->getSlot(2);
    ASSERT_NE(slot.tileSprite, nullptr);
    EXPECT_EQ(slot.tileSprite->getParent(), panel->getBackground());
    EXPECT_FLOAT_EQ(slot.tileSprite->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(slot.tileSprite->getGlobalZOrder(), 201.f);
    EXPECT_TRUE(slot.countLabel->getPositionNormalized().equals(engine::Vec2(0.75f, 0.2f)));
    EXPECT_FLOAT_EQ(slot.countLabel->getGlobalZOrder(), 202.f);
    EXPECT_TRUE(slot.tick->getPositionNormalized().equals(engine::Vec2(0.8f, 0.2f)));
    EXPECT_FLOAT_EQ(slot.tick->getGlobalZOrder(), 203.f);
    EXPECT_FALSE(slot.tick->isVisible());
    // One slot at (1/2, 0.55) of the background.
    engine::Rect box = panel->getBackground()->getBoundingBox();
    engine::Vec2 centre = panel->getPanelCentre();
    // Tiles fly in the container, not in the background, so the slot's place is turned into
    // container coordinates: the background's lower left corner plus the slot's share of its size.
    engine::Vec2 expected(centre.x - box.size.width / 2 + 0.5f * box.size.width,
                          centre.y - box.size.height / 2 + 0.55f * box.size.height);
    EXPECT_TRUE(slot.target.equals(expected, 0.01f));
    EXPECT_FLOAT_EQ(panel->getBackground()->getGlobalZOrder(), 200.f);

    // Colours outside 1 to 6 build nothing.
    panel->addTileToStat(engine::Vec2(0.5f, 0.5f), 0);
    panel->addTileToStat(engine::Vec2(0.5f, 0.5f), 7);
    EXPECT_EQ(panel->getSlot(1).tileSprite, nullptr);
}

TEST_F(LayerObjectiveColorNumTest, FlightWaitsForTheRemovalOrderThenBumpsTheSlot) {
    LayerObjectiveColorNum* panel = build({0, 5, 0, 0, 0, 0});
    objective->update({tile(1, 3)});
    frame();
    frame();
    // The counter is already at 4 while the label still reads "5"; the two agree again once the
    // tile has landed.
    EXPECT_EQ(scene->state->objectiveCounters[1], 4);
    ASSERT_EQ(flyingSprites(panel), 1);
    engine::Node* flyer = nullptr;
    for (engine::Node* c : panel->getContainer()->getChildren())
        if (c->getGlobalZOrder() == 550.f) flyer = c;
    engine::Vec2 start = flyer->getPosition();
    const auto& slot = panel->getSlot(2);
    EXPECT_EQ(slot.countLabel->getString(), "5") << "the count changes when the tile lands";
    // Order 3: it waits 0.3 s before it leaves.
    advance(0.27);
    // At 0.27 s the wait of 0.3 s is not over, so the tile has not moved.
    EXPECT_TRUE(flyer->getPosition().equals(start, 0.01f));
    advance(0.28);  // 0.25 s into the flight: grown to 1.5
    EXPECT_FALSE(flyer->getPosition().equals(start, 1.f));
    EXPECT_NEAR(flyer->getScale(), 1.5f, 0.1f);
    // Landing is due at 0.3 + 0.75 = 1.05 s. This brings the time to 1.00 s, just before it, and
    // the next advance to 1.08 s.
    advance(0.45);
    EXPECT_EQ(slot.countLabel->getString(), "5");
    advance(0.08);  // landed: the slot bumps and shows the new count
    EXPECT_EQ(slot.countLabel->getString(), "4");
    EXPECT_GT(slot.tileSprite->getScale(), 1.0f);
    EXPECT_EQ(flyingSprites(panel), 0);
    // Gives the bump time to finish; the slot's tile then rests at a scale of 1.0.
    advance(0.2);
    EXPECT_FLOAT_EQ(slot.tileSprite->getScale(), 1.0f);
}

TEST_F(LayerObjectiveColorNumTest, TickFadesInAndPops) {
    LayerObjectiveColorNum* panel = build({0, 0, 0, 1, 0, 0});
    const auto& slot = panel->getSlot(4);
    // Sets the counter without a flight, so that the refresh alone has to bring up the tick.
    scene->state->objectiveCounters[3] = 0;
    panel->updateTileCount();
    EXPECT_TRUE(slot.tick->isVisible());
    EXPECT_FALSE(slot.countLabel->isVisible());
    // The tick is made visible at once but fully transparent, so that it can fade in.
    EXPECT_EQ(slot.tick->getOpacity(), 0);
    // Waits 0.05 s, then fades in over 0.45 s while it scales to 1.5 and back.
    advance(0.05);
    EXPECT_EQ(slot.tick->getOpacity(), 0);
    advance(0.25);
    // At 0.30 s the tick is 0.25 s into its 0.45 s, just past the middle, where the scale peaks at
    // 1.5 and the fade is about half done.
    EXPECT_NEAR(slot.tick->getScale(), 1.5f, 0.1f);
    EXPECT_GT(slot.tick->getOpacity(), 0);
    EXPECT_LT(slot.tick->getOpacity(), 255);
    advance(0.25);
    EXPECT_EQ(slot.tick->getOpacity(), 255);
    EXPECT_FLOAT_EQ(slot.tick->getScale(), 1.0f);
    // Shown once: a later refresh starts nothing new.
    panel->updateTileCount();
    // A tick that was started again would have running actions here.
    EXPECT_EQ(slot.tick->getNumberOfRunningActions(), 0u);
}

TEST_F(LayerObjectiveColorNumTest, MergedTilesCountAtOnceWithoutFlying) {
    LayerObjectiveColorNum* panel = build({0, 0, 4, 0, 0, 0});
    TileBase* powerup = tile(2, 1);
    powerup->kind = 2;
    // A merging tile, a power-up of the same colour and a tile of a colour without a target. The
    // first two count, so 4 goes down to 2, and the third changes nothing.
    objective->update({tile(2, 1, true), powerup, tile(1, 1)});
    frame();
    frame();
    EXPECT_EQ(scene->state->objectiveCounters[2], 2);
    EXPECT_EQ(flyingSprites(panel), 0);
    // With no flight to wait for, the label already shows the new count.
    EXPECT_EQ(panel->getSlot(3).countLabel->getString(), "2");
}

}  // namespace
