#pragma once

#include <cstdint>

// Per-level statistics the board keeps on the player for this run (not saved):
// a counter and a completion flag, both zero in a new record.
struct PlayerLevelStats {
    int32_t counter = 0;
    bool completed = false;
};
