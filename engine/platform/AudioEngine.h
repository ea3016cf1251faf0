#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The audio engine stand-in: nothing is heard, but every call is recorded in
// order and the playing state is kept, so tests can read what would play.
// Effects play until stopped (no durations on the headless host).
class AudioEngine {
public:
    enum class EffectState { PLAYING, PAUSED, STOPPED };

    // One recorded call. `op` is the method name ("playEffect",
    // "playBackgroundMusic", "pauseAllEffects", ...).
    struct Call {
        std::string op;
        std::string file;
        unsigned int id = 0;
        bool loop = false;
        float pitch = 1.f, pan = 0.f, gain = 1.f;
        float volume = 0.f;
    };

    static AudioEngine* getInstance();
    // Forgets every call and state (tests).
    static void reset();

    // Answers the effect's id (never 0 for a started effect).
    unsigned int playEffect(const std::string& file, bool loop = false, float pitch = 1.f,
                            float pan = 0.f, float gain = 1.f);
    void pauseEffect(unsigned int id);
    void resumeEffect(unsigned int id);
    void stopEffect(unsigned int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);

    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void preloadBackgroundMusic(const std::string& file);

    float getBackgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);  // clamped to [0, 1]
    float getEffectsVolume() const;
    void setEffectsVolume(float volume);  // clamped to [0, 1]

    // Test access.
    std::vector<Call> calls() const;
    size_t callCount(const std::string& op) const;
    void clearCalls();
    std::string currentMusic() const;  // empty when none started or stopped
    bool isMusicLooping() const;
    bool isMusicPaused() const;
    EffectState effectState(unsigned int id) const;  // STOPPED for unknown ids
    std::string effectFile(unsigned int id) const;
    // Files of the effects now playing, in the order started.
    std::vector<std::string> playingEffects() const;

private:
    AudioEngine() = default;
    void record(Call call);
    // The next slot of the call log, reset to a fresh call (its strings keep
    // their storage across clears).
    Call& nextCall();
    void resetState();

    struct Effect {
        std::string file;
        bool loop = false;
        EffectState state = EffectState::PLAYING;
    };

    using EffectSlot = std::pair<unsigned int, Effect>;
    // Kept sorted by id; ids grow, so a new effect goes at the end.
    std::vector<EffectSlot>::iterator findEffect(unsigned int id);
    std::vector<EffectSlot>::const_iterator findEffect(unsigned int id) const;
    void putEffect(unsigned int id, Effect effect);

    mutable std::mutex mutex_;
    std::vector<Call> calls_;  // the first callsUsed_ are the log
    size_t callsUsed_ = 0;
    // A sorted array, not a tree: no allocation per effect played.
    std::vector<EffectSlot> effects_;
    unsigned int nextId_ = 1;
    std::string music_;
    bool musicLoop_ = false;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
};

}  // namespace engine
