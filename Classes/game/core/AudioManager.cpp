/*
 * Hands each call to the shared AudioEngine instance and keeps no state of its own; callers choose
 * just the file, the other playback values are fixed here.
 */
#include "game/core/AudioManager.h"

#include "engine/platform/AudioEngine.h"

void AudioManager::PlaySound(std::string file) {
    engine::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void AudioManager::SetBackgroundMusic(std::string file) {
    engine::AudioEngine::getInstance()->playBackgroundMusic(file, true);
}

void AudioManager::PauseBackgroundMusic() {
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void AudioManager::ResumeBackgroundMusic() {
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}
