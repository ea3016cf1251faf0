#pragma once

#include <string>

#include "game/model/SwirletCoordinates.h"

// Reads a pattern slot file: up to twelve lists of {"x", "y"} points; an
// absent key, or empty text, gives an empty list.
class SwirletCoordinatesReader {
public:
    static SwirletCoordinates read(const std::string& text, const std::string& file);
};
