#pragma once

#include <array>
#include <vector>

#include "engine/base/Vec2.h"

// Slot points of one pattern, in the slot file's key order "B", "G", "O",
// "P", "R", "Y", "I1" to "I6" (not the colour order of SwirletPattern).
struct SwirletCoordinates {
    static constexpr const char* kKeys[12] = {"B",  "G",  "O",  "P",  "R",  "Y",
                                              "I1", "I2", "I3", "I4", "I5", "I6"};
    std::array<std::vector<engine::Vec2>, 12> slots;

    // The list of a key of kKeys, or null for any other key.
    const std::vector<engine::Vec2>* forKey(const char* key) const;
};
