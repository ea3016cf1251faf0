#pragma once

#include <cstdint>

// `velmora --map [--levels N] [--seed S]`: boots to the level map with a
// player on level 2, taps the player's level node, presses the level intro's
// Play, plays the level in its game scene with legal moves on the virtual
// clock until it is won (a lost play retried), takes the won screen's " Next "
// back to the map and follows the pointer to the next level, whose intro the
// map opens; so on through N levels, taking on the way what the road shows
// (tutorials, the daily wheel, the sketchbook, the starter pack), printing
// the scene changes, the screens and the pointer's moves.
struct MapOptions {
    uint32_t seed = 1;
    int levels = 1;
};

// Answers the process exit code: 0 when the pointer reached the node after
// the last level followed, 1 otherwise.
int runMap(const MapOptions& options);
