#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace ui {

Slider* Slider::create() {
    auto* s = new Slider();
    s->init();
    s->autorelease();
    return s;
}

Slider* Slider::create(const std::string& barTexture, const std::string& normalBallTexture,
                       TextureResType resType) {
    auto* s = create();
    s->loadBarTexture(barTexture, resType);
    s->loadSlidBallTextureNormal(normalBallTexture, resType);
    return s;
}

bool Slider::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Slider::loadBarTexture(const std::string& file, TextureResType resType) {
    barName_ = file;
    if (bar_) removeChild(bar_, true);
    bar_ = makePicture(file, resType);
    if (bar_) {
        bar_->setAnchorPoint(Vec2::ZERO);
        addChild(bar_, -3);
        adaptSizeTo(bar_->getContentSize());
    }
    layoutBall();
}

void Slider::loadProgressBarTexture(const std::string& file, TextureResType resType) {
    progressName_ = file;
    if (progress_) removeChild(progress_, true);
    progress_ = makePicture(file, resType);
    if (progress_) {
        progress_->setAnchorPoint(Vec2::ZERO);
        addChild(progress_, -2);
    }
    layoutBall();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled, TextureResType resType) {
    loadSlidBallTextureNormal(normal, resType);
    loadSlidBallTexturePressed(pressed, resType);
    loadSlidBallTextureDisabled(disabled, resType);
}

void Slider::loadSlidBallTextureNormal(const std::string& normal, TextureResType resType) {
    ballNormalName_ = normal;
    if (ball_) removeChild(ball_, true);
    ball_ = makePicture(normal, resType);
    if (ball_) addChild(ball_, -1);
    layoutBall();
}

void Slider::loadSlidBallTexturePressed(const std::string& pressed, TextureResType) {
    ballPressedName_ = pressed;
}

void Slider::loadSlidBallTextureDisabled(const std::string& disabled, TextureResType) {
    ballDisabledName_ = disabled;
}

void Slider::setMaxPercent(int maxPercent) {
    maxPercent_ = std::max(1, maxPercent);
    setPercent(percent_);
}

void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, maxPercent_);
    layoutBall();
}

Vec2 Slider::getBallPosition() const {
    const Size& s = getContentSize();
    return Vec2(s.width * float(percent_) / float(maxPercent_), s.height / 2.f);
}

void Slider::layoutBall() {
    if (ball_) ball_->setPosition(getBallPosition());
    if (progress_) {
        const Size& s = getContentSize();
        progress_->setScaleX(progress_->getContentSize().width > 0
                                 ? s.width * float(percent_) / float(maxPercent_) /
                                       progress_->getContentSize().width
                                 : 0.f);
    }
}

int Slider::percentAt(const Vec2& worldPoint) const {
    const float width = getContentSize().width;
    if (width <= 0.f) return percent_;
    float x = convertToNodeSpace(worldPoint).x;
    float p = x / width * float(maxPercent_);
    return std::clamp(int(std::lround(p)), 0, maxPercent_);
}

bool Slider::hitTest(const Vec2& worldPoint) const {
    if (Widget::hitTest(worldPoint)) return true;
    // The ball may stand out of the bar.
    if (!ball_) return false;
    Vec2 local = convertToNodeSpace(worldPoint);
    Size b = ball_->getContentSize();
    Vec2 c = getBallPosition();
    return std::fabs(local.x - c.x) <= b.width / 2.f && std::fabs(local.y - c.y) <= b.height / 2.f;
}

void Slider::fire(EventType type) {
    if (callback_) callback_(this, type);
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    bool claimed = Widget::onTouchBegan(touch, event);
    if (hitted_) {
        RefPtr<Slider> keepAlive(this);
        setPercent(percentAt(getTouchBeganPosition()));
        fire(EventType::ON_SLIDEBALL_DOWN);
        fire(EventType::ON_PERCENTAGE_CHANGED);
    }
    return claimed;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    RefPtr<Slider> keepAlive(this);
    Widget::onTouchMoved(touch, event);
    setPercent(percentAt(getTouchMovePosition()));
    // Dragging keeps the slider pressed even off the bar.
    setHighlighted(true);
    fire(EventType::ON_PERCENTAGE_CHANGED);
}

void Slider::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<Slider> keepAlive(this);
    Widget::onTouchEnded(touch, event);
    fire(EventType::ON_SLIDEBALL_UP);
}

void Slider::onTouchCancelled(Touch* touch, Event* event) {
    RefPtr<Slider> keepAlive(this);
    Widget::onTouchCancelled(touch, event);
    fire(EventType::ON_SLIDEBALL_CANCEL);
}

}  // namespace ui
}  // namespace engine
