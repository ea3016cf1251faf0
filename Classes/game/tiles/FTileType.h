#pragma once

#include <string>

#include "engine/base/Color.h"
#include "game/tiles/TileFlags.h"

// A tile colour (or butterfly, or reserve type) of the catalogue.
struct FTileType {
    std::string frameName;
    std::string particleFile;
    int colourId = 0;
    float weight = 1.0f;
    TileFlagBytes flags{};
    engine::Color4F colour{0.f, 0.f, 0.f, 0.f};
};
