#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "../model/PlayerFixture.h"
#include "../utils/AssetFolder.h"
#include "../utils/LevelDataReset.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/scene/ShaderProgram.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "game/layers/LayerIntro.h"
#include "engine/testing/Testing.h"
#include "game/core/Constants.h"
#include "game/layers/LayerMapNode.h"
#include "game/model/Level.h"
#include "game/scenes/SceneMap.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "game/utils/Utilities.h"

namespace velmora_test {

// A map of nine pieces of six levels each (levels 1-54), every background
// 1080 x 1200, node k of a piece at (100 + 100 k, 100 + 180 k); level targets
// 100, 200 and 300 on one real score board. The map is shown as the running
// scene.
class SceneMapTest : public PlayerFixture {
protected:
    static constexpr int kPieces = 9;
    static constexpr int kLevelsPerPiece = 6;
    static constexpr int kPieceHeight = 1200;

    void SetUp() override {
        PlayerFixture::SetUp();
        resetLevelData();
        GameIntroOutroUIUtils::reset();
        SceneMap::resetCountdown();
        SceneMap::resetStaticPointer();
        CoreLibrary::mapMovement = 0;
        CoreLibrary::openBookAndIncentivize = false;
        CoreLibrary::firstPaintLastLevel = false;
        CoreLibrary::bundlePacksShownInCurrSession.clear();
        CoreLibrary::isBackButtonDisabled = false;
        CoreLibrary::slideOverlayStack.clear();
        Constants::_currentScene = nullptr;
        Constants::_previousScene = nullptr;
        engine::SpriteFrameCache::getInstance()->setPermissive(true);
        // The intro's panel at the sheet's size, so its Play is pressed where drawn.
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create("sheet.png", engine::Rect(0.f, 0.f, 800.f, 600.f)), "frame_intro.png");
        assets = std::make_unique<AssetFolder>(tempDir());
        assets->write("map/maps.json", "{\"mapcount\": " + std::to_string(kPieces) + "}");
        for (int n = 1; n <= kPieces; ++n) writePiece(n, kLevelsPerPiece, "");
        // The shipped shaders, and the loot tables the daily wheel draws from.
        for (const char* shader : {"shaders/new_gray_scale.frag", "shaders/positionTextureColor_MVP.vert",
                                   "shaders/positionTextureColor_noMVP.vert", "config/loottables.json",
                                   "config/items.json"}) {
            std::ifstream in(sourceDir() + "/assets/" + shader);
            std::stringstream text;
            text << in.rdbuf();
            assets->write(shader, text.str());
        }
        // Every level is the shipped level 30's plain score board, so a level
        // start builds a real game scene; only its number and targets differ.
        std::ifstream shipped(sourceDir() + "/assets/config/levels.json");
        std::stringstream levelsText;
        levelsText << shipped.rdbuf();
        const std::vector<Level> real = Utilities::loadLevels(levelsText.str());
        ASSERT_GE(real.size(), 30u) << "the shipped levels did not load";
        const Level board = real[29];
        ASSERT_EQ(board.ObjectiveType, 1);
        for (int level = 1; level <= kPieces * kLevelsPerPiece; ++level) {
            Level record = board;
            record.number = level;
            record.TargetScore = 100;
            record.Target1Star = 100;
            record.Target2Star = 200;
            record.Target3Star = 300;
            CoreLibrary::Levels.push_back(record);
        }
        CoreLibrary::maxLevels = kPieces * kLevelsPerPiece;
        Utilities::isLevelLoaded = true;
        player()->setLife(5, true);
    }

    void TearDown() override {
        GameIntroOutroUIUtils::reset();
        engine::Director::reset();
        CoreLibrary::mapInfoArray.clear();
        resetLevelData();
        PlayerFixture::TearDown();
    }

    static std::string pngHeader(uint32_t w, uint32_t h) { return AssetFolder::pngHeader(w, h); }

    // Piece n with `nodes` node entries and extra JSON members.
    void writePiece(int n, int nodes, const std::string& extra) {
        std::string list;
        for (int k = 0; k < nodes; ++k) {
            if (k) list += ",";
            list += "{\"id\":" + std::to_string(k + 1) + ",\"posX\":" + std::to_string(100 + 100 * k) +
                    ",\"posY\":" + std::to_string(100 + 180 * k) + "}";
        }
        const int first = (n - 1) * kLevelsPerPiece + 1;
        assets->write("map/map_" + std::to_string(n) + "/map_desc.json",
                      "{\"map_index\":" + std::to_string(n) + ",\"lvl_start\":" + std::to_string(first) +
                          ",\"lvl_end\":" + std::to_string(first + kLevelsPerPiece - 1) + ",\"nodes\":[" + list +
                          "]" + extra + "}");
        const std::string bg = "map/map_" + std::to_string(n) + "/mapbg" + (n == kPieces ? ".png" : ".jpg");
        assets->write(bg, pngHeader(1080, kPieceHeight));
        CoreLibrary::mapData.erase(n);
    }

    // The player on `level`, having just played `played` (0: nothing), with
    // the window the title and game scenes choose; the new map runs.
    SceneMap* showMap(int level, int played, int windowLevel = 0) {
        player()->setCurrentLevelForce(level);
        CoreLibrary::currentLevel = played;
        Utilities::setMapIndexForLevel(windowLevel > 0 ? windowLevel : level);
        SceneMap* map = SceneMap::create();
        Constants::_currentScene = map;
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene() == nullptr) {
            director->runWithScene(map);
        } else {
            director->replaceScene(map);
        }
        frame();
        return map;
    }

    // Marks levels 1 .. last as tried and won.
    void winUpTo(int last) {
        for (int level = 1; level <= last; ++level) {
            player()->addLevelTry(level);
            player()->addLevelSuccess(level);
        }
    }

    // The level intro the level start slid over `map` (tag 1): its Play is
    // pressed once it is in, and the game scene (tag 2) runs after the
    // intro's delay and fade.
    void playFromIntro(engine::Scene* map) {
        LayerIntro* intro = GameIntroOutroUIUtils::getLayerIntro();
        ASSERT_NE(intro, nullptr);
        EXPECT_EQ(intro->getParent(), map);
        EXPECT_EQ(intro->getTag(), 1);
        EXPECT_EQ(running(), map);
        advance(0.7);
        engine::testing::tapNode(intro->getPlayButton());
        EXPECT_TRUE(engine::testing::runUntil([] { return runningTag() == 2; }, 3.0));
    }

    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    static int runningTag() { return running() != nullptr ? running()->getTag() : -1; }
    // The pointer's node position without its offset.
    static engine::Vec2 nodeAt(int pieceInWindow, int k, int bottomOffset = 0) {
        return engine::Vec2(100.f + 100 * k, static_cast<float>(bottomOffset + pieceInWindow * kPieceHeight + 100 + 180 * k));
    }
    void setExperiment(const std::string& name, bool on) {
        QXPManager::getInstance()->setExperimentValueJson(name, on ? "{\"val\":true}" : "{\"val\":false}");
    }
    // A pop-up the map opened, by its class name.
    static engine::Node* popup(const std::string& className) {
        return engine::testing::findByName(className, running());
    }

    std::unique_ptr<AssetFolder> assets;
};

}  // namespace velmora_test
