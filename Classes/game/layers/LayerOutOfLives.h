#pragma once

#include "game/layers/StorePopupLayer.h"

namespace engine {
class Scene;
}

// The out-of-lives notice: the time to the next life, the mascot, and (while
// lives are sold) a way to the buy-lives offer. Opened from a level, its
// close goes back to the map.
class LayerOutOfLives : public StorePopupLayer {
public:
    static constexpr int kGetLifeTag = 1;
    static constexpr float kToMapDelay = 0.7f;

    static LayerOutOfLives* create() { return PopupLayer::create<LayerOutOfLives>("LayerOutOfLives"); }
    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    void closeButtonPressed(engine::Ref* sender);
    void getALifeButton();
    // No control calls it: makes the kept next scene current and takes a life.
    void displayNextScreen(engine::Ref* sender);
    void onBackPressed() override;

    void setFromLevel(bool fromLevel) { fromLevel_ = fromLevel; }
    bool isFromLevel() const { return fromLevel_; }
    void setNextScene(engine::Scene* next) { next_ = next; }
    engine::Label* getTimerLabel() const { return timer_; }

protected:
    void onButtonReleased(engine::ui::Button* button) override;

private:
    friend class PopupLayer;
    LayerOutOfLives() = default;

    bool fromLevel_ = false;
    engine::Label* timer_ = nullptr;
    engine::Scene* next_ = nullptr;
};
