#pragma once

#include <cstdint>

// One pattern hidden under the board of a reveal level.
struct HiddenPattern {
    int32_t pos = 0;   // cell address of the pattern's anchor
    int32_t type = 0;  // pattern kind (1 to 9)
};
