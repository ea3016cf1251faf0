#include "game/tiles/TileRegular.h"

#include <new>

TileRegular::TileRegular() {
    kind = 1;
    frostBreaking = true;
}

TileRegular* TileRegular::create() {
    auto* tile = new (std::nothrow) TileRegular();
    if (!tile) return nullptr;
    tile->autorelease();
    tile->setCascadeOpacityEnabled(true);
    return tile;
}

bool TileRegular::softDelete(float delay) {
    TileBase::softDelete(delay);
    return true;
}
