#pragma once

#include "game/layers/StorePopupLayer.h"

// The buy-moves offer of a lost level: the level goes on with 5 moves for
// 800 coins; short of coins, the coin store opens and comes back here.
class LayerPurchaseMove : public StorePopupLayer {
public:
    static constexpr int kBuyTag = 0;
    static constexpr int kMoves = 5;
    static constexpr float kToStoreDelay = 0.5f;

    static LayerPurchaseMove* create();
    bool init() override;
    void onEnter() override;
    void buttonPressed(engine::Ref* sender);
    int getPrice() const { return price_; }

protected:
    void onButtonReleased(engine::ui::Button* button) override;
    void onLeftDeclined() override;

private:
    friend class PopupLayer;
    LayerPurchaseMove() = default;
    void buy();

    int price_ = 0;
};
