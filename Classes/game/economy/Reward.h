#pragma once

#include <string>

namespace engine {
class Sprite;
}
class Player;

// One prize of a loot-table entry. Made only by the loot-table manager while
// it reads the loot file, and owned by it for the life of the process.
class Reward {
public:
    explicit Reward(int qty) : m_qty(qty) {}
    virtual ~Reward() = default;
    Reward(const Reward&) = delete;
    Reward& operator=(const Reward&) = delete;

    virtual void grantReward();
    virtual std::string getRewardIcon() = 0;
    virtual int getQty() = 0;
    // A new sprite showing the reward.
    virtual engine::Sprite* getIconSprite() = 0;

protected:
    // The player of the running game; looked up at use, since tests (and an
    // account switch) may replace the player the manager first saw.
    static Player* player();

    int m_qty = 0;
};
