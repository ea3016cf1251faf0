#pragma once

// Purchase result codes, carried by the purchase events and shown by the
// purchase result pop-up.
namespace PurchaseTypes {
enum Type : int {
    COINS_PURCHASED = 1,
    COINS_PURCHASE_FAILED = 2,
    LIVES_REFILLED = 3,
    LIVES_PURCHASE_FAILED = 4,
    STARTER_PACK_PURCHASED = 11,
    STARTER_PACK_FAILED = 12,
};
}  // namespace PurchaseTypes
