/*
 * Checks which file each effect and music id plays, and how the player's two sound switches and
 * the volume limits act on that. SoundManager and AudioManager both end in the shared AudioEngine,
 * whose recorded calls and state the tests read back. SoundManager asks the player's switches
 * before it plays, one for music and one for effects, while AudioManager goes straight to the
 * engine. The fixture turns both switches on and clears the engine, so each test starts from
 * silence.
 */
#include "game/core/SoundManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "support/EngineTest.h"

namespace {

using engine::AudioEngine;

class SoundManagerTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        player_ = GameManager::getInstance()->getPlayer();
        // A fatal failure here makes gtest skip the test body, so no test runs with a null player.
        ASSERT_NE(player_, nullptr);
        player_->setSoundOn(true);
        player_->setEffectsSoundOn(true);
        // Done last, so that sounds or calls caused by creating the game or setting the switches
        // are not counted.
        AudioEngine::reset();
    }
    // The game instance is static and would carry its player and switches into the next test;
    // player_ must not be used after this.
    void TearDown() override {
        GameManager::destroyInstance();
        EngineTest::TearDown();
    }
    static AudioEngine* audio() { return AudioEngine::getInstance(); }

    // Borrowed from the GameManager and not deleted here.
    Player* player_ = nullptr;
};

TEST_F(SoundManagerTest, EffectsPlayTheirFilesOnce) {
    // Every id with a file (the ids missing here play nothing).
    const struct {
        // Plain numbers are used instead of the enum names, so adding a name in the middle of
        // EffectsList and shifting the rest makes this test fail. Files may repeat: 0 and 1 share
        // the button sound, and 17, 44 and 48 share a placeholder that still reaches the engine,
        // unlike an id without a file.
        int id;
        const char* file;
    } cases[] = {
        {0, "sounds/basic/button_01.ogg"},
        {1, "sounds/basic/button_01.ogg"},
        {2, "sounds/basic/ask_moves_01.ogg"},
        {3, "sounds/powerups/powerups_selection_01.ogg"},
        {4, "sounds/basic/level_node_tapped_01.ogg"},
        {6, "sounds/basic/5_moves_left_01.ogg"},
        {7, "sounds/basic/tile_swap_01.ogg"},
        {8, "sounds/basic/tile_pop_01.ogg"},
        {9, "sounds/basic/powerup_made_01.ogg"},
        {10, "sounds/basic/star_01.ogg"},
        {11, "sounds/basic/star_02.ogg"},
        {12, "sounds/basic/star_03.ogg"},
        {13, "sounds/powerups/powerup_rocket_01.ogg"},
        {14, "sounds/powerups/powerup_flowerpot_01.ogg"},
        {15, "sounds/powerups/powerup_twoshot_01.ogg"},
        {16, "sounds/powerups/powerup_chakra_01.ogg"},
        {17, "sounds/blank_placeholder.ogg"},
        {18, "sounds/powerups/powerup_broom_01.ogg"},
        {19, "sounds/powerups/powerup_tile_swap_01.ogg"},
        {20, "sounds/blockers/blocker_mud_02.ogg"},
        {21, "sounds/blockers/blocker_stone_break.ogg"},
        {22, "sounds/blockers/blocker_twig_01.ogg"},
        {23, "sounds/blockers/blocker_leaf_01.ogg"},
        {24, "sounds/hazards/hazard_pinwheel_activated_01.ogg"},
        {25, "sounds/hazards/hazard_icespawner_spread_01.ogg"},
        {26, "sounds/hazards/hazard_cloud_activated_01.ogg"},
        {27, "sounds/hazards/hazard_cloud_deactivated_01.ogg"},
        {28, "sounds/hazards/hazard_pinwheel_destroyed_01.ogg"},
        {29, "sounds/hazards/hazard_icespawner_destroyed_01.ogg"},
        {30, "sounds/hazards/hazard_cloud_destroyed_01.ogg"},
        {31, "sounds/hazards/hazard_conveyor_belt_01.ogg"},
        {37, "sounds/objectives/collect/obj_collect_flowswirlet_01.ogg"},
        {38, "sounds/objectives/collect/obj_collect_potshake_01.ogg"},
        {39, "sounds/objectives/collect/obj_collect_butterfliesrelease_01.ogg"},
        {40, "sounds/objectives/reveal/obj_reveal_tile_breaking_01.ogg"},
        {41, "sounds/objectives/reveal/obj_reveal_swirlet_collect_01.ogg"},
        {42, "sounds/objectives/reveal/obj_reveal_swirlet_flybook_01.ogg"},
        {43, "sounds/objectives/fill/obj_collect_butterfliesrelease_01.ogg"},
        {44, "sounds/blank_placeholder.ogg"},
        {47, "sounds/basic/moves_to_rockets_02.ogg"},
        {48, "sounds/blank_placeholder.ogg"},
        {49, "sounds/basic/level_win_01.ogg"},
        {50, "sounds/basic/level_lost_01.ogg"},
        {51, "sounds/basic/level_complete_02.ogg"},
        {52, "sounds/basic/intermission_screen_01.ogg"},
        {53, "sounds/basic/shuffle_01.ogg"},
        {56, "sounds/basic/mirel_popout_intro01.ogg"},
        {57, "sounds/basic/page_flipping_01.ogg"},
        {58, "sounds/basic/page_flip_single_01.ogg"},
        {59, "sounds/basic/map_coloring_01.ogg"},
    };
    for (const auto& c : cases) {
        // Cleared for each id, so the single call found below belongs to this one.
        audio()->clearCalls();
        SoundManager::playEffects(static_cast<EffectsList>(c.id));
        auto calls = audio()->calls();
        // Stops the test here if there is no call, since calls[0] is read next.
        ASSERT_EQ(calls.size(), 1u) << c.id;
        EXPECT_EQ(calls[0].op, "playEffect");
        EXPECT_EQ(calls[0].file, c.file);
        EXPECT_FALSE(calls[0].loop);
        // Neutral settings: normal pitch, centred and at full gain.
        EXPECT_FLOAT_EQ(calls[0].pitch, 1.f);
        EXPECT_FLOAT_EQ(calls[0].pan, 0.f);
        EXPECT_FLOAT_EQ(calls[0].gain, 1.f);
    }
}

TEST_F(SoundManagerTest, IdsWithoutAFilePlayNothing) {
    // These are the gaps in the table above (5, 32 to 36, 45, 46, 54 and 55), then 60, just past
    // the last id with a file, and values far outside or below zero.
    for (int id : {5, 32, 33, 34, 35, 36, 45, 46, 54, 55, 60, -1, -100, 1000}) {
        SoundManager::playEffects(static_cast<EffectsList>(id));
        EXPECT_EQ(SoundManager::effectFile(id), nullptr) << id;
    }
    EXPECT_EQ(audio()->callCount("playEffect"), 0u);
}

TEST_F(SoundManagerTest, EffectsSwitchOffSilencesEveryEffect) {
    player_->setEffectsSoundOn(false);
    // Runs from 0 to 59, which covers each id that has a file.
    for (int id = 0; id < 60; ++id) SoundManager::playEffects(static_cast<EffectsList>(id));
    EXPECT_EQ(audio()->callCount("playEffect"), 0u);
    // Music is switched separately.
    SoundManager::playMusic(MUSIC_GAME_THEME);
    EXPECT_EQ(audio()->currentMusic(), "sounds/music/game_theme.ogg");
}

TEST_F(SoundManagerTest, MusicLoopsAndReplacesTheTrack) {
    SoundManager::playMusic(MUSIC_GAME_THEME);
    EXPECT_EQ(audio()->currentMusic(), "sounds/music/game_theme.ogg");
    EXPECT_TRUE(audio()->isMusicLooping());
    SoundManager::playMusic(MUSIC_GRID_THEME);
    EXPECT_EQ(audio()->currentMusic(), "sounds/music/grid_theme.ogg");
    // Neither 2 nor -1 has a track. They leave the grid theme playing and don't reach the engine,
    // so the count stays at the two real starts.
    SoundManager::playMusic(static_cast<MusicList>(2));
    SoundManager::playMusic(static_cast<MusicList>(-1));
    EXPECT_EQ(audio()->currentMusic(), "sounds/music/grid_theme.ogg");
    EXPECT_EQ(audio()->callCount("playBackgroundMusic"), 2u);
}

TEST_F(SoundManagerTest, MusicSwitchOffNeitherStartsNorChangesTheTrack) {
    SoundManager::playMusic(MUSIC_GAME_THEME);
    // Switching off after a track has started shows both effects: the engine keeps the old track
    // as its current one, and the request for the new one is dropped before any engine call.
    player_->setSoundOn(false);
    SoundManager::playMusic(MUSIC_GRID_THEME);
    EXPECT_EQ(audio()->currentMusic(), "sounds/music/game_theme.ogg");
    EXPECT_EQ(audio()->callCount("playBackgroundMusic"), 1u);
    // Effects are switched separately.
    SoundManager::playEffects(EFFECT_TILE_SWAP);
    EXPECT_EQ(audio()->callCount("playEffect"), 1u);
}

TEST_F(SoundManagerTest, VolumesOutsideTheUnitRangeAreIgnored) {
    SoundManager::setSoundVolume(0.0f);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.0f);
    SoundManager::setSoundVolume(1.0f);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 1.0f);
    // Both ends, 0 and 1, were accepted above. A middle value is set before the bad ones so that
    // clamping would show: after -0.01 and 1.01 it would leave 1.0, not 0.4.
    SoundManager::setSoundVolume(0.4f);
    SoundManager::setSoundVolume(-0.01f);
    SoundManager::setSoundVolume(1.01f);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.4f);
    // The value is printed with six decimals, so -0.01 appears as -0.010000.
    EXPECT_TRUE(engine::LogCapture::contains(
        "SoundManager::setSoundVolume called with value := -0.010000 out of range: valid range [0 - 1]"));

    SoundManager::setEffectVolume(0.0f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.0f);
    SoundManager::setEffectVolume(0.7f);
    // The bad values come in the other order here, so clamping would leave 0.0 instead of 0.7.
    SoundManager::setEffectVolume(1.01f);
    SoundManager::setEffectVolume(-0.01f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.7f);
}

TEST_F(SoundManagerTest, PausedEffectsAreStoppedForGood) {
    SoundManager::playEffects(EFFECT_TILE_SWAP);
    SoundManager::playEffects(EFFECT_TILE_POP);
    ASSERT_EQ(audio()->playingEffects().size(), 2u);
    // Pausing effects stops them outright: the engine's list is empty at once, and resuming has
    // nothing to bring back. A caller that needs a sound after a pause has to play it again.
    SoundManager::pauseEffectMusic();
    EXPECT_TRUE(audio()->playingEffects().empty());
    SoundManager::resumeEffectMusic();
    EXPECT_TRUE(audio()->playingEffects().empty());
}

TEST_F(SoundManagerTest, BackgroundMusicPausesAndResumes) {
    SoundManager::playMusic(MUSIC_GAME_THEME);
    // Music differs from effects here: it is held and goes on after the resume.
    SoundManager::pauseBackgroundMusic();
    EXPECT_TRUE(audio()->isMusicPaused());
    SoundManager::resumeBackgroundMusic();
    EXPECT_FALSE(audio()->isMusicPaused());
}

TEST_F(SoundManagerTest, AudioManagerIgnoresTheSwitches) {
    // With both switches off SoundManager would play neither of these. AudioManager takes file
    // paths and plays them anyway, so a caller that should respect the player's settings has to
    // check them itself.
    player_->setSoundOn(false);
    player_->setEffectsSoundOn(false);
    AudioManager::PlaySound("sounds/basic/star_01.ogg");
    AudioManager::SetBackgroundMusic("sounds/music/grid_theme.ogg");
    EXPECT_EQ(audio()->playingEffects(), (std::vector<std::string>{"sounds/basic/star_01.ogg"}));
    EXPECT_EQ(audio()->currentMusic(), "sounds/music/grid_theme.ogg");
    // Music started this way loops too, as it does through SoundManager.
    EXPECT_TRUE(audio()->isMusicLooping());
    AudioManager::PauseBackgroundMusic();
    EXPECT_TRUE(audio()->isMusicPaused());
    AudioManager::ResumeBackgroundMusic();
    EXPECT_FALSE(audio()->isMusicPaused());
}

}  // namespace
