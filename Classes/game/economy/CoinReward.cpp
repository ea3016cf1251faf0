/*
 * Adds the reward's coins to the player and picks an icon by amount.
 */
#include "game/economy/CoinReward.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "game/model/Player.h"

void CoinReward::grantReward() {
    engine::log("Adding %d coins to the player..", m_qty);
    player()->addCoins(m_qty, false);
}

// Only exact amounts have their own icon: 100 gives icon_coin_1, but 150 falls through to
// icon_coin_stack, as does anything below 100.
std::string CoinReward::iconFrameFor(int qty) {
    if (qty == 100) return "icon_coin_1";
    if (qty == 200) return "icon_coin_2";
    return "icon_coin_stack";
}

engine::Sprite* CoinReward::getIconSprite() {
    return engine::Sprite::createWithSpriteFrameName(iconFrameFor(m_qty));
}
