/*
 * Updates in-memory playback state for sound effects and one music track, and logs each playback
 * or volume command. A command takes mutex_, changes the state and then fills a log slot through
 * nextCall(), so other threads see both move together. The private helpers take no lock and count
 * on the caller holding it, since one thread cannot lock a std::mutex twice. Effects are found by
 * binary search on their id, so effects_ must stay sorted. Queries answer copies, never references
 * into the guarded data.
 */
#include "engine/platform/AudioEngine.h"

#include <algorithm>
#include <utility>

namespace engine {

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine engine;
    return &engine;
}

void AudioEngine::reset() { getInstance()->resetState(); }

void AudioEngine::resetState() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the count goes back to zero; the slots stay in calls_ for nextCall() to reuse.
    callsUsed_ = 0;
    effects_.clear();
    // Ids start over, so an id kept from before the reset may name a new effect afterwards.
    nextId_ = 1;
    music_.clear();
    musicLoop_ = musicPlaying_ = musicPaused_ = false;
    musicVolume_ = effectsVolume_ = 1.f;
}

// A slot is appended only when every slot is in use. With 3 slots left from before a clear and
// callsUsed_ at 1, the slot at index 1 is reused and callsUsed_ becomes 2. The reference holds
// only until the next call, because emplace_back() may move the slots.
AudioEngine::Call& AudioEngine::nextCall() {
    if (callsUsed_ == calls_.size()) calls_.emplace_back();
    Call& c = calls_[callsUsed_++];
    // A reused slot still holds its old entry, so a field added to Call must be set back here too.
    c.op.clear();
    c.file.clear();
    c.id = 0;
    c.loop = false;
    c.pitch = 1.f;
    c.pan = 0.f;
    c.gain = 1.f;
    c.volume = 0.f;
    return c;
}

void AudioEngine::record(Call call) { nextCall() = std::move(call); }

namespace {
// Answers the first slot whose id is not below `id`, or `last`. With ids 2, 5 and 9, both 4 and 5
// lead to the slot of 5, so the caller must still compare the id. A template, so const and
// non-const iterators share it.
template <typename It>
It lowerBound(It first, It last, unsigned int id) {
    return std::lower_bound(first, last, id, [](const auto& slot, unsigned int key) { return slot.first < key; });
}
}  // namespace

std::vector<AudioEngine::EffectSlot>::iterator AudioEngine::findEffect(unsigned int id) {
    auto it = lowerBound(effects_.begin(), effects_.end(), id);
    return it != effects_.end() && it->first == id ? it : effects_.end();
}

std::vector<AudioEngine::EffectSlot>::const_iterator AudioEngine::findEffect(unsigned int id) const {
    auto it = lowerBound(effects_.begin(), effects_.end(), id);
    return it != effects_.end() && it->first == id ? it : effects_.end();
}

void AudioEngine::putEffect(unsigned int id, Effect effect) {
    // The usual case: an id above the last one is appended without a search.
    if (effects_.empty() || effects_.back().first < id) {
        effects_.emplace_back(id, std::move(effect));
        return;
    }
    // Ids wrapped around: keep the order.
    auto it = lowerBound(effects_.begin(), effects_.end(), id);
    // An id still in use gets its effect replaced, which keeps ids unique; otherwise the new slot
    // goes in before the next higher id, as 8 goes between 7 and 9.
    if (it != effects_.end() && it->first == id) {
        it->second = std::move(effect);
    } else {
        effects_.emplace(it, id, std::move(effect));
    }
}

namespace {
AudioEngine::Call op(const char* name) {
    AudioEngine::Call c;
    c.op = name;
    return c;
}
}  // namespace

unsigned int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                     float gain) {
    std::lock_guard<std::mutex> lock(mutex_);
    unsigned int id = nextId_++;
    // Unsigned overflow wraps to 0, which is skipped because 0 must not name an effect; with 32
    // bits, 1 follows 4294967295.
    if (nextId_ == 0) nextId_ = 1;
    putEffect(id, Effect{file, loop, EffectState::PLAYING});
    // Written in place: the slot's strings keep their storage.
    Call& c = nextCall();
    c.op.assign("playEffect");
    c.file.assign(file);
    c.id = id;
    c.loop = loop;
    c.pitch = pitch;
    c.pan = pan;
    c.gain = gain;
    return id;
}

void AudioEngine::pauseEffect(unsigned int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = findEffect(id);
    // An unknown or already paused id changes no state, but the call is logged all the same.
    if (it != effects_.end() && it->second.state == EffectState::PLAYING)
        it->second.state = EffectState::PAUSED;
    Call c;
    c.op = "pauseEffect";
    c.id = id;
    record(std::move(c));
}

void AudioEngine::resumeEffect(unsigned int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = findEffect(id);
    if (it != effects_.end() && it->second.state == EffectState::PAUSED)
        it->second.state = EffectState::PLAYING;
    Call c;
    c.op = "resumeEffect";
    c.id = id;
    record(std::move(c));
}

void AudioEngine::stopEffect(unsigned int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = findEffect(id);
    // A stopped effect is removed rather than marked; effectState() then answers STOPPED because
    // the id is not found.
    if (it != effects_.end()) effects_.erase(it);
    Call c;
    c.op = "stopEffect";
    c.id = id;
    record(std::move(c));
}

void AudioEngine::pauseAllEffects() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [id, e] : effects_)
        if (e.state == EffectState::PLAYING) e.state = EffectState::PAUSED;
    record(op("pauseAllEffects"));
}

void AudioEngine::resumeAllEffects() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Nothing tells how an effect came to be paused, so those paused singly by pauseEffect()
    // resume here as well.
    for (auto& [id, e] : effects_)
        if (e.state == EffectState::PAUSED) e.state = EffectState::PLAYING;
    record(op("resumeAllEffects"));
}

void AudioEngine::stopAllEffects() {
    std::lock_guard<std::mutex> lock(mutex_);
    effects_.clear();
    record(op("stopAllEffects"));
}

void AudioEngine::preloadEffect(const std::string& file) {
    std::lock_guard<std::mutex> lock(mutex_);
    Call c;
    c.op = "preloadEffect";
    c.file = file;
    record(std::move(c));
}

void AudioEngine::unloadEffect(const std::string& file) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Drops the effects of this file, playing or paused. erase() answers the slot after the
    // removed one, so the loop must not advance a second time.
    for (auto it = effects_.begin(); it != effects_.end();)
        it = it->second.file == file ? effects_.erase(it) : std::next(it);
    Call c;
    c.op = "unloadEffect";
    c.file = file;
    record(std::move(c));
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    music_ = file;
    musicLoop_ = loop;
    // An empty name counts as no music. musicPlaying_ and musicPaused_ are never both true.
    musicPlaying_ = !file.empty();
    musicPaused_ = false;
    Call c;
    c.op = "playBackgroundMusic";
    c.file = file;
    c.loop = loop;
    record(std::move(c));
}

void AudioEngine::stopBackgroundMusic(bool) {
    std::lock_guard<std::mutex> lock(mutex_);
    music_.clear();
    musicPlaying_ = musicPaused_ = musicLoop_ = false;
    record(op("stopBackgroundMusic"));
}

void AudioEngine::pauseBackgroundMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Without this check, pausing with no music would set musicPaused_, and a later resume would
    // report music that was never started.
    if (musicPlaying_) {
        musicPlaying_ = false;
        musicPaused_ = true;
    }
    record(op("pauseBackgroundMusic"));
}

void AudioEngine::resumeBackgroundMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (musicPaused_) {
        musicPaused_ = false;
        musicPlaying_ = true;
    }
    record(op("resumeBackgroundMusic"));
}

void AudioEngine::rewindBackgroundMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    // No play position is kept, so only the log changes.
    record(op("rewindBackgroundMusic"));
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicPlaying_;
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    std::lock_guard<std::mutex> lock(mutex_);
    Call c;
    c.op = "preloadBackgroundMusic";
    c.file = file;
    record(std::move(c));
}

float AudioEngine::getBackgroundMusicVolume() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicVolume_;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The clamped value is stored and logged: a request for 1.5 appears in the log as 1.
    musicVolume_ = std::clamp(volume, 0.f, 1.f);
    Call c;
    c.op = "setBackgroundMusicVolume";
    c.volume = musicVolume_;
    record(std::move(c));
}

float AudioEngine::getEffectsVolume() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return effectsVolume_;
}

void AudioEngine::setEffectsVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    effectsVolume_ = std::clamp(volume, 0.f, 1.f);
    Call c;
    c.op = "setEffectsVolume";
    c.volume = effectsVolume_;
    record(std::move(c));
}

std::vector<AudioEngine::Call> AudioEngine::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Slots from callsUsed_ on are leftovers from before a clear and must stay out of the answer.
    return std::vector<Call>(calls_.begin(), calls_.begin() + static_cast<long>(callsUsed_));
}

size_t AudioEngine::callCount(const std::string& op) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<size_t>(
        std::count_if(calls_.begin(), calls_.begin() + static_cast<long>(callsUsed_),
                      [&](const Call& c) { return c.op == op; }));
}

void AudioEngine::clearCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Playing state, volumes and nextId_ stay as they are, unlike after reset().
    callsUsed_ = 0;
}

std::string AudioEngine::currentMusic() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return music_;
}

bool AudioEngine::isMusicLooping() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicLoop_;
}

bool AudioEngine::isMusicPaused() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicPaused_;
}

AudioEngine::EffectState AudioEngine::effectState(unsigned int id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = findEffect(id);
    return it == effects_.end() ? EffectState::STOPPED : it->second.state;
}

std::string AudioEngine::effectFile(unsigned int id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = findEffect(id);
    return it == effects_.end() ? std::string() : it->second.file;
}

// Paused effects are left out, and a file started twice is listed twice.
std::vector<std::string> AudioEngine::playingEffects() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [id, e] : effects_)  // sorted by id: the order started
        if (e.state == EffectState::PLAYING) out.push_back(e.file);
    return out;
}

}  // namespace engine
