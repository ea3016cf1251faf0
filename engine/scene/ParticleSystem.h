#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/scene/BlendFunc.h"
#include "engine/scene/Node.h"

namespace engine {

// Headless particle system made from a particle ".plist" file. It keeps every
// setting a caller makes and counts its particles on the virtual clock: while
// active it emits `emissionRate` particles per second up to `totalParticles`,
// each particle lives `life` seconds (variances are recorded, not drawn: the
// stand-in must not consume the game's random numbers), and after `duration`
// seconds (unless infinite) emission stops. When emission has stopped and the
// last particle is gone, an auto-removing system leaves its parent.
//
// A missing or malformed file gives an empty, inactive system (no particles,
// total 0) and one log line, never a null pointer.
class ParticleSystem : public Node {
public:
    enum class PositionType { FREE, RELATIVE, GROUPED };
    enum class Mode { GRAVITY, RADIUS };
    static constexpr float DURATION_INFINITY = -1.f;
    // The most particles a file may ask for; a larger total is held to it
    // (and logged).
    static constexpr int kMaxParticles = 100000;

    struct Particle {
        Vec2 emittedAt;     // world point for FREE, parent point for RELATIVE, local for GROUPED
        float timeToLive = 0.f;
    };

    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithTotalParticles(int total);

    bool initWithFile(const std::string& plistFile);
    bool initWithTotalParticles(int total);

    const std::string& getFileName() const { return fileName_; }
    bool isLoaded() const { return loaded_; }

    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    void setEmitterMode(Mode mode) { mode_ = mode; }
    Mode getEmitterMode() const { return mode_; }

    void setLife(float v) { life_ = v; }
    float getLife() const { return life_; }
    void setLifeVar(float v) { lifeVar_ = v; }
    float getLifeVar() const { return lifeVar_; }
    void setStartSize(float v) { startSize_ = v; }
    float getStartSize() const { return startSize_; }
    void setStartSizeVar(float v) { startSizeVar_ = v; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setEndSize(float v) { endSize_ = v; }
    float getEndSize() const { return endSize_; }
    void setEndSizeVar(float v) { endSizeVar_ = v; }
    float getEndSizeVar() const { return endSizeVar_; }
    void setStartSpin(float v) { startSpin_ = v; }
    float getStartSpin() const { return startSpin_; }
    void setEndSpin(float v) { endSpin_ = v; }
    float getEndSpin() const { return endSpin_; }
    void setAngle(float v) { angle_ = v; }
    float getAngle() const { return angle_; }
    void setAngleVar(float v) { angleVar_ = v; }
    float getAngleVar() const { return angleVar_; }

    void setStartColor(const Color4F& c) { startColor_ = c; }
    const Color4F& getStartColor() const { return startColor_; }
    void setStartColorVar(const Color4F& c) { startColorVar_ = c; }
    const Color4F& getStartColorVar() const { return startColorVar_; }
    void setEndColor(const Color4F& c) { endColor_ = c; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColorVar(const Color4F& c) { endColorVar_ = c; }
    const Color4F& getEndColorVar() const { return endColorVar_; }

    // Gravity mode.
    void setSpeed(float v) { speed_ = v; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float v) { speedVar_ = v; }
    float getSpeedVar() const { return speedVar_; }
    void setGravity(const Vec2& g) { gravity_ = g; }
    const Vec2& getGravity() const { return gravity_; }
    // Radius mode.
    void setStartRadius(float v) { startRadius_ = v; }
    float getStartRadius() const { return startRadius_; }
    void setEndRadius(float v) { endRadius_ = v; }
    float getEndRadius() const { return endRadius_; }

    // Spread of the emission point around the source (the emitter offset).
    void setPosVar(const Vec2& v) { posVar_ = v; }
    const Vec2& getPosVar() const { return posVar_; }
    void setSourcePosition(const Vec2& v) { sourcePosition_ = v; }
    const Vec2& getSourcePosition() const { return sourcePosition_; }

    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    void setTotalParticles(int total);
    int getTotalParticles() const { return totalParticles_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getEmissionRate() const { return emissionRate_; }

    int getParticleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& getParticles() const { return particles_; }
    // Where a particle is now, in world coordinates (FREE particles stay where
    // they were emitted; GROUPED ones move with the system).
    Vec2 getParticleWorldPosition(size_t index) const;
    bool isFull() const { return getParticleCount() >= totalParticles_; }
    // Emits up to `count` particles at once (never beyond the total); answers
    // how many were added. Any call below the total adds at least one.
    int addParticles(int count);
    // Emits at once, one by one, until the system holds more particles than its
    // emission rate or all of its particles; always ends.
    void fillAtOnce();

    void setAutoRemoveOnFinish(bool v) { autoRemoveOnFinish_ = v; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    bool isActive() const { return active_; }
    void stopSystem();
    void resetSystem();
    float getElapsed() const { return elapsed_; }

    void setTexture(const std::string& file) { textureFile_ = file; }
    const std::string& getTextureFile() const { return textureFile_; }
    void setBlendFunc(const BlendFunc& b) { blendFunc_ = b; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    ParticleSystem() = default;

private:
    void emitOne();
    void applyDefaults();

    std::string fileName_;
    bool loaded_ = false;
    PositionType positionType_ = PositionType::FREE;
    Mode mode_ = Mode::GRAVITY;
    float life_ = 1.f, lifeVar_ = 0.f;
    float startSize_ = 0.f, startSizeVar_ = 0.f, endSize_ = 0.f, endSizeVar_ = 0.f;
    float startSpin_ = 0.f, endSpin_ = 0.f;
    float angle_ = 0.f, angleVar_ = 0.f;
    Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};
    float speed_ = 0.f, speedVar_ = 0.f;
    Vec2 gravity_;
    float startRadius_ = 0.f, endRadius_ = 0.f;
    Vec2 posVar_;
    Vec2 sourcePosition_;
    float duration_ = DURATION_INFINITY;
    int totalParticles_ = 0;
    float emissionRate_ = 0.f;
    bool autoRemoveOnFinish_ = false;
    bool active_ = false;
    float elapsed_ = 0.f;
    float emitCounter_ = 0.f;
    std::string textureFile_;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    std::vector<Particle> particles_;
};

// The engine's usual particle node type; the same class.
using ParticleSystemQuad = ParticleSystem;

}  // namespace engine
