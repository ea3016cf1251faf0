// Level simulation: whole turns settled on the virtual clock, replays.
#include <gtest/gtest.h>


#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/layers/BoardSimulation.h"
#include "game/layers/LayerGameGrid.h"
#include "game/tiles/TileBase.h"
#include "support/EngineTest.h"
#include "tests/game/utils/LevelDataReset.h"

namespace {

class SimulationTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SpriteFrameCache::getInstance()->setPermissive(true);
        resetLevelData();
        Utilities::loadLevels();
    }
    void TearDown() override {
        sim.stop();
        CoreLibrary::simulation = false;
        CoreLibrary::cascadeTiles.clear();
        engine::Director::reset();
        GameManager::destroyInstance();
        EngineTest::TearDown();
    }

    BoardSimulation sim;
};

TEST_F(SimulationTest, ALevelIsPlayedToItsEndThroughMovesAlone) {
    ASSERT_TRUE(sim.start(24, 7));
    const int budget = sim.state()->GetMovesLeft();
    const int made = sim.playRandomUntilEnd(500);
    EXPECT_TRUE(sim.isOver());
    EXPECT_GT(made, 0);
    EXPECT_LE(made, budget);
    EXPECT_EQ(sim.state()->GetMovesLeft(), budget - made);
}

}  // namespace
