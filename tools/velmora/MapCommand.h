#pragma once

#include <cstdint>

// `velmora --map [--seed S]`: boots to the level map with a player on level 2,
// taps the player's level node, plays that level with legal moves on the
// virtual clock until it is won, returns to the map and follows the pointer
// to the next level, printing the scene changes and the pointer's moves.
struct MapOptions {
    uint32_t seed = 1;
};

// Answers the process exit code: 0 when the pointer reached the next level's
// node, 1 otherwise.
int runMap(const MapOptions& options);
