/*
 * Gives each toolkit test a running scene, sprite frames of known size and a way to count sound
 * effects. SetUp starts the base fixture, resets the audio engine and the static overlay state,
 * registers the frames, and then runs the scene for one frame. Tests build pieces from those
 * frames, while the counters read the audio engine's list of calls. TearDown clears the same
 * static state and drops the game manager before the base class ends.
 */
#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/director/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "support/EngineTest.h"

namespace velmora_test {

// A running scene, sound effects on, and the button and panel frames of the
// common sheets at sizes of their own, so the toolkit's geometry can be read.
class UIToolkitTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Player* player = GameManager::getInstance()->getPlayer();
        // A fatal failure here leaves SetUp early, and GoogleTest then skips the test body, so no
        // test runs with a null scene.
        ASSERT_NE(player, nullptr);
        player->setEffectsSoundOn(true);
        engine::AudioEngine::reset();
        CoreLibrary::slideOverlayStack.clear();
        CoreLibrary::isBackButtonDisabled = false;
        // The odd sides have halves of 15.5 and 20.5, so rounding to whole units shows in the
        // corner positions.
        addFrame("btn_green_edge.png", 31, 41);
        addFrame("btn_blue_edge.png", 31, 41);
        addFrame("btn_gold_edge.png", 31, 41);
        addFrame("btn_red_edge.png", 31, 41);
        addFrame("btn_fb_blue_edge.png", 31, 41);
        addFrame("btn_greyed_edge.png", 31, 41);
        addFrame("btn_blue_border_edge.png", 20, 20);
        addFrame("button_bg.png", 100, 50);
        addFrame("button_bg_lower.png", 100, 50);
        addFrame("button_close.png", 90, 90);
        addFrame("button_close_pressed.png", 90, 90);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        frame();
    }
    void TearDown() override {
        CoreLibrary::slideOverlayStack.clear();
        CoreLibrary::isBackButtonDisabled = false;
        GameManager::destroyInstance();
        EngineTest::TearDown();
    }

    static void addFrame(const std::string& name, float w, float h) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create("sheet.png", engine::Rect(0.f, 0.f, w, h)), name);
    }

    // Effects started with that file.
    static size_t played(const std::string& file) {
        // Only calls that start the effect count. The total runs over the whole list, so a second
        // click reads as 2, not as 1 more.
        size_t n = 0;
        for (const auto& c : engine::AudioEngine::getInstance()->calls())
            if (c.op == "playEffect" && c.file == file) ++n;
        return n;
    }
    static size_t clicks() { return played("sounds/basic/button_01.ogg"); }
    static size_t intermissions() { return played("sounds/basic/intermission_screen_01.ogg"); }

    engine::Scene* scene = nullptr;
};

}  // namespace velmora_test
