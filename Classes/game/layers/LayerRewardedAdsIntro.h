#pragma once

#include "game/layers/StorePopupLayer.h"

// The watch-a-video offer. Closed without watching, it reopens what the
// game scene's pending-return code names.
class LayerRewardedAdsIntro : public StorePopupLayer {
public:
    static constexpr int kWatchTag = 16;
    static constexpr float kVideoDelay = 0.5f;

    static LayerRewardedAdsIntro* create() { return PopupLayer::create<LayerRewardedAdsIntro>("LayerRewardedAdsIntro"); }
    bool init() override;
    void onEnter() override;
    void buttonPressed(engine::Ref* sender);

    // The video pop-ups' return step: the map's scroll back on; in the game
    // with the declined flag set, what its pending-return code names.
    static void returnStep(bool declined);

protected:
    void onButtonReleased(engine::ui::Button* button) override;
    void onLeftStage() override { returnStep(declined_); }

private:
    friend class PopupLayer;
    LayerRewardedAdsIntro() = default;
};
