#pragma once

#include <string>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Testing.h"
#include "game/core/Constants.h"
#include "game/core/DynamicTuningTableManager.h"
#include "game/layers/IntroOutroFixture.h"
#include "game/layers/IntroOutroNeighbours.h"
#include "game/layers/LayerIntro.h"
#include "game/scenes/SceneGame.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "game/utils/Utilities.h"

namespace velmora_test {

// A level start from the map or from a game scene: the level list loaded,
// lives full, the level-start statics cleared around each test.
class LevelStartTest : public IntroOutroTest {
protected:
    void SetUp() override {
        IntroOutroTest::SetUp();
        Utilities::loadLevels();
        GameIntroOutroUIUtils::reset();
        player->setLife(5, true);
        DynamicTuningTableManager::suggestedItemId = -1;
        DynamicTuningTableManager::lastTipShownLevel = -1;
    }
    void TearDown() override {
        GameIntroOutroUIUtils::reset();
        IntroOutroTest::TearDown();
    }

    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

    // Replaces the running scene at once and lets it enter.
    void show(engine::Scene* next) {
        Constants::_currentScene = next;
        engine::Director::getInstance()->replaceScene(next);
        frame();
        frame();
    }
    IntroOutroNeighbours::MapScene* showMap() {
        IntroOutroNeighbours::MapScene* map = IntroOutroNeighbours::MapScene::create();
        show(map);
        return map;
    }
    // A game scene of the level, running, its entry sequence over.
    SceneGame* showGame(int level) {
        SceneGame* game = Utilities::loadGameSceneWithLevel(level);
        EXPECT_NE(game, nullptr);
        if (game == nullptr) return nullptr;
        game->init();
        show(game);
        engine::testing::runUntil([] { return !CoreLibrary::isBackButtonDisabled; }, 20.0);
        return game;
    }
    bool waitForGame(double seconds = 3.0) {
        return engine::testing::runUntil([] { return dynamic_cast<SceneGame*>(running()) != nullptr; }, seconds);
    }
    LayerIntro* intro() const { return GameIntroOutroUIUtils::getLayerIntro(); }
    void givePowerups(int count) {
        for (int id : {1, 2, 4}) player->_setItemCount(id, count);
    }
};

}  // namespace velmora_test
