#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// One animation placed on a track of a skeleton: playing (current) or waiting
// in the track's queue. Entries live as long as their skeleton, so a pointer
// kept by a listener stays valid.
struct TrackEntry {
    int trackIndex = 0;
    std::string animation;
    bool loop = false;
    // Seconds after the start of the previous entry at which this one starts
    // (resolved when queued; a queued delay of 0 or less means "after the
    // previous one ends", plus that delay).
    float delay = 0.f;
    float duration = 0.f;   // one pass of the animation, in seconds
    float trackTime = 0.f;  // seconds played (scaled by the time scales)
    float timeScale = 1.f;
    int completions = 0;    // passes finished so far
    bool started = false;
    bool ended = false;
};

// Headless stand-in for a Spine skeleton node. It keeps the current and queued
// animations of each track and runs them on the virtual clock: a pass of an
// animation lasts its nominal duration, after which the completion listener
// fires (every pass of a looping animation), queued animations then start.
//
// Nominal durations, in order of precedence: a duration set for the animation
// name with setAnimationDuration (tests, tools); the length of the animation in
// the skeleton's JSON file (its last key time) when the file can be read;
// otherwise the default, kDefaultDuration seconds (settable). The content
// size is the skeleton's width and height from the file times the load scale.
class SkeletonAnimation : public Node {
public:
    using Listener = std::function<void(TrackEntry*)>;
    static constexpr float kDefaultDuration = 1.0f;

    static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile,
                                                 const std::string& atlasFile, float scale = 1.f);
    static SkeletonAnimation* createWithFile(const std::string& jsonFile,
                                             const std::string& atlasFile, float scale = 1.f) {
        return createWithJsonFile(jsonFile, atlasFile, scale);
    }

    bool initWithJsonFile(const std::string& jsonFile, const std::string& atlasFile, float scale);

    // Replaces the track's current animation (its end listener fires) and
    // drops the track's queue.
    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    // Queues an animation after the last one of the track (or starts it, after
    // the delay, when the track is empty).
    TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0.f);
    TrackEntry* getCurrent(int trackIndex = 0) const;
    std::vector<TrackEntry*> getQueue(int trackIndex = 0) const;
    std::string getCurrentAnimationName(int trackIndex = 0) const;
    std::vector<std::string> getQueuedAnimationNames(int trackIndex = 0) const;
    void clearTracks();
    void clearTrack(int trackIndex = 0);

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    void setStartListener(Listener listener) { startListener_ = std::move(listener); }
    void setCompleteListener(Listener listener) { completeListener_ = std::move(listener); }
    void setEndListener(Listener listener) { endListener_ = std::move(listener); }

    // Recorded only; the stand-in does not blend.
    void setMix(const std::string& from, const std::string& to, float duration);
    float getMix(const std::string& from, const std::string& to) const;
    void setSkin(const std::string& skin) { skin_ = skin; }
    const std::string& getSkin() const { return skin_; }
    void setToSetupPose() {}

    // True when the skeleton file names the animation (always true when the
    // file could not be read: the stand-in then plays any name).
    bool hasAnimation(const std::string& name) const;
    float getAnimationDuration(const std::string& name) const;

    const std::string& getJsonFile() const { return jsonFile_; }
    const std::string& getAtlasFile() const { return atlasFile_; }
    float getLoadScale() const { return loadScale_; }
    bool isLoaded() const { return loaded_; }

    // Nominal-duration seam for tests and tools (process-wide).
    static void setAnimationDuration(const std::string& name, float seconds);
    static void setDefaultDuration(float seconds);
    static float getDefaultDuration();
    static void resetDurations();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    SkeletonAnimation() = default;

private:
    struct Track {
        TrackEntry* current = nullptr;
        std::vector<TrackEntry*> queue;
    };

    TrackEntry* newEntry(int trackIndex, const std::string& name, bool loop);
    void startEntry(Track& track, TrackEntry* entry, float carry);
    void endEntry(TrackEntry* entry);
    void advanceTrack(int trackIndex, float dt);
    void fire(const Listener& listener, TrackEntry* entry);

    std::string jsonFile_;
    std::string atlasFile_;
    float loadScale_ = 1.f;
    bool loaded_ = false;
    std::map<std::string, float> fileDurations_;
    std::map<std::pair<std::string, std::string>, float> mixes_;
    std::string skin_;
    float timeScale_ = 1.f;
    std::map<int, Track> tracks_;
    std::vector<std::unique_ptr<TrackEntry>> entries_;
    Listener startListener_;
    Listener completeListener_;
    Listener endListener_;
};

}  // namespace engine
