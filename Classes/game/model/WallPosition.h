#pragma once

#include <cstdint>

// A wall between two neighbouring cells: no swap across it.
struct WallPosition {
    int32_t left = 0;
    int32_t right = 0;
};
