#include "engine/scene/MotionStreak.h"

#include <algorithm>
#include <cmath>

namespace engine {

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   const std::string& textureFile) {
    auto* streak = new MotionStreak();
    streak->initWithFade(fade, minSeg, stroke, color, textureFile);
    streak->autorelease();
    return streak;
}

bool MotionStreak::initWithFade(float fade, float minSeg, float stroke, const Color3B& color,
                                const std::string& textureFile) {
    Node::init();
    fade_ = std::max(0.f, fade);
    // A negative minimum segment means "a third of the stroke".
    minSeg_ = minSeg < 0.f ? stroke / 3.f : minSeg;
    stroke_ = stroke;
    textureFile_ = textureFile;
    setColor(color);
    // About one point per frame over the fade time, bounded for a zero fade.
    maxPoints_ = size_t(std::min(60.f * std::max(fade_, 1.f / 60.f), 4096.f)) + 2;
    points_.clear();
    return true;
}

void MotionStreak::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void MotionStreak::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void MotionStreak::update(float dt) {
    if (dt < 0.f) return;
    for (auto& p : points_) p.age += dt;
    points_.erase(std::remove_if(points_.begin(), points_.end(),
                                 [this](const Point& p) { return p.age >= fade_; }),
                  points_.end());
    const Vec2 here = getPosition();
    if (!startingPositionInitialized_) {
        startingPositionInitialized_ = true;
        points_.push_back({here, 0.f});
        return;
    }
    bool append = points_.empty() || here.distance(points_.back().position) >= minSeg_;
    if (!append) return;
    if (points_.size() >= maxPoints_) points_.erase(points_.begin());
    points_.push_back({here, 0.f});
}

}  // namespace engine
