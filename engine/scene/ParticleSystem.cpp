/*
 * Simulates a particle emitter without drawing: it tracks when and where particles are born and
 * how long they live. Settings come from a property list, flattened to text and read through a
 * lookup with fallbacks, or from a bare particle total. Between onEnter and onExit, each update
 * emits, advances the emitter's clock, ages the particles and drops the dead ones, in that order.
 * Stopping ends timed emission but leaves living particles to age out, and a reset reactivates
 * only an emitter whose settings were loaded.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/PropertyList.h"

namespace engine {

namespace {

// The scalar entries of the file's top-level dictionary, as text.
bool readPlistDict(const std::string& text, std::map<std::string, std::string>& out) {
    PlistValue root;
    if (!parsePropertyList(text, &root) || root.kind != PlistValue::Kind::DICT) return false;
    for (const auto& kv : root.dict)
        if (kv.second.kind != PlistValue::Kind::DICT && kv.second.kind != PlistValue::Kind::ARRAY)
            out[kv.first] = kv.second.text;
    return true;
}

// Holds a reference, not a copy, so the map must outlive it.
class Dict {
public:
    explicit Dict(const std::map<std::string, std::string>& m) : m_(m) {}
    float num(const std::string& key, float fallback) const {
        auto it = m_.find(key);
        if (it == m_.end()) return fallback;
        char* end = nullptr;
        double v = std::strtod(it->second.c_str(), &end);
        // No digits leaves end at the start, so "abc" gives the fallback, as do "nan" and "inf";
        // "12px" still gives 12.
        if (end == it->second.c_str() || !std::isfinite(v)) return fallback;
        return float(v);
    }
    // A whole number held to [lo, hi] before it is converted (a float beyond
    // the range of int has no int value).
    int whole(const std::string& key, int fallback, int lo, int hi) const {
        float v = num(key, float(fallback));
        // Written as a negated test so that a NaN would also land on lo. With bounds 0 and 3, -2
        // gives 0, 2.9 gives 2 and 7 gives 3.
        if (!(v >= float(lo))) return lo;
        if (v >= float(hi)) return hi;
        return int(v);
    }
    bool has(const std::string& key) const { return m_.count(key) != 0; }
    std::string str(const std::string& key) const {
        auto it = m_.find(key);
        return it == m_.end() ? std::string() : it->second;
    }
    Color4F color(const std::string& prefix, const Color4F& fallback) const {
        return Color4F(num(prefix + "Red", fallback.r), num(prefix + "Green", fallback.g),
                       num(prefix + "Blue", fallback.b), num(prefix + "Alpha", fallback.a));
    }

private:
    const std::map<std::string, std::string>& m_;
};

}  // namespace

// Returns a node even when the file is missing or malformed; it then has no particles, a zero rate
// and stays inactive.
ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* ps = new ParticleSystem();
    ps->initWithFile(plistFile);
    ps->autorelease();
    return ps;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int total) {
    auto* ps = new ParticleSystem();
    ps->initWithTotalParticles(total);
    ps->autorelease();
    return ps;
}

void ParticleSystem::applyDefaults() {
    particles_.clear();
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
}

bool ParticleSystem::initWithTotalParticles(int total) {
    Node::init();
    applyDefaults();
    totalParticles_ = std::max(0, total);
    // Spreads the total over one lifetime: 100 particles living 2 seconds give 50 per second,
    // which keeps the emitter about full.
    emissionRate_ = life_ > 0.f ? float(totalParticles_) / life_ : float(totalParticles_);
    active_ = true;
    loaded_ = true;
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    Node::init();
    applyDefaults();
    fileName_ = plistFile;
    // Cleared before the first early return, so a failed load leaves an emitter that emits nothing
    // and that resetSystem cannot activate.
    loaded_ = false;
    active_ = false;
    totalParticles_ = 0;
    emissionRate_ = 0.f;

    auto* files = FileUtils::getInstance();
    if (!files->isFileExist(plistFile)) {
        log("Particles: cannot read %s", plistFile.c_str());
        return false;
    }
    std::map<std::string, std::string> values;
    if (!readPlistDict(files->getStringFromFile(plistFile), values)) {
        log("Particles: malformed particle file %s", plistFile.c_str());
        return false;
    }
    Dict d(values);
    totalParticles_ = d.whole("maxParticles", 0, 0, kMaxParticles);
    // The stored total is already clamped, so the requested number is read again for the message.
    if (d.num("maxParticles", 0) > float(kMaxParticles))
        log("Particles: %s asks for %.0f particles; held to %d", plistFile.c_str(),
            double(d.num("maxParticles", 0)), kMaxParticles);
    duration_ = d.num("duration", DURATION_INFINITY);
    life_ = d.num("particleLifespan", 1.f);
    lifeVar_ = d.num("particleLifespanVariance", 0.f);
    startSize_ = d.num("startParticleSize", 0.f);
    startSizeVar_ = d.num("startParticleSizeVariance", 0.f);
    // Falls back to the start size read just above, so a file without a finish size keeps its
    // particles' size constant; startSize_ must be set first.
    endSize_ = d.num("finishParticleSize", startSize_);
    endSizeVar_ = d.num("finishParticleSizeVariance", 0.f);
    startSpin_ = d.num("rotationStart", 0.f);
    endSpin_ = d.num("rotationEnd", 0.f);
    angle_ = d.num("angle", 0.f);
    angleVar_ = d.num("angleVariance", 0.f);
    startColor_ = d.color("startColor", Color4F(1, 1, 1, 1));
    startColorVar_ = d.color("startColorVariance", Color4F(0, 0, 0, 0));
    endColor_ = d.color("finishColor", Color4F(1, 1, 1, 0));
    endColorVar_ = d.color("finishColorVariance", Color4F(0, 0, 0, 0));
    mode_ = d.whole("emitterType", 0, 0, 1) == 1 ? Mode::RADIUS : Mode::GRAVITY;
    speed_ = d.num("speed", 0.f);
    speedVar_ = d.num("speedVariance", 0.f);
    gravity_ = Vec2(d.num("gravityx", 0.f), d.num("gravityy", 0.f));
    startRadius_ = d.num("maxRadius", 0.f);
    endRadius_ = d.num("minRadius", 0.f);
    posVar_ = Vec2(d.num("sourcePositionVariancex", 0.f), d.num("sourcePositionVariancey", 0.f));
    // The upper bound is 3 rather than 2 so that out-of-range types end up FREE: 7 is held to 3,
    // which matches neither case below, instead of becoming GROUPED.
    int type = d.whole("positionType", 0, 0, 3);
    positionType_ = type == 2 ? PositionType::GROUPED
                              : (type == 1 ? PositionType::RELATIVE : PositionType::FREE);
    blendFunc_.src = unsigned(d.whole("blendFuncSource", int(kGlOne), 0, 0xFFFF));
    blendFunc_.dst =
        unsigned(d.whole("blendFuncDestination", int(kGlOneMinusSrcAlpha), 0, 0xFFFF));
    textureFile_ = d.str("textureFileName");
    // A zero life would make the rate infinite; the total is then the bound.
    if (d.has("emissionRate"))
        emissionRate_ = std::max(0.f, d.num("emissionRate", 0.f));
    else
        emissionRate_ = life_ > 0.f ? float(totalParticles_) / life_ : float(totalParticles_);
    loaded_ = true;
    active_ = true;
    return true;
}

void ParticleSystem::setTotalParticles(int total) {
    totalParticles_ = std::max(0, total);
    // Shrinking drops particles from the back, the most recently emitted ones; the emission rate
    // stays as it was.
    if (int(particles_.size()) > totalParticles_) particles_.resize(size_t(totalParticles_));
}

// Does not check the total, so callers must do so first. The position is stored in the space the
// particle stays fixed to: world, the parent's, or this node's own. getParticleWorldPosition
// converts it back by the same type.
void ParticleSystem::emitOne() {
    Particle p;
    p.timeToLive = std::max(0.f, life_);
    switch (positionType_) {
        case PositionType::FREE: p.emittedAt = convertToWorldSpace(Vec2::ZERO); break;
        case PositionType::RELATIVE: p.emittedAt = getPosition(); break;
        case PositionType::GROUPED: p.emittedAt = Vec2::ZERO; break;
    }
    particles_.push_back(p);
}

// Ignores the active flag and the rate; only the total limits it. With 8 of 10 alive, asking for 5
// adds 2 and returns 2.
int ParticleSystem::addParticles(int count) {
    int added = 0;
    while (added < count && int(particles_.size()) < totalParticles_) {
        emitOne();
        ++added;
    }
    return added;
}

void ParticleSystem::fillAtOnce() {
    // Each pass adds one particle or stops, so this ends after at most the total.
    while (float(getParticleCount()) <= emissionRate_ && !isFull()) addParticles(1);
}

Vec2 ParticleSystem::getParticleWorldPosition(size_t index) const {
    if (index >= particles_.size()) return Vec2::ZERO;
    const Particle& p = particles_[index];
    switch (positionType_) {
        case PositionType::FREE: return p.emittedAt;
        case PositionType::RELATIVE:
            // The stored point is in the parent's space, so the particle follows the parent but
            // not this node's own moves.
            return getParent() ? getParent()->convertToWorldSpace(p.emittedAt) : p.emittedAt;
        case PositionType::GROUPED: return convertToWorldSpace(p.emittedAt);
    }
    return p.emittedAt;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0.f;
}

void ParticleSystem::resetSystem() {
    // Stays inactive if the settings never loaded.
    active_ = loaded_;
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
    particles_.clear();
}

void ParticleSystem::setBlendAdditive(bool additive) {
    blendFunc_ = additive ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_PREMULTIPLIED;
}

// Looks at the destination factor alone, so a blend read from a file counts too, whatever its
// source factor.
bool ParticleSystem::isBlendAdditive() const { return blendFunc_.dst == kGlOne; }

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Particles and counters are kept, so entering again resumes where the emitter left off.
void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt) {
    // A negative step would lengthen lives and run the emission counter backwards.
    if (dt < 0.f) return;
    if (active_ && emissionRate_ > 0.f) {
        const float interval = 1.f / emissionRate_;
        emitCounter_ += dt;
        // The counter carries leftover time between frames. At 10 per second the interval is 0.1,
        // so a step of 0.25 emits two particles and keeps 0.05.
        while (int(particles_.size()) < totalParticles_ && emitCounter_ > interval) {
            emitOne();
            emitCounter_ -= interval;
        }
        // Time spent full is discarded; otherwise it would pile up and come out as a burst once
        // particles die.
        if (int(particles_.size()) >= totalParticles_) emitCounter_ = 0.f;
    }
    if (active_) {
        elapsed_ += dt;
        if (duration_ != DURATION_INFINITY && elapsed_ > duration_) stopSystem();
    }
    // Particles emitted in this update also age by the whole step, so one with a life no longer
    // than dt is gone before the update returns.
    for (auto& p : particles_) p.timeToLive -= dt;
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.timeToLive <= 0.f; }),
                     particles_.end());
    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && getParent()) {
        unscheduleUpdate();
        // Leaving the parent may drop the last reference, so this one keeps the object alive until
        // removeFromParent has returned.
        RefPtr<ParticleSystem> keepAlive(this);
        removeFromParent();
    }
}

}  // namespace engine
