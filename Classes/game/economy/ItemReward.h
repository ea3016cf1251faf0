#pragma once

#include "game/economy/Reward.h"

// Units of one power-up; the grant stops at the item's cap.
class ItemReward : public Reward {
public:
    ItemReward(int itemId, int qty) : Reward(qty), m_itemId(itemId) {}

    void grantReward() override;
    // The item's bordered image; empty for an id the item table lacks.
    std::string getRewardIcon() override;
    int getQty() override { return m_qty; }
    engine::Sprite* getIconSprite() override;
    int getItemId() const { return m_itemId; }

private:
    int m_itemId = 0;
};
