#pragma once

#include <string>

#include "engine/base/Color.h"
#include "game/tiles/TileFlags.h"

// An item of the pattern-fill objective.
struct FItemType {
    int itemKind = 0;
    std::string name;
    int unusedValue = 0;
    TileFlagBytes flags{};
    engine::Color4F colour{0.f, 0.f, 0.f, 0.f};
};
