/*
 * Sells power-ups for coins. A purchase looks the item up, prices it and runs its refusal checks
 * before the first change to the player, so a refused purchase leaves coins and inventory as they
 * were. Once the coins are taken and the units added, two economy events record both sides of the
 * trade: coins out, then power-ups in.
 */
#include "game/core/InventoryManager.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/ItemManager.h"
#include "game/core/RulesAnalytics.h"
#include "game/model/Player.h"

int InventoryManager::priceFor(int unitCoins, int quantity) {
    // Multiplied as doubles because the product of two ints can overflow an int. Four units at 33
    // give 132, then 26.4 steps of 5, rounded to 26, so the price is 130.
    const double exact = static_cast<double>(quantity) * static_cast<double>(unitCoins);
    const double price = std::round(exact / 5.0) * 5.0;
    // Clamped before the cast, since converting an out-of-range double to int is undefined.
    if (price >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (price <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(price);
}

bool InventoryManager::purchaseItem(int itemId, int quantity) {
    Item* item = ItemManager::getInstance()->getItem(itemId);
    if (!item) {
        engine::log("Inventory: unknown item id %d; nothing bought", itemId);
        return false;
    }
    if (quantity < 1) {
        engine::log("Inventory: quantity %d of item %d; nothing bought", quantity, itemId);
        return false;
    }
    Player* player = GameManager::getInstance()->getPlayer();
    const int price = priceFor(item->coins, quantity);
    if (!item->can_purchase) {
        engine::log("item not purchasable");
        return false;
    }
    if (player->getCoins() < price) {
        engine::log("player has less coin");
        return false;
    }

    engine::log("deducting coins required for purchase");
    const std::string spendKind = player->deductCoins(price);
    engine::log("adding item to player data");
    player->addItem(itemId, quantity);

    // The credit event mirrors the kind deductCoins answered; a kind not matched below counts as
    // free.
    std::string creditKind = "free_credit";
    if (spendKind == "paid_spend") creditKind = "paid_credit";
    else if (spendKind == "mixed_spend") creditKind = "mixed_credit";

    const std::string level = std::to_string(CoreLibrary::currentLevel);
    const std::string sessions = std::to_string(player->getSessionCount());
    // Read after the deduction, so both events carry the balance left by the purchase.
    const int coins = player->getCoins();
    RulesAnalytics::economy(level, item->name, "", "", sessions, spendKind, coins, -price, -price,
                            coins, 0, "coin", "", "", "", 1);
    RulesAnalytics::economy(level, item->name, "", "", sessions, creditKind, coins, price,
                            quantity, player->getItemCount(itemId), 0, "powerup", "", "", "", 1);
    return true;
}
