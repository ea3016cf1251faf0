/*
 * Drives the audio engine through its singleton and checks both the state it reports and the log
 * of calls it keeps. Starting an effect gives an id, and later pause, stop and state calls use
 * that id to find it. Background music is a single track with its own playing, paused and stopped
 * states. The tests compare exact log sizes and lists, so they need to begin with an engine that
 * holds nothing from before.
 */
#include "engine/platform/AudioEngine.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

using engine::AudioEngine;

namespace {

class AudioEngineTest : public velmora_test::EngineTest {
protected:
    // Asks for the instance at each use, so no test keeps a pointer across a reset.
    AudioEngine* audio() { return AudioEngine::getInstance(); }
};

TEST_F(AudioEngineTest, EffectsAreRecordedWithTheirParameters) {
    unsigned a = audio()->playEffect("sounds/basic/tile_swap_01.ogg");
    unsigned b = audio()->playEffect("sounds/basic/button_01.ogg", true, 1.5f, -0.5f, 0.25f);
    // An effect that started has a nonzero id, which leaves 0 free to be told apart from it.
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    auto calls = audio()->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, "playEffect");
    EXPECT_EQ(calls[0].file, "sounds/basic/tile_swap_01.ogg");
    // The first call passed nothing but a file, so these are the defaults: no loop, pitch 1, pan
    // 0, gain 1.
    EXPECT_FALSE(calls[0].loop);
    EXPECT_FLOAT_EQ(calls[0].pitch, 1.f);
    EXPECT_FLOAT_EQ(calls[0].pan, 0.f);
    EXPECT_FLOAT_EQ(calls[0].gain, 1.f);
    EXPECT_EQ(calls[1].id, b);
    EXPECT_TRUE(calls[1].loop);
    EXPECT_FLOAT_EQ(calls[1].pitch, 1.5f);
    EXPECT_FLOAT_EQ(calls[1].pan, -0.5f);
    EXPECT_FLOAT_EQ(calls[1].gain, 0.25f);
    EXPECT_EQ(audio()->playingEffects(),
              (std::vector<std::string>{"sounds/basic/tile_swap_01.ogg", "sounds/basic/button_01.ogg"}));
}

TEST_F(AudioEngineTest, PauseResumeAndStopAllEffects) {
    unsigned a = audio()->playEffect("a.ogg");
    unsigned b = audio()->playEffect("b.ogg");
    // One effect is already paused when the global pause comes. The global resume still has to
    // wake both, however they were paused.
    audio()->pauseEffect(b);
    audio()->pauseAllEffects();
    EXPECT_EQ(audio()->effectState(a), AudioEngine::EffectState::PAUSED);
    audio()->resumeAllEffects();
    EXPECT_EQ(audio()->effectState(a), AudioEngine::EffectState::PLAYING);
    EXPECT_EQ(audio()->effectState(b), AudioEngine::EffectState::PLAYING);
    audio()->stopAllEffects();
    EXPECT_EQ(audio()->effectState(a), AudioEngine::EffectState::STOPPED);
    // Stopped effects do not come back.
    audio()->resumeAllEffects();
    EXPECT_TRUE(audio()->playingEffects().empty());
    // The second resume found nothing to wake and is counted all the same: the log holds calls,
    // not changes.
    EXPECT_EQ(audio()->callCount("resumeAllEffects"), 2u);
}

TEST_F(AudioEngineTest, BackgroundMusicLifecycle) {
    audio()->playBackgroundMusic("sounds/music/game_theme.ogg", true);
    EXPECT_EQ(audio()->currentMusic(), "sounds/music/game_theme.ogg");
    EXPECT_TRUE(audio()->isMusicLooping());
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // Paused music is not playing, yet it can be resumed. Stopped music differs in that its file
    // name is empty as well.
    EXPECT_TRUE(audio()->isMusicPaused());
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    // A new track replaces the current one without a stop in between.
    audio()->playBackgroundMusic("sounds/music/grid_theme.ogg", true);
    EXPECT_EQ(audio()->currentMusic(), "sounds/music/grid_theme.ogg");
    audio()->stopBackgroundMusic();
    EXPECT_EQ(audio()->currentMusic(), "");
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // Resuming stopped music does not restart it.
    audio()->resumeBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, VolumesAreClamped) {
    audio()->setBackgroundMusicVolume(0.4f);
    // Volumes are kept within 0 to 1: 2 becomes 1, and -1 further down becomes 0. The music volume
    // of 0.4 lies inside the range and is not touched by the change to the effects.
    audio()->setEffectsVolume(2.f);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 1.f);
    audio()->setEffectsVolume(-1.f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.f);
}

TEST_F(AudioEngineTest, ResetForgetsEverything) {
    audio()->playEffect("a.ogg");
    audio()->playBackgroundMusic("m.ogg", false);
    // Effect and music are both still running here; no stop call comes first.
    AudioEngine::reset();
    EXPECT_TRUE(audio()->calls().empty());
    EXPECT_TRUE(audio()->playingEffects().empty());
    EXPECT_EQ(audio()->currentMusic(), "");
}

TEST_F(AudioEngineTest, CallsLoggedAfterAClearAreFreshAndEffectsStayInStartOrder) {
    // Loop, pitch 2, gain 0.5 and the volume 0.4 set next all differ from the defaults checked
    // below, so a log entry that kept fields of an earlier call would fail.
    audio()->playEffect("sounds/powerups/powerup_rocket_01.ogg", true, 2.f, 0.5f, 0.5f);
    audio()->setEffectsVolume(0.4f);
    audio()->clearCalls();
    EXPECT_TRUE(audio()->calls().empty());
    audio()->pauseAllEffects();
    unsigned id = audio()->playEffect("a.ogg");
    auto calls = audio()->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, "pauseAllEffects");
    EXPECT_EQ(calls[0].file, "");
    EXPECT_FALSE(calls[0].loop);
    EXPECT_FLOAT_EQ(calls[0].pitch, 1.f);
    EXPECT_FLOAT_EQ(calls[0].gain, 1.f);
    EXPECT_FLOAT_EQ(calls[0].volume, 0.f);
    EXPECT_EQ(calls[1].file, "a.ogg");
    EXPECT_EQ(calls[1].id, id);
    EXPECT_FALSE(calls[1].loop);
    EXPECT_EQ(audio()->callCount("playEffect"), 1u);
    EXPECT_EQ(audio()->callCount("setEffectsVolume"), 0u);

    // Effects in start order, found by id after some stop.
    unsigned b = audio()->playEffect("b.ogg");
    unsigned c = audio()->playEffect("c.ogg");
    // Stops the middle one of a, b and c. The id of c must still lead to c, which a plain position
    // in a list would not do after a removal.
    audio()->stopEffect(b);
    EXPECT_EQ(audio()->effectState(b), AudioEngine::EffectState::STOPPED);
    EXPECT_EQ(audio()->effectFile(c), "c.ogg");
    EXPECT_EQ(audio()->effectState(id), AudioEngine::EffectState::PLAYING);
    // The rocket loop from the top was paused and not resumed, so it is not among the playing
    // effects.
    EXPECT_EQ(audio()->playingEffects(), (std::vector<std::string>{"a.ogg", "c.ogg"}));
}

}  // namespace
