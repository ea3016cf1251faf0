#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

namespace engine {
namespace ui {

// A horizontal bar with a ball: pressing or dragging sets the percent from
// where the touch lies along the bar (0 at its left edge, the maximum percent
// at its right edge). Events: ball down, then percent changed on the press
// and on every move, ball up on release inside or outside (cancel when the
// touch is cancelled). setPercent alone reports nothing.
class Slider : public Widget {
public:
    enum class EventType { ON_PERCENTAGE_CHANGED, ON_SLIDEBALL_DOWN, ON_SLIDEBALL_UP, ON_SLIDEBALL_CANCEL };
    using ccSliderCallback = std::function<void(Ref*, EventType)>;

    static Slider* create();
    static Slider* create(const std::string& barTexture, const std::string& normalBallTexture,
                          TextureResType resType = TextureResType::LOCAL);
    bool init() override;

    void loadBarTexture(const std::string& file, TextureResType resType = TextureResType::LOCAL);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "",
                              TextureResType resType = TextureResType::LOCAL);
    void loadSlidBallTextureNormal(const std::string& normal,
                                   TextureResType resType = TextureResType::LOCAL);
    void loadSlidBallTexturePressed(const std::string& pressed,
                                    TextureResType resType = TextureResType::LOCAL);
    void loadSlidBallTextureDisabled(const std::string& disabled,
                                     TextureResType resType = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& file,
                                TextureResType resType = TextureResType::LOCAL);
    const std::string& getBarTextureName() const { return barName_; }
    const std::string& getBallNormalTextureName() const { return ballNormalName_; }
    const std::string& getProgressBarTextureName() const { return progressName_; }

    void setPercent(int percent);
    int getPercent() const { return percent_; }
    void setMaxPercent(int maxPercent);
    int getMaxPercent() const { return maxPercent_; }

    void addEventListener(ccSliderCallback callback) { callback_ = std::move(callback); }

    // Ball position along the bar, in the slider's own coordinates.
    Vec2 getBallPosition() const;

    bool hitTest(const Vec2& worldPoint) const override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    Slider() = default;

private:
    int percentAt(const Vec2& worldPoint) const;
    void fire(EventType type);
    void layoutBall();

    std::string barName_, ballNormalName_, ballPressedName_, ballDisabledName_, progressName_;
    Sprite* bar_ = nullptr;
    Sprite* progress_ = nullptr;
    Sprite* ball_ = nullptr;
    int percent_ = 0;
    int maxPercent_ = 100;
    ccSliderCallback callback_;
};

}  // namespace ui
}  // namespace engine
