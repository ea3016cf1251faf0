#pragma once

#include "game/layers/StorePopupLayer.h"

struct Item;
class Player;

// Sells three units of a power-up for coins; short of coins, it hands over
// to the coin store. A power-up that cannot take three more units under its
// cap is not sold.
class LayerPurchasePowerup : public StorePopupLayer {
public:
    static constexpr int kUnits = 3;
    static constexpr int kToCoinStore = 9;

    static LayerPurchasePowerup* create() { return PopupLayer::create<LayerPurchasePowerup>("LayerPurchasePowerup"); }
    virtual bool init(Item* item);
    using StorePopupLayer::init;
    void onEnter() override;
    void buyPowerup(engine::Ref* sender, Item* item, int price);

    engine::ui::Button* getBuyButton() const { return buy_; }
    int getReturnCode() const { return returnCode_; }
    // Whether three more units fit under the item's cap.
    static bool unitsFit(const Player* player, const Item& item);

protected:
    void onLeftStage() override;

private:
    friend class PopupLayer;
    LayerPurchasePowerup() = default;

    Player* player_ = nullptr;
    engine::ui::Button* buy_ = nullptr;
    int returnCode_ = 0;
};
