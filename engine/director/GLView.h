#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

enum class ResolutionPolicy {
    // Stretches the design area to the frame.
    EXACT_FIT,
    // Fills the frame keeping proportions; the overflow is cropped.
    NO_BORDER,
    // Shows all of the design area keeping proportions; bars where it falls short.
    SHOW_ALL,
    FIXED_HEIGHT,
    FIXED_WIDTH,
    UNKNOWN,
};

// The headless window: a frame size in pixels and a design resolution that
// maps it to the game's coordinates.
class GLView : public Ref {
public:
    static GLView* create(const std::string& name);
    static GLView* createWithRect(const std::string& name, const Rect& rect);

    const std::string& getViewName() const { return name_; }
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // The part of the design area that is on screen.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getVisibleRect() const { return Rect(getVisibleOrigin(), getVisibleSize()); }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Frame pixels (origin top left, as touches arrive) to design points.
    Vec2 convertFramePointToDesign(const Vec2& framePoint) const;

    bool isOpenGLReady() const { return true; }
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }

private:
    GLView() = default;
    void updateDesignResolution();

    std::string name_;
    Size frameSize_{1080.f, 1920.f};
    Size designSize_{1080.f, 1920.f};
    Size viewportSize_{1080.f, 1920.f};
    ResolutionPolicy policy_ = ResolutionPolicy::UNKNOWN;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    bool ended_ = false;
};

}  // namespace engine
