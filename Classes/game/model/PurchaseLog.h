#pragma once

#include <string>

// One real-money purchase as the purchase history keeps it.
struct PurchaseLog {
    int ts = 0;
    std::string currencySymbol;
    std::string paidAmout;  // the price text exactly as the store gave it
    int grantedCoins = 0;
    int currTotalCoins = 0;  // balance right after the purchase
    std::string otherRewards;
    std::string receiptId;
    std::string prodId;

    bool operator==(const PurchaseLog& o) const {
        return ts == o.ts && currencySymbol == o.currencySymbol && paidAmout == o.paidAmout &&
               grantedCoins == o.grantedCoins && currTotalCoins == o.currTotalCoins &&
               otherRewards == o.otherRewards && receiptId == o.receiptId && prodId == o.prodId;
    }
    bool operator!=(const PurchaseLog& o) const { return !(*this == o); }
};
