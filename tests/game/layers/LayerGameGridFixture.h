#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerGameGridScene.h"
#include "game/model/Level.h"
#include "game/tiles/TileBase.h"
#include "support/EngineTest.h"
#include "tests/game/utils/LevelDataReset.h"

namespace velmora_test {

// A plain engine scene standing in for the game scene: it keeps a play state
// and records the points and item news the board sends it.
class FakeGameScene : public engine::Scene, public LayerGameGridScene {
public:
    static FakeGameScene* create() {
        auto* s = new FakeGameScene();
        s->init();
        s->autorelease();
        return s;
    }

    GameState* getGameState() override { return state.get(); }
    Objective* getObjective() override { return nullptr; }
    void AddScore(int p) override {
        points.push_back(p);
        total += p;
    }
    void setSettingsEnabled(bool on) override { settingsEnabled = on; }
    int getItemsToAdd() override { return itemsToAdd; }
    void markAddedItem(int kind) override { markedItems.push_back(kind); }
    void showAnimatedFtue() override { animatedFtueShown += 1; }

    engine::RefPtr<GameState> state;
    std::vector<int> points;
    int total = 0;
    bool settingsEnabled = false;
    int itemsToAdd = -1;
    std::vector<int> markedItems;
    int animatedFtueShown = 0;

protected:
    FakeGameScene() : state(GameState::create()) { state->release(); }
};

// Boards built in a running stand-in scene, from the sample levels or from a
// layout written by the test.
class BoardTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Director::reset();
        engine::SpriteFrameCache::getInstance()->setPermissive(true);
        CoreLibrary::simulation = false;
        resetLevelData();
        scene = FakeGameScene::create();
        engine::Director::getInstance()->runWithScene(scene);
        step();
    }
    void TearDown() override {
        CoreLibrary::simulation = false;
        CoreLibrary::cascadeTiles.clear();
        engine::Director::reset();
        GameManager::destroyInstance();
        EngineTest::TearDown();
    }

    static void step() { engine::Director::getInstance()->mainLoop(1.f / 60.f); }
    static void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) step();
    }

    // The level's globals for a layout of the test's own: no level record (so
    // no walls or belts), `colours` colours in play, no scripted tiles.
    static void setLayout(int width, int height, std::vector<int> grid, std::vector<int8_t> blockers = {},
                          std::vector<int8_t> frost = {}, int colours = 5) {
        CoreLibrary::currentLevel = 0;
        CoreLibrary::gridWidth = width;
        CoreLibrary::gridHeight = height;
        if (grid.empty()) grid.assign(static_cast<size_t>(width * height), 1);
        CoreLibrary::GridLayout = grid;
        CoreLibrary::BlockersLayout = blockers;
        CoreLibrary::FrostLayout = frost;
        CoreLibrary::cascadeTiles.clear();
        bool* flags[6] = {&CoreLibrary::Tile1, &CoreLibrary::Tile2, &CoreLibrary::Tile3,
                          &CoreLibrary::Tile4, &CoreLibrary::Tile5, &CoreLibrary::Tile6};
        for (int i = 0; i < 6; ++i) *flags[i] = i < colours;
        CoreLibrary::ObjectiveType = 1;
        CoreLibrary::Difficulty = 2;
        CoreLibrary::SwirlCount = 0;
        CoreLibrary::gridOffset = 0.5f;
        CoreLibrary::FTUEType = 0;
        CoreLibrary::ftueSteps.clear();
        CoreLibrary::textFtueSteps.clear();
        CoreLibrary::itemSpawnInfo.clear();
        CoreLibrary::minItems = CoreLibrary::maxItems = 0;
    }

    // A board of the current globals, in the running scene.
    LayerGameGrid* build() {
        board = LayerGameGrid::create();
        scene->addChild(board);
        board->InitGrid2();
        return board;
    }

    LayerGameGrid* buildLayout(int width, int height, std::vector<int> grid, std::vector<int8_t> blockers = {},
                               std::vector<int8_t> frost = {}, int colours = 5) {
        setLayout(width, height, std::move(grid), std::move(blockers), std::move(frost), colours);
        return build();
    }

    static void loadSampleLevels() {
        if (CoreLibrary::Levels.empty()) Utilities::loadLevels();
    }

    LayerGameGrid* buildLevel(int number) {
        loadSampleLevels();
        Level::loadLevel(number);
        return build();
    }

    template <typename T>
    T* tileAt(int cell) {
        return dynamic_cast<T*>(board->GetTileFromGridAddress(cell));
    }

    // Tile nodes in the board's container on a cell, orphans included.
    int tileNodesOnCell(int cell) const {
        int n = 0;
        for (engine::Node* child : board->container->getChildren()) {
            auto* t = dynamic_cast<TileBase*>(child);
            if (t && t->kind != 0 && t->GetGridAddress() == cell) ++n;  // frost nodes have no kind
        }
        return n;
    }

    FakeGameScene* scene = nullptr;
    LayerGameGrid* board = nullptr;
};

}  // namespace velmora_test
