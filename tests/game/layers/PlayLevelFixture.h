#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/director/Director.h"
#include "game/core/CoreLibrary.h"
#include "game/layers/LayerGameGrid.h"
#include "game/model/Level.h"
#include "services/QXPManager.h"
#include "tests/game/layers/PlayBoardFixture.h"
#include "tests/game/layers/PlayGameScene.h"

namespace velmora_test {

// Boards in play (not simulation) hosted by a PlayGameScene, which has every
// face of the game scene the board reports to.
class PlayLevelTest : public PlayBoardTest {
protected:
    void SetUp() override {
        PlayBoardTest::SetUp();
        play = PlayGameScene::create();
        engine::Director::getInstance()->replaceScene(play);
        step();
        QXPManager::getInstance()->setExperimentValueJson("HINT_OBJECTIVE_HIGHPRIORITY", "{\"val\":false}");
    }
    void TearDown() override {
        QXPManager::destroyInstance();
        PlayBoardTest::TearDown();
    }

    // A board of the current level globals in the play scene, with the
    // steered objective unless the test makes another.
    template <typename Make>
    LayerGameGrid* buildPlay(Make make) {
        play->startLevel(make);
        board = LayerGameGrid::create();
        play->board = board;
        play->addChild(board);
        board->InitGrid2();
        // The player's first use loads the experiment defaults over it.
        setHintFlag(false);
        return board;
    }
    LayerGameGrid* buildPlay() {
        return buildPlay([](ObjectiveScene* s) { return std::make_unique<SteeredObjective>(s); });
    }

    // A plain board of regular tiles, painted without matches.
    LayerGameGrid* buildPlainPlay(int w, int h, int level = 2, int colours = 5, int objectiveType = 1) {
        setLayout(w, h, {}, {}, {}, colours);
        CoreLibrary::ObjectiveType = objectiveType;
        CoreLibrary::Levels.clear();
        CoreLibrary::currentLevel = level;
        CoreLibrary::MovesAvailable = 20;
        buildPlay();
        paintWithoutMatches();
        return board;
    }

    SteeredObjective* steered() { return dynamic_cast<SteeredObjective*>(play->objective.get()); }

    // Runs frames until the level is decided, or the limit passes.
    bool runUntilOver(double limit) {
        for (double t = 0; t < limit; t += 1.0 / 60.0) {
            if (board->levelOutcome != 0) return true;
            step();
        }
        return board->levelOutcome != 0;
    }

    static void setHintFlag(bool on) {
        QXPManager::getInstance()->setExperimentValueJson("HINT_OBJECTIVE_HIGHPRIORITY",
                                                          on ? "{\"val\":true}" : "{\"val\":false}");
    }

    PlayGameScene* play = nullptr;
};

}  // namespace velmora_test
