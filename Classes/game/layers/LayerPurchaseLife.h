#pragma once

#include "game/layers/StorePopupLayer.h"

class Player;

// The buy-lives offer: a full refill for coins, or lives asked of friends.
class LayerPurchaseLife : public StorePopupLayer {
public:
    static constexpr int kPrice = 800;
    static constexpr int kRefillTag = 0;
    static constexpr int kAskFriendsTag = 1;

    static LayerPurchaseLife* create() { return PopupLayer::create<LayerPurchaseLife>("LayerPurchaseLife"); }
    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    void buttonPressed(engine::Ref* sender);
    // The refill; false (nothing taken) when there are not enough coins or
    // the lives are full.
    bool getALife();
    engine::Label* getTimerLabel() const { return timer_; }

protected:
    void onButtonReleased(engine::ui::Button* button) override;
    void onLeftDeclined() override;

private:
    friend class PopupLayer;
    LayerPurchaseLife() = default;
    void toCoinStore();

    Player* player_ = nullptr;
    engine::Label* timer_ = nullptr;
};
