#pragma once

#include <string>

#include "engine/base/Color.h"
#include "game/tiles/TileFlags.h"

// A blocker of the catalogue. colourUnder is 1 when the cell also carries a
// colour under the blocker (the cage).
struct FBlockerType {
    std::string frameName;
    std::string secondName;
    int unusedValue = 0;
    float weight = 1.0f;
    int colourUnder = 0;
    int hits = 0;
    int blockerKind = 0;
    TileFlagBytes flags{};
    engine::Color4F colour{0.f, 0.f, 0.f, 0.f};
};
