/*
 * Grants infinite life for a number of seconds and picks a picture by duration.
 */
#include "game/economy/LifeReward.h"

#include "engine/scene/Sprite.h"
#include "game/model/Player.h"

namespace {
// The hours that have a picture of their own.
constexpr int kPictureHours[] = {1, 2, 3, 4, 6, 8, 12, 24};
}  // namespace

void LifeReward::grantReward() { player()->setInfiniteLifeReward(m_qty); }

std::string LifeReward::iconFileFor(int seconds) {
    // Integer division drops the remainder: 5400 seconds count as 1 hour and show the 1H picture.
    // 18000 seconds make 5 hours, which is not in the list, and so get the infinite sign, as does
    // anything under an hour.
    const int hours = seconds / 3600;
    for (int h : kPictureHours)
        if (h == hours) return "overlays/shareit/InfLife_" + std::to_string(h) + "H.png";
    return "overlays/shareit/Infinite_sign.png";
}

engine::Sprite* LifeReward::getIconSprite() { return engine::Sprite::create(iconFileFor(m_qty)); }
