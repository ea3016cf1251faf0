#pragma once

#include <string>

#include "game/layers/PopupLayer.h"

struct Item;
class Player;

// Tells the player that a premium power-up has become available (opened by
// the won screen's " Next "); whichever way the player closes it, the game
// goes on to the map.
class LayerPowerupUnlocked : public PopupLayer {
public:
    static LayerPowerupUnlocked* create() { return PopupLayer::create<LayerPowerupUnlocked>(); }
    bool init(Item* item);
    void onEnter() override;
    void onExit() override;

    void claimPowerup(engine::Ref* sender);
    void onBackPressed() override;

    // The description line of an item ("" for items without one).
    static std::string descriptionFor(int itemId);

    engine::ui::Button* getClaimButton() const { return claimButton; }
    bool hasAskedForMap() const { return mapAsked; }

private:
    friend class PopupLayer;
    LayerPowerupUnlocked() = default;

    Player* player = nullptr;
    engine::ui::Button* claimButton = nullptr;
    // Closed by " Claim " or the back key; only then does leaving go to the map.
    bool closedByPlayer = false;
    bool mapAsked = false;
};
