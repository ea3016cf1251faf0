#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/testing/Testing.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/layers/LayerGameGrid.h"
#include "game/model/MasterSwirlet.h"
#include "game/model/Player.h"
#include "game/scenes/SceneChange.h"
#include "game/scenes/SceneGame.h"
#include "game/utils/Utilities.h"
#include "services/QXPManager.h"
#include "support/EngineTest.h"

namespace velmora_test {

// Game scenes of the sample levels, built as the level start builds them and
// shown over a host scene, with a fresh player in the test's own folder.
class SceneGameTest : public EngineTest {
protected:
    static constexpr int kNow = 1767225600;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Clock::setWallSeconds(kNow);
        engine::FileUtils::getInstance()->setWritablePath(tempDir());
        engine::SettingsStore::destroyInstance();
        engine::SettingsStore::setStorePath(tempDir() + "/settings.sqlite");
        engine::SpriteFrameCache::getInstance()->setPermissive(true);
        CoreLibrary::simulation = false;
        CoreLibrary::isBackButtonDisabled = false;
        CoreLibrary::slideOverlayStack.clear();
        // A fresh copy of the level file: a test may spoil its records.
        CoreLibrary::masterSwirlets.clear();
        Utilities::isLevelLoaded = false;
        Utilities::loadLevels();
        host = engine::Scene::create();
        host->setName("host");
        engine::Director::getInstance()->runWithScene(host);
        frame();
        GameManager::getInstance()->getPlayer();
        engine::Random::seedAll(7);
    }

    void TearDown() override {
        CoreLibrary::simulation = false;
        CoreLibrary::isBackButtonDisabled = false;
        CoreLibrary::slideOverlayStack.clear();
        engine::Director::reset();
        GameManager::destroyInstance();
        QXPManager::destroyInstance();
        engine::SettingsStore::destroyInstance();
        engine::SettingsStore::setStorePath("");
        EngineTest::TearDown();
    }

    Player* player() { return GameManager::getInstance()->getPlayer(); }

    // Builds, initialises and shows the level's scene; with `settle`, runs
    // until its entry sequence has ended.
    SceneGame* enter(int level, bool settle = true) {
        SceneGame* s = Utilities::loadGameSceneWithLevel(level);
        if (!s) return nullptr;
        s->init();
        SceneChange::fadeTo(s);
        engine::testing::runUntil([s] { return s->isRunning(); }, 2.0);
        if (settle) {
            engine::testing::runUntil([] { return CoreLibrary::isBackButtonDisabled; }, 2.0);
            engine::testing::runUntil([] { return !CoreLibrary::isBackButtonDisabled; }, 10.0);
            advance(0.1);
        }
        return s;
    }

    // Plays random legal moves through the board's input until the scene's
    // level is over; answers the moves made.
    int playToTheEnd(SceneGame* s, int maxMoves = 400) {
        int made = 0;
        for (int guard = 0; guard < 20000 && !s->isLevelOver() && made < maxMoves; ++guard) {
            LayerGameGrid* b = s->getGrid();
            if (b->levelFinished || b->levelOverPending || b->levelOutcome != 0 || b->turnInProgress ||
                b->inputBlocked || b->ftueShowing) {
                if (b->ftueShowing && !CoreLibrary::isBackButtonDisabled) engine::testing::pressBack();
                advance(0.1);
                continue;
            }
            std::vector<Move> moves = b->legalMoves;
            if (moves.empty()) moves = b->getMovesAvailable();
            if (moves.empty()) {
                advance(0.1);
                continue;
            }
            const Move m = moves[static_cast<size_t>(engine::Random::lrand48()) % moves.size()];
            if (b->playMove(m)) ++made;
        }
        return made;
    }

    // Opens the scene's quit dialog and taps its button of that name; false
    // when the dialog shows no such button.
    bool tapInTheQuitDialog(SceneGame* s, const std::string& button) {
        s->exitButtonPresses(nullptr);
        advance(1.0);
        engine::Node* node = named(button);
        if (node == nullptr) return false;
        engine::testing::tapNode(node);
        return true;
    }

    static engine::Node* named(const std::string& name) { return engine::testing::findByName(name); }
    static bool shown(const std::string& name) {
        engine::Node* n = named(name);
        return n && engine::testing::isShown(n);
    }

    engine::Scene* host = nullptr;
};

}  // namespace velmora_test
