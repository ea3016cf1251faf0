/*
 * Declares a touch-driven layer that is built through create and keeps its gesture state between
 * events. The scale limits and default position are plain settings read when a gesture or reset
 * needs them, while the remembered touches and tap times belong to the handlers. Setters only
 * store their value, so a new limit shows at the next setScale.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

// An invisible colour layer whose content one finger drags and two fingers
// pinch-zoom (around the point between them); a double tap restores the start
// view. Taps are timed on the monotonic clock.
class PanZoomLayer : public engine::LayerColor {
public:
    static constexpr float kDefaultMaxScale = 2.5f;
    static constexpr float kDefaultMinScale = 1.0f;
    static constexpr float kDefaultProductFactor = 55.0f;
    static constexpr float kZoomedAbove = 1.5f;
    // Measured from the start of one single-finger touch to the start of the next, not from
    // release to press.
    static constexpr int64_t kDoubleTapLimitMs = 70;

    static PanZoomLayer* create();
    ~PanZoomLayer() override;

    using engine::LayerColor::setScale;
    void setScale(float scale) override;  // clamped to [min scale, max scale]
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool init() override;
    virtual void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);

    using engine::LayerColor::setPosition;
    void setPosition(const engine::Vec2& position) override;
    virtual void setDefaultPos(float x, float y);
    void reset();

    void SetPanBoundsRect(const engine::Rect& rect) { panBoundsRect_ = rect; }
    void SetProductFactor(float v) { productFactor_ = v; }
    // Does not re-clamp the current scale; call setScale afterwards if the new limit must apply at
    // once.
    void SetMaxScale(float v) { maxScale_ = v; }
    float GetMaxScale() const { return maxScale_; }
    void SetMinScale(float v) { minScale_ = v; }
    float GetMinScale() const { return minScale_; }
    void Holding() { holding_ = true; }
    void UnHolding() { holding_ = false; }

    // Refreshed once per frame by update, so it can lag a scale change by a frame.
    bool isZoomed() const { return zoomed_; }
    size_t rememberedTouchCount() const { return touches_.size(); }

protected:
    PanZoomLayer() = default;

private:
    void releaseTouches();

    // Each entry holds one reference, released in releaseTouches; clear the list only through that
    // method.
    std::vector<engine::Touch*> touches_;
    engine::Rect panBoundsRect_;
    float productFactor_ = kDefaultProductFactor;
    float maxScale_ = kDefaultMaxScale;
    float minScale_ = kDefaultMinScale;
    bool holding_ = false;
    bool zoomed_ = false;
    engine::Vec2 defaultPos_;
    int64_t tapTimeMs_ = 0;
    // Left unchanged by a double tap, so the time window still runs from the first tap.
    int64_t previousTapTimeMs_ = 0;
    bool hadTap_ = false;
};
