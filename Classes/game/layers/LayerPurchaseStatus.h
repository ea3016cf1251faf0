#pragma once

#include "game/economy/PurchaseTypes.h"
#include "game/layers/StorePopupLayer.h"

// The result screen after a purchase, a life refill or a starter pack. When
// it leaves the stage it sends "PurchaseStatusContinue" with its status,
// once.
class LayerPurchaseStatus : public StorePopupLayer {
public:
    static constexpr const char* kContinueEvent = "PurchaseStatusContinue";
    static constexpr float kTryAgainDelay = 0.5f;

    // Runs init() (the container only).
    static LayerPurchaseStatus* create();
    bool init(int status);
    using StorePopupLayer::init;
    void buttonPressed(engine::Ref* sender, int status);
    int getStatus() const { return status_; }

protected:
    void onButtonReleased(engine::ui::Button* button) override;
    void onLeftStage() override;

private:
    friend class PopupLayer;
    LayerPurchaseStatus() = default;
    void addPackContents();

    int status_ = 0;
};
