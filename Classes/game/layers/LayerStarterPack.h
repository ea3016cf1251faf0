#pragma once

#include <string>

#include "game/layers/StorePopupLayer.h"

// The map's one-off starter-pack offer: coins, fireworks and unlimited
// lives for the price the store charges.
class LayerStarterPack : public StorePopupLayer {
public:
    static LayerStarterPack* create() { return PopupLayer::create<LayerStarterPack>(); }
    bool init() override;
    void buttonPressed(engine::Ref* sender);
    void closeButtonPressed(engine::Ref* sender);
    void onBackPressed() override;

    // The price text ten times over ("0.99" -> "9.90", "20" -> "200").
    static std::string tenTimes(const std::string& price);

    engine::ui::Button* getBuyButton() const { return buy_; }

private:
    friend class PopupLayer;
    LayerStarterPack() = default;
    void addGlow(float x, const std::string& picture, bool frame, float scale, const std::string& count, int size);

    engine::ui::Button* buy_ = nullptr;
};
