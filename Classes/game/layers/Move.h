#pragma once

#include <cstdint>

// One legal move of a settled board: a swap of two tiles, or a power-up used
// by a tap (toCell -1, toType 0).
struct Move {
    int32_t fromCell = -1;
    int32_t fromType = -1;  // the first tile's power-up type; -1 for none
    int32_t toCell = -1;
    int32_t toType = 0;     // the second tile's power-up type; 0 for a tap

    bool isTap() const { return toCell < 0; }
    bool operator==(const Move& o) const {
        return fromCell == o.fromCell && fromType == o.fromType && toCell == o.toCell && toType == o.toType;
    }
};
