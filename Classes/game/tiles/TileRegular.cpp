/*
 * Sets up the plain tile kind and reports its removal as done whatever the base class answers.
 */
#include "game/tiles/TileRegular.h"

#include <new>

#include "game/tiles/TileCreation.h"

TileRegular::TileRegular() {
    kind = 1;
    frostBreaking = true;
}

TileRegular* TileRegular::create() { return adoptNewTile(new (std::nothrow) TileRegular()); }

bool TileRegular::softDelete(float delay) {
    TileBase::softDelete(delay);
    return true;
}
