#pragma once

#include <string>

// A small valid level entry (3 x 3 board) that tests extend or break with
// extra members; `extra` is spliced into the object, e.g. "\"Difficulty\": 4".
inline std::string levelEntry(const std::string& extra = std::string(), int width = 3,
                              int height = 3) {
    std::string layout;
    for (int i = 0; i < width * height; ++i) layout += (i ? ", 1" : "1");
    std::string text = "{\"ObjectiveType\": 1, \"GridWidth\": " + std::to_string(width) +
                       ", \"GridHeight\": " + std::to_string(height) +
                       ", \"Tiles\": [true, true, true, true, false, false, false, false]"
                       ", \"GridOffset\": 0.5, \"MovesAvailable\": 12, \"Target1Star\": 100"
                       ", \"Target2Star\": 200, \"Target3Star\": 300"
                       ", \"GridLayout\": [" + layout + "]";
    if (!extra.empty()) text += ", " + extra;
    return text + "}";
}

inline std::string levelFile(const std::string& entries) {
    return "{\"Levels\": [" + entries + "]}";
}
