#pragma once

#include "game/economy/Reward.h"

// Seconds of infinite life.
class LifeReward : public Reward {
public:
    explicit LifeReward(int seconds) : Reward(seconds) {}

    void grantReward() override;
    std::string getRewardIcon() override { return ""; }
    int getQty() override { return m_qty; }
    engine::Sprite* getIconSprite() override;
    // The picture for a duration, by whole hours.
    static std::string iconFileFor(int seconds);
};
