/*
 * Finds a slot list by linear search, pairing kKeys and slots by index.
 */
#include "game/model/SwirletCoordinates.h"

#include <cstring>


const std::vector<engine::Vec2>* SwirletCoordinates::forKey(const char* key) const {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (std::strcmp(kKeys[i], key) == 0) return &slots[i];
    }
    return nullptr;
}
