#pragma once

#include "game/layers/StorePopupLayer.h"

// The watch-a-video offer. Leaving a game scene, closed or watched, it gives
// back what the pending-return code names: a skipped video sends no word.
class LayerRewardedAdsIntro : public StorePopupLayer {
public:
    static constexpr int kWatchTag = 16;
    static constexpr float kVideoDelay = 0.5f;

    static LayerRewardedAdsIntro* create() { return PopupLayer::create<LayerRewardedAdsIntro>("LayerRewardedAdsIntro"); }
    bool init() override;
    void onEnter() override;
    void buttonPressed(engine::Ref* sender);

    // The offer's return step: the map's scroll back on; in the game what
    // its pending-return code names (the board, or the offer it came from).
    static void returnStep();

protected:
    void onButtonReleased(engine::ui::Button* button) override;
    void onLeftStage() override { returnStep(); }

private:
    friend class PopupLayer;
    LayerRewardedAdsIntro() = default;
};
