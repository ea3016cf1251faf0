#pragma once

#include <cstdint>
#include <string>

// One power-up definition from the item file.
struct Item {
    int32_t id = 0;
    std::string name = "n/a";
    int32_t coins = 0;             // coin price of one unit
    bool can_purchase = false;
    int32_t maxCap = 0;            // most units a player may hold
    std::string imgPath;
    bool is_intro_powerup = false; // can be chosen on the level intro
    std::string display_name = "n/a";
    std::string imgPathWithBorder;
};
