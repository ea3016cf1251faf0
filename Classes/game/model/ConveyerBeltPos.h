#pragma once

#include <cstdint>

// One conveyor belt of a level: its first and last cell, and whether the last
// cell already leads back to the first (a closed loop).
struct ConveyerBeltPos {
    int32_t start = 0;
    int32_t end = 0;
    bool connected = false;
};
