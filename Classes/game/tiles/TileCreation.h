#pragma once

// The common end of the tile kinds' create(): hands a newly built tile to the
// autorelease pool with its opacity cascading (its pictures fade with it);
// a failed allocation (null) stays null.
template <typename T>
T* adoptNewTile(T* tile) {
    if (!tile) return nullptr;
    tile->autorelease();
    tile->setCascadeOpacityEnabled(true);
    return tile;
}
