#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/model/SwirletPattern.h"

// Reads the level-to-pattern mapping and the pattern list.
class SwirletPatternReader {
public:
    // "level_swirlet_map" of "Swirlets/level_swirlet_map.json" as (level,
    // pattern number) pairs in file order; empty for empty text or no key.
    static std::vector<std::pair<int, int>> readLevelMap(const std::string& text,
                                                         const std::string& file);
    // "Swirlets" of "Swirlets/swirlet_list.json" in file order (entry k is
    // pattern number k + 1); empty for empty text or no key.
    static std::vector<SwirletPattern> readList(const std::string& text, const std::string& file);
};
