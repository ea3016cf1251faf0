#pragma once

struct Item;

namespace engine {
class Node;
}  // namespace engine

// What the store pop-ups ask of the map scene (tag 1). The pop-ups find it
// on the running scene.
class MapStoreHost {
public:
    virtual ~MapStoreHost() = default;
    virtual void enableMapScroll(bool enabled) = 0;
    virtual void showInventory() = 0;
    virtual void purchaseCoinOverlay() = 0;
    virtual void purchaseLifeOverlay() = 0;
    virtual void showStarterPack() = 0;
    virtual void showRewardedAdsIntro() = 0;
    virtual void forceUpdateCoins() = 0;
    virtual void showPurchaseConfirmation(int status, engine::Node* layer) = 0;
    virtual void openPurchasePowerupLayer(Item* item) = 0;
    virtual void openWifiDirect(int mode) = 0;
};
