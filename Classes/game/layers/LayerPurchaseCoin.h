#pragma once

#include "game/layers/StorePopupLayer.h"

// The coin store: six coin packs for real money and, while a rewarded video
// is on offer, a watch-a-video row. Closed without buying, it reopens what
// its scene's pending-return code names.
class LayerPurchaseCoin : public StorePopupLayer {
public:
    static constexpr int kVideoTag = 16;
    static constexpr float kVideoRowY = 0.88f;
    static constexpr float kRowShiftWithoutVideo = 0.08f;
    static constexpr float kReturnDelay = 0.1f;

    static LayerPurchaseCoin* create() { return PopupLayer::create<LayerPurchaseCoin>("LayerPurchaseCoin"); }
    bool init() override;
    void buttonPressed(engine::Ref* sender);

    struct Row {
        const char* label;
        const char* icon;
        const std::string* price;
        int denomination;
        int sizeValue;
        float y;
    };
    // The six packs, top to bottom.
    static const Row kRows[6];

protected:
    void onButtonReleased(engine::ui::Button* button) override;
    void onLeftDeclined() override;

private:
    friend class PopupLayer;
    LayerPurchaseCoin() = default;
    void addRow(const Row& row, float shift);
    void addSeparator(float y);
};
