#pragma once

#include <array>

#include "game/layers/StorePopupLayer.h"

struct Item;

// The map's power-up inventory: the seven power-ups with their counts and,
// while power-ups are sold, a "+" that opens the buy-power-up offer.
class LayerInventory : public StorePopupLayer {
public:
    static constexpr int kItems = 7;

    static LayerInventory* create() { return PopupLayer::create<LayerInventory>(); }
    bool init() override;
    void onEnter() override;
    void update(float dt) override;
    void purchaseItem(engine::Ref* sender, Item* item);
    void closeButtonPressed(engine::Ref* sender);
    void onPowerupTap(engine::Ref* sender, int itemId);
    // No control calls these two.
    void goToSharingGarden(engine::Ref* sender, int touchType);
    void buttonPressed(engine::Ref* sender, int touchType);

    engine::Label* getCountLabel(int itemId) const;
    engine::ui::Button* getPlusButton(int itemId) const;

private:
    friend class PopupLayer;
    LayerInventory() = default;

    std::array<engine::Label*, kItems> counts_{};
    std::array<engine::ui::Button*, kItems> plus_{};
    bool gardenFlag_ = true;
};
