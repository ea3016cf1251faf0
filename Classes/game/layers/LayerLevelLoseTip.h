#pragma once

#include "game/layers/PopupLayer.h"

struct Item;
class Player;

// After repeated failures of a level: suggests one power-up, sold in a pack
// of three (or used at once when owned), to beat it.
class LayerLevelLoseTip : public PopupLayer {
public:
    static LayerLevelLoseTip* create() {
        LayerLevelLoseTip* tip = PopupLayer::create<LayerLevelLoseTip>();
        tip->setName("LayerLevelLoseTip");
        return tip;
    }
    bool init(Item* item);

    void buyPowerup(engine::Ref* sender, Item* item, int price);
    void closeButtonPressed(engine::Ref* sender);
    void onBackPressed() override { closeButtonPressed(nullptr); }

    engine::ui::Button* getActionButton() const { return actionButton; }
    engine::ui::Button* getCloseButton() const { return closeButton; }
    int getPrice() const { return price; }

private:
    friend class PopupLayer;
    LayerLevelLoseTip() = default;

    Player* player = nullptr;
    engine::Layer* content = nullptr;
    engine::ui::Button* actionButton = nullptr;
    engine::ui::Button* closeButton = nullptr;
    int price = 0;
};
