/*
 * Plays named animations on numbered tracks by keeping time only, and reports start, complete and
 * end to listeners. Animation lengths come from the key times in the skeleton's JSON file, unless
 * an override is set, with a default for unknown names. setAnimation and addAnimation create
 * entries and place them on a track; update then moves each track forward and hands over to queued
 * entries. Listeners run in the middle of these steps and may change or clear tracks, so the code
 * looks a track up again after calling one.
 */
#include "engine/standins/SkeletonAnimation.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Shared by all skeletons in the process, as is the default below. Returned by reference so that
// the setters can write through it.
std::map<std::string, float>& durationOverrides() {
    static std::map<std::string, float> overrides;
    return overrides;
}

float& defaultDuration() {
    static float seconds = SkeletonAnimation::kDefaultDuration;
    return seconds;
}

// The last key time anywhere below a value: a Spine animation lasts until its
// last key.
float lastKeyTime(const rapidjson::Value& v) {
    float best = 0.f;
    if (v.IsObject()) {
        for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
            // Only a numeric "time" member counts, at any depth. Keys at 0.5 and 1.2 in one
            // timeline and 0.8 in another give 1.2; a value with no such key gives 0.
            if (it->name == "time" && it->value.IsNumber())
                best = std::max(best, float(it->value.GetDouble()));
            else
                best = std::max(best, lastKeyTime(it->value));
        }
    } else if (v.IsArray()) {
        for (auto it = v.Begin(); it != v.End(); ++it) best = std::max(best, lastKeyTime(*it));
    }
    return best;
}

}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile,
                                                         const std::string& atlasFile,
                                                         float scale) {
    auto* node = new SkeletonAnimation();
    // The result is not checked: if the file is missing or malformed, the caller still gets a
    // node, which plays with override or default durations.
    node->initWithJsonFile(jsonFile, atlasFile, scale);
    node->autorelease();
    return node;
}

bool SkeletonAnimation::initWithJsonFile(const std::string& jsonFile,
                                         const std::string& atlasFile, float scale) {
    Node::init();
    jsonFile_ = jsonFile;
    atlasFile_ = atlasFile;
    loadScale_ = scale;
    // Cleared before the file is read, so a failed load cannot leave the durations of an earlier
    // one behind.
    fileDurations_.clear();
    loaded_ = false;

    auto* files = FileUtils::getInstance();
    if (!files->isFileExist(jsonFile)) {
        log("Skeleton: cannot read %s; animations use nominal durations", jsonFile.c_str());
        return false;
    }
    std::string text = files->getStringFromFile(jsonFile);
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        log("Skeleton: malformed skeleton file %s", jsonFile.c_str());
        return false;
    }
    // The skeleton's own size (setup pose bounds) at the load scale.
    if (doc.HasMember("skeleton") && doc["skeleton"].IsObject()) {
        const auto& sk = doc["skeleton"];
        float w = sk.HasMember("width") && sk["width"].IsNumber() ? float(sk["width"].GetDouble()) : 0.f;
        float h = sk.HasMember("height") && sk["height"].IsNumber() ? float(sk["height"].GetDouble()) : 0.f;
        setContentSize(Size(w * scale, h * scale));
    }
    if (doc.HasMember("animations") && doc["animations"].IsObject()) {
        const auto& anims = doc["animations"];
        for (auto it = anims.MemberBegin(); it != anims.MemberEnd(); ++it)
            fileDurations_[it->name.GetString()] = lastKeyTime(it->value);
    }
    // Set last, so it is true only after a complete load. hasAnimation and newEntry check names
    // against the file only then.
    loaded_ = true;
    return true;
}

void SkeletonAnimation::setAnimationDuration(const std::string& name, float seconds) {
    durationOverrides()[name] = std::max(0.f, seconds);
}

void SkeletonAnimation::setDefaultDuration(float seconds) {
    defaultDuration() = std::max(0.f, seconds);
}

float SkeletonAnimation::getDefaultDuration() { return defaultDuration(); }

// Entries already created keep the duration they copied.
void SkeletonAnimation::resetDurations() {
    durationOverrides().clear();
    defaultDuration() = kDefaultDuration;
}

bool SkeletonAnimation::hasAnimation(const std::string& name) const {
    // Without a loaded file there is nothing to check against, so every name is accepted.
    return !loaded_ || fileDurations_.count(name) != 0;
}

float SkeletonAnimation::getAnimationDuration(const std::string& name) const {
    // An override wins over the file, and the file over the default. An animation found in the
    // file without keys has length 0, not the default.
    auto o = durationOverrides().find(name);
    if (o != durationOverrides().end()) return o->second;
    auto f = fileDurations_.find(name);
    if (f != fileDurations_.end()) return f->second;
    return defaultDuration();
}

void SkeletonAnimation::setMix(const std::string& from, const std::string& to, float duration) {
    // The pair is ordered, so a mix from "walk" to "run" says nothing about "run" to "walk".
    // advanceTrack does not read these values; it switches entries at once.
    mixes_[{from, to}] = duration;
}

float SkeletonAnimation::getMix(const std::string& from, const std::string& to) const {
    auto it = mixes_.find({from, to});
    return it == mixes_.end() ? 0.f : it->second;
}

TrackEntry* SkeletonAnimation::newEntry(int trackIndex, const std::string& name, bool loop) {
    // An unknown name is only logged; the entry is still created and plays for the default
    // duration unless an override exists.
    if (loaded_ && !fileDurations_.count(name))
        log("Skeleton: %s has no animation \"%s\"", jsonFile_.c_str(), name.c_str());
    // Each entry has its own allocation, so the raw pointers held by tracks and callers stay valid
    // when the container grows.
    entries_.push_back(std::make_unique<TrackEntry>());
    TrackEntry* e = entries_.back().get();
    e->trackIndex = trackIndex;
    e->animation = name;
    e->loop = loop;
    // Copied once, so later changes to the durations affect new entries only.
    e->duration = getAnimationDuration(name);
    return e;
}

void SkeletonAnimation::fire(const Listener& listener, TrackEntry* entry) {
    if (listener) listener(entry);
}

void SkeletonAnimation::startEntry(Track& track, TrackEntry* entry, float carry) {
    // Made current before the listener runs, so getCurrent already returns the new entry inside
    // it. The listener may erase the track, so callers must not use their Track reference after
    // this call.
    track.current = entry;
    entry->started = true;
    entry->trackTime = carry;
    fire(startListener_, entry);
}

void SkeletonAnimation::endEntry(TrackEntry* entry) {
    // The flag is set before the listener runs, so end is reported at most once per entry, even if
    // the listener clears the track.
    if (!entry || entry->ended) return;
    entry->ended = true;
    fire(endListener_, entry);
}

TrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    TrackEntry* e = newEntry(trackIndex, name, loop);
    Track& track = tracks_[trackIndex];
    TrackEntry* old = track.current;
    // The track is emptied before the end listener runs, so calls made from it see an idle track.
    // Dropped queue entries never started and get no end event.
    track.queue.clear();
    track.current = nullptr;
    endEntry(old);
    // The end listener may have put something else on the track; ours wins.
    Track& t = tracks_[trackIndex];
    t.queue.clear();
    startEntry(t, e, 0.f);
    return e;
}

TrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop,
                                            float delay) {
    TrackEntry* e = newEntry(trackIndex, name, loop);
    Track& track = tracks_[trackIndex];
    // The new entry follows the last one in line, or the current one if nothing is queued.
    TrackEntry* last = track.queue.empty() ? track.current : track.queue.back();
    if (!last) {
        e->delay = std::max(0.f, delay);
        // Becomes current but not started when there is a delay; advanceTrack counts the delay
        // down and then starts it.
        track.current = e;
        if (e->delay <= 0.f) startEntry(track, e, 0.f);
        return e;
    }
    // A delay of zero or less is measured from the end of the previous entry. With a looping entry
    // of length 2 at track time 5 and a delay of -0.5, the current pass ends at 2 * (1 + 2) = 6,
    // so the switch comes at 5.5. An entry that does not loop ends at its duration, or at its
    // track time if that is already later.
    if (delay <= 0.f) {
        float d = last->duration;
        if (d > 0.f && last->loop)
            delay += d * (1.f + std::floor(last->trackTime / d));
        else
            delay += std::max(d, last->trackTime);
    }
    // For a queued entry this is a time on the previous entry's clock, not a countdown.
    e->delay = delay;
    track.queue.push_back(e);
    return e;
}

TrackEntry* SkeletonAnimation::getCurrent(int trackIndex) const {
    auto it = tracks_.find(trackIndex);
    return it == tracks_.end() ? nullptr : it->second.current;
}

std::vector<TrackEntry*> SkeletonAnimation::getQueue(int trackIndex) const {
    auto it = tracks_.find(trackIndex);
    return it == tracks_.end() ? std::vector<TrackEntry*>{} : it->second.queue;
}

std::string SkeletonAnimation::getCurrentAnimationName(int trackIndex) const {
    TrackEntry* e = getCurrent(trackIndex);
    return e ? e->animation : std::string();
}

std::vector<std::string> SkeletonAnimation::getQueuedAnimationNames(int trackIndex) const {
    std::vector<std::string> names;
    for (TrackEntry* e : getQueue(trackIndex)) names.push_back(e->animation);
    return names;
}

void SkeletonAnimation::clearTrack(int trackIndex) {
    auto it = tracks_.find(trackIndex);
    if (it == tracks_.end()) return;
    TrackEntry* old = it->second.current;
    // Erased before the end listener runs, so anything the listener starts on this index goes to a
    // new track and survives.
    tracks_.erase(it);
    endEntry(old);
}

void SkeletonAnimation::clearTracks() {
    // Indices are copied first because clearTrack erases from the map being walked.
    std::vector<int> indices;
    for (auto& kv : tracks_) indices.push_back(kv.first);
    for (int i : indices) clearTrack(i);
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    // Time advances only between onEnter and onExit; tracks keep their position in between.
    scheduleUpdate();
}

void SkeletonAnimation::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void SkeletonAnimation::update(float dt) {
    RefPtr<SkeletonAnimation> keepAlive(this);  // a listener may remove us
    // A copy, since listeners may add or remove tracks during the loop. A track removed meanwhile
    // is skipped by the lookup in advanceTrack.
    std::vector<int> indices;
    for (auto& kv : tracks_) indices.push_back(kv.first);
    for (int i : indices) advanceTrack(i, dt * timeScale_);
}

void SkeletonAnimation::advanceTrack(int trackIndex, float dt) {
    // Time never runs backwards, so a negative time scale on the skeleton stops it.
    if (dt < 0.f) return;
    float remaining = dt;  // in skeleton time, before the entry's own scale
    bool zeroPassFired = false;
    // Every pass through the loop either returns or moves to the next queued
    // entry, so the guard only protects against listeners that keep queueing.
    for (int guard = 0; guard < 10000; ++guard) {
        auto it = tracks_.find(trackIndex);
        if (it == tracks_.end()) return;
        Track& track = it->second;
        TrackEntry* cur = track.current;
        if (!cur) return;

        if (!cur->started) {  // added to an empty track with a delay
            if (cur->delay > remaining) {
                cur->delay -= remaining;
                return;
            }
            // What is left after the delay goes to the entry itself: a step of 0.5 with a delay of
            // 0.2 starts it and plays 0.3.
            remaining -= cur->delay;
            cur->delay = 0.f;
            startEntry(track, cur, 0.f);
            continue;
        }

        const float scale = cur->timeScale;
        // A stopped entry also holds back the queue. This keeps the division by scale further down
        // valid as well.
        if (scale <= 0.f) return;
        const float newTime = cur->trackTime + remaining * scale;
        TrackEntry* next = track.queue.empty() ? nullptr : track.queue.front();
        const float switchAt = next ? next->delay : std::numeric_limits<float>::infinity();
        // Passes are counted only up to the switch, so an entry does not complete passes it no
        // longer plays.
        const float until = std::min(newTime, switchAt);

        // Passes that end within this step.
        if (cur->duration > 0.f) {
            // One long step can finish several passes: with length 1, a loop going from 0.9 to 3.2
            // fires complete three times. An entry that does not loop completes once.
            while ((cur->loop || cur->completions == 0) &&
                   until >= cur->duration * float(cur->completions + 1)) {
                ++cur->completions;
                fire(completeListener_, cur);
                // If the listener replaced or removed this entry, the rest of the step is dropped.
                auto again = tracks_.find(trackIndex);
                if (again == tracks_.end() || again->second.current != cur) return;
            }
        } else if (!zeroPassFired && (cur->loop || cur->completions == 0)) {
            zeroPassFired = true;
            ++cur->completions;
            fire(completeListener_, cur);
            auto again = tracks_.find(trackIndex);
            if (again == tracks_.end() || again->second.current != cur) return;
        }

        auto again = tracks_.find(trackIndex);
        if (again == tracks_.end()) return;
        Track& t = again->second;
        // Also taken when a listener changed the head of the queue; the new head is then
        // considered on the next step.
        if (!next || newTime < switchAt || t.queue.empty() || t.queue.front() != next) {
            cur->trackTime = newTime;
            return;
        }
        // The queued entry takes over at its start time; the rest of the step is its.
        float used = std::max(0.f, switchAt - cur->trackTime);
        // Track time is turned back into skeleton time. At scale 2, a step of 1.0 from 1.5 with a
        // switch at 2.5 uses 1.0 of track time, which is 0.5 of the step, and leaves 0.5 for the
        // next entry.
        remaining = std::max(0.f, remaining - used / scale);
        cur->trackTime = std::max(cur->trackTime, switchAt);
        t.queue.erase(t.queue.begin());
        // Left empty while the end listener runs, so the check below can tell whether the listener
        // put its own entry on the track. In that case the listener's entry stays and the queued
        // one is dropped.
        t.current = nullptr;
        endEntry(cur);
        auto after = tracks_.find(trackIndex);
        if (after == tracks_.end() || after->second.current != nullptr) return;
        startEntry(after->second, next, 0.f);
        // The next entry may have length 0 too and gets its own completion in this step.
        zeroPassFired = false;
    }
}

}  // namespace engine
