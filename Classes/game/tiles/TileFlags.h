#pragma once

#include <array>
#include <cstdint>

// The nine flag bytes a tile type carries and copies into a tile that takes
// it. Only four positions mean anything; the others are kept so a copy stays
// byte-for-byte what the type holds.
using TileFlagBytes = std::array<uint8_t, 9>;

enum TileFlag : int {
    kTileFlagPowerup = 0,
    kTileFlagImmovable = 1,
    kTileFlagPremiumSwapLock = 2,
    kTileFlagSparkle = 8,  // a butterfly carrying its sparkle effect
};
