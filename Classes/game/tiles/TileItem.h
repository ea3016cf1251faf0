#pragma once

#include "game/tiles/TileSpecial.h"

namespace engine {
class Sprite;
}

// An item of the pattern-fill objective (kinds 1 to 6). It falls with the
// board and is collected once it reaches its destination: its removal hides
// it and tells the objective, once.
class TileItem : public TileSpecial {
public:
    static TileItem* create();

    // Gives the tile item type n (from 1): its kind, flags and picture.
    void addItem(int n);

    bool softDelete(float delay) override;
    bool isLastHit() override { return false; }

    // The picture frame of an item kind; empty outside 1 to 6.
    static const char* frameFor(int itemKind);

    int32_t itemKind = 0;
    engine::Sprite* itemNode = nullptr;

protected:
    TileItem();
};
