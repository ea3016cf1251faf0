#pragma once

#include "engine/director/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/layers/BoardSimulation.h"
#include "game/model/Level.h"
#include "support/EngineTest.h"
#include "tests/game/utils/LevelDataReset.h"

// A headless level simulation over the sample levels: no sprite sheets, the
// level list freshly loaded, and everything the simulation set torn down.
class SimulationFixture : public velmora_test::EngineTest {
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
