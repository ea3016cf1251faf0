#pragma once

#include <string>

// A thin wrapper of the engine's audio engine that ignores the player's sound
// settings. Kept for completeness; the game plays sound through SoundManager.
class AudioManager {
public:
    AudioManager() = delete;

    static void PlaySound(std::string file);
    static void SetBackgroundMusic(std::string file);
    static void PauseBackgroundMusic();
    static void ResumeBackgroundMusic();
};
