#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One step of a level's board tutorial (or a text-only step).
struct FtueStep {
    std::vector<int32_t> activeTiles;   // cells whose tiles may be touched
    std::vector<int32_t> visibleTiles;  // cells shown above the overlay
    std::string bannerString;
    float bannerPos = 0.0f;
    float bannerScaleX = 0.0f;
    float bannerScaleY = 0.0f;
    std::vector<int32_t> handPos;  // cells the hand points at
    int32_t powerupId = 0;         // premium item taught, 0 for none
    bool onlyShowBlocker = false;
};
