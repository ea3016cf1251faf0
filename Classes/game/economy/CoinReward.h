#pragma once

#include "game/economy/Reward.h"

// Free coins.
class CoinReward : public Reward {
public:
    explicit CoinReward(int qty) : Reward(qty) {}

    void grantReward() override;
    std::string getRewardIcon() override { return ""; }
    int getQty() override { return m_qty; }
    engine::Sprite* getIconSprite() override;
    // The sprite frame for a coin amount.
    static std::string iconFrameFor(int qty);
};
