#pragma once

#include <vector>

#include "game/economy/RewardData.h"

// A named list of weighted entries; copies share the manager's rewards.
struct LootTable {
    int totalWeight = 0;
    std::vector<RewardData> entries;
};
