#pragma once

// Buying power-ups with coins. No state.
class InventoryManager {
public:
    InventoryManager() = delete;

    // Buys quantity units of the item: takes the price from the player's coins,
    // adds the units to the inventory (within the item's cap) and logs the two
    // economy events. Refuses, changing nothing, and answers false when the id
    // is unknown, the item is not for sale, the quantity is below 1 or the
    // player holds fewer coins than the price; true when bought.
    static bool purchaseItem(int itemId, int quantity);

    // The price of quantity units at unitCoins each: quantity x unitCoins
    // rounded to the nearest multiple of 5 (3 at 33 cost 100, 3 at 27 cost 80).
    static int priceFor(int unitCoins, int quantity);
};
