#pragma once

#include "game/layers/StorePopupLayer.h"

// The reward notice after a coin video, with another video on offer while
// the offer gate allows one.
class LayerRewardedAdsReward : public StorePopupLayer {
public:
    static constexpr int kBackTag = 1;
    static constexpr int kWatchTag = 0;

    static LayerRewardedAdsReward* create() { return PopupLayer::create<LayerRewardedAdsReward>("LayerRewardedAdsReward"); }
    // Adds the back key now; the content is built on the engine thread's
    // next turn.
    bool init(int coins);
    using StorePopupLayer::init;
    void onEnter() override;
    void buttonPressed(engine::Ref* sender, int touchType);
    int getCoins() const { return coins_; }

protected:
    void onButtonReleased(engine::ui::Button* button) override;
    void onLeftStage() override;

private:
    friend class PopupLayer;
    LayerRewardedAdsReward() = default;
    void build();

    int coins_ = 0;
    bool building_ = false;
};
