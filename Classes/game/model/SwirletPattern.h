#pragma once

#include <cstdint>

// One swirlet pattern of "Swirlets/swirlet_list.json": its id and the pieces
// a fill level asks for, per colour and per item kind.
struct SwirletPattern {
    int32_t SwirletNo = 0;  // names the pattern's picture and slot files
    int32_t B = 0;          // colour 1 (Tile1)
    int32_t R = 0;
    int32_t O = 0;
    int32_t G = 0;
    int32_t Y = 0;
    int32_t P = 0;
    int32_t I1 = 0;  // items of kinds 1 to 6
    int32_t I2 = 0;
    int32_t I3 = 0;
    int32_t I4 = 0;
    int32_t I5 = 0;
    int32_t I6 = 0;
};
