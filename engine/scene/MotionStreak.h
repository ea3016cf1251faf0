#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/scene/BlendFunc.h"
#include "engine/scene/Node.h"

namespace engine {

// A ribbon that trails its own position. Headless: every frame it appends its
// position (in its parent's coordinates) as a new point once it lies at least
// the minimum segment away from the last one, and forgets points older than
// the fade time; tests read the points.
class MotionStreak : public Node {
public:
    struct Point {
        Vec2 position;
        float age = 0.f;
    };

    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                                const std::string& textureFile);
    bool initWithFade(float fade, float minSeg, float stroke, const Color3B& color,
                      const std::string& textureFile);

    float getFade() const { return fade_; }
    float getMinSeg() const { return minSeg_; }
    void setStroke(float stroke) { stroke_ = stroke; }
    float getStroke() const { return stroke_; }
    void setTexture(const std::string& file) { textureFile_ = file; }
    const std::string& getTextureFile() const { return textureFile_; }
    void setBlendFunc(const BlendFunc& b) { blendFunc_ = b; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setFastMode(bool fast) { fastMode_ = fast; }
    bool isFastMode() const { return fastMode_; }
    void setStartingPositionInitialized(bool v) { startingPositionInitialized_ = v; }
    bool isStartingPositionInitialized() const { return startingPositionInitialized_; }
    void tintWithColor(const Color3B& color) { setColor(color); }
    // Forgets the trail.
    void reset() { points_.clear(); }

    const std::vector<Point>& getPoints() const { return points_; }
    size_t getPointCount() const { return points_.size(); }
    size_t getMaxPoints() const { return maxPoints_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    MotionStreak() = default;

private:
    float fade_ = 0.f;
    float minSeg_ = 0.f;
    float stroke_ = 0.f;
    std::string textureFile_;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    bool fastMode_ = false;
    bool startingPositionInitialized_ = false;
    size_t maxPoints_ = 0;
    std::vector<Point> points_;
};

}  // namespace engine
