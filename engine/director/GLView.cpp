/*
 * Maps a design resolution onto the frame and converts frame points back to design coordinates.
 * Changing the frame size, design size or policy recomputes the scales and the viewport, which the
 * getters and the conversion then read.
 */
#include "engine/director/GLView.h"

#include <algorithm>

namespace engine {

GLView* GLView::create(const std::string& name) {
    auto* v = new GLView();
    v->name_ = name;
    v->autorelease();
    return v;
}

GLView* GLView::createWithRect(const std::string& name, const Rect& rect) {
    GLView* v = create(name);
    // Only the size of the rect is used; its origin is ignored.
    v->setFrameSize(rect.size.width, rect.size.height);
    return v;
}

void GLView::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    // Until a policy is chosen, the design size follows the frame, one to one.
    if (policy_ == ResolutionPolicy::UNKNOWN) designSize_ = frameSize_;
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.f || height <= 0.f) return;
    designSize_ = Size(width, height);
    policy_ = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    if (designSize_.width <= 0.f || designSize_.height <= 0.f) return;
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    switch (policy_) {
        case ResolutionPolicy::NO_BORDER:
            // The larger scale fills the frame and crops the other axis: a 1080x1920 design in a
            // 1080x2400 frame scales by 1.25 to a 1350x2400 viewport.
            scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::SHOW_ALL:
            // The smaller scale keeps the whole design visible and leaves bars on the other axis.
            scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            scaleX_ = scaleY_;
            // The design width gives way so the frame is filled: 1080 / 1.25 = 864 for that same
            // frame.
            designSize_.width = frameSize_.width / scaleX_;
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            scaleY_ = scaleX_;
            designSize_.height = frameSize_.height / scaleY_;
            break;
        default:
            break;
    }
    viewportSize_ = Size(designSize_.width * scaleX_, designSize_.height * scaleY_);
}

Size GLView::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    }
    return designSize_;
}

Vec2 GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        Size v = getVisibleSize();
        // Centres the visible part in the design: 864 of 1080 units gives x = 108.
        return Vec2((designSize_.width - v.width) / 2.f, (designSize_.height - v.height) / 2.f);
    }
    return Vec2();
}

Vec2 GLView::convertFramePointToDesign(const Vec2& p) const {
    // Frame origin is top left; the viewport is centred in the frame.
    float offX = (frameSize_.width - viewportSize_.width) / 2.f;
    // Negative when the viewport overhangs the frame, so a cropped edge maps to the visible
    // origin: (0 + 135) / 1.25 = 108.
    float offY = (frameSize_.height - viewportSize_.height) / 2.f;
    float x = (p.x - offX) / scaleX_;
    float y = (p.y - offY) / scaleY_;
    // Flips y, since design coordinates grow upward from the bottom.
    return Vec2(x, designSize_.height - y);
}

}  // namespace engine
