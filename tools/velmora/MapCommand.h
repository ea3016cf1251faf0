#pragma once

#include <cstdint>

// `velmora --map [--seed S]`: boots to the level map with a player on level 2,
// taps the player's level node, presses the level intro's Play, plays the
// level in its game scene with legal moves on the virtual clock until it is
// won (a lost play retried), takes the won screen's " Next " back to the map
// and follows the pointer to the next level, whose intro the map opens,
// printing the scene changes, the screens and the pointer's moves.
struct MapOptions {
    uint32_t seed = 1;
};

// Answers the process exit code: 0 when the pointer reached the next level's
// node, 1 otherwise.
int runMap(const MapOptions& options);
