#pragma once

#include <map>

#include "game/layers/StorePopupLayer.h"

// Tells which power-ups did not fit in the inventory, with their counts.
class LayerInventoryFull : public StorePopupLayer {
public:
    static constexpr size_t kMostShown = 4;

    static LayerInventoryFull* create() { return PopupLayer::create<LayerInventoryFull>(); }
    // Builds the whole screen from item id to count; entries the item table
    // does not know are left out, and at most four are shown.
    void addElements(const std::map<int, int>& items);
    void onBackPressed() override {}

protected:
    void onButtonReleased(engine::ui::Button* button) override;

private:
    friend class PopupLayer;
    LayerInventoryFull() = default;

    std::map<int, int> items_;
};
