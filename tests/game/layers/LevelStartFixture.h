#pragma once

#include <string>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Testing.h"
#include "game/core/Constants.h"
#include "game/core/DynamicTuningTableManager.h"
#include "game/layers/IntroOutroFixture.h"
#include "game/layers/LevelStartMap.h"
#include "game/layers/PendingReturnScene.h"
#include "game/layers/LayerPurchasePowerup.h"
#include "game/core/Item.h"
#include "game/utils/ESceneTags.h"
#include "game/layers/LayerIntro.h"
#include "game/scenes/SceneGame.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "game/utils/Utilities.h"

namespace velmora_test {

// A map of tag 1 for the level start's own tests: the pending-return code and
// what the level start asks of the map (scrolling, input lock, the spin
// wheel, the power-up store), kept for the test to read. SceneMap's own
// tests cover the real map's answers.
class TestMap : public engine::Scene, public PendingReturnScene, public LevelStartMap {
public:
    static TestMap* create() {
        auto* scene = new TestMap();
        scene->init();
        scene->autorelease();
        scene->setName("SceneMap");
        scene->setTag(ESceneTags::MAP);
        return scene;
    }
    int getPendingReturnCode() const override { return pendingReturnCode; }
    void setPendingReturnCode(int code) override { pendingReturnCode = code; }
    void enableMapScroll(bool on) override { scrollEnabled = on; }
    void showDailySpinWheel(bool) override { ++spinWheelOpened; }
    void openPurchasePowerupLayer(Item* item) override {
        powerupStoreItem = item ? item->id : 0;
        LayerPurchasePowerup* store = LayerPurchasePowerup::create();
        store->init(item);
        store->setTag(1);
        addChild(store, 1000);
    }
    void setLevelStartInputLocked(bool locked) override { inputLocked = locked; }
    void markOutOfLivesShown() override { outOfLivesShown = true; }

    int pendingReturnCode = 12;
    bool scrollEnabled = false;
    bool inputLocked = false;
    bool outOfLivesShown = false;
    int spinWheelOpened = 0;
    int powerupStoreItem = 0;
};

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
    TestMap* showMap() {
        TestMap* map = TestMap::create();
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
