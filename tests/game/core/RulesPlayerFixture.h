#pragma once

#include "engine/base/Clock.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "services/QXPManager.h"
#include "services/StatsManager.h"
#include "support/EngineTest.h"

namespace velmora_test {

// A fresh game with its player (settings in the test's folder, the game's own
// item and tuning files) on a fixed wall clock, on level 8 of the level list.
class RulesPlayerFixture : public EngineTest {
protected:
    static constexpr int kNow = 1767225600;  // 2026-01-01 00:00:00 UTC

    void SetUp() override {
        EngineTest::SetUp();
        engine::Clock::setWallSeconds(kNow);
        CoreLibrary::maxLevels = 30;
        CoreLibrary::currentLevel = 8;
        CoreLibrary::assistanceFactor = 0;
        CoreLibrary::levelEndAssistanceFactor = 1;
        CoreLibrary::simulation = false;
    }

    void TearDown() override {
        GameManager::destroyInstance();
        QXPManager::destroyInstance();
        StatsManager::destroyInstance();
        CoreLibrary::maxLevels = 0;
        CoreLibrary::simulation = false;
        EngineTest::TearDown();
    }

    Player* player() { return GameManager::getInstance()->getPlayer(); }
};

}  // namespace velmora_test
