#pragma once

#include "game/tiles/TileBase.h"

// A colour tile, a power-up made from one, or the empty-cell marker. Its look
// comes from the board (LayerGameGrid::AddColorToTile); its removal is the
// tile's regular soft deletion, which always breaks a frost layer.
class TileRegular : public TileBase {
public:
    static TileRegular* create();

    // The regular removal; true even for a power-up, whose removal stops at
    // the kind test.
    bool softDelete(float delay) override;
    bool isLastHit() override { return true; }

protected:
    TileRegular();
};
