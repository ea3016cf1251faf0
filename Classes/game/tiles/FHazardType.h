/*
 * Plain data for one hazard type: frame, hit and count numbers, two skeleton and two animation
 * names, flag bytes and colour, each number starting at zero.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Color.h"
#include "game/tiles/TileFlags.h"

// A hazard of the catalogue (pinwheel, ice spawner, cloud).
struct FHazardType {
    std::string frameName;
    int unusedValue = 0;
    uint8_t unusedByte = 0;
    int hits = 0;
    int count = 0;
    int hazardKind = 0;
    std::string skeletonName;
    std::string secondSkeletonName;
    std::string animationName;
    std::string secondAnimationName;
    TileFlagBytes flags{};
    engine::Color4F colour{0.f, 0.f, 0.f, 0.f};
};
