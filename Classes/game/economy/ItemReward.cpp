/*
 * Grants units of an item to the player and takes its icon from the item table.
 */
#include "game/economy/ItemReward.h"

#include "engine/scene/Sprite.h"
#include "game/core/ItemManager.h"
#include "game/model/Player.h"

void ItemReward::grantReward() { player()->addItem(m_itemId, m_qty); }

std::string ItemReward::getRewardIcon() {
    const Item* item = ItemManager::getInstance()->getItem(m_itemId);
    // The null check covers ids that getItem() does not find.
    return item ? item->imgPathWithBorder : "";
}

engine::Sprite* ItemReward::getIconSprite() { return engine::Sprite::create(getRewardIcon()); }
